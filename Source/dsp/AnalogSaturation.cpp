#include "dsp/AnalogSaturation.h"

#include "dsp/FilterBank.h"
#include "dsp/VectorMath.h"

#include <algorithm>

namespace
{
constexpr double stopbandDb = 70.0;
} // namespace

static_assert (AnalogSaturation::latency <= SampleDelay::maxDelay);

AnalogSaturation::AnalogSaturation()
{
    for (auto& channel : channels)
    {
        for (size_t s = 0; s < orders.size(); ++s)
            channel.stages[s].design (orders[s], stopbandDb);

        channel.input.setDelay (latency);
    }
}

void AnalogSaturation::reset()
{
    for (auto& channel : channels)
    {
        for (auto& stage : channel.stages)
            stage.reset();

        channel.input.reset();
        channel.trim.fill (0.0f);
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

    const float drive = 2.5f * analog + 1.0f;

    if (! active)
    {
        prime (drive);
        active = true;
    }

    for (size_t c = 0; c < channels.size(); ++c)
    {
        auto& channel = channels[c];
        channel.input.push (samples[c], count);

        for (int start = 0; start < count; start += piece)
            saturate (channel, samples[c] + start, std::min (piece, count - start), drive);
    }
}

void AnalogSaturation::saturate (Channel& channel, float* samples, int count, float drive)
{
    auto& [first, second, third] = channel.stages;
    first.upsample (samples, twice.data(), count);
    second.upsample (twice.data(), fourTimes.data(), 2 * count);

    // The top rate runs trimEighths samples late, so that the whole stage delays by whole samples.
    const int top = 8 * count;
    float* const delayed = eightTimes.data() + trimEighths;
    third.upsample (fourTimes.data(), delayed, 4 * count);
    std::copy (channel.trim.begin(), channel.trim.begin() + trimEighths, eightTimes.begin());
    std::copy (eightTimes.begin() + top, eightTimes.begin() + top + trimEighths, channel.trim.begin());

    saturateMany (eightTimes.data(), drive, eightTimes.data(), top);

    third.downsample (eightTimes.data(), fourTimes.data(), 4 * count);
    second.downsample (fourTimes.data(), twice.data(), 2 * count);
    first.downsample (twice.data(), samples, count);
}

void AnalogSaturation::prime (float drive)
{
    // The filters remember less than SampleDelay::maxDelay input samples: running the recent
    // input through them from silence leaves them exactly as if they had never stopped.
    for (auto& channel : channels)
    {
        for (auto& stage : channel.stages)
            stage.reset();

        channel.trim.fill (0.0f);
        std::copy_n (channel.input.recentInputs(), SampleDelay::maxDelay, discarded.begin());

        for (int start = 0; start < SampleDelay::maxDelay; start += piece)
            saturate (channel, discarded.data() + start, std::min (piece, SampleDelay::maxDelay - start), drive);
    }
}
