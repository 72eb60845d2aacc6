/*
 * Exercises PresetManager and UserPresetList against real files in temporary folders. The
 * migration tests lay out old preset folders first and then let the manager find or make the user
 * folder. The fixture tests save, load and step through presets and compare a snapshot of the
 * parameters, the current name and the current index, where -1 stands for no factory preset. A
 * refused load must leave these three as they were. Input gain and mix belong to the session, so a
 * preset leaves them alone. UserPresetList is driven by a clock that its test moves by hand.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

using testing_helpers::ScopedVariable;
using testing_helpers::setParam;
using testing_helpers::TemporaryFolder;
using testing_helpers::valueOf;
using testing_helpers::writeFile;

namespace
{
/** Points HOME at a fresh folder for one test, with XDG_DATA_HOME unset so that the presets go to
    their default place in it, and puts both variables back afterwards. */
struct TemporaryHome
{
    /** Where the user presets belong. */
    juce::File userFolder() const
    {
       #if JUCE_MAC
        return library().getChildFile ("Korvane Records/Tessaline");
       #else
        return home.getChildFile (".local/share/Korvane Records/Tessaline");
       #endif
    }

    /** The presets folder of macOS, and of earlier versions everywhere. */
    juce::File library() const { return home.getChildFile ("Library/Audio/Presets"); }

    // Members are initialised in this order, and it matters: the folder gives home its path, and
    // home gives HOME its value.
    const TemporaryFolder temporary;
    const juce::File home = temporary.folder;
    const ScopedVariable homeVariable { "HOME", home.getFullPathName().toRawUTF8() };
    const ScopedVariable dataVariable { "XDG_DATA_HOME", nullptr };
};

/** The names of the user preset files as the preset manager lists them. */
juce::StringArray userPresetNames()
{
    juce::StringArray names;
    for (const auto& file : PresetManager::getUserPresets())
        names.add (file.getFileName());
    return names;
}

struct PresetManagerTest : public ::testing::Test
{
    // Must be declared before processor, whose constructor looks for the user folder through HOME;
    // the other way round it would use the real home. GoogleTest builds a new fixture for each
    // test, so no preset file carries over.
    TemporaryHome home;
    TessalineAudioProcessor processor;
    PresetManager& presets = processor.presets;

    float defaultOf (const juce::String& id)
    {
        auto* param = processor.apvts.getParameter (id);
        return param->convertFrom0to1 (param->getDefaultValue());
    }

    /** A value as the parameter stores it, after snapping to its step. */
    float stored (const juce::String& id, float value)
    {
        auto* param = processor.apvts.getParameter (id);
        return param->convertFrom0to1 (param->convertTo0to1 (value));
    }

    // Values by id, in the parameters' own units. Tests compare two snapshots with ==, so even a
    // tiny drift in one parameter counts as a change.
    std::map<juce::String, float> snapshot()
    {
        std::map<juce::String, float> values;
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->getParameterID()] = valueOf (processor, ranged->getParameterID());
        return values;
    }

    // Writes the text as it is, past saveUserPreset, so a test can set up files the plug-in itself
    // would not write.
    juce::File writePreset (const juce::String& fileName, const juce::String& text)
    {
        auto file = home.userFolder().getChildFile (fileName);
        file.replaceWithText (text);
        return file;
    }
};

const char* const presetHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

