#include "dsp/BandTargets.h"
#include "dsp/VectorMath.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace BandTargets
{
void compute (const float* levels, const Area& area, const FilterBank& bank, float* targets)
{
    const int numBands = bank.getNumBands();
    const float lo = std::min (area.lowHz, area.highHz);
    const float hi = std::max (area.lowHz, area.highHz);
    const float areaLevel = juce::Decibels::decibelsToGain (area.gainDb);

    // Inside the area a band is cut by up to the depth (at most 60 dB), as the wave says.
    std::array<float, FilterBank::maxBands> insideGains;
    for (int i = 0; i < numBands; ++i)
        insideGains[(size_t) i] = -area.depthDb * (1.0f - levels[i]);
    decibelsToGains (insideGains.data(), insideGains.data(), numBands);

    for (int i = 0; i < numBands; ++i)
    {
        const auto f = (float) bank.getCentreFrequency (i);
        const float insideGain = insideGains[(size_t) i];

        float outside = 0.0f; // octaves beyond the nearer edge
        if (lo > f)
            outside = std::log2 (lo / f);
        if (f > hi)
            outside = std::log2 (f / hi);

        float blend = 0.0f;
        if (outside > 0.0f)
            blend = area.slopeOctaves <= 0.001f ? 1.0f : std::min (outside / area.slopeOctaves, 1.0f);

        targets[i] = insideGain + (areaLevel - insideGain) * blend;
    }
}
} // namespace BandTargets
