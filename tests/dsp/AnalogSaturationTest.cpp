#include "EachKernel.h"
#include "TestHelpers.h"
#include "dsp/AnalogSaturation.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using testing_helpers::setParam;

namespace
{
class AnalogSaturationOnEachKernel : public EachKernel
{
};

constexpr int fftOrder = 16;
constexpr int fftSize = 1 << fftOrder;

/** Runs a signal through a stage in blocks of the given sizes, in turn; both channels carry it. */
std::vector<float> saturate (AnalogSaturation& stage, std::vector<float> samples, float analog,
                             std::initializer_list<int> blockSizes = { 512 })
{
    std::vector<float> right = samples;
    auto size = blockSizes.begin();
    for (int start = 0; start < (int) samples.size();)
    {
        const int count = std::min (*size, (int) samples.size() - start);
        stage.process (samples.data() + start, right.data() + start, count, analog);
        start += count;
        if (++size == blockSizes.end())
            size = blockSizes.begin();
    }
    return samples;
}

/** The magnitude spectrum of fftSize samples from start, under a Blackman-Harris window. */
std::vector<float> spectrumOf (const std::vector<float>& samples, int start)
{
    std::vector<float> data ((size_t) fftSize * 2, 0.0f);
    std::copy_n (samples.begin() + start, fftSize, data.begin());
    juce::dsp::WindowingFunction<float> window ((size_t) fftSize, juce::dsp::WindowingFunction<float>::blackmanHarris,
                                                false);
    window.multiplyWithWindowingTable (data.data(), (size_t) fftSize);
    juce::dsp::FFT (fftOrder).performFrequencyOnlyForwardTransform (data.data());
    data.resize ((size_t) fftSize / 2 + 1);
    return data;
}

int binOf (double frequency, double sampleRate) { return (int) std::lround (frequency * fftSize / sampleRate); }

/** The strongest bin within a few bins of a frequency. */
float peakNear (const std::vector<float>& spectrum, double frequency, double sampleRate)
{
    const int centre = binOf (frequency, sampleRate);
    float peak = 0.0f;
    for (int b = centre - 4; b <= centre + 4; ++b)
        peak = std::max (peak, spectrum[(size_t) b]);
    return peak;
}

/** The strongest component up to 20 kHz that is neither the tone, one of its harmonics nor
    the slow drift around them, in dB relative to the tone. */
double strongestFoldedComponentDb (const std::vector<float>& spectrum, double tone, double sampleRate)
{
    constexpr int guard = 24; // the analog drift's slow level wander widens every line a little
    const int top = binOf (20000.0, sampleRate);
    float strongest = 0.0f;

    for (int b = guard; b <= top; ++b)
    {
        const double frequency = b * sampleRate / fftSize;
        const double nearestHarmonic = std::max (1.0, std::round (frequency / tone)) * tone;
        if (std::abs (b - nearestHarmonic * fftSize / sampleRate) > guard)
            strongest = std::max (strongest, spectrum[(size_t) b]);
    }

    return juce::Decibels::gainToDecibels (strongest / peakNear (spectrum, tone, sampleRate), -300.0f);
}
} // namespace

TESSALINE_ON_EACH_KERNEL (AnalogSaturationOnEachKernel);

TEST (AnalogSaturation, OffIsExactlyADelayOfTheLatencyWhateverTheBlocks)
{
    AnalogSaturation stage;
    const auto input = testing_helpers::sineSamples (3000.0 / 48000.0, 3000, 0.8f);
    const auto output = saturate (stage, input, 0.0001f, { 1, 31, 300, 512, 7 });

    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_EQ (output[i], i < (size_t) AnalogSaturation::latency ? 0.0f : input[i - AnalogSaturation::latency]) << i;
}

TEST_P (AnalogSaturationOnEachKernel, LowTonesFollowTheLiteralCurveOneLatencyLater)
{
    // Below the filters' band edge the stage is the curve itself: tanh (x drive) / drive.
    for (const float analog : { 0.3f, 1.0f })
    {
        AnalogSaturation stage;
        const auto input = testing_helpers::sineSamples (100.0 / 48000.0, 4800, 1.0f);
        const auto output = saturate (stage, input, analog);
        const float drive = 2.5f * analog + 1.0f;

        for (size_t i = 1000; i < output.size(); ++i)
            ASSERT_NEAR (output[i], std::tanh (input[i - AnalogSaturation::latency] * drive) / drive, 2.0e-3f)
                << analog << ", " << i;
    }

    // A compensated sum of 1.0 comes out as tanh (3.5) / 3.5 at analog 1.
    AnalogSaturation stage;
    const auto output = saturate (stage, testing_helpers::sineSamples (100.0 / 48000.0, 4800, 1.0f), 1.0f);
    EXPECT_NEAR (*std::max_element (output.begin() + 1000, output.end()), 0.285f, 0.001f);
}