#if JUCE_LINUX || JUCE_BSD
// Runs where the user folder lies apart from the library folder. On macOS the user folder is
// itself inside the library, at the very place the rows treat as an old folder.
TEST (PresetMigration, TheNewestOldFolderIsCopiedOnceAndNeverOverAFolderThatExists)
{
    struct Case
    {
        bool korvane, velkor, newFolder; // which folders exist before the first instance
        juce::StringArray listed;
    };

    // With both old folders present, the first is copied and the second ignored (third row). With
    // no old folder the list is empty, and a user folder that is already there keeps its own
    // content and receives nothing (last row).
    const Case cases[] {
        { false, true, false, { "Velkor.tslpreset" } },
        { true, false, false, { "Korvane.tslpreset" } },
        { true, true, false, { "Korvane.tslpreset" } },
        { false, false, false, {} },
        { true, true, true, { "Mine.tslpreset" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.korvane ? "korvane " : "") + (c.velkor ? "velkor " : "") + (c.newFolder ? "new" : ""));
        TemporaryHome home;
        const auto korvane = home.library().getChildFile ("Korvane Records/Tessaline");
        const auto velkor = home.library().getChildFile ("Velkor/Tessaline");
        if (c.korvane)
            writeFile (korvane.getChildFile ("Korvane.tslpreset"), "k");
        if (c.velkor)
            writeFile (velkor.getChildFile ("Velkor.tslpreset"), "v");
        if (c.newFolder)
            writeFile (home.userFolder().getChildFile ("Mine.tslpreset"), "m");

        TessalineAudioProcessor first;
        EXPECT_TRUE (home.userFolder().isDirectory());
        EXPECT_EQ (userPresetNames(), c.listed);
        EXPECT_EQ (korvane.getChildFile ("Korvane.tslpreset").existsAsFile(), c.korvane) << "the old folders stay";
        EXPECT_EQ (velkor.getChildFile ("Velkor.tslpreset").existsAsFile(), c.velkor);
        // The library folder exists here just when the lines above wrote an old folder into it;
        // otherwise its absence shows that looking for old presets creates nothing.
        EXPECT_EQ (home.home.getChildFile ("Library").exists(), c.korvane || c.velkor) << "nothing makes ~/Library";

        // Once: what appears in the old folders later stays there.
        writeFile (korvane.getChildFile ("Later.tslpreset"), "l");
        // The user folder now exists, so this start must copy nothing, even in the rows where the
        // old folder has only just appeared.
        TessalineAudioProcessor second;
        EXPECT_EQ (userPresetNames(), c.listed);
    }
}
#endif

TEST (PresetMigration, AFailedCopyMakesNoFolderIsTriedAgainAndLosesNoSave)
{
    const juce::String presetText ("<PARAMETERS/>");

    /** An old folder with a readable preset and one that cannot be read: a link whose file is
        gone (a link, so that it also fails for root). */
    struct BrokenOldFolder
    {
        // The members below are initialised before this body runs, so home, folder and lost can be
        // used here. The readable preset goes first, as the link needs the folder to exist.
        explicit BrokenOldFolder (const juce::String& text)
        {
            writeFile (folder.getChildFile ("Kept.tslpreset"), text);
            juce::File::createSymbolicLink (lost, home.home.getChildFile ("gone").getFullPathName(), false);
        }

        TemporaryHome home;
        const juce::File folder = home.library().getChildFile ("Velkor/Tessaline");
        const juce::File lost = folder.getChildFile ("Lost.tslpreset");
    };

    {
        // The block gives the first temporary home its own lifetime, so HOME is put back before
        // the second one below is set up.
        BrokenOldFolder old (presetText);
        {
            TessalineAudioProcessor processor;
            EXPECT_FALSE (old.home.userFolder().exists());
            // Looks at the parent, since a copy cut short could have been left there under another
            // name.
            EXPECT_EQ (old.home.userFolder().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0)
                << "no partial copy is left";
            EXPECT_EQ (old.folder.getChildFile ("Kept.tslpreset").loadFileAsString(), presetText);
            EXPECT_TRUE (old.lost.isSymbolicLink());
        }

        // The next start, with the file readable again, copies the folder.
        ASSERT_TRUE (old.lost.deleteFile());
        ASSERT_TRUE (old.lost.replaceWithText (presetText));
        TessalineAudioProcessor processor;
        EXPECT_EQ (userPresetNames(), juce::StringArray ({ "Kept.tslpreset", "Lost.tslpreset" }));
    }

    // A preset saved meanwhile is kept: it makes the folder, and the old folder stays as it was.
    BrokenOldFolder old (presetText);
    TessalineAudioProcessor processor;
    ASSERT_TRUE (processor.presets.saveUserPreset ("Mine"));
    // The failed copy left no user folder, so the save had to make it. Kept.tslpreset is not
    // listed: saving does not bring the old presets over.
    EXPECT_EQ (userPresetNames(), juce::StringArray ({ "Mine.tslpreset" }));
    EXPECT_TRUE (old.lost.isSymbolicLink());
}

