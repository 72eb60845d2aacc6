/*
 * Builds the preset and settings paths from an Environment by joining names; nothing here creates
 * a folder or checks that one exists. current() fills the Environment from the process, and the
 * path functions branch on its system field rather than on the build platform, so both layouts can
 * be computed anywhere.
 */
#include "state/UserFolders.h"

namespace
{
constexpr const char* appFolder = "Korvane Records/Tessaline";
constexpr const char* macPresets = "Library/Audio/Presets";

/** An XDG base folder: the variable's value when it is an absolute path, else the default under
    the home folder. A relative value is to be ignored, "~" included: only the shell expands it. */
juce::File xdgBase (const juce::String& value, const juce::File& home, const char* defaultInHome)
{
    // For presets with home /home/a, "/data" gives /data, while an empty value or "~/data" gives
    // /home/a/.local/share.
    return value.startsWithChar ('/') ? juce::File (value) : home.getChildFile (defaultInHome);
}
} // namespace

namespace UserFolders
{
Environment Environment::current()
{
    Environment environment;
    environment.home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    environment.dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    environment.configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
   #if JUCE_MAC
    environment.system = System::macOS;
   #endif
    return environment;
}

juce::File presets (const Environment& environment)
{
    if (environment.system == System::macOS)
        return environment.home.getChildFile (macPresets).getChildFile (appFolder);

    return xdgBase (environment.dataHome, environment.home, ".local/share").getChildFile (appFolder);
}

juce::Array<juce::File> earlierPresets (const Environment& environment)
{
    const auto root = environment.home.getChildFile (macPresets);
    const auto legacy = root.getChildFile ("Velkor/Tessaline");

    if (environment.system == System::macOS)
        return { legacy };

    // On macOS the first of these is the folder presets() returns, so it is listed only here. The
    // order matters: migration copies the first one that exists.
    return { root.getChildFile (appFolder), legacy };
}

juce::File settingsFile (const Environment& environment)
{
    const auto folder = environment.system == System::macOS
                            ? environment.home.getChildFile ("Library/Application Support")
                            : xdgBase (environment.configHome, environment.home, ".config");
    return folder.getChildFile (appFolder).getChildFile ("Tessaline.settings");
}
} // namespace UserFolders
