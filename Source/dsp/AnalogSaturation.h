#pragma once

#include "dsp/HalfBandStage.h"
#include "dsp/SampleDelay.h"
#include "dsp/TanhCurve.h"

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
    // the sharpest, the images the later ones remove lie ever further from the music. The top
    // one carries the curve.
    using First = HalfBandStage<12>;
    using Second = HalfBandStage<3>;
    using Top = HalfBandStage<2>;

    // Their delays in eighths of a sample add up to an odd number; lag more at the top rate
    // rounds them up to whole samples.
    static constexpr int delayInEighths = 4 * First::delay + 2 * Second::delay + Top::delay;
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
    static constexpr int piece = PhaseRuns<1>::maxCount; // base-rate samples per pass

    // One channel's signal at each rate, up and back down.
    struct Channel
    {
        PhaseRuns<1> in;
        PhaseRuns<2> upTwice;
        PhaseRuns<4> upFourTimes;
        PhaseRuns<8> curved;
        PhaseRuns<4> downFourTimes;
        PhaseRuns<2> downTwice;
        SampleDelay input; // the latency delay while off; recent input for priming

        /** Clears the signals' histories. */
        void reset();

        /** Keeps the histories the next pass reads, after a pass of count samples. */
        void keepLast (int count);
    };

    void saturate (Channel& channel, float* samples, int count, const TanhCurve& curve) const;
    void prime (const TanhCurve& curve);

    First first;
    Second second;
    Top top;
    std::array<Channel, 2> channels;
    bool active = false;
    std::array<float, SampleDelay::maxDelay> discarded {};
};
