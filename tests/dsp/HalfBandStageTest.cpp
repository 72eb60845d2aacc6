#include "EachKernel.h"
#include "TestHelpers.h"
#include "dsp/HalfBandStage.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace
{
class HalfBandStageOnEachKernel : public EachKernel
{
};

constexpr double pi = juce::MathConstants<double>::pi;

/** The amplitude of one frequency in the samples from start on; frequencies on a bin of that
    length see nothing of the others. */
double amplitudeOf (const std::vector<float>& samples, double cyclesPerSample, int start)
{
    std::complex<double> sum;
    for (size_t i = (size_t) start; i < samples.size(); ++i)
        sum += (double) samples[i] * std::polar (1.0, -2.0 * pi * cyclesPerSample * (double) i);
    return 2.0 * std::abs (sum) / (double) (samples.size() - (size_t) start);
}

/** The stages as the analog stage uses them, and the stopband each must reach. */
struct Design
{
    double passbandEdge; // of the doubled rate
    double stopbandDb;
};

/** A stage with its signals at both rates as runs of phases and 2 phases (PhaseRuns), fed and
    read as plain interleaved samples, in blocks of at most PhaseRuns' maxCount. */
template <int pairs, int phases = 1, int lag = 0>
struct Doubling
{
    static constexpr int maxCount = PhaseRuns<1>::maxCount;

    explicit Doubling (double passbandEdge) { stage.design (passbandEdge); }

    /** Upsamples phases count samples into 2 phases count. */
    void up (const float* in, float* twice, int count)
    {
        split (in, base, count);
        stage.upsample (base, doubled, count);
        join (doubled, twice, count);
        base.keepLast (count);
        doubled.keepLast (count);
    }

    /** Downsamples 2 phases count samples, lag samples late, into phases count. */
    void down (const float* twice, float* out, int count)
    {
        split (twice, fromDoubled, count);
        stage.template downsample<lag> (fromDoubled, toBase.phase (0), count);
        join (toBase, out, count);
        fromDoubled.keepLast (count);
        toBase.keepLast (count);
    }

    template <int runs>
    static void split (const float* samples, PhaseRuns<runs>& into, int count)
    {
        for (int m = 0; m < count; ++m)
            for (int k = 0; k < runs; ++k)
                into.phase (k)[m] = samples[runs * m + k];
    }

    template <int runs>
    static void join (PhaseRuns<runs>& from, float* samples, int count)
    {
        for (int m = 0; m < count; ++m)
            for (int k = 0; k < runs; ++k)
                samples[runs * m + k] = from.phase (k)[m];
    }

    HalfBandStage<pairs> stage;
    PhaseRuns<phases> base, toBase;
    PhaseRuns<2 * phases> doubled, fromDoubled;
};

/** Up and back down through a stage whose signals run in several phases, a lag late, is a pure
    delay below the band edge, as with one. */
template <int pairs, int phases, int lag>
void checkDelayOfPhases (double passbandEdge)
{
    const auto name = testing::Message() << pairs << " pairs, " << phases << " phases, lag " << lag;
    constexpr int settled = 256, length = 2048; // base-rate samples
    Doubling<pairs, phases, lag> doubling (passbandEdge);
    const double frequency = passbandEdge; // half the band edge, in cycles per sample of the phases' rate
    const auto input = testing_helpers::sineSamples (frequency, phases * length);
    std::vector<float> twice ((size_t) (2 * phases * length)), output ((size_t) (phases * length));

    for (int start = 0, size = 1; start < length; start += size, size = size % 300 + 37)
    {
        const int count = std::min (size, length - start);
        doubling.up (input.data() + phases * start, twice.data() + 2 * phases * start, count);
        doubling.down (twice.data() + 2 * phases * start, output.data() + phases * start, count);
    }

    const auto expected = testing_helpers::sineSamples (frequency, phases * length, 1.0f,
                                                        0.5 * (HalfBandStage<pairs>::delay + lag));
    for (int i = phases * settled; i < phases * length; ++i)
        ASSERT_NEAR (output[(size_t) i], expected[(size_t) i], 1.0e-3f) << name << ", " << i;
}

template <int pairs>
void checkStage (const Design& design)
{
    const auto name = testing::Message() << pairs << " pairs, band edge " << design.passbandEdge;
    constexpr int settled = 1024, measured = 4096, length = settled + measured;
    const double stopbandGain = juce::Decibels::decibelsToGain (design.stopbandDb);
    const auto onBin = [] (double frequency, int window) { return std::round (frequency * window) / window; };

    // Below the band edge, up and back down is a pure delay of half the stage's delay.
    for (const double fraction : { 0.05, 0.5, 0.95 })
    {
        Doubling<pairs> doubling (design.passbandEdge);
        const double frequency = onBin (2.0 * design.passbandEdge * fraction, measured); // of the lower rate
        const auto input = testing_helpers::sineSamples (frequency, length);
        std::vector<float> twice (2 * length), output (length);

        for (int start = 0, size = 1; start < length; start += size, size = size % 300 + 37)
        {
            const int count = std::min (size, length - start);
            doubling.up (input.data() + start, twice.data() + 2 * start, count);
            doubling.down (twice.data() + 2 * start, output.data() + start, count);
        }

        const auto expected = testing_helpers::sineSamples (frequency, length, 1.0f, 0.5 * HalfBandStage<pairs>::delay);
        for (int i = settled; i < length; ++i)
            ASSERT_NEAR (output[(size_t) i], expected[(size_t) i], 1.0e-3f) << name << ", " << frequency << ", " << i;

        // The image of the tone upsampling leaves at the doubled rate's other half.
        EXPECT_LT (amplitudeOf (twice, 0.5 - 0.5 * frequency, 2 * settled), stopbandGain) << name << ", " << frequency;
    }

    // What lies beyond the mirror of the band edge does not fold back down.
    for (const double fraction : { 0.0, 0.5, 1.0 })
    {
        Doubling<pairs> doubling (design.passbandEdge);
        const double high = onBin (0.5 - design.passbandEdge * (1.0 - fraction) - (fraction > 0.99 ? 0.004 : 0.0), 2 * measured);
        const auto input = testing_helpers::sineSamples (high, 2 * length);
        std::vector<float> output (length);
        for (int start = 0; start < length; start += Doubling<pairs>::maxCount)
            doubling.down (input.data() + 2 * start, output.data() + start, std::min (Doubling<pairs>::maxCount, length - start));
        EXPECT_LT (amplitudeOf (output, 2.0 * high, settled), stopbandGain) << name << ", " << high;
    }
}

/** Noise up and back down, in blocks of many sizes, gives on the kernel in force the samples the
    baseline kernel gives, at both rates, to within the rounding of fused multiply-adds: every tap
    of every run of every block, the blocks' tails included, reads what it should. */
template <int pairs, int phases, int lag>
void checkAgreesWithBaseline (double passbandEdge)
{
    const auto name = testing::Message() << pairs << " pairs, " << phases << " phases, lag " << lag;
    constexpr int length = 1536; // base-rate samples
    std::vector<float> input ((size_t) (phases * length));
    juce::Random random (23);
    for (auto& sample : input)
        sample = 2.0f * random.nextFloat() - 1.0f;

    const auto run = [&] (std::vector<float>& twice, std::vector<float>& output)
    {
        Doubling<pairs, phases, lag> doubling (passbandEdge);
        twice.assign ((size_t) (2 * phases * length), 0.0f);
        output.assign ((size_t) (phases * length), 0.0f);
        for (int start = 0, size = 1; start < length; start += size, size = size % 300 + 37)
        {
            const int count = std::min (size, length - start);
            doubling.up (input.data() + phases * start, twice.data() + 2 * phases * start, count);
            doubling.down (twice.data() + 2 * phases * start, output.data() + phases * start, count);
        }
    };

    std::vector<float> twice, output, baselineTwice, baselineOutput;
    run (twice, output);
    const auto kind = Kernel::current();
    Kernel::use (Kernel::Kind::baseline);
    run (baselineTwice, baselineOutput);
    Kernel::use (kind);

    for (size_t i = 0; i < twice.size(); ++i)
        ASSERT_NEAR (twice[i], baselineTwice[i], 1.0e-6f) << name << ", upsampled sample " << i;
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_NEAR (output[i], baselineOutput[i], 1.0e-6f) << name << ", sample " << i;
}
} // namespace

TESSALINE_ON_EACH_KERNEL (HalfBandStageOnEachKernel);

TEST_P (HalfBandStageOnEachKernel, PureDelayBelowTheBandEdgeAndNothingLeftFromItsMirror)
{
    checkStage<12> ({ 0.2, -69.0 });
    checkStage<3> ({ 0.1, -61.0 });
    checkStage<2> ({ 0.05, -66.5 });
}

TEST_P (HalfBandStageOnEachKernel, RunsOfSeveralPhasesAndALagKeepThePureDelay)
{
    checkDelayOfPhases<3, 2, 0> (0.1);
    checkDelayOfPhases<2, 4, 0> (0.05);
    checkDelayOfPhases<2, 4, 5> (0.05);
    checkDelayOfPhases<12, 1, 3> (0.2);
}

TEST_P (HalfBandStageOnEachKernel, EveryKernelGivesTheBaselinesSamples)
{
    checkAgreesWithBaseline<12, 1, 0> (0.2);
    checkAgreesWithBaseline<3, 2, 0> (0.1);
    checkAgreesWithBaseline<2, 4, 5> (0.05);
}
