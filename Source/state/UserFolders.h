#pragma once

#include <juce_core/juce_core.h>

/** Where the user's own files live: on Linux and BSD in the XDG base folders, on macOS in the
    Library folders. Pure functions of the home folder and the environment's values, so that tests
    can give their own; Environment::current() reads them from this process. */
namespace UserFolders
{
enum class System
{
    xdg,
    macOS
};

/** The values the folders are made from. */
struct Environment
{
    juce::File home;
    juce::String dataHome;   // XDG_DATA_HOME, empty when unset
    juce::String configHome; // XDG_CONFIG_HOME, empty when unset
    System system = System::xdg;

    /** This process's home folder, XDG_DATA_HOME and XDG_CONFIG_HOME, on the system it runs on. */
    static Environment current();
};

/** The folder of the user's preset files. */
juce::File presets (const Environment& environment);

/** Folders that held the user's presets in earlier versions, the most recent first. */
juce::Array<juce::File> earlierPresets (const Environment& environment);

/** The settings file. */
juce::File settingsFile (const Environment& environment);
} // namespace UserFolders
