#include "EachKernel.h"
#include "dsp/HalfBandStage.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
class HalfBandStageOnEachKernel : public EachKernel
{
};

constexpr double pi = juce::MathConstants<double>::pi;

std::vector<float> sine (double cyclesPerSample, int numSamples, double delay = 0.0)
{
    std::vector<float> samples ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        samples[(size_t) i] = (float) std::sin (2.0 * pi * cyclesPerSample * (i - delay));
    return samples;
}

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
        HalfBandStage<pairs> stage;
        stage.design (design.passbandEdge);
        const double frequency = onBin (2.0 * design.passbandEdge * fraction, measured); // of the lower rate
        const auto input = sine (frequency, length);
        std::vector<float> twice (2 * length), output (length);

        for (int start = 0, size = 1; start < length; start += size, size = size % 300 + 37)
        {
            const int count = std::min (size, length - start);
            stage.upsample (input.data() + start, twice.data() + 2 * start, count);
            stage.downsample (twice.data() + 2 * start, output.data() + start, count);
        }

        const auto expected = sine (frequency, length, 0.5 * HalfBandStage<pairs>::delay);
        for (int i = settled; i < length; ++i)
            ASSERT_NEAR (output[(size_t) i], expected[(size_t) i], 1.0e-3f) << name << ", " << frequency << ", " << i;

        // The image of the tone upsampling leaves at the doubled rate's other half.
        EXPECT_LT (amplitudeOf (twice, 0.5 - 0.5 * frequency, 2 * settled), stopbandGain) << name << ", " << frequency;
    }

    // What lies beyond the mirror of the band edge does not fold back down.
    for (const double fraction : { 0.0, 0.5, 1.0 })
    {
        HalfBandStage<pairs> stage;
        stage.design (design.passbandEdge);
        const double high = onBin (0.5 - design.passbandEdge * (1.0 - fraction) - (fraction > 0.99 ? 0.004 : 0.0), 2 * measured);
        const auto input = sine (high, 2 * length);
        std::vector<float> output (length);
        for (int start = 0; start < length; start += HalfBandStage<pairs>::maxCount)
            stage.downsample (input.data() + 2 * start, output.data() + start,
                              std::min (HalfBandStage<pairs>::maxCount, length - start));
        EXPECT_LT (amplitudeOf (output, 2.0 * high, settled), stopbandGain) << name << ", " << high;
    }
}
} // namespace

TESSALINE_ON_EACH_KERNEL (HalfBandStageOnEachKernel);

TEST_P (HalfBandStageOnEachKernel, PureDelayBelowTheBandEdgeAndNothingLeftFromItsMirror)
{
    checkStage<12> ({ 0.2, -69.0 });
    checkStage<3> ({ 0.1, -61.0 });
    checkStage<2> ({ 0.05, -66.5 });
}
