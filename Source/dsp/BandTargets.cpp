#include "dsp/BandTargets.h"
#include "dsp/Kernel.h"
#include "dsp/PowerOfTwo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace BandTargets
{
namespace
{
/** Inside the area a band is cut by up to the depth (at most 60 dB), as the wave says. */
struct InsideGains
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* __restrict levels, float depthDb, float* __restrict gains,
                                             int count)
    {
        for (int i = 0; i < count; ++i)
            gains[i] = gainOfDecibels (-depthDb * (1.0f - levels[i]));
    }
};
} // namespace

void compute (const float* levels, const Area& area, const FilterBank& bank, float* targets)
{
    const int numBands = bank.getNumBands();
    const float lo = std::min (area.lowHz, area.highHz);
    const float hi = std::max (area.lowHz, area.highHz);

    // The centres rise with the band: when the first and the last lie in the area, all do, and
    // the targets are the gains inside it.
    const bool allInside = numBands == 0
                        || (! (lo > (float) bank.getCentreFrequency (0))
                            && ! ((float) bank.getCentreFrequency (numBands - 1) > hi));

    std::array<float, FilterBank::maxBands> inside, beyond, blend;
    Kernel::dispatch<InsideGains> (levels, area.depthDb, allInside ? targets : inside.data(), numBands);

    if (allInside)
        return;

    // How far beyond the nearer edge each band lies, as a frequency ratio: 1 inside the area,
    // edges included.
    for (int i = 0; i < numBands; ++i)
    {
        const auto f = (float) bank.getCentreFrequency (i);
        beyond[(size_t) i] = lo > f ? lo / f : (f > hi ? f / hi : 1.0f);
    }

    // A count, unlike a running maximum of floats, adds up on vector lanes.
    int outside = 0;
    for (size_t i = 0; i < (size_t) numBands; ++i)
        outside += beyond[i] > 1.0f ? 1 : 0;

    blend.fill (0.0f);
    if (outside > 0)
    {
        const bool hardEdge = area.slopeOctaves <= 0.001f;
        for (size_t i = 0; i < (size_t) numBands; ++i)
            if (beyond[i] > 1.0f)
                blend[i] = hardEdge ? 1.0f : std::min (std::log2 (beyond[i]) / area.slopeOctaves, 1.0f);
    }

    const float areaLevel = juce::Decibels::decibelsToGain (area.gainDb);
    for (size_t i = 0; i < (size_t) numBands; ++i)
        targets[i] = inside[i] + (areaLevel - inside[i]) * blend[i];
}
} // namespace BandTargets