TEST_P (AnalogSaturationOnEachKernel, SwitchingOnMidStreamGivesWhatRunningAllAlongGives)
{
    // The stage starts its filters from the input it kept while off, so the first samples after
    // the switch are those of a stage that had been saturating all along.
    AnalogSaturation always, switched;
    auto input = testing_helpers::sineSamples (5000.0 / 44100.0, 2048, 0.7f);
    const auto reference = saturate (always, input, 0.8f, { 64 });

    std::vector<float> right = input;
    switched.process (input.data(), right.data(), 1000, 0.0f);
    switched.process (input.data() + 1000, right.data() + 1000, 1048, 0.8f);

    for (size_t i = 1000; i < input.size(); ++i)
        ASSERT_NEAR (input[i], reference[i], 1.0e-6f) << i;
}

TEST_P (AnalogSaturationOnEachKernel, HarmonicsBelowHalfTheRateAreThoseOfTheLiteralCurve)
{
    constexpr double rate = 44100.0, tone = 1000.0;
    const auto input = testing_helpers::sineSamples (tone / rate, fftSize + 4096, 0.9f);

    AnalogSaturation stage;
    const auto oversampled = spectrumOf (saturate (stage, input, 1.0f), 4096);

    std::vector<float> literal (input.size());
    for (size_t i = 0; i < input.size(); ++i)
        literal[i] = std::tanh (input[i] * 3.5f) / 3.5f;
    const auto plain = spectrumOf (literal, 4096);

    for (const int harmonic : { 3, 5 })
    {
        const auto levelDb = [&] (const std::vector<float>& spectrum)
        {
            return juce::Decibels::gainToDecibels (peakNear (spectrum, harmonic * tone, rate) / peakNear (spectrum, tone, rate));
        };
        EXPECT_NEAR (levelDb (oversampled), levelDb (plain), 0.5f) << harmonic;
        RecordProperty ("harmonic" + std::to_string (harmonic) + "OffByDb", std::to_string (levelDb (oversampled) - levelDb (plain)));
    }
}

TEST_P (AnalogSaturationOnEachKernel, NineKilohertzAtFullAnalogFoldsNothingAudible)
{
    // A bright tone through the whole processor with the wave flat: every harmonic of the curve
    // above half the sample rate would fold back below 20 kHz without the higher rate.
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        TessalineAudioProcessor processor;
        setParam (processor, "depth", 0.0f);
        setParam (processor, "analog", 1.0f);
        processor.prepareToPlay (rate, 512);

        const int warmUp = 8192;
        juce::AudioBuffer<float> buffer (2, warmUp + fftSize);
        testing_helpers::fillSine (buffer, 9000.0, rate, 0.9f);
        juce::MidiBuffer midi;
        for (int start = 0; start < buffer.getNumSamples(); start += 512)
        {
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, 512);
            processor.processBlock (block, midi);
        }

        const std::vector<float> left (buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
        const auto foldedDb = strongestFoldedComponentDb (spectrumOf (left, warmUp), 9000.0, rate);
        EXPECT_LT (foldedDb, -70.0) << rate;
        RecordProperty ("foldedDbAt" + std::to_string ((int) rate), std::to_string (foldedDb));
    }
}

TEST (AnalogSaturation, TheProcessorReportsTheDelayAndKeepsTheDryPathInStep)
{
    TessalineAudioProcessor processor;
    EXPECT_EQ (processor.getLatencySamples(), AnalogSaturation::latency);

    // Dry only: the input comes out exactly, one latency later.
    setParam (processor, "mix", 0.0f);
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    testing_helpers::fillSine (buffer, 440.0, 48000.0, 0.5f);
    const auto input = buffer;
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (buffer.getSample (1, i), i < AnalogSaturation::latency ? 0.0f : input.getSample (1, i - AnalogSaturation::latency)) << i;
}

TEST_P (AnalogSaturationOnEachKernel, HalfMixWithTheDryDelayedByTheLatencyStaysFlat)
{
    // The processor delays its dry path by the stage's latency: a sample off, and half dry plus
    // half saturated would comb by several dB at the top of the band.
    constexpr double rate = 44100.0;
    for (const double frequency : { 100.0, 1000.0, 4000.0, 8000.0, 12000.0, 16000.0 })
    {
        AnalogSaturation stage;
        SampleDelay dry;
        dry.setDelay (AnalogSaturation::latency);

        const auto input = testing_helpers::sineSamples (frequency / rate, 8192, 0.01f); // quiet: the curve is a straight line
        auto delayed = input;
        dry.process (delayed.data(), (int) delayed.size());
        const auto wet = saturate (stage, input, 1.0f);

        double sumOfSquares = 0.0;
        for (size_t i = 4096; i < input.size(); ++i)
            sumOfSquares += juce::square (0.5 * delayed[i] + 0.5 * wet[i]);
        const double rms = std::sqrt (sumOfSquares / 4096.0);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (rms / (0.01 / std::sqrt (2.0))), 0.0, 0.5) << frequency;
    }
}
