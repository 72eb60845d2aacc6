#pragma once

/** The per-sample work of the filter bank for all 64 bands: the gain glides, both channels'
    filters and the weighted sum of the band outputs. The data is one array per quantity, so the
    loop over bands runs on vector lanes; the widest vector unit the processor has is picked at
    run time. */
namespace BandKernel
{
constexpr int numBands = 64;

/** Everything the per-sample loop reads and writes about the bands, except their gains. */
struct Lanes
{
    alignas (64) double k[numBands] {};
    alignas (64) double a1L[numBands] {};
    alignas (64) double a2L[numBands] {};
    alignas (64) double a3L[numBands] {};
    alignas (64) double ic1L[numBands] {};
    alignas (64) double ic2L[numBands] {};
    alignas (64) double a1R[numBands] {};
    alignas (64) double a2R[numBands] {};
    alignas (64) double a3R[numBands] {};
    alignas (64) double ic1R[numBands] {};
    alignas (64) double ic2R[numBands] {};
    alignas (64) float spreadL[numBands] {};
    alignas (64) float spreadR[numBands] {};
    alignas (64) float levelSwing[numBands] {}; // level drift clamped to -1..1
};

struct Sums
{
    float left = 0.0f;
    float right = 0.0f;
};

/** Glides every gain one sample toward its target, filters one stereo sample through all bands
    and returns the sums of the weighted band outputs. */
using Function = Sums (*) (Lanes& lanes, float* gain, const float* targetGain,
                           float inL, float inR, float glide, float levelScale);

/** The implementation for the widest vector unit this processor supports. */
Function select();

/** The implementation for the baseline instruction set of the architecture. */
Sums runGeneric (Lanes& lanes, float* gain, const float* targetGain, float inL, float inR, float glide, float levelScale);
} // namespace BandKernel
