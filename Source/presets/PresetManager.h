#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>
#include <vector>

/** Keeps the current preset name in the state tree, applies factory presets and user preset
    files to the parameters, and saves user presets into the user's preset folder. */
class PresetManager
{
public:
    struct FactoryPreset
    {
        const char* name;
        std::vector<std::pair<const char*, float>> values; // parameter ID and real value, in order
    };

    static constexpr const char* fileExtension = ".tslpreset";

    /** Creates the user preset folder (migrating the legacy one on the first call in the process). */
    explicit PresetManager (juce::AudioProcessorValueTreeState& state);

    /** The folder holding the user's ".tslpreset" files; not created here. */
    static juce::File getUserFolder();

    /** Copies the legacy folder to the new one when only the legacy one exists. */
    static void migrateLegacyFolder (const juce::File& legacy, const juce::File& folder);

    /** The name stored in the state, or "Init" when none has been set. */
    juce::String getCurrentName() const;
    void setCurrentName (const juce::String& name);

    /** The ten presets compiled into the plug-in. */
    static const std::vector<FactoryPreset>& getFactoryPresets();

    /** The user preset files, sorted by path ignoring case; read anew on every call. */
    static juce::Array<juce::File> getUserPresets();

    /** Applies a factory preset: every other parameter except input gain and mix returns to its
        default. An index outside the table changes nothing. */
    void loadFactoryPreset (int index);

    /** Applies a user preset file; the file's name becomes the current name. A file that is not a
        readable preset changes nothing and returns false. */
    bool loadUserPreset (const juce::File& file);

    /** Saves the current settings under a typed name, made a legal file name first. Returns false,
        leaving any older file of that name intact, when the name is empty or the write fails. */
    bool saveUserPreset (const juce::String& typedName);

    juce::AudioProcessorValueTreeState& apvts;
    juce::Random rng;
    int currentIndex = -1;
    int randomCount = 0;

private:
    /** Calls apply for every parameter that presets set: all but input gain and mix. */
    template <typename Function>
    void forEachPresetParameter (Function&& apply);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
