#pragma once

#include <juce_core/juce_core.h>

/** Copies a folder so that the copy appears whole or not at all. */
namespace FolderCopy
{
/** Copies `source` with everything in it to `target`: first into a hidden folder of its own
    beside `target`, which is renamed to `target` once complete, so that `target` never shows a
    half-made copy, even to another process doing the same at once. Returns true when `target`
    then is a folder: our complete copy, or one that was there first and is kept as it is (ours
    is dropped). On failure (an unreadable file, a full disk) returns false and leaves nothing
    behind. `source` is only ever read. */
bool copyWhole (const juce::File& source, const juce::File& target);
} // namespace FolderCopy
