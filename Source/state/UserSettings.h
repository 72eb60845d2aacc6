#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>

/** What the user chooses once for every instance, kept in a settings file in the user's
    configuration folder: the editor's size. Everything else lives in the parameters. */
class UserSettings final
{
public:
    /** The editor sizes offered, in percent of the drawn size. */
    static constexpr std::array<int, 5> editorSizes { 100, 125, 150, 175, 200 };

    /** The settings file: under XDG_CONFIG_HOME (~/.config when unset or not absolute) on
        Linux, under ~/Library/Application Support on macOS. */
    static juce::File defaultFile();

    /** Reads the settings kept in `file`; a missing or unreadable file gives the defaults. */
    explicit UserSettings (const juce::File& file = defaultFile());

    /** The editor size last chosen, one of `editorSizes`; 100 when none, or something else, is stored. */
    int getEditorSize() const;

    /** Keeps one of `editorSizes` and writes the file at once, so that the next editor opens at it;
        when the file cannot be written, the size still holds for the rest of this process. Any
        other value changes nothing. */
    void setEditorSize (int percent);

    /** True when `percent` is one of `editorSizes`. */
    static bool isEditorSize (int percent);

private:
    static juce::PropertiesFile::Options options();

    juce::PropertiesFile file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSettings)
};
