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
    for (auto& channel : channels)
    {
        channel.first.design (flatUpTo / 2.0);
        channel.second.design (flatUpTo / 4.0);
        channel.top.design (flatUpTo / 8.0);
        channel.input.setDelay (latency);
    }
}

void AnalogSaturation::reset()
{
    for (auto& channel : channels)
    {
        channel.first.reset();
        channel.second.reset();
        channel.top.reset();
        channel.input.reset();
    }

    active = false;
}

void AnalogSaturation::process (float* left, float* right, int count, float analog)
{
    float* const samples[] { left, right };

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
        prime (curve);
        active = true;
    }

    for (size_t c = 0; c < channels.size(); ++c)
    {
        auto& channel = channels[c];
        channel.input.push (samples[c], count);

        for (int start = 0; start < count; start += piece)
            saturate (channel, samples[c] + start, std::min (piece, count - start), curve);
    }
}

void AnalogSaturation::saturate (Channel& channel, float* samples, int count, const TanhCurve& curve)
{
    channel.first.upsample (samples, twice.data(), count);
    channel.second.upsample (twice.data(), fourTimes.data(), 2 * count);
    channel.top.process (fourTimes.data(), 4 * count, curve);
    channel.second.downsample (fourTimes.data(), twice.data(), 2 * count);
    channel.first.downsample (twice.data(), samples, count);
}

void AnalogSaturation::prime (const TanhCurve& curve)
{
    // The filters remember less than SampleDelay::maxDelay input samples: running the recent
    // input through them from silence leaves them exactly as if they had never stopped.
    for (auto& channel : channels)
    {
        channel.first.reset();
        channel.second.reset();
        channel.top.reset();
        std::copy_n (channel.input.recentInputs(), SampleDelay::maxDelay, discarded.begin());

        for (int start = 0; start < SampleDelay::maxDelay; start += piece)
            saturate (channel, discarded.data() + start, std::min (piece, SampleDelay::maxDelay - start), curve);
    }
}
