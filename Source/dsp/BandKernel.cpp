#include "dsp/BandKernel.h"
#include "dsp/Kernel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace BandKernel
{
namespace
{
/** 1 if x is infinite or NaN, its exponent bits all ones, else 0. The flags combine with a
    bitwise or, which, unlike comparisons of floats, runs on vector lanes. */
TESSALINE_ALWAYS_INLINE uint32_t nonFiniteFlag (float x)
{
    constexpr uint32_t exponent = 0x7f800000u;
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return (uint32_t) ((bits & exponent) == exponent);
}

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
TESSALINE_ALWAYS_INLINE void runGroup (Lanes& __restrict s, const Run& run, int g, const double* __restrict stepL,
                                       const double* __restrict stepR, float (*__restrict partL)[(std::size_t) groupSize],
                                       float (*__restrict partR)[(std::size_t) groupSize])
{
    const int numSamples = run.numSamples;
    const double firstL = run.inL[0], firstR = run.inR[0];
    const double lastL = run.inL[numSamples - 1], lastR = run.inR[numSamples - 1];
    const float* __restrict targetGain = run.targetGain;
    float* __restrict gain = run.gain;
    const float glide = run.glide;

    constexpr auto width = (std::size_t) groupSize;
    alignas (64) double c1L[width], dL[width], c1R[width], dR[width];
    alignas (64) float bandGain[width], scaleL[width], scaleR[width];

    // In and out one array at a time: these loops stay vector code where one loop over all of
    // them, for fear of overlap, did not.
    std::copy (s.ic1L + g, s.ic1L + g + groupSize, c1L);
    std::copy (s.ic1R + g, s.ic1R + g + groupSize, c1R);
    std::copy (gain + g, gain + g + groupSize, bandGain);
    for (int l = 0; l < groupSize; ++l)
        dL[l] = firstL - s.ic2L[g + l];
    for (int l = 0; l < groupSize; ++l)
        dR[l] = firstR - s.ic2R[g + l];

    // What stays fixed for the run: each band's damping, stereo weight and level drift.
    for (int l = 0; l < groupSize; ++l)
    {
        const int b = g + l;
        const float levelFactor = 1.0f + run.levelScale * s.levelSwing[b];
        scaleL[l] = (float) s.k[b] * s.spreadL[b] * levelFactor;
        scaleR[l] = (float) s.k[b] * s.spreadR[b] * levelFactor;
    }

    for (int j = 0; j < numSamples; ++j)
    {
        for (int l = 0; l < groupSize; ++l)
        {
            const int b = g + l;
            const float target = targetGain[b];
            bandGain[l] = target + (bandGain[l] - target) * glide;

            // BandpassSVF::process in four operations instead of seven, with shorter chains of
            // dependent ones: as a2 = g a1 and a3 = g a2, its lp - ic2eq is g bp. The first state
            // is kept times a1; the second as d = x - ic2eq, which moves by the input's step to
            // the next sample less 2 g bp.
            const double bpL = c1L[l] + s.a2L[b] * dL[l];
            c1L[l] = 2.0 * s.a1L[b] * bpL - c1L[l];
            dL[l] = (dL[l] + stepL[j]) - 2.0 * s.gL[b] * bpL;

            const double bpR = c1R[l] + s.a2R[b] * dR[l];
            c1R[l] = 2.0 * s.a1R[b] * bpR - c1R[l];
            dR[l] = (dR[l] + stepR[j]) - 2.0 * s.gR[b] * bpR;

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

    std::copy (c1L, c1L + width, s.ic1L + g);
    std::copy (c1R, c1R + width, s.ic1R + g);
    std::copy (bandGain, bandGain + width, gain + g);
    for (int l = 0; l < groupSize; ++l)
        s.ic2L[g + l] = lastL - dL[l];
    for (int l = 0; l < groupSize; ++l)
        s.ic2R[g + l] = lastR - dR[l];
}

template <int groupSize>
TESSALINE_ALWAYS_INLINE Outcome runBands (Lanes& __restrict s, const Run& run)
{
    uint32_t badInput = 0;
    for (int j = 0; j < run.numSamples; ++j)
        badInput |= nonFiniteFlag (run.inL[j]) | nonFiniteFlag (run.inR[j]);

    if (badInput != 0 && run.refuseNonFiniteInput)
        return Outcome::nonFiniteInput;

    constexpr auto width = (std::size_t) groupSize;
    alignas (64) float partL[(std::size_t) maxSamples][width];
    alignas (64) float partR[(std::size_t) maxSamples][width];

    // The input's steps from each sample to the next, none after the last, exact in double;
    // once for all groups.
    alignas (64) double stepL[(std::size_t) maxSamples], stepR[(std::size_t) maxSamples];
    const int last = run.numSamples - 1;
    for (int j = 0; j < last; ++j)
    {
        stepL[j] = (double) run.inL[j + 1] - (double) run.inL[j];
        stepR[j] = (double) run.inR[j + 1] - (double) run.inR[j];
    }
    stepL[last] = stepR[last] = 0.0;

    runGroup<groupSize, true> (s, run, 0, stepL, stepR, partL, partR);
    for (int g = groupSize; g < numBands; g += groupSize)
        runGroup<groupSize, false> (s, run, g, stepL, stepR, partL, partR);

    uint32_t badSum = 0;
    for (int j = 0; j < run.numSamples; ++j)
    {
        run.sumL[j] = pairwiseSum<groupSize> (partL[j]) * run.compensation;
        run.sumR[j] = pairwiseSum<groupSize> (partR[j]) * run.compensation;
        badSum |= nonFiniteFlag (run.sumL[j]) | nonFiniteFlag (run.sumR[j]);
    }

    return badSum != 0 ? Outcome::nonFiniteSum : Outcome::finite;
}

struct Bands
{
    // Sixteen bands a group fill two 512-bit registers per quantity, which measured fastest there.
    template <Kernel::Kind kind>
    TESSALINE_ALWAYS_INLINE static Outcome run (Lanes& lanes, const Run& run)
    {
        return runBands<kind == Kernel::Kind::avx512 ? 16 : 8> (lanes, run);
    }
};
} // namespace

Outcome process (Lanes& lanes, const Run& run)
{
    return Kernel::dispatch<Bands> (lanes, run);
}
} // namespace BandKernel
