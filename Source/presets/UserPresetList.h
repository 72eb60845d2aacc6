#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The user preset files of a folder, kept between uses so that clicking through presets does
    not list a large or slow folder on every click: the folder is read again when its entries
    changed (its modification time or identity moved), when the list was marked stale, and
    otherwise at most once a second. */
class UserPresetList
{
public:
    /** The extension of a user preset file. */
    static constexpr const char* fileExtension = ".tslpreset";

    /** Milliseconds an unchanged folder's list is kept before the folder is read again. */
    static constexpr double maxAgeMs = 1000.0;

    /** Lists `folder` when needed; `clock` gives milliseconds (JUCE's high-resolution counter
        unless a test gives another). */
    explicit UserPresetList (std::function<juce::File()> folder, std::function<double()> clock = {});

    /** The ".tslpreset" files of the folder, sorted by path ignoring case, as last read; read
        anew first when the folder changed or the list is stale. */
    const juce::Array<juce::File>& get();

    /** Has the next get() read the folder, as after a preset was saved. */
    void markStale() noexcept { stale = true; }

    /** How many times the folder has been listed, for tests and measurements. */
    int getReadCount() const noexcept { return reads; }

    /** Lists the folder's preset files now, sorted by path ignoring case. */
    static juce::Array<juce::File> read (const juce::File& folder);

    /** What changes when entries are added to, removed from or renamed in a folder, or when the
        folder itself is replaced: its modification time, as finely as the system keeps it, and
        its identity. */
    struct Stamp
    {
        juce::int64 seconds = -1, nanoseconds = 0, identity = 0;
        bool operator== (const Stamp& other) const noexcept;
    };

    /** The folder's stamp now; all fields -1 when it does not exist. */
    static Stamp stampOf (const juce::File& folder);

private:
    std::function<juce::File()> folder;
    std::function<double()> clock;
    juce::Array<juce::File> files;
    Stamp readStamp;
    double readAt = 0.0;
    int reads = 0;
    bool stale = true;
};
