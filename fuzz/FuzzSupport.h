#pragma once

#include "PluginProcessor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

/** What both harnesses share: one processor for the whole run, a known state to return it to
    before every input, and the checks that turn a broken promise into a crash libFuzzer keeps. */
namespace fuzz_support
{
/** Stops the run with the input saved as a crash when a promise is broken. */
inline void require (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

struct Snapshot
{
    std::vector<float> values;
    juce::String presetName;

    bool operator== (const Snapshot& other) const
    {
        return values == other.values && presetName == other.presetName;
    }
};

inline Snapshot snapshot (TessalineAudioProcessor& processor)
{
    Snapshot s;
    for (auto* param : processor.getParameters())
        s.values.push_back (param->getValue());
    s.presetName = processor.presets.getCurrentName();
    return s;
}

/** The processor, prepared, with HOME pointed at a folder of its own so that user presets written
    during the run go nowhere near the real one. Created on the first call. */
inline TessalineAudioProcessor& processor()
{
    struct Session
    {
        Session()
        {
            home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getNonexistentChildFile ("tessaline-fuzz-home", {}, false);
            home.createDirectory();
            ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

            juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
            instance = std::make_unique<TessalineAudioProcessor>();
            instance->prepareToPlay (48000.0, 64);

            // Every parameter away from its default, so that a load which resets one shows.
            for (auto* param : instance->getParameters())
                param->setValueNotifyingHost (std::fmod (param->getDefaultValue() + 0.43f, 1.0f));
            instance->presets.setCurrentName ("Baseline");
            instance->getStateInformation (baseline);
        }

        juce::File home;
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
        std::unique_ptr<TessalineAudioProcessor> instance;
        juce::MemoryBlock baseline;
    };

    // Never destroyed: JUCE's own statics go before a static of ours would, and shutting JUCE
    // down after them frees twice. Only the temporary HOME is removed at exit.
    static Session* session = []
    {
        auto* s = new Session();
        std::atexit ([] { session->home.deleteRecursively(); });
        return s;
    }();

    // Back to the known state before every input.
    session->instance->setStateInformation (session->baseline.getData(), (int) session->baseline.getSize());
    require (session->instance->presets.getCurrentName() == "Baseline", "the baseline state did not load");
    return *session->instance;
}

/** Every parameter in range, and a block of audio comes out finite. */
inline void requireSound (TessalineAudioProcessor& processor)
{
    for (auto* param : processor.getParameters())
    {
        const float value = param->getValue();
        require (std::isfinite (value) && value >= 0.0f && value <= 1.0f, "a parameter left its range");
    }

    juce::AudioBuffer<float> block (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (ch, i, i % 2 == 0 ? 0.5f : -0.5f);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            require (std::isfinite (block.getSample (ch, i)), "the audio went non-finite");
}
} // namespace fuzz_support
