#include "dsp/BandKernel.h"

namespace BandKernel
{
namespace
{
constexpr int sumLanes = 8;

#if defined(__GNUC__)
 #define TESSALINE_ALWAYS_INLINE inline __attribute__ ((always_inline))
#else
 #define TESSALINE_ALWAYS_INLINE inline
#endif

// Written once and compiled once per instruction set below: the compiler turns the band loop
// into vector code of that width.
TESSALINE_ALWAYS_INLINE Sums runBands (Lanes& __restrict s, float* __restrict gain, const float* __restrict targetGain,
                                       float inL, float inR, float glide, float levelScale)
{
    const double xL = inL;
    const double xR = inR;

    alignas (64) float outL[numBands];
    alignas (64) float outR[numBands];

    for (int b = 0; b < numBands; ++b)
    {
        const float target = targetGain[b];
        const float g = target + (gain[b] - target) * glide;
        gain[b] = g;
        const float weight = g * (1.0f + levelScale * s.levelSwing[b]);

        const double dL = xL - s.ic2L[b];
        const double bpL = s.a1L[b] * s.ic1L[b] + s.a2L[b] * dL;
        const double lpL = s.ic2L[b] + s.a2L[b] * s.ic1L[b] + s.a3L[b] * dL;
        s.ic1L[b] = 2.0 * bpL - s.ic1L[b];
        s.ic2L[b] = 2.0 * lpL - s.ic2L[b];

        const double dR = xR - s.ic2R[b];
        const double bpR = s.a1R[b] * s.ic1R[b] + s.a2R[b] * dR;
        const double lpR = s.ic2R[b] + s.a2R[b] * s.ic1R[b] + s.a3R[b] * dR;
        s.ic1R[b] = 2.0 * bpR - s.ic1R[b];
        s.ic2R[b] = 2.0 * lpR - s.ic2R[b];

        outL[b] = (float) (s.k[b] * bpL) * s.spreadL[b] * weight;
        outR[b] = (float) (s.k[b] * bpR) * s.spreadR[b] * weight;
    }

    // A fixed pairwise order keeps the sum vectorisable and the same at every vector width.
    float partL[sumLanes] = {};
    float partR[sumLanes] = {};
    for (int b = 0; b < numBands; b += sumLanes)
        for (int lane = 0; lane < sumLanes; ++lane)
        {
            partL[lane] += outL[b + lane];
            partR[lane] += outR[b + lane];
        }

    auto total = [] (const float* p) { return ((p[0] + p[1]) + (p[2] + p[3])) + ((p[4] + p[5]) + (p[6] + p[7])); };
    return { total (partL), total (partR) };
}

#if defined(__x86_64__) && defined(__GNUC__)
 #define TESSALINE_X86_DISPATCH 1

__attribute__ ((target ("avx2,fma")))
Sums runAvx2 (Lanes& lanes, float* gain, const float* targetGain, float inL, float inR, float glide, float levelScale)
{
    return runBands (lanes, gain, targetGain, inL, inR, glide, levelScale);
}

__attribute__ ((target ("avx512f,avx512dq,avx512vl,avx512bw,prefer-vector-width=512")))
Sums runAvx512 (Lanes& lanes, float* gain, const float* targetGain, float inL, float inR, float glide, float levelScale)
{
    return runBands (lanes, gain, targetGain, inL, inR, glide, levelScale);
}
#endif
} // namespace

Sums runGeneric (Lanes& lanes, float* gain, const float* targetGain, float inL, float inR, float glide, float levelScale)
{
    return runBands (lanes, gain, targetGain, inL, inR, glide, levelScale);
}

Function select()
{
   #if TESSALINE_X86_DISPATCH
    __builtin_cpu_init();
    if (__builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512dq")
        && __builtin_cpu_supports ("avx512vl") && __builtin_cpu_supports ("avx512bw"))
        return runAvx512;
    if (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma"))
        return runAvx2;
   #endif
    return runGeneric;
}
} // namespace BandKernel
