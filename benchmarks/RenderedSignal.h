#pragma once

#include "PluginProcessor.h"

namespace benchmark_signal
{
/** Runs noise through the processor at 48 kHz in 512-sample blocks, so that the band levels,
    the wave and the meters the editor reads are those of real audio. */
inline void renderNoise (TessalineAudioProcessor& processor, double seconds, float amplitude)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);

    for (int done = 0; done < (int) (seconds * sampleRate); done += blockSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, amplitude * (random.nextFloat() - 0.5f));
        processor.processBlock (buffer, midi);
    }
}
} // namespace benchmark_signal