TEST (PresetMigration, InstancesStartingTogetherMakeOneWholeCopy)
{
    TemporaryHome home;
    juce::StringArray names;
    for (int i = 0; i < 40; ++i)
    {
        // The two-digit padding makes the sorted order equal to the order of creation: in a plain
        // text sort "Preset 10" would come before "Preset 2". The list can then be compared
        // directly with names.
        names.add ("Preset " + juce::String (i).paddedLeft ('0', 2) + PresetManager::fileExtension);
        writeFile (home.library().getChildFile ("Velkor/Tessaline").getChildFile (names[i]), juce::String (i));
    }

    std::vector<std::thread> instances;
    // HOME is set before the threads start and stays untouched until they have joined, so the six
    // calls resolve the same folders and race for one copy.
    for (int i = 0; i < 6; ++i)
        instances.emplace_back ([] { PresetManager::createUserFolder(); });
    for (auto& instance : instances)
        instance.join();

    EXPECT_EQ (userPresetNames(), names);
    EXPECT_EQ (home.userFolder().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "one folder, no partial copies beside it";
}

TEST (FactoryPresets, TableHasTenPresetsWithTheirEntries)
{
    const char* const names[] { "Still Water", "Tidal Sweep", "Rain on Glass", "Deep Current", "Hypnotic Pulse",
                                "Riptide", "Surface Shimmer", "Whirlpool", "Frozen Lake", "Monsoon" };
    const size_t counts[] { 9, 8, 8, 12, 10, 12, 11, 13, 9, 18 };

    TessalineAudioProcessor processor;
    const auto& table = PresetManager::getFactoryPresets();
    ASSERT_EQ (table.size(), 10u);

    for (size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_STREQ (table[i].name, names[i]);
        EXPECT_EQ (table[i].values.size(), counts[i]) << names[i];

        for (const auto& [id, value] : table[i].values)
        {
            auto* param = processor.apvts.getParameter (id);
            ASSERT_NE (param, nullptr) << names[i] << ": " << id;
            EXPECT_STRNE (id, "inGain");
            EXPECT_STRNE (id, "mix");
            const auto range = param->getNormalisableRange();
            EXPECT_TRUE (value >= range.start && value <= range.end) << names[i] << ": " << id;
        }
    }
}

TEST_F (PresetManagerTest, EachFactoryPresetResetsWhatItDoesNotListButKeepsInputAndMix)
{
    EXPECT_EQ (presets.getCurrentName(), "Init");
    EXPECT_EQ (presets.getCurrentIndex(), -1);

    const auto& table = PresetManager::getFactoryPresets();
    for (int index = 0; index < (int) table.size(); ++index)
    {
        presets.loadFactoryPreset (9); // "Monsoon" moves many parameters away from their defaults
        // Input gain and mix are moved off their defaults of 0 and 1, so a preset that reset them
        // would be caught.
        setParam (processor, "inGain", -3.0f);
        setParam (processor, "mix", 0.4f);
        presets.loadFactoryPreset (index);

        const auto& preset = table[(size_t) index];
        std::map<juce::String, float> listed;
        for (const auto& [id, value] : preset.values)
            listed[id] = value;

        // Four outcomes are possible: input gain and mix keep the values set above, a listed
        // parameter takes the preset's value after snapping, and the rest fall back to their
        // defaults.
        for (const auto& [id, value] : snapshot())
        {
            if (id == "inGain")
                EXPECT_FLOAT_EQ (value, -3.0f) << preset.name;
            else if (id == "mix")
                EXPECT_FLOAT_EQ (value, 0.4f) << preset.name;
            else if (listed.count (id) > 0)
                EXPECT_FLOAT_EQ (value, stored (id, listed[id])) << preset.name << ": " << id;
            else
                EXPECT_FLOAT_EQ (value, defaultOf (id)) << preset.name << ": " << id;
        }

        EXPECT_EQ (presets.getCurrentIndex(), index);
        EXPECT_EQ (presets.getCurrentName(), preset.name);
    }

    // The loop ended on preset 9. Indices run from 0 to 9, so 10 and -1 lie just outside and must
    // be ignored without clearing the name or the index.
    const auto before = snapshot();
    presets.loadFactoryPreset (10);
    presets.loadFactoryPreset (-1);
    EXPECT_EQ (snapshot(), before);
    EXPECT_EQ (presets.getCurrentIndex(), 9);
    EXPECT_EQ (presets.getCurrentName(), "Monsoon");
}

TEST_F (PresetManagerTest, SavedPresetLoadsBackUnderItsFileName)
{
    presets.loadFactoryPreset (3);
    setParam (processor, "invert", -0.3f);
    setParam (processor, "inGain", 5.0f);
    const auto saved = snapshot();

    // Outer spaces are trimmed and the colon and slash dropped, which leaves MyPreset1 as both the
    // file name and the current name.
    ASSERT_TRUE (presets.saveUserPreset ("  My:Preset/1  "));
    const auto file = home.userFolder().getChildFile ("MyPreset1.tslpreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (presets.getCurrentName(), "MyPreset1");
    EXPECT_EQ (presets.getCurrentIndex(), -1);

    const auto xml = juce::XmlDocument::parse (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "MyPreset1");
    EXPECT_EQ (xml->getNumChildElements(), 32);

    presets.loadFactoryPreset (9);
    setParam (processor, "inGain", -7.0f);
    setParam (processor, "mix", 0.5f);

    // The file's name, not the name stored inside it, names the loaded preset.
    const auto renamed = file.getSiblingFile ("Renamed.tslpreset");
    ASSERT_TRUE (file.moveFileTo (renamed));
    ASSERT_TRUE (presets.loadUserPreset (renamed));

    // Input gain was saved as 5 but stays at the -7 set since, and mix stays at 0.5. For the rest
    // the snapshots must match exactly, so the values have to survive the trip through the file
    // without loss.
    auto expected = saved;
    expected["inGain"] = -7.0f;
    expected["mix"] = 0.5f;
    EXPECT_EQ (snapshot(), expected);
    EXPECT_EQ (presets.getCurrentName(), "Renamed");
    EXPECT_EQ (presets.getCurrentIndex(), -1);
}

TEST_F (PresetManagerTest, MissingOrEmptyValuesInAUserPreset)
{
    setParam (processor, "rate", 3.0f);
    setParam (processor, "depth", 50.0f);
    setParam (processor, "resonance", 9.0f);
    setParam (processor, "areaGain", -20.0f);

    // The root tag is in lower case and still counts as a preset, and the name inside it gives way
    // to the file's. Rate is left out of the file, so it must return to its default of 0.25
    // instead of staying at 3.
    const auto file = writePreset ("Partial.tslpreset",
                                   juce::String (presetHeader) + "<parameters presetName=\"ignored\">"
                                   "<PARAM id=\"depth\" value=\"12.5\"/>"
                                   "<OTHER id=\"multiply\" value=\"4\"/>"
                                   "<PARAM id=\"resonance\"/>"
                                   "<PARAM id=\"areaGain\" value=\"loud\"/>"
                                   "<PARAM id=\"inGain\" value=\"9\"/>"
                                   "</parameters>");
    ASSERT_TRUE (presets.loadUserPreset (file));

    EXPECT_FLOAT_EQ (valueOf (processor, "depth"), 12.5f);
    EXPECT_FLOAT_EQ (valueOf (processor, "multiply"), 4.0f);     // any tag with the id counts
    EXPECT_FLOAT_EQ (valueOf (processor, "resonance"), 0.7f);    // no value: 0, clamped
    EXPECT_FLOAT_EQ (valueOf (processor, "areaGain"), 0.0f);     // not a number: 0
    EXPECT_FLOAT_EQ (valueOf (processor, "rate"), defaultOf ("rate"));
    EXPECT_FLOAT_EQ (valueOf (processor, "inGain"), 0.0f);       // never loaded
    EXPECT_EQ (presets.getCurrentName(), "Partial");
}

TEST_F (PresetManagerTest, FilesThatAreNotPresetsChangeNothing)
{
    presets.loadFactoryPreset (5);
    setParam (processor, "rate", 3.3f);
    const auto before = snapshot();

    juce::String huge (presetHeader);
    // Well formed and with a valid rate, so its size is the one ground for refusing it: 2 << 20 is
    // 2097152 characters of padding, or 2 MiB.
    huge << "<PARAMETERS><PARAM id=\"rate\" value=\"0.5\"/><!-- " << juce::String::repeatedString ("x", 2 << 20)
         << " --></PARAMETERS>";

    home.userFolder().getChildFile ("Folder.tslpreset").createDirectory();
    // A missing file, a folder with the preset extension, no content, plain words, XML cut off in
    // an attribute, a foreign root tag and an oversized file: each must be refused before a single
    // parameter is touched.
    const juce::File cases[] {
        home.userFolder().getChildFile ("Missing.tslpreset"),
        home.userFolder().getChildFile ("Folder.tslpreset"),
        writePreset ("Empty.tslpreset", {}),
        writePreset ("Text.tslpreset", "just some words"),
        writePreset ("Broken.tslpreset", juce::String (presetHeader) + "<PARAMETERS><PARAM id=\"rate\" value="),
        writePreset ("Foreign.tslpreset", juce::String (presetHeader) + "<SETTINGS><PARAM id=\"rate\" value=\"1\"/></SETTINGS>"),
        writePreset ("Huge.tslpreset", huge),
    };

    for (const auto& file : cases)
    {
        EXPECT_FALSE (presets.loadUserPreset (file)) << file.getFileName();
        EXPECT_EQ (snapshot(), before) << file.getFileName();
        EXPECT_EQ (presets.getCurrentName(), "Riptide") << file.getFileName();
        EXPECT_EQ (presets.getCurrentIndex(), 5) << file.getFileName();
    }
}

TEST_F (PresetManagerTest, TypedNamesNeverLeaveTheUserFolder)
{
    struct Case
    {
        juce::String typed;
        juce::String fileName; // empty: nothing is written
    };

    // Slashes and other reserved characters are dropped while dots stay, so "../x" turns into the
    // plain file name "..x", and ".." is just two dots before the extension. A name with nothing
    // left is refused, and 300 letters are cut to 128 before the extension is added.
    const Case cases[] {
        { "../x", "..x.tslpreset" },
        { "a/b", "ab.tslpreset" },
        { "..", "...tslpreset" },
        { "/\\:*?", {} },
        { "   ", {} },
        { juce::String::repeatedString ("n", 300), juce::String::repeatedString ("n", 128) + ".tslpreset" },
    };

    for (const auto& c : cases)
    {
        presets.loadFactoryPreset (2);
        const bool saved = presets.saveUserPreset (c.typed);
        EXPECT_EQ (saved, c.fileName.isNotEmpty()) << c.typed;

        if (c.fileName.isEmpty())
        {
            EXPECT_EQ (presets.getCurrentName(), "Rain on Glass") << c.typed;
            EXPECT_EQ (presets.getCurrentIndex(), 2) << c.typed;
        }
        else
        {
            EXPECT_TRUE (home.userFolder().getChildFile (c.fileName).existsAsFile()) << c.typed;
            EXPECT_EQ (presets.getCurrentIndex(), -1) << c.typed;
        }
    }

    // Everything written lies directly inside the user folder.
    for (const auto& file : home.home.findChildFiles (juce::File::findFiles, true))
        EXPECT_EQ (file.getParentDirectory(), home.userFolder()) << file.getFullPathName();
    EXPECT_EQ (presets.getUserPresets().size(), 4);
}

TEST_F (PresetManagerTest, AFailedSaveLeavesNothingBehind)
{
    // The target name is taken by a folder with something in it: the write fails, the folder
    // and its content stay, and no temporary file remains.
    const auto blocker = home.userFolder().getChildFile ("Blocked.tslpreset/keep.txt");
    // create also makes the parent folders, so Blocked.tslpreset becomes a folder that is not
    // empty and stands where the preset file would go.
    blocker.create();
    presets.loadFactoryPreset (1);
    const auto nameBefore = presets.getCurrentName();
    EXPECT_FALSE (presets.saveUserPreset ("Blocked"));
    EXPECT_EQ (presets.getCurrentName(), nameBefore) << "the name of a preset that was not saved";
    EXPECT_TRUE (blocker.existsAsFile());
    EXPECT_EQ (home.userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (presets.getCurrentIndex(), -1);

    // A regular file stands where the user folder should be.
    home.userFolder().deleteRecursively();
    home.userFolder().replaceWithText ("not a folder");
    EXPECT_FALSE (presets.saveUserPreset ("Anything"));
    EXPECT_EQ (home.userFolder().loadFileAsString(), "not a folder");

    EXPECT_EQ (home.home.findChildFiles (juce::File::findFiles, true), juce::Array<juce::File> { home.userFolder() });
}

TEST_F (PresetManagerTest, SavingAgainOverwritesThePresetOfThatName)
{
    setParam (processor, "depth", 10.0f);
    ASSERT_TRUE (presets.saveUserPreset ("Same"));
    setParam (processor, "depth", 20.0f);
    ASSERT_TRUE (presets.saveUserPreset ("Same"));

    setParam (processor, "depth", 55.0f);
    ASSERT_TRUE (presets.loadUserPreset (home.userFolder().getChildFile ("Same.tslpreset")));
    EXPECT_FLOAT_EQ (valueOf (processor, "depth"), 20.0f);
    EXPECT_EQ (home.userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PresetManagerTest, UserPresetsAreListedSortedIgnoringCase)
{
    // The content is no preset, yet the files are listed: listing does not judge what is inside.
    // The extension matches in either letter case, and names ending in .txt or .bak are left out.
    for (const char* name : { "Beta.tslpreset", "alpha.tslpreset", "Gamma.TSLPRESET", "notes.txt", "delta.tslpreset.bak" })
        writePreset (name, "x");
    // A folder is left out even with the right extension.
    home.userFolder().getChildFile ("Sub.tslpreset").createDirectory();

    juce::StringArray names;
    for (const auto& file : presets.getUserPresets())
        names.add (file.getFileName());

    EXPECT_EQ (names, juce::StringArray ({ "alpha.tslpreset", "Beta.tslpreset", "Gamma.TSLPRESET" }));
}

TEST_F (PresetManagerTest, StateRestoreBringsTheNameBackButNotTheFactoryIndex)
{
    presets.loadFactoryPreset (4);
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    presets.loadFactoryPreset (7);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (presets.getCurrentName(), "Hypnotic Pulse");
    // The name came from the state saved under preset 4, while the index is still that of preset
    // 7, the last one loaded.
    EXPECT_EQ (presets.getCurrentIndex(), 7);

    TessalineAudioProcessor fresh;
    fresh.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (presets.getCurrentName(), "Init");
}

TEST_F (PresetManagerTest, AnyTypedNameSavesAndLoadsBack)
{
    for (const auto& name : testing_helpers::typedNames())
    {
        setParam (processor, "depth", 21.0f);
        ASSERT_TRUE (presets.saveUserPreset (name)) << name;
        // The saved name can differ from the typed one after cleaning, so the file is looked up by
        // the name the manager reports.
        const auto savedName = presets.getCurrentName();
        const auto file = home.userFolder().getChildFile (savedName + PresetManager::fileExtension);
        ASSERT_TRUE (file.existsAsFile()) << name;

        setParam (processor, "depth", 5.0f);
        presets.setCurrentName ("Other");
        EXPECT_TRUE (presets.loadUserPreset (file)) << name;
        EXPECT_EQ (presets.getCurrentName(), savedName);
        EXPECT_FLOAT_EQ (valueOf (processor, "depth"), 21.0f) << name;
        EXPECT_TRUE (file.deleteFile());
    }
}

//==============================================================================
TEST (UserPresetList, KeptUntilTheFolderChangesOrASecondHasPassed)
{
    const auto folder = juce::File::createTempFile ("user-presets");
    ASSERT_TRUE (folder.createDirectory());
    double now = 5000.0;
    // The list gets its folder and its clock as functions, so the test decides when time passes.
    // The clock counts in milliseconds.
    UserPresetList list ([folder] { return folder; }, [&now] { return now; });

    folder.getChildFile ("A.tslpreset").replaceWithText ("a");
    EXPECT_EQ (list.get().size(), 1);
    EXPECT_EQ (list.getReadCount(), 1);

    // Clicks in quick succession on an unchanged folder list it once.
    for (int i = 0; i < 50; ++i)
    {
        // Fifty steps of 10 ms make 500 ms, which is under a second, so the first reading has to
        // serve them all.
        now += 10.0;
        EXPECT_EQ (list.get().size(), 1);
    }
    EXPECT_EQ (list.getReadCount(), 1);

    // A file added, removed or renamed shows at once.
    folder.getChildFile ("B.tslpreset").replaceWithText ("b");
    // The clock stands still through the folder changes below, so a new reading can come from
    // nothing but the change itself.
    EXPECT_EQ (list.get().size(), 2);
    EXPECT_EQ (list.getReadCount(), 2);
    ASSERT_TRUE (folder.getChildFile ("B.tslpreset").moveFileTo (folder.getChildFile ("C.tslpreset")));
    ASSERT_EQ (list.get().size(), 2);
    EXPECT_EQ (list.get()[1].getFileName(), "C.tslpreset");
    ASSERT_TRUE (folder.getChildFile ("A.tslpreset").deleteFile());
    EXPECT_EQ (list.get().size(), 1);

    // A folder replaced by another is another folder.
    const auto reads = list.getReadCount();
    ASSERT_TRUE (folder.deleteRecursively());
    EXPECT_TRUE (list.get().isEmpty());
    ASSERT_TRUE (folder.createDirectory());
    folder.getChildFile ("D.tslpreset").replaceWithText ("d");
    EXPECT_EQ (list.get().size(), 1);
    // Two readings: one found the folder gone and gave an empty list, the other found the new
    // folder.
    EXPECT_EQ (list.getReadCount(), reads + 2);

    // Otherwise at most once a second, and at once when marked stale.
    now += UserPresetList::maxAgeMs;
    // The last reading was exactly maxAgeMs ago, so reaching the limit is already enough for a new
    // one.
    list.get();
    EXPECT_EQ (list.getReadCount(), reads + 3);
    list.markStale();
    list.get();
    EXPECT_EQ (list.getReadCount(), reads + 4);

    folder.deleteRecursively();
}

TEST_F (PresetManagerTest, ASaveShowsInTheKeptListAtOnce)
{
    // This first call keeps an empty list, so the save has to make the list read again although
    // hardly any time has passed.
    EXPECT_TRUE (presets.getUserPresetList().isEmpty());
    ASSERT_TRUE (presets.saveUserPreset ("Fresh"));
    ASSERT_EQ (presets.getUserPresetList().size(), 1);
    EXPECT_EQ (presets.getUserPresetList()[0].getFileName(), "Fresh.tslpreset");
}

TEST_F (PresetManagerTest, SteppingThroughPresetsDoesNotListTheFolderOnEveryStep)
{
    for (const auto* name : { "A", "B", "C" })
        ASSERT_TRUE (presets.saveUserPreset (name));

    presets.loadFactoryPreset (0);
    const auto readsBefore = presets.getUserFolderReads();
    for (int i = 0; i < 26; ++i) // twice round the ten factory and three user presets
        presets.step (1);

    EXPECT_EQ (presets.getCurrentIndex(), 0);
    // The steps may be served by a list already kept, which makes 0 readings, or begin with one
    // that is due, which makes 1.
    EXPECT_LE (presets.getUserFolderReads() - readsBefore, 1);
}

TEST_F (PresetManagerTest, AStepReadsOnlyAFewUnreadableFilesInARow)
{
    // Twenty files that are not presets, then a good one: one click must not read them all.
    const auto folder = home.userFolder();
    // The names sort before Zephyr, so a step forward from the last factory preset meets these
    // twenty first.
    for (int i = 0; i < 20; ++i)
        folder.getChildFile ("Broken " + juce::String (i).paddedLeft ('0', 2) + ".tslpreset").replaceWithText ("junk <<<");
    ASSERT_TRUE (presets.saveUserPreset ("Zephyr"));

    presets.loadFactoryPreset (9);
    // The user presets follow factory preset 9. After a few files that fail to load, the step
    // gives up on the user presets and goes round to factory preset 0.
    presets.step (1);
    EXPECT_EQ (presets.getCurrentName(), "Still Water") << "settles on the next factory preset";
    EXPECT_EQ (presets.getCurrentIndex(), 0);

    // Backwards from the first factory preset the good file is the first met: it loads.
    presets.step (-1);
    EXPECT_EQ (presets.getCurrentName(), "Zephyr");

    // Backwards from there, past the twenty, to the last factory preset.
    presets.step (-1);
    EXPECT_EQ (presets.getCurrentName(), "Monsoon");
    EXPECT_EQ (presets.getCurrentIndex(), 9);
}

TEST_F (PresetManagerTest, RandomPresetsAreNumberedAndRepeatFromASeed)
{
    presets.loadFactoryPreset (3);
    presets.restartRandomPresets (7);
    presets.applyRandomPreset();
    EXPECT_EQ (presets.getCurrentName(), "Random #1");
    EXPECT_EQ (presets.getCurrentIndex(), -1);
    const auto first = snapshot();
    presets.applyRandomPreset();
    EXPECT_EQ (presets.getCurrentName(), "Random #2");

    // Restarting with the same seed also restarts the numbering. The parameters now hold the
    // values of Random #2 and not those the first run began with, so the equal snapshot shows that
    // the result does not depend on them.
    presets.restartRandomPresets (7);
    presets.applyRandomPreset();
    EXPECT_EQ (presets.getCurrentName(), "Random #1");
    EXPECT_EQ (snapshot(), first);
}
