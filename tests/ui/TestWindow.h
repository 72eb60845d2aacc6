#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_helpers
{
/** A window on the (virtual) display at its top left. What it holds can take the keyboard focus
    and has accessibility handlers; keys reach them through the window's peer as the system's do,
    Tab moving the focus included. */
class TestWindow final : public juce::Component
{
public:
    TestWindow (int width, int height)
    {
        setSize (width, height);
        addToDesktop (0);
        setVisible (true);
    }

    ~TestWindow() override { removeFromDesktop(); }

    /** Presses `key` on the keyboard; true when something used it. */
    bool press (const juce::KeyPress& key) { return getPeer()->handleKeyPress (key); }

    JUCE_DECLARE_NON_COPYABLE (TestWindow)
};
} // namespace testing_helpers
