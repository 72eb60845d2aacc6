/*
 * Keeps one folder's sorted preset files between calls. Each get() asks for the folder, stamps it,
 * reads the clock, and lists the folder again only when one of these or the stale flag shows that
 * the kept list may be outdated. The kept list and its bookkeeping have no lock.
 */
#include "presets/UserPresetList.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

bool UserPresetList::Stamp::operator== (const Stamp& other) const noexcept
{
    return seconds == other.seconds && nanoseconds == other.nanoseconds && identity == other.identity;
}

UserPresetList::Stamp UserPresetList::stampOf (const juce::File& presetFolder)
{
   #if JUCE_WINDOWS
    if (! presetFolder.isDirectory())
        return { -1, -1, -1 };
    const auto ms = presetFolder.getLastModificationTime().toMilliseconds();
    // Split to match the other platforms' fields: 1234567 ms becomes 1234 s and 567000000 ns.
    return { ms / 1000, (ms % 1000) * 1000000, 0 };
   #else
    struct stat info {};
    if (::stat (presetFolder.getFullPathName().toRawUTF8(), &info) != 0)
        return { -1, -1, -1 };
    #if JUCE_MAC
    return { (juce::int64) info.st_mtimespec.tv_sec, (juce::int64) info.st_mtimespec.tv_nsec, (juce::int64) info.st_ino };
    #else
    return { (juce::int64) info.st_mtim.tv_sec, (juce::int64) info.st_mtim.tv_nsec, (juce::int64) info.st_ino };
    #endif
   #endif
}

UserPresetList::UserPresetList (std::function<juce::File()> folderToRead, std::function<double()> clockToUse)
    : folder (std::move (folderToRead)),
      clock (clockToUse != nullptr ? std::move (clockToUse) : [] { return juce::Time::getMillisecondCounterHiRes(); })
{
}

const juce::Array<juce::File>& UserPresetList::get()
{
    const auto presetFolder = folder();
    const auto stamp = stampOf (presetFolder);
    const auto now = clock();

    // With readAt at 5000, an unchanged folder is served from memory at 5999 and read at 6000. A
    // clock that ran backwards also forces a read, or the list could outlive its limit.
    if (stale || ! (stamp == readStamp) || now - readAt >= maxAgeMs || now < readAt)
    {
        files = read (presetFolder);
        // This stamp was taken before the listing, so an entry added during the read makes the
        // next stamp differ.
        readStamp = stamp;
        readAt = now;
        stale = false;
        ++reads;
    }
    return files;
}

juce::Array<juce::File> UserPresetList::read (const juce::File& presetFolder)
{
    // The extension is matched ignoring case on every platform.
    auto found = presetFolder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::noCycles);
    found.removeIf ([] (const juce::File& file) { return ! file.hasFileExtension (fileExtension); });

    struct ByPathIgnoringCase
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            return a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        }
    };

    ByPathIgnoringCase order;
    found.sort (order);
    return found;
}
