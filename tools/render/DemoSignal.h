#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A few seconds of stereo test sound made in code, so the renderer works without a file at
    hand: a slowly strummed chord of rich partials over a breathing noise bed, with soft clicks. */
namespace DemoSignal
{
constexpr double sampleRate = 48000.0;
constexpr double seconds = 8.0;

juce::AudioBuffer<float> generate();
}
