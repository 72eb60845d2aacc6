#pragma once

#include "dsp/HalfBandStage.h"
#include "dsp/SampleDelay.h"

#include <array>

/** The "analog" soft saturation of the wet signal, tanh (x drive) / drive with
    drive = 2.5 analog + 1, worked out at eight times the sample rate: the harmonics the curve
    makes above half the sample rate are filtered away there instead of folding back as tones
    that are not in the music.

    The filters have linear phase, so below 20 kHz the stage is the curve followed by a pure
    delay of `latency` samples. With analog off the stage is exactly that delay, so the wet
    signal keeps one timing whatever the amount, and the dry signal only needs the same delay. */
class AnalogSaturation
{
public:
    /** The filter orders of the three doublings, lowest rate first. */
    static constexpr std::array<int, 3> orders { 31, 7, 5 };

private:
    // Each doubling delays by 2 order - 1 samples at its higher rate: in eighths of a sample at
    // the base rate, the three add up to 279, and a delay of one eighth rounds that to a whole.
    static constexpr int delayInEighths = 4 * (2 * orders[0] - 1) + 2 * (2 * orders[1] - 1) + (2 * orders[2] - 1);
    static constexpr int trimEighths = (8 - delayInEighths % 8) % 8;

public:
    /** The stage's delay in samples, at any sample rate. */
    static constexpr int latency = (delayInEighths + trimEighths) / 8;

    AnalogSaturation();

    /** Clears every filter and delay, as if silence had been running. */
    void reset();

    /** Saturates count stereo samples in place for an "analog" amount (on above 0.0001), or only
        delays them when it is off. */
    void process (float* left, float* right, int count, float analog);

private:
    static constexpr int piece = HalfBandStage::maxCount / 4; // base-rate samples per pass

    struct Channel
    {
        std::array<HalfBandStage, orders.size()> stages;
        SampleDelay input;              // the latency delay while off; recent input for priming
        std::array<float, 8> trim {};   // the last trimEighths samples at the top rate
    };

    void saturate (Channel& channel, float* samples, int count, float drive);
    void prime (float drive);

    std::array<Channel, 2> channels;
    bool active = false;
    std::array<float, 2 * piece> twice {};
    std::array<float, 4 * piece> fourTimes {};
    std::array<float, 8 * piece + 8> eightTimes {};
    std::array<float, SampleDelay::maxDelay> discarded {};
};
