#include "state/UserSettings.h"

#include <algorithm>

namespace
{
constexpr const char* editorSizeKey = "editorSize";
} // namespace

juce::PropertiesFile::Options UserSettings::options()
{
    juce::PropertiesFile::Options result;
    result.storageFormat = juce::PropertiesFile::storeAsXML;
    result.millisecondsBeforeSaving = -1; // written when set, not on a timer
    return result;
}

juce::File UserSettings::defaultFile()
{
    // Not the options' default file, which on Linux lies in the home folder itself.
    auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
   #if JUCE_MAC
    folder = folder.getChildFile ("Application Support");
   #endif
    return folder.getChildFile ("Korvane Records/Tessaline/Tessaline.settings");
}

UserSettings::UserSettings (const juce::File& settingsFile) : file (settingsFile, options())
{
}

bool UserSettings::isEditorSize (int percent)
{
    return std::find (editorSizes.begin(), editorSizes.end(), percent) != editorSizes.end();
}

int UserSettings::getEditorSize() const
{
    // Only the exact text of an offered size counts: "150 px" or "1e2" are not sizes we wrote.
    const auto text = file.getValue (editorSizeKey);
    const auto percent = text.getIntValue();
    return isEditorSize (percent) && text == juce::String (percent) ? percent : 100;
}

void UserSettings::setEditorSize (int percent)
{
    if (! isEditorSize (percent))
        return;

    file.setValue (editorSizeKey, percent);
    file.saveIfNeeded();
}
