#include "dsp/BandKernel.h"
#include "dsp/BandpassSVF.h"
#include "dsp/Kernel.h"

#include <cstddef>

namespace BandKernel
{
namespace
{
/** Pairwise sum of a power-of-two number of partial sums. */
template <int count>
TESSALINE_ALWAYS_INLINE float pairwiseSum (const float* p)
{
    if constexpr (count == 1)
        return p[0];
    else
        return pairwiseSum<count / 2> (p) + pairwiseSum<count / 2> (p + count / 2);
}

// Written once and compiled once per instruction set (Kernel::dispatch): the compiler turns the
// loop over the bands of a group into vector code of that width. Each sample's sum adds lane by
// lane over the groups, then pairwise across the lanes; the first group starts the partial sums.
template <int groupSize, bool firstGroup>
TESSALINE_ALWAYS_INLINE void runGroup (Lanes& __restrict s, const Run& run, int g,
                                       float (*__restrict partL)[(std::size_t) groupSize], float (*__restrict partR)[(std::size_t) groupSize])
{
    const int numSamples = run.numSamples;
    const float* __restrict inL = run.inL;
    const float* __restrict inR = run.inR;
    const float* __restrict targetGain = run.targetGain;
    float* __restrict gain = run.gain;
    const float glide = run.glide;

    constexpr auto width = (std::size_t) groupSize;
    alignas (64) double c1L[width], c2L[width], c1R[width], c2R[width];
    alignas (64) float bandGain[width], scaleL[width], scaleR[width];

    // What stays fixed for the run: each band's damping, stereo weight and level drift.
    for (int l = 0; l < groupSize; ++l)
    {
        const int b = g + l;
        c1L[l] = s.ic1L[b];
        c2L[l] = s.ic2L[b];
        c1R[l] = s.ic1R[b];
        c2R[l] = s.ic2R[b];
        bandGain[l] = gain[b];
        const float levelFactor = 1.0f + run.levelScale * s.levelSwing[b];
        scaleL[l] = (float) s.k[b] * s.spreadL[b] * levelFactor;
        scaleR[l] = (float) s.k[b] * s.spreadR[b] * levelFactor;
    }

    for (int j = 0; j < numSamples; ++j)
    {
        const double xL = inL[j];
        const double xR = inR[j];

        for (int l = 0; l < groupSize; ++l)
        {
            const int b = g + l;
            const float target = targetGain[b];
            bandGain[l] = target + (bandGain[l] - target) * glide;

            const double bpL = BandpassSVF::step (xL, s.a1L[b], s.a2L[b], s.a3L[b], c1L[l], c2L[l]);
            const double bpR = BandpassSVF::step (xR, s.a1R[b], s.a2R[b], s.a3R[b], c1R[l], c2R[l]);

            const float outL = (float) bpL * (bandGain[l] * scaleL[l]);
            const float outR = (float) bpR * (bandGain[l] * scaleR[l]);

            if constexpr (firstGroup)
            {
                partL[j][l] = outL;
                partR[j][l] = outR;
            }
            else
            {
                partL[j][l] += outL;
                partR[j][l] += outR;
            }
        }
    }

    for (int l = 0; l < groupSize; ++l)
    {
        s.ic1L[g + l] = c1L[l];
        s.ic2L[g + l] = c2L[l];
        s.ic1R[g + l] = c1R[l];
        s.ic2R[g + l] = c2R[l];
        gain[g + l] = bandGain[l];
    }
}

template <int groupSize>
TESSALINE_ALWAYS_INLINE void runBands (Lanes& __restrict s, const Run& run)
{
    constexpr auto width = (std::size_t) groupSize;
    alignas (64) float partL[(std::size_t) maxSamples][width];
    alignas (64) float partR[(std::size_t) maxSamples][width];

    runGroup<groupSize, true> (s, run, 0, partL, partR);
    for (int g = groupSize; g < numBands; g += groupSize)
        runGroup<groupSize, false> (s, run, g, partL, partR);

    for (int j = 0; j < run.numSamples; ++j)
    {
        run.sumL[j] = pairwiseSum<groupSize> (partL[j]);
        run.sumR[j] = pairwiseSum<groupSize> (partR[j]);
    }
}

struct Bands
{
    // Sixteen bands a group fill two 512-bit registers per quantity, which measured fastest there.
    template <Kernel::Kind kind>
    TESSALINE_ALWAYS_INLINE static void run (Lanes& lanes, const Run& run)
    {
        runBands<kind == Kernel::Kind::avx512 ? 16 : 8> (lanes, run);
    }
};
} // namespace

void process (Lanes& lanes, const Run& run)
{
    Kernel::dispatch<Bands> (lanes, run);
}
} // namespace BandKernel
