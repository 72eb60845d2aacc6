/*
 * Runs blocks of audio through the processor and checks the samples, the wave, modulator and
 * filter state, and the values published for display. Most tests set parameters, call
 * prepareToPlay, process a block in place and compare it with a formula, a kept copy of the input
 * or a second processor. The order matters: a gain set before preparing applies from the first
 * sample, while one set afterwards ramps. Output is compared one reported latency late wherever
 * the dry signal is checked. The last tests feed in NaN, infinite or extreme values and require
 * finite output and continued sound.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_helpers::setParam;

namespace
{
constexpr double rate48k = 48000.0;

// Fills two channels with values from -1 up to just under 1. The generator is seeded, so equal
// seeds and lengths give identical blocks, which lets tests compare two processors sample by
// sample. Other seeds give fresh material for successive blocks.
juce::AudioBuffer<float> noiseBlock (int numSamples, int seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
    return buffer;
}

// Processes in place with an empty MIDI buffer, so a caller that needs the input afterwards must
// copy it first.
void process (TessalineAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

float gainOf (float decibels) { return juce::Decibels::decibelsToGain (decibels); }
} // namespace

// A 70-sample block does not divide evenly by 32, so it ends in a short sub-block of 6. The phase
// after the block reveals where that last sub-block began.
TEST (ProcessBlock, SeventySamplesRunAsSubBlocksOf32_32_6)
{
    TessalineAudioProcessor processor;
    testing_helpers::TestPlayHead playHead;
    playHead.ppq = 3.0;
    processor.setPlayHead (&playHead);
    setParam (processor, "sync", 1.0f);
    setParam (processor, "syncDiv", 4.0f); // "1 bar"
    setParam (processor, "analog", 0.5f);
    processor.prepareToPlay (rate48k, 512);

    auto buffer = noiseBlock (70);
    process (processor, buffer);

    // The locked clock is set at each sub-block start: the last one starts at sample 64.
    EXPECT_DOUBLE_EQ (processor.getWavePhase(), (3.0 + 64.0 / rate48k * 2.0) / 4.0);
    // The modulators and the drift timer advance by the whole block.
    EXPECT_NEAR (processor.getModulator (0).phase, 0.2 * 70.0 / rate48k, 1e-9);
    EXPECT_NEAR (processor.getBank().getDriftElapsed(), 70.0 / rate48k, 1e-12);
}

TEST (ProcessBlock, MixAtZeroIsExactlyTheInputTimesBothGains)
{
    TessalineAudioProcessor processor;
    setParam (processor, "mix", 0.0f);
    setParam (processor, "inGain", 6.0f);
    setParam (processor, "outGain", -3.5f);
    processor.prepareToPlay (rate48k, 512);

    const auto input = noiseBlock (512);
    auto buffer = input;
    process (processor, buffer);

    // The dry path waits for the wet path's saturation stage, which the host is told about.
    const int latency = processor.getLatencySamples();
    // With a latency of zero the delay check below would prove nothing, so the test stops here in
    // that case.
    ASSERT_GT (latency, 0);
    const float gIn = gainOf (6.0f), gOut = gainOf (-3.5f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), i < latency ? 0.0f : input.getSample (ch, i - latency) * gIn * gOut)
                << ch << ", " << i;

    // The bank keeps running underneath.
    EXPECT_NE (processor.getBank().getFilter (0, 40).ic1eq, 0.0);
}

// At 48 kHz, 20 ms is 960 samples, so the 480-sample first block ends halfway up the ramp. The
// second change then arrives while the first is still moving.
TEST (ProcessBlock, GainAndMixChangesRampLinearlyOver20ms)
{
    TessalineAudioProcessor processor;
    // Mix is set before preparing so that it starts at 0 and only the input gain moves during the
    // test.
    setParam (processor, "mix", 0.0f);
    processor.prepareToPlay (rate48k, 512);

    const float target = gainOf (6.0f);
    setParam (processor, "inGain", 6.0f);
    juce::AudioBuffer<float> ones (2, 480);

    // Processing overwrites the buffer, so it is refilled with ones before every run. With a
    // constant input of 1, the output traces the gain curve directly.
    auto runOnes = [&]
    {
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (ones.getWritePointer (ch), 1.0f, ones.getNumSamples());
        process (processor, ones);
    };

    // The input gain rides on the dry signal, which comes out one latency later.
    const int latency = processor.getLatencySamples();
    // The first sample already takes one step, hence i + 1. The target is about 1.995, so index
    // 479 gives 1 + 0.995 * 480 / 960, about 1.498, which is the halfway value used below.
    const auto firstRamp = [&] (int i) { return 1.0f + (target - 1.0f) * (float) (i + 1) / 960.0f; };
    runOnes();
    for (int i = 0; i < 480; ++i)
        ASSERT_NEAR (ones.getSample (0, i), i < latency ? 0.0f : firstRamp (i - latency), 1e-4f) << i;

    // A second change halfway restarts a full 960-sample ramp from where the first one stood.
    const float halfway = firstRamp (479);
    setParam (processor, "inGain", 0.0f);
    // 1000 samples leave room for the whole 960-sample ramp plus up to 40 samples of latency, so
    // the last sample must have settled at exactly 1.
    ones.setSize (2, 1000);
    runOnes();
    for (int i = 0; i < 960; ++i)
    {
        // The first samples of this block were delayed from the previous one, so they still follow
        // the first ramp, continuing at index 480 minus the latency.
        const float expected = i < latency ? firstRamp (480 + i - latency)
                                           : halfway + (1.0f - halfway) * (float) (i - latency + 1) / 960.0f;
        ASSERT_NEAR (ones.getSample (1, i), expected, 1e-4f) << i;
    }
    EXPECT_EQ (ones.getSample (1, 999), 1.0f);
}

// Without prepareToPlay the bank adds nothing, but the dry path still has its delay, gains and
// mix. All three settings apply in full from the first sample.
TEST (ProcessBlock, BeforePrepareOnlyTheDryPathSoundsWithoutRamps)
{
    TessalineAudioProcessor processor;
    setParam (processor, "mix", 0.25f);
    setParam (processor, "inGain", -6.0f);
    setParam (processor, "outGain", 4.0f);

    const auto input = noiseBlock (100);
    auto buffer = input;
    process (processor, buffer);

    const int latency = processor.getLatencySamples();
    for (int i = 0; i < 100; ++i)
    {
        // Only the dry share is left: at mix 0.25 that is 0.75 of the delayed, gained input, with
        // the output gain applied on top.
        const float dry = i < latency ? 0.0f : input.getSample (0, i - latency) * gainOf (-6.0f);
        ASSERT_NEAR (buffer.getSample (0, i), (dry - dry * 0.25f) * gainOf (4.0f), 1e-6f) << i;
    }
    // The band count falls from the 64 published at construction to 0, because this block ran with
    // no prepared bank.
    EXPECT_EQ (processor.display.bandCount.load(), 0);
}

TEST (ProcessBlock, MetersHoldPeaksAndFallByAFifthPerBlock)
{
    TessalineAudioProcessor processor;
    setParam (processor, "inGain", 6.0f);
    processor.prepareToPlay (rate48k, 64);

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    // A single negative sample in the second channel shows that the meter takes absolute values
    // and looks at both channels.
    buffer.setSample (1, 10, -0.25f);
    process (processor, buffer);
    // The input meter reads after the input gain: 0.25 * 1.995 is about 0.499.
    const float inputPeak = 0.25f * gainOf (6.0f);
    EXPECT_FLOAT_EQ (processor.display.inputLevel.load(), inputPeak);
    EXPECT_FLOAT_EQ (processor.display.outputLevel.load(), buffer.getMagnitude (0, 64));

    // Each silent block multiplies the held peak by 0.8, so after five blocks about 0.33 of it is
    // left, near 0.163.
    float expected = inputPeak;
    for (int block = 0; block < 5; ++block)
    {
        buffer.clear();
        process (processor, buffer);
        expected *= 0.8f;
        EXPECT_FLOAT_EQ (processor.display.inputLevel.load(), expected) << block;
    }
}

// Compares a mono-input processor with a stereo one that gets the same signal on both channels.
// The outputs must match exactly.
TEST (ProcessBlock, MonoInputFeedsBothSidesOfTheBank)
{
    TessalineAudioProcessor mono, stereo;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    // The layout has to be in place before preparing, and the comparison means nothing if it is
    // refused.
    ASSERT_TRUE (mono.setBusesLayout (layout));
    mono.prepareToPlay (rate48k, 256);
    stereo.prepareToPlay (rate48k, 256);

    auto monoBuffer = noiseBlock (256, 7);
    auto stereoBuffer = monoBuffer;
    // Copies the left channel over the right, so the stereo processor hears the mono signal twice.
    stereoBuffer.copyFrom (1, 0, stereoBuffer, 0, 0, 256);
    monoBuffer.clear (1, 0, 256); // whatever the host left in the second channel is ignored

    process (mono, monoBuffer);
    process (stereo, stereoBuffer);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (monoBuffer.getSample (ch, i), stereoBuffer.getSample (ch, i)) << ch << ", " << i;

    // Width 1 (the default) puts even bands left and odd bands right: the sides differ.
    EXPECT_GT (std::abs (monoBuffer.getSample (0, 200) - monoBuffer.getSample (1, 200)), 0.0f);
}

TEST (ProcessBlock, PublishesTargetsAndEffectiveWaveValues)
{
    TessalineAudioProcessor processor;
    setParam (processor, "offset", 0.2f);
    setParam (processor, "gravity", 0.0f);
    setParam (processor, "multiply", 3.0f);
    setParam (processor, "mod1Shape", 3.0f); // square: +1 in the first half cycle
    setParam (processor, "mod1Depth", 0.5f);
    setParam (processor, "mod2Shape", 3.0f);
    setParam (processor, "mod2Depth", 1.0f);
    setParam (processor, "mod3Shape", 2.0f); // ramp: close to -1 at the start
    setParam (processor, "mod3Depth", 1.0f);
    processor.prepareToPlay (rate48k, 32);

    auto buffer = noiseBlock (32);
    process (processor, buffer);

    // A square at +1 with depth 0.5 adds 0.25, so full depth moves the offset by 0.5. The
    // published value is the modulated one, not the parameter.
    EXPECT_FLOAT_EQ (processor.display.offset.load(), 0.2f + 0.25f);
    EXPECT_FLOAT_EQ (processor.display.invert.load(), 1.0f); // 1 + 1, clamped
    // At full depth the ramp near -1 takes gravity from 0 to about -0.5. The tolerance covers the
    // little the ramp has risen by then.
    EXPECT_NEAR (processor.display.gravity.load(), -0.5f, 0.001f);
    EXPECT_FLOAT_EQ (processor.display.multiply.load(), 3.0f);
    EXPECT_EQ (processor.display.bandCount.load(), 64);
    EXPECT_DOUBLE_EQ (processor.display.phase.load(), processor.getWavePhase());
    // The free-running wave does 0.25 cycles per second, so 32 samples advance it by about
    // 0.000167.
    EXPECT_NEAR (processor.getWavePhase(), 0.25 * 32.0 / rate48k, 1e-12);

    const auto& bank = processor.getBank();
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (processor.display.bandLevels[(size_t) i].load(), bank.getTargetGains()[i]) << i;
}

TEST (ProcessBlock, PrepareAgainAtAnotherRateRestartsTheEngine)
{
    TessalineAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    // Depth is changed and a long block is run so that the phase, gains and filter memories can
    // leave their starting values. The checks after the second prepare then show a real reset.
    setParam (processor, "depth", 60.0f);
    auto buffer = noiseBlock (4096);
    process (processor, buffer);
    ASSERT_GT (processor.getWavePhase(), 0.0);

    processor.prepareToPlay (22050.0, 256);
    const auto& bank = processor.getBank();
    EXPECT_EQ (bank.getSampleRate(), 22050.0);
    EXPECT_EQ (processor.getWavePhase(), 0.0);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ (processor.getModulator (n).phase, 0.0);
    for (int b = 0; b < 64; ++b)
    {
        EXPECT_EQ (bank.getGain (b), 1.0f);
        EXPECT_EQ (bank.getFilter (0, b).ic1eq, 0.0);
    }

    // 16000 is above half of 22050, so the expected coefficient comes from a separate filter given
    // the same arguments instead of a number written out here.
    BandpassSVF top;
    top.setCoefficients (16000.0, 22050.0, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ (bank.getFilter (1, 63).a1, top.a1);
}

// An empty block and a one-channel block must both return early: the sample keeps its value, the
// wave does not advance and the 0.7 peak never reaches the input meter.
TEST (ProcessBlock, EmptyOrSingleChannelBlocksAreLeftAlone)
{
    TessalineAudioProcessor processor;
    processor.prepareToPlay (rate48k, 64);

    juce::AudioBuffer<float> empty (2, 0);
    process (processor, empty);
    juce::AudioBuffer<float> single (1, 64);
    single.clear();
    single.setSample (0, 3, 0.7f);
    process (processor, single);

    EXPECT_EQ (single.getSample (0, 3), 0.7f);
    EXPECT_EQ (processor.getWavePhase(), 0.0);
    EXPECT_EQ (processor.display.inputLevel.load(), 0.0f);
}

// Filters feed their own state back, so one NaN could stay in them for good. The block holding it
// is not checked; the four clean ones after it must be entirely finite.
TEST (ProcessBlock, RecoversFromANonFiniteInputSample)
{
    TessalineAudioProcessor processor;
    processor.prepareToPlay (rate48k, 256);

    auto buffer = noiseBlock (256);
    buffer.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    process (processor, buffer);

    for (int block = 0; block < 4; ++block)
    {
        auto clean = noiseBlock (256, block + 2);
        process (processor, clean);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_TRUE (std::isfinite (clean.getSample (ch, i))) << block << ", " << ch << ", " << i;
    }
    // Finite output alone could also be silence, so the meter must show that sound has come back.
    EXPECT_GT (processor.display.outputLevel.load(), 0.0f);
}

TEST (ProcessBlock, NonFiniteTransportNeverStopsTheSound)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();

    struct TransportCase
    {
        const char* what;
        double bpm, ppq;
    };

    // The position 1.0e308 is finite, so testing for NaN and infinity alone would let it through
    // to the phase arithmetic.
    const TransportCase cases[] {
        { "NaN tempo", nan, 4.0 },  { "infinite tempo", inf, 4.0 }, { "negative infinite tempo", -inf, 4.0 },
        { "zero tempo", 0.0, 4.0 }, { "negative tempo", -90.0, 4.0 }, { "NaN position", 120.0, nan },
        { "infinite position", 120.0, inf }, { "huge position", 120.0, 1.0e308 }, { "both NaN", nan, nan },
    };

    // Each case gets a new processor and play head, so damage from one transport cannot leak into
    // the next.
    for (const auto& c : cases)
    {
        TessalineAudioProcessor processor;
        testing_helpers::TestPlayHead playHead;
        processor.setPlayHead (&playHead);
        setParam (processor, "sync", 1.0f);
        setParam (processor, "syncDiv", 0.0f);
        processor.prepareToPlay (rate48k, 512);

        playHead.bpm = c.bpm;
        playHead.ppq = c.ppq;
        for (int block = 0; block < 4; ++block)
        {
            auto buffer = noiseBlock (512, block + 1);
            process (processor, buffer);
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_TRUE (std::isfinite (buffer.getMagnitude (ch, 0, 512))) << c.what;
        }

        // Second half: the transport is sane again and sync is off, so the wave runs on its own
        // clock. A phase spoiled while synced would carry over into these blocks and into the
        // final phase check.
        playHead.bpm = 120.0;
        playHead.ppq = 8.0;
        setParam (processor, "sync", 0.0f);
        setParam (processor, "syncDiv", 5.0f);
        for (int block = 0; block < 4; ++block)
        {
            auto buffer = noiseBlock (512, block + 10);
            process (processor, buffer);
            // The floor of 0.01 rules out a processor that stays finite only by going silent.
            EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.01f) << c.what << ", block " << block;
            EXPECT_TRUE (std::isfinite (buffer.getMagnitude (1, 0, 512))) << c.what;
        }
        EXPECT_TRUE (std::isfinite (processor.getWavePhase())) << c.what;
    }
}

TEST (ProcessBlock, NaNInAnyParameterActsAsItsDefault)
{
    TessalineAudioProcessor poisoned, reference;
    poisoned.prepareToPlay (rate48k, 512);
    reference.prepareToPlay (rate48k, 512);

    // Writes straight into the atomics that back the parameters, bypassing the parameter objects
    // and their range handling. The cast is needed because the general parameter type has no ID to
    // look the atomic up by.
    for (auto* param : poisoned.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
            poisoned.apvts.getRawParameterValue (ranged->getParameterID())->store (std::numeric_limits<float>::quiet_NaN());

    for (int block = 0; block < 4; ++block)
    {
        auto a = noiseBlock (512, block + 1);
        auto b = noiseBlock (512, block + 1);
        process (poisoned, a);
        process (reference, b);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << block << ", " << ch << ", " << i;
    }
}

// Here the NaN takes the host's route, as a normalised value through each parameter object. What
// each parameter then holds is left open; only the output has to be finite.
TEST (ProcessBlock, NaNFromTheHostThroughEveryParameterLeavesTheOutputFinite)
{
    TessalineAudioProcessor processor;
    processor.prepareToPlay (rate48k, 512);

    for (auto* param : processor.getParameters())
        param->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());

    for (int block = 0; block < 4; ++block)
    {
        auto buffer = noiseBlock (512, block + 1);
        process (processor, buffer);
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_TRUE (std::isfinite (buffer.getMagnitude (ch, 0, 512))) << block;
    }

    // Restoring the defaults must be enough to bring the sound back in the very next block,
    // without preparing again.
    for (auto* param : processor.getParameters())
        param->setValueNotifyingHost (param->getDefaultValue());

    auto buffer = noiseBlock (512, 9);
    process (processor, buffer);
    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.01f);
}
