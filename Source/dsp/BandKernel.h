#pragma once

/** The sample-rate work of the filter bank for all 64 bands: the gain glides, both channels'
    filters and the weighted sum of the band outputs, for a short run of samples. The data is one
    array per quantity, so the loop over bands runs on vector lanes; each group of bands keeps
    its filter states in registers for the whole run. It runs on the instruction set
    Kernel::current names. */
namespace BandKernel
{
constexpr int numBands = 64;
constexpr int maxSamples = 32; // per call

/** Everything the per-sample loop reads and writes about the bands, except their gains. */
struct Lanes
{
    alignas (64) double k[numBands] {};
    alignas (64) double a1L[numBands] {};
    alignas (64) double a2L[numBands] {};
    alignas (64) double gL[numBands] {};   // tan (pi fc / sampleRate), from which a1 and a2 derive
    alignas (64) double ic1L[numBands] {}; // a1L times the first integrator state
    alignas (64) double ic2L[numBands] {};
    alignas (64) double a1R[numBands] {};
    alignas (64) double a2R[numBands] {};
    alignas (64) double gR[numBands] {};
    alignas (64) double ic1R[numBands] {}; // a1R times the first integrator state
    alignas (64) double ic2R[numBands] {};
    alignas (64) float spreadL[numBands] {};
    alignas (64) float spreadR[numBands] {};
    alignas (64) float levelSwing[numBands] {}; // level drift clamped to -1..1
};

/** What one call works on: the input samples, the per-band gains and where the sums go. */
struct Run
{
    const float* inL;
    const float* inR;
    int numSamples;       // 1 to maxSamples
    float* gain;          // glides toward targetGain once per sample
    const float* targetGain;
    float glide;          // per-sample glide coefficient
    float levelScale;     // weight of the level drift
    float compensation;   // scales the sums
    float* sumL;          // per sample: the sum of the weighted band outputs, times compensation
    float* sumR;
    bool refuseNonFiniteInput; // leave everything as it is when an input sample is infinite or NaN
};

/** What a call found, telling infinite and NaN values apart from finite ones. */
enum class Outcome
{
    finite,        // every input sample and every sum
    nonFiniteSum,  // a sum: the filter states or gains may hold the value
    nonFiniteInput // an input sample, with refuseNonFiniteInput set: nothing ran
};

/** Runs the bands over run's samples, updating their filter states and gains. */
Outcome process (Lanes& lanes, const Run& run);
} // namespace BandKernel
