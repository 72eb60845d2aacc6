#include "dsp/BandTargets.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace BandTargets
{
void compute (const WaveShape& shape, const Area& area, const FilterBank& bank, float* targets)
{
    const int numBands = bank.getNumBands();
    const float lo = std::min (area.lowHz, area.highHz);
    const float hi = std::max (area.lowHz, area.highHz);
    const float areaLevel = juce::Decibels::decibelsToGain (area.gainDb);

    for (int i = 0; i < numBands; ++i)
    {
        const float x = (float) i / (float) (numBands - 1);
        const auto f = (float) bank.getCentreFrequency (i);
        const float level = shape.levelAt (x);
        const float insideGain = juce::Decibels::decibelsToGain (-area.depthDb * (1.0f - level));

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
