#pragma once

#include "dsp/FilterBank.h"
#include "dsp/WaveShape.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

/** What the audio thread publishes for the editor: the wave it placed, the bands' targets and
    the signal's levels. Each value is written by the audio thread alone (processBlock) and read
    by the editor without locks. */
struct DisplayValues
{
    static constexpr int maxBands = FilterBank::maxBands;

    DisplayValues();

    /** Publishes one sub-block's wave and the targets of its first numBands bands. */
    void publishWave (double phase, const WaveShape& shape, const float* targets, int numBands);

    std::array<std::atomic<float>, maxBands> bandLevels;
    std::atomic<double> phase { 0.0 };
    std::atomic<float> multiply { 1.5f };
    std::atomic<float> ripple { 0.3f };
    std::atomic<float> scan { 0.0f };
    std::atomic<float> offset { 0.0f };
    std::atomic<float> invert { 1.0f };
    std::atomic<float> gravity { 0.5f };
    std::atomic<int> bandCount { maxBands };
    std::atomic<float> inputLevel { 0.0f };
    std::atomic<float> outputLevel { 0.0f };

    // Counts the sub-blocks published: while it stands still, nothing is being processed and the
    // editor shows the wave of the parameters instead.
    std::atomic<juce::uint32> updates { 0 };
};
