#include "state/FolderCopy.h"

#include <cstdio>

namespace
{
bool copyFile (const juce::File& from, const juce::File& to)
{
    juce::FileInputStream in (from);
    juce::FileOutputStream out (to);
    if (in.failedToOpen() || out.failedToOpen())
        return false;

    // Flushed here, not by the destructor, so that a write that fails (a full disk) is seen.
    out.writeFromInputStream (in, -1);
    out.flush();
    return in.getStatus().wasOk() && in.isExhausted() && out.getStatus().wasOk();
}

bool copyContents (const juce::File& from, const juce::File& to)
{
    for (const auto& entry : from.findChildFiles (juce::File::findFilesAndDirectories, false))
    {
        const auto copy = to.getChildFile (entry.getFileName());

        if (! entry.isDirectory())
        {
            if (! copyFile (entry, copy))
                return false;
        }
        // A link to a folder could lead back up the tree: links are followed to files only.
        else if (! entry.isSymbolicLink() && ! (copy.createDirectory() && copyContents (entry, copy)))
        {
            return false;
        }
    }

    return true;
}
} // namespace

namespace FolderCopy
{
bool copyWhole (const juce::File& source, const juce::File& target)
{
    const auto parent = target.getParentDirectory();
    if (! parent.createDirectory())
        return false;

    // Unique, so that two copies made at once never write into the same folder.
    const auto partial = parent.getChildFile ("." + target.getFileName() + "-copy-" + juce::Uuid().toString());
    const auto copied = partial.createDirectory() && copyContents (source, partial);

    // rename() takes the place of a missing or empty folder in one step; a folder with content
    // stays, and ours is dropped.
    const auto renamed = copied
                         && std::rename (partial.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    if (! renamed)
        partial.deleteRecursively();

    return renamed || (copied && target.isDirectory());
}
} // namespace FolderCopy
