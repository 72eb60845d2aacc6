#include "state/UserSettings.h"

#include <gtest/gtest.h>

namespace
{
struct UserSettingsTest : public ::testing::Test
{
    juce::TemporaryFile file { ".settings" }; // never the user's own
};
} // namespace

TEST_F (UserSettingsTest, EverySizeOfferedIsReadBackFromTheFile)
{
    EXPECT_EQ (UserSettings (file.getFile()).getEditorSize(), 100) << "nothing chosen yet";

    for (const auto percent : UserSettings::editorSizes)
    {
        SCOPED_TRACE (percent);
        UserSettings (file.getFile()).setEditorSize (percent);
        EXPECT_EQ (UserSettings (file.getFile()).getEditorSize(), percent);
    }
}

TEST_F (UserSettingsTest, SizesNotOfferedChangeNothing)
{
    UserSettings settings (file.getFile());
    settings.setEditorSize (175);

    for (const int percent : { 0, -150, 99, 101, 120, 250, 1000 })
    {
        SCOPED_TRACE (percent);
        settings.setEditorSize (percent);
        EXPECT_EQ (settings.getEditorSize(), 175);
        EXPECT_EQ (UserSettings (file.getFile()).getEditorSize(), 175);
    }
}

TEST (UserSettingsFile, LivesInTheUsersApplicationDataFolder)
{
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    EXPECT_TRUE (UserSettings::defaultFile().isAChildOf (appData)) << UserSettings::defaultFile().getFullPathName();
}
