/*
 * Checks what the processor tells a host before audio runs: which bus layouts it accepts, its
 * identity and program handling, and the values in its display block at construction. Each test
 * builds its own processor and never prepares it or processes a block, so the expected values come
 * from construction plus the setters called in the test.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// One row of the layout table. The name is streamed into the failure message, since all rows share
// one assertion.
struct LayoutCase
{
    const char* name;
    Set input, output;
    bool accepted;
};
} // namespace

TEST (PluginProcessor, AcceptsStereoOutputWithStereoOrMonoInputOnly)
{
    const LayoutCase cases[] {
        { "stereo in, stereo out", Set::stereo(), Set::stereo(), true },
        { "mono in, stereo out", Set::mono(), Set::stereo(), true },
        { "stereo in, mono out", Set::stereo(), Set::mono(), false },
        { "mono in, mono out", Set::mono(), Set::mono(), false },
        { "no input, stereo out", Set::disabled(), Set::stereo(), false },
        { "5.1 in, 5.1 out", Set::create5point1(), Set::create5point1(), false },
        { "stereo in, 5.1 out", Set::stereo(), Set::create5point1(), false },
        { "5.1 in, stereo out", Set::create5point1(), Set::stereo(), false },
    };

    TessalineAudioProcessor processor;

    for (const auto& c : cases)
    {
        // The layout always has exactly one bus per direction. For the "no input" row that bus is
        // present but holds the disabled set, so the case covers a switched-off input, not a
        // missing one.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted) << c.name;
    }
}

TEST (PluginProcessor, PresentsItselfAsAStereoEffectWithOneProgram)
{
    TessalineAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Tessaline");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Index 3 is out of range with a single program, so the call must leave the current index at
    // 0.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getProgramName (0), "Tessaline");

    // The value is normalised, so 1.0 is the top of the resonance range. The reported tail must
    // stay exactly zero even there.
    processor.apvts.getParameter ("resonance")->setValueNotifyingHost (1.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
}

TEST (PluginProcessor, PublishesNeutralDisplayValuesBeforeAnyBlock)
{
    TessalineAudioProcessor processor;

    EXPECT_EQ (processor.display.bandCount.load(), 64);
    // A level of 1 is unity gain, so a display drawn before the first block shows a flat bank.
    for (const auto& level : processor.display.bandLevels)
        EXPECT_EQ (level.load(), 1.0f);

    EXPECT_EQ (processor.display.phase.load(), 0.0);
    EXPECT_EQ (processor.display.multiply.load(), 1.5f);
    EXPECT_EQ (processor.display.ripple.load(), 0.3f);
    EXPECT_EQ (processor.display.scan.load(), 0.0f);
    EXPECT_EQ (processor.display.offset.load(), 0.0f);
    EXPECT_EQ (processor.display.invert.load(), 1.0f);
    EXPECT_EQ (processor.display.gravity.load(), 0.5f);
    EXPECT_EQ (processor.display.inputLevel.load(), 0.0f);
    EXPECT_EQ (processor.display.outputLevel.load(), 0.0f);
}
