#include "TestHelpers.h"
#include "state/FolderCopy.h"

#include <gtest/gtest.h>

#include <map>

using testing_helpers::TemporaryFolder;
using testing_helpers::writeFile;

namespace
{
/** Every file under `folder`, by path relative to it, with its content. */
std::map<juce::String, juce::String> contentsOf (const juce::File& folder)
{
    std::map<juce::String, juce::String> contents;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
        contents[file.getRelativePathFrom (folder)] = file.loadFileAsString();
    return contents;
}

const std::map<juce::String, juce::String> oldFiles { { "A.tslpreset", "<PARAMETERS a=\"1\"/>" },
                                                      { ".order", "A" },
                                                      { "Empty.tslpreset", "" },
                                                      { "Live/B.tslpreset", "<PARAMETERS b=\"2\"/>" } };

/** An old preset folder holding oldFiles (a hidden file, an empty one, a subfolder), and where it
    is to be copied. */
struct OldFolder
{
    OldFolder()
    {
        for (const auto& [path, text] : oldFiles)
            writeFile (source.getChildFile (path), text);
    }

    TemporaryFolder root;
    const juce::File source = root.getChildFile ("old/Tessaline");
    const juce::File parent = root.getChildFile ("new/Korvane Records");
    const juce::File target = parent.getChildFile ("Tessaline");
};
} // namespace

TEST (FolderCopy, CopiesEverythingAndLeavesOnlyTheTarget)
{
    OldFolder old;
    ASSERT_TRUE (FolderCopy::copyWhole (old.source, old.target));

    EXPECT_EQ (contentsOf (old.target), oldFiles);
    EXPECT_EQ (contentsOf (old.source), oldFiles);
    EXPECT_EQ (old.parent.findChildFiles (juce::File::findFilesAndDirectories, false), juce::Array<juce::File> { old.target })
        << "no temporary folder is left beside it";
}

TEST (FolderCopy, AFailedCopyLeavesNothingAndAnEarlierFolderWins)
{
    // An unreadable file: a link whose file is gone (a link, so that it also fails for root).
    {
        OldFolder old;
        const auto lost = old.source.getChildFile ("Lost.tslpreset");
        ASSERT_TRUE (juce::File::createSymbolicLink (lost, old.root.getChildFile ("gone").getFullPathName(), false));

        EXPECT_FALSE (FolderCopy::copyWhole (old.source, old.target));
        EXPECT_FALSE (old.target.exists());
        EXPECT_EQ (old.parent.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "the partial copy is gone";
        EXPECT_EQ (contentsOf (old.source).size(), oldFiles.size() + 1);
        EXPECT_TRUE (lost.isSymbolicLink()) << "the old folder is left as it was";
    }

    // Another instance's copy, or a folder the user has filled, is there first: it stays as it
    // is and ours goes. An empty one is taken over.
    struct Case
    {
        std::map<juce::String, juce::String> there, after;
    };

    const Case cases[] { { { { "Theirs.tslpreset", "theirs" } }, { { "Theirs.tslpreset", "theirs" } } },
                         { {}, oldFiles } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.there.size());
        OldFolder old;
        ASSERT_TRUE (old.target.createDirectory());
        for (const auto& [path, text] : c.there)
            writeFile (old.target.getChildFile (path), text);

        EXPECT_TRUE (FolderCopy::copyWhole (old.source, old.target));
        EXPECT_EQ (contentsOf (old.target), c.after);
        EXPECT_EQ (old.parent.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    }
}
