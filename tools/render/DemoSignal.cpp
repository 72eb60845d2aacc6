/*
 * Builds eight seconds of stereo sound from two layers: five decaying, panned sawtooth notes, then
 * noise with clicks. Both loops add to what the buffer holds, so it must be cleared first. The
 * noise seed is fixed, and no state is kept between calls.
 */
#include "DemoSignal.h"

#include <cmath>

namespace DemoSignal
{
juce::AudioBuffer<float> generate()
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    const auto numSamples = (int) (sampleRate * seconds);
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();

    // A minor-ninth chord, one note entering every half second, each a band-limited sawtooth.
    const double notes[] { 110.0, 130.81, 164.81, 196.0, 246.94 };
    for (int n = 0; n < (int) std::size (notes); ++n)
    {
        const int start = (int) (n * 0.5 * sampleRate);
        // Spreads the notes from 0.2 (left) to 0.8 (right).
        const float pan = 0.2f + 0.15f * (float) n;
        for (int i = start; i < numSamples; ++i)
        {
            const double t = (i - start) / sampleRate;
            const double envelope = (1.0 - std::exp (-t * 30.0)) * std::exp (-t * 0.25);
            double value = 0.0;
            // The limit is 21600 Hz, but 40 harmonics of the highest note reach only 9877.6 Hz, so
            // the count of 40 ends the loop for all five notes.
            for (int harmonic = 1; notes[n] * harmonic < 0.45 * sampleRate && harmonic <= 40; ++harmonic)
                value += std::sin (twoPi * notes[n] * harmonic * t) / harmonic;
            const auto sample = (float) (0.06 * envelope * value);
            buffer.addSample (0, i, sample * (1.0f - pan));
            buffer.addSample (1, i, sample * pan);
        }
    }

    // A noise bed that swells and fades twice, and a click every 0.75 s.
    juce::Random random (20261216);
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        const auto swell = (float) (0.04 * (0.5 - 0.5 * std::cos (twoPi * t / 4.0)));
        // One click starts every 36000 samples and lasts 48, which is 1 ms.
        const bool click = (i % (int) (0.75 * sampleRate)) < 48;
        for (int ch = 0; ch < 2; ++ch)
            buffer.addSample (ch, i, swell * (random.nextFloat() * 2.0f - 1.0f) + (click ? 0.3f * random.nextFloat() : 0.0f));
    }

    return buffer;
}
} // namespace DemoSignal
