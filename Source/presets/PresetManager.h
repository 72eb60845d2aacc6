#pragma once

#include "presets/UserPresetList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <utility>
#include <vector>

/** Keeps the current preset name in the state tree, applies factory presets, user preset files
    and random presets to the parameters, steps through them, and saves user presets into the
    user's preset folder. All the rules of the preset state live here; the preset bar only shows
    them. */
class PresetManager
{
public:
    struct FactoryPreset
    {
        const char* name;
        std::vector<std::pair<const char*, float>> values; // parameter ID and real value, in order
    };

    static constexpr const char* fileExtension = UserPresetList::fileExtension;

    /** Unreadable user files one step passes over before it settles on a factory preset. */
    static constexpr int maxUnreadableSkipped = 8;

    /** Creates the user preset folder, as createUserFolder() does. */
    explicit PresetManager (juce::AudioProcessorValueTreeState& state);

    /** The folder holding the user's ".tslpreset" files; not created here. */
    static juce::File getUserFolder();

    /** Creates the user preset folder when it does not exist yet: as a copy of the first earlier
        folder there is (migrateLegacyFolder), else empty. After a copy that failed it is not
        created, so that the next start tries again. Returns the folder. */
    static juce::File createUserFolder();

    /** When `folder` does not exist, copies the first existing folder of `earlier` to it, whole or
        not at all; the earlier folder stays as it was. Returns false when that copy failed. */
    static bool migrateLegacyFolder (const juce::Array<juce::File>& earlier, const juce::File& folder);

    /** The name stored in the state, or "Init" when none has been set. */
    juce::String getCurrentName() const;
    void setCurrentName (const juce::String& name);

    /** The whole state, preset name included, copied in one piece: a name written at the same
        time on another thread is either wholly in the copy or not in it. Hosts save from threads
        of their own. */
    juce::ValueTree copyState();

    /** Replaces the whole state in one piece, safely against a name read or written meanwhile.
        Parameters the new state leaves out keep their values. A factory preset's state (named like
        the preset, without input gain and mix) makes that preset the current one, so the arrows
        step on from it; a session's state leaves the current factory preset as it was. */
    void replaceState (const juce::ValueTree& newState);

    /** The state that applying factory preset `index` leaves, as a host restores it: every
        parameter but input gain and mix (which a restore then leaves as they are), and the
        preset's name. Hosts list these as preset files. Invalid for an index outside the table. */
    juce::ValueTree getFactoryPresetState (int index);

    /** The ten presets compiled into the plug-in. */
    static const std::vector<FactoryPreset>& getFactoryPresets();

    /** The user preset files, sorted by path ignoring case; read anew on every call. */
    static juce::Array<juce::File> getUserPresets();

    /** The user preset files as the editor uses them: kept between calls and read again when the
        folder changes, after a save, or when the list is a second old. */
    const juce::Array<juce::File>& getUserPresetList() { return userPresets.get(); }

    /** How many times the kept list has read the folder. */
    int getUserFolderReads() const noexcept { return userPresets.getReadCount(); }

    /** The index of the factory preset last applied, or -1 when the settings came from elsewhere. */
    int getCurrentIndex() const noexcept { return currentIndex; }

    /** Applies a factory preset: every other parameter except input gain and mix returns to its
        default. An index outside the table changes nothing. */
    void loadFactoryPreset (int index);

    /** Applies a user preset file; the file's name becomes the current name. A file that is not a
        readable preset changes nothing and returns false. */
    bool loadUserPreset (const juce::File& file);

    /** Saves the current settings under a typed name, made a legal file name first. Returns false,
        leaving any older file of that name intact, when the name is empty or the write fails. */
    bool saveUserPreset (const juce::String& typedName);

    /** Moves `delta` places through the factory presets followed by the user presets, wrapping
        around. From a random or unnamed state, forward goes to the first and backward to the last.
        Unreadable user files are passed over in the same direction, at most
        maxUnreadableSkipped of them; after that the step settles on the next factory preset. */
    void step (int delta);

    /** Applies a random preset drawn from this manager's generator (input gain and mix kept) and
        names it "Random #n", counting from 1 in this instance. */
    void applyRandomPreset();

    /** Starts the random presets again: the generator from `seed`, the count from 1. */
    void restartRandomPresets (juce::int64 seed);

private:
    /** Calls apply for every parameter that presets set: all but input gain and mix. */
    template <typename Function>
    void forEachPresetParameter (Function&& apply);

    /** The place of the current preset among the factory then user presets, or -1. */
    int currentPosition (const juce::Array<juce::File>& users) const;

    juce::AudioProcessorValueTreeState& apvts;
    const juce::Identifier stateType;
    // Guards the state tree's root against a host's save or restore on another thread.
    juce::CriticalSection stateLock;
    UserPresetList userPresets { [] { return getUserFolder(); } };
    juce::Random rng;
    // Also set when a host restores a state, which some hosts do from threads of their own.
    std::atomic<int> currentIndex { -1 };
    int randomCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
