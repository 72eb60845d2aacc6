#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

#include <cstdlib>

namespace
{
/** A bare virtual display has no window manager, so the window-manager atoms that JUCE only
    looks up (and then uses unchecked) do not exist, and X refuses the editor's window. Every
    desktop has them: create them, and keep the connection that made them open for the run. */
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        if (display == nullptr)
            return;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE",
                                  "WM_STATE", "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                                  "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
                                  "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS" })
            XInternAtom (display, name, False);

        XSync (display, False);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    Display* display = XOpenDisplay (nullptr);
};
} // namespace

int main (int argc, char** argv)
{
    // The loaded plug-in creates its user preset folder in the data folder and reads its settings
    // from the config folder, and the LV2 host scans ~/.lv2: a fresh HOME with both folders in it
    // keeps all three away from whatever the machine has installed.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("tessaline-host-test-home", {}, false);
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);

    ::testing::InitGoogleTest (&argc, argv);
    const WindowManagerAtoms atoms;

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
