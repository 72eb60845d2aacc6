/*
 * Checks that the chosen editor size survives the object that set it. Sizes are written through
 * one UserSettings and read through a fresh one on the same file. The fixture tests use a
 * temporary file, while the others ask for the default file, which depends on HOME and
 * XDG_CONFIG_HOME at the moment of the call.
 */
#include "TestHelpers.h"
#include "state/UserSettings.h"

#include <gtest/gtest.h>

using testing_helpers::ScopedVariable;
using testing_helpers::TemporaryFolder;
using testing_helpers::writeFile;

namespace
{
struct UserSettingsTest : public ::testing::Test
{
    // GoogleTest builds a new fixture for each test, so each one starts with a name at which no
    // file exists yet.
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
    // 175 is not the default of 100, so a refused size that reset the setting would be noticed.
    settings.setEditorSize (175);

    for (const int percent : { 0, -150, 99, 101, 120, 250, 1000 })
    {
        SCOPED_TRACE (percent);
        settings.setEditorSize (percent);
        EXPECT_EQ (settings.getEditorSize(), 175);
        // A fresh object shows that the refused size did not reach the file either.
        EXPECT_EQ (UserSettings (file.getFile()).getEditorSize(), 175);
    }
}

TEST (UserSettingsFile, LivesInTheUsersApplicationDataFolder)
{
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    EXPECT_TRUE (UserSettings::defaultFile().isAChildOf (appData)) << UserSettings::defaultFile().getFullPathName();
}

TEST (UserSettingsFile, ABadConfigFolderFallsBackCleanlyAndKeepsTheChoice)
{
    const TemporaryFolder root;
    const auto home = root.getChildFile ("home");
    const ScopedVariable homeVariable ("HOME", home.getFullPathName().toRawUTF8());

    // A relative value is ignored: the file stays in ~/.config, with the size chosen before.
    {
        // A null value leaves the variable unset, so this size is stored under the temporary home
        // for the next block to find.
        const ScopedVariable unset ("XDG_CONFIG_HOME", nullptr);
        UserSettings (UserSettings::defaultFile()).setEditorSize (175);
    }
    {
        const ScopedVariable relative ("XDG_CONFIG_HOME", "config");
        EXPECT_EQ (UserSettings::defaultFile(), home.getChildFile (".config/Korvane Records/Tessaline/Tessaline.settings"));
        EXPECT_EQ (UserSettings (UserSettings::defaultFile()).getEditorSize(), 175);
    }

    // A folder the file cannot be written to: under a plain file, or where a folder holds the
    // file's name. Nothing there is touched, and the sizes chosen still hold for the next editor.
    const auto plain = root.getChildFile ("plain");
    ASSERT_TRUE (plain.replaceWithText ("plain"));
    const auto taken = root.getChildFile ("taken");
    // Writing this file makes Tessaline.settings a folder, so no settings file can be put at that
    // path.
    const auto keep = taken.getChildFile ("Korvane Records/Tessaline/Tessaline.settings/keep");
    ASSERT_TRUE (writeFile (keep, "keep"));

    for (const auto& folder : { plain.getChildFile ("config"), taken })
    {
        SCOPED_TRACE (folder.getFullPathName());
        const ScopedVariable unwritable ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8());

        // Two sizes in turn show that the later choice replaces the earlier one. Neither is 175 or
        // 100, so an answer from the file in ~/.config or from the default would fail.
        for (const int percent : { 150, 125 })
        {
            UserSettings (UserSettings::defaultFile()).setEditorSize (percent);
            EXPECT_EQ (UserSettings (UserSettings::defaultFile()).getEditorSize(), percent);
        }
        EXPECT_EQ (plain.loadFileAsString(), "plain");
        EXPECT_EQ (keep.loadFileAsString(), "keep");
        EXPECT_EQ (taken.findChildFiles (juce::File::findFiles, true), juce::Array<juce::File> { keep });
    }
}
