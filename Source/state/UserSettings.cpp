#include "state/UserSettings.h"

#include "state/UserFolders.h"

#include <algorithm>
#include <map>

namespace
{
constexpr const char* editorSizeKey = "editorSize";

/** Sizes chosen in this process that could not be written, by settings file: the next editor
    still opens at them. Editors live on the message thread only. */
std::map<juce::String, int>& unwrittenSizes()
{
    static std::map<juce::String, int> sizes;
    return sizes;
}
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
    return UserFolders::settingsFile (UserFolders::Environment::current());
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
    const auto& unwritten = unwrittenSizes();
    if (const auto kept = unwritten.find (file.getFile().getFullPathName()); kept != unwritten.end())
        return kept->second;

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

    const auto path = file.getFile().getFullPathName();
    if (file.saveIfNeeded())
        unwrittenSizes().erase (path);
    else
        unwrittenSizes()[path] = percent;
}
