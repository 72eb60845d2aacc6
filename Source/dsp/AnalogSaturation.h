#pragma once

#include "dsp/HalfBandStage.h"
#include "dsp/SampleDelay.h"
#include "dsp/SaturatingDoubling.h"

#include <array>

/** The "analog" soft saturation of the wet signal, tanh (x drive) / drive with
    drive = 2.5 analog + 1 (TanhCurve), worked out at eight times the sample rate: the harmonics
    the curve makes above half the sample rate are filtered away there instead of folding back as
    tones that are not in the music.

    Three doublings get there and back, each through a linear-phase half-band low-pass flat up to
    0.4 times the sample rate (17.6 kHz at 44.1 kHz), so below that the stage is the curve
    followed by a pure delay of `latency` samples. With analog off the stage is exactly that
    delay, so the wet signal keeps one timing whatever the amount, and the dry signal only needs
    the same delay. */
class AnalogSaturation
{
    // The doublings by their pairs of taps, lowest rate first: the first filter's transition is
    // the sharpest, the images the later ones remove lie ever further from the music.
    using First = HalfBandStage<12>;
    using Second = HalfBandStage<3>;
    static constexpr int topPairs = 2;

    // Their delays in eighths of a sample add up to an odd number; the top rate's lag rounds
    // them up to whole samples.
    static constexpr int delayInEighths = 4 * First::delay + 2 * Second::delay + HalfBandStage<topPairs>::delay;
    static constexpr int lag = (8 - delayInEighths % 8) % 8;

public:
    /** The stage's delay in samples, at any sample rate. */
    static constexpr int latency = (delayInEighths + lag) / 8;

    AnalogSaturation();

    /** Clears every filter and delay, as if silence had been running. */
    void reset();

    /** Saturates count stereo samples in place for an "analog" amount (on above 0.0001), or only
        delays them when it is off. */
    void process (float* left, float* right, int count, float analog);

private:
    using Top = SaturatingDoubling<topPairs, lag>;
    static constexpr int piece = Top::maxCount / 4; // base-rate samples per pass, a processor's chunk
    static_assert (First::maxCount >= piece && Second::maxCount >= 2 * piece);

    struct Channel
    {
        First first;
        Second second;
        Top top;
        SampleDelay input; // the latency delay while off; recent input for priming
    };

    void saturate (Channel& channel, float* samples, int count, const TanhCurve& curve);
    void prime (const TanhCurve& curve);

    std::array<Channel, 2> channels;
    bool active = false;
    std::array<float, 2 * piece> twice {};
    std::array<float, 4 * piece> fourTimes {};
    std::array<float, SampleDelay::maxDelay> discarded {};
};
