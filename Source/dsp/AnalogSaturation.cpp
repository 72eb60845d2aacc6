/*
 * Saturates stereo blocks in place at eight times the sample rate, or delays them by the same
 * latency when the amount is off. Both paths feed each channel's input delay, so it holds the
 * recent samples whichever one runs. Switching on replays those samples through the filters first,
 * so the curve starts with full histories.
 */
#include "dsp/AnalogSaturation.h"

#include "dsp/FilterBank.h"

#include <algorithm>

namespace
{
constexpr double flatUpTo = 0.4; // of the sample rate
} // namespace

static_assert (AnalogSaturation::latency <= SampleDelay::maxDelay);

AnalogSaturation::AnalogSaturation()
{
    // Each edge is a fraction of the stage's own raised rate: 0.4 of the base rate is 0.2 of
    // twice, 0.1 of four times and 0.05 of eight times that rate.
    first.design (flatUpTo / 2.0);
    second.design (flatUpTo / 4.0);
    top.design (flatUpTo / 8.0);

    for (auto& channel : channels)
        channel.input.setDelay (latency);
}

// Leaves the input delay alone, because prime reads it right after this call.
void AnalogSaturation::Channel::reset()
{
    in.reset();
    upTwice.reset();
    upFourTimes.reset();
    curved.reset();
    downFourTimes.reset();
    downTwice.reset();
}

void AnalogSaturation::Channel::keepLast (int count)
{
    in.keepLast (count);
    upTwice.keepLast (count);
    upFourTimes.keepLast (count);
    curved.keepLast (count);
    downFourTimes.keepLast (count);
    downTwice.keepLast (count);
}

void AnalogSaturation::reset()
{
    for (auto& channel : channels)
    {
        channel.reset();
        channel.input.reset();
    }

    active = false;
}

void AnalogSaturation::process (float* left, float* right, int count, float analog)
{
    float* const samples[] { left, right };

    // The negated test sends a NaN amount down the delay path too.
    if (! (analog > FilterBank::analogThreshold))
    {
        active = false;

        for (size_t c = 0; c < channels.size(); ++c)
            channels[c].input.process (samples[c], count);

        return;
    }

    const TanhCurve curve (2.5f * analog + 1.0f);

    if (! active)
    {
        // Must come before the push below, or the current block would count as history and run
        // through the filters twice.
        prime (curve);
        active = true;
    }

    for (size_t c = 0; c < channels.size(); ++c)
    {
        auto& channel = channels[c];
        // Recorded before saturate overwrites the samples.
        channel.input.push (samples[c], count);

        for (int start = 0; start < count; start += piece)
            saturate (channel, samples[c] + start, std::min (piece, count - start), curve);
    }
}

void AnalogSaturation::saturate (Channel& channel, float* samples, int count, const TanhCurve& curve) const
{
    std::copy_n (samples, count, channel.in.phase (0));

    first.upsample (channel.in, channel.upTwice, count);
    second.upsample (channel.upTwice, channel.upFourTimes, count);
    top.upsample (channel.upFourTimes, channel.curved, count, curve);
    top.downsample<lag> (channel.curved, channel.downFourTimes.phase (0), count);
    second.downsample (channel.downFourTimes, channel.downTwice.phase (0), count);
    first.downsample (channel.downTwice, samples, count);

    channel.keepLast (count);
}

void AnalogSaturation::prime (const TanhCurve& curve)
{
    // The filters remember less than SampleDelay::maxDelay input samples: running the recent
    // input through them from silence leaves them exactly as if they had never stopped.
    for (auto& channel : channels)
    {
        channel.reset();
        // Works on a copy, as saturate writes its output over its input; only the filter histories
        // it leaves behind are wanted.
        std::copy_n (channel.input.recentInputs(), SampleDelay::maxDelay, discarded.begin());

        for (int start = 0; start < SampleDelay::maxDelay; start += piece)
            saturate (channel, discarded.data() + start, std::min (piece, SampleDelay::maxDelay - start), curve);
    }
}
