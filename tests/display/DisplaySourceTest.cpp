// What the window shows of the engine: the processor's published values while it runs, the
// parameters' wave while it is idle, on a clock the tests step.
#include "TestHelpers.h"
#include "display/DisplaySource.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

using testing_helpers::setParam;
using testing_helpers::valueOf;

namespace
{
constexpr double frame = 1.0 / 30.0;

/** Steps the source's clock from `from` for `seconds`, one frame at a time; returns the end time. */
double run (DisplaySource& source, double from, double seconds)
{
    auto t = from;
    for (; t < from + seconds; t += frame)
        source.update (t);
    return t;
}

void processBlocks (TessalineAudioProcessor& processor, int count)
{
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int i = 0; i < count; ++i)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
    }
}
} // namespace

TEST (DisplaySource, WithNoAudioTheWaveFollowsTheParametersAndTheBarsFallToIt)
{
    TessalineAudioProcessor processor;
    DisplaySource source (processor);
    processor.presets.loadFactoryPreset (2); // "Rain on Glass"

    auto t = run (source, 10.0, DisplaySource::idleAfterSeconds - 2 * frame);
    EXPECT_FALSE (source.isIdle()) << "a quarter of a second first";
    t = run (source, t, 0.6);
    ASSERT_TRUE (source.isIdle());

    const auto& shape = source.getShape();
    EXPECT_FLOAT_EQ (shape.multiply, valueOf (processor, ParamIDs::multiply));
    EXPECT_FLOAT_EQ (shape.ripple, valueOf (processor, ParamIDs::ripple));
    EXPECT_FLOAT_EQ (shape.gravity, valueOf (processor, ParamIDs::gravity));
    EXPECT_FLOAT_EQ (shape.invert, valueOf (processor, ParamIDs::invert));

    // Some bars have fallen well below full height, none above what the depth allows.
    ASSERT_GT (source.getNumBands(), 0);
    int fallen = 0;
    for (int i = 0; i < source.getNumBands(); ++i)
    {
        const auto level = source.getBandLevel (i);
        EXPECT_GE (level, juce::Decibels::decibelsToGain (-30.0f) * 0.99f) << i;
        EXPECT_LE (level, 1.0001f) << i;
        fallen += level < 0.5f ? 1 : 0;
    }
    EXPECT_GT (fallen, 8);

    // The wave moves on the stepped clock at the preset's rate, and stops when frozen.
    const auto movingFrom = shape.position;
    t = run (source, t, 0.2);
    EXPECT_NE (source.getShape().position, movingFrom);
    setParam (processor, ParamIDs::freeze, 1.0f);
    source.update (t);
    const auto frozenAt = source.getShape().position;
    run (source, t + frame, 0.3);
    EXPECT_EQ (source.getShape().position, frozenAt);

    // Nothing was written into the processor's published values.
    EXPECT_EQ (processor.display.updates.load(), 0u);
    EXPECT_FLOAT_EQ (processor.display.multiply.load(), 1.5f);
    for (const auto& level : processor.display.bandLevels)
        EXPECT_EQ (level.load(), 1.0f);
}

TEST (DisplaySource, AProcessedBlockTakesOverAtOnceAndItsValuesAreShownAsPublished)
{
    TessalineAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    DisplaySource source (processor);
    processor.presets.loadFactoryPreset (2);
    auto t = run (source, 3.0, 1.0);
    ASSERT_TRUE (source.isIdle());

    // Modulated offset: what the processor publishes differs from the bare parameter.
    setParam (processor, "mod1Depth", 1.0f);
    setParam (processor, "mod1Rate", 5.0f);
    for (int i = 0; i < 10; ++i)
    {
        processBlocks (processor, 1);
        source.update (t += frame);
        EXPECT_FALSE (source.isIdle());
        EXPECT_EQ (source.getShape().offset, processor.display.offset.load()) << i;
        EXPECT_NE (source.getShape().offset, 0.0f) << i;
        ASSERT_EQ (source.getNumBands(), processor.display.bandCount.load());
        for (int b = 0; b < source.getNumBands(); ++b)
            EXPECT_EQ (source.getBandLevel (b), processor.display.bandLevels[(size_t) b].load()) << b;
    }
}

TEST (DisplaySource, TheIdleWaveIsTheOneTheProcessorComputesWithoutModulation)
{
    // Frozen, so both stand at the same phase: the editor's step and the audio thread's are one.
    TessalineAudioProcessor processor, idleProcessor;
    for (auto* p : { &processor, &idleProcessor })
    {
        p->presets.loadFactoryPreset (3); // "Deep Current": an area, and analog at 0.5
        setParam (*p, ParamIDs::freeze, 1.0f);
        setParam (*p, ParamIDs::analog, 0.0f); // no drift: the bands stay where they are designed
    }
    processor.prepareToPlay (44100.0, 256);
    processBlocks (processor, 4);

    DisplaySource source (idleProcessor);
    run (source, 1.0, 2.0); // long enough for the bars to settle
    ASSERT_TRUE (source.isIdle());

    ASSERT_EQ (source.getNumBands(), processor.display.bandCount.load());
    for (int b = 0; b < source.getNumBands(); ++b)
        EXPECT_NEAR (source.getBandLevel (b), processor.display.bandLevels[(size_t) b].load(), 1.0e-4f) << b;
}
