/*
 * Checks where presets and settings are kept, first as a plain mapping and then on disk. The
 * mapping takes the home folder, the two variables and the system as arguments, so the rules of
 * both systems can be checked on one machine. The disk test points the real variables at a
 * temporary tree, saves one preset and one setting, and compares the complete list of files found.
 * The variables have to be set before the processor or the settings ask for a folder.
 */
#include "TestHelpers.h"
#include "state/UserFolders.h"
#include "state/UserSettings.h"

#include <gtest/gtest.h>

using testing_helpers::ScopedVariable;
using testing_helpers::TemporaryFolder;
using UserFolders::System;

TEST (UserFolders, EachSystemsRulesFromTheHomeFolderAndTheVariables)
{
    const juce::File home ("/home/ana");
    const juce::String presets ("Korvane Records/Tessaline"), settings ("Korvane Records/Tessaline/Tessaline.settings");

    struct Case
    {
        System system;
        // Stand for XDG_DATA_HOME and XDG_CONFIG_HOME; empty means not set.
        juce::String dataHome, configHome;
        // Both must end in a slash, because the expected path is this text with the common tail
        // appended: "/data/ana/" and "Korvane Records/Tessaline".
        juce::String presetFolder, settingsFile; // full paths
    };

    // The variables are tried with and without a closing slash, which must not change the result.
    // The macOS row gives absolute values that would count under xdg and expects them to be
    // ignored.
    const Case cases[] {
        { System::xdg, {}, {}, "/home/ana/.local/share/", "/home/ana/.config/" },
        { System::xdg, "/data/ana", "/conf/ana/", "/data/ana/", "/conf/ana/" },
        // Relative values, "~" among them, are ignored, as the base directory rules ask.
        { System::xdg, "share", "./conf", "/home/ana/.local/share/", "/home/ana/.config/" },
        { System::xdg, "~/share", "~/conf", "/home/ana/.local/share/", "/home/ana/.config/" },
        { System::macOS, "/data/ana", "/conf/ana", "/home/ana/Library/Audio/Presets/",
          "/home/ana/Library/Application Support/" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dataHome + " | " + c.configHome + (c.system == System::macOS ? " | macOS" : ""));
        const UserFolders::Environment environment { home, c.dataHome, c.configHome, c.system };
        EXPECT_EQ (UserFolders::presets (environment).getFullPathName(), c.presetFolder + presets);
        EXPECT_EQ (UserFolders::settingsFile (environment).getFullPathName(), c.settingsFile + settings);
    }

    // The earlier preset folders, newest first: macOS still uses the first of Linux's two.
    const juce::File library ("/home/ana/Library/Audio/Presets");
    const juce::Array<juce::File> onLinux { library.getChildFile (presets), library.getChildFile ("Velkor/Tessaline") };
    EXPECT_EQ (UserFolders::earlierPresets ({ home, {}, {}, System::xdg }), onLinux);
    EXPECT_EQ (UserFolders::earlierPresets ({ home, {}, {}, System::macOS }),
               juce::Array<juce::File> { library.getChildFile ("Velkor/Tessaline") });
}

#if JUCE_LINUX || JUCE_BSD
// The plug-in as it runs: its presets and its settings each in their own folder, nothing in
// ~/Library.
TEST (UserFolders, PresetsGoToTheDataFolderAndSettingsToTheConfigFolder)
{
    // Declared first and so destroyed last, after the variables that point into it.
    const TemporaryFolder root;
    const auto home = root.getChildFile ("home");
    const auto data = root.getChildFile ("data");
    const auto config = root.getChildFile ("config");
    // Just the home folder is made here. The data and config folders do not exist yet, so saving
    // has to create them.
    ASSERT_TRUE (home.createDirectory());

    const ScopedVariable homeVariable ("HOME", home.getFullPathName().toRawUTF8());
    const ScopedVariable dataVariable ("XDG_DATA_HOME", data.getFullPathName().toRawUTF8());
    const ScopedVariable configVariable ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8());

    {
        // The inner scope destroys the processor before the files are listed, so anything written
        // on its way out is counted too.
        TessalineAudioProcessor processor;
        ASSERT_TRUE (processor.presets.saveUserPreset ("Mine"));
    }
    UserSettings (UserSettings::defaultFile()).setEditorSize (150);

    // The search is recursive and the whole list is compared, so a stray file anywhere below the
    // folder fails the test as well.
    EXPECT_EQ (data.findChildFiles (juce::File::findFiles, true),
               juce::Array<juce::File> { data.getChildFile ("Korvane Records/Tessaline/Mine.tslpreset") });
    EXPECT_EQ (config.findChildFiles (juce::File::findFiles, true),
               juce::Array<juce::File> { config.getChildFile ("Korvane Records/Tessaline/Tessaline.settings") });
    EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "nothing in the home folder itself";
    EXPECT_EQ (PresetManager::getUserFolder(), data.getChildFile ("Korvane Records/Tessaline"));
}
#endif
