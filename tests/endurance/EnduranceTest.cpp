// An hour of audio (TESSALINE_ENDURANCE_HOURS) through one processor with everything moving: the
// three modulators, the analog stage at full, and host automation of the other parameters on
// every block. Filter state that drifts towards infinity, denormals or a slow leak show up here
// and nowhere in the short tests.
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

using testing_helpers::setParam;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocksPerSecond = (int) sampleRate / blockSize;

// Input peaks at 0.7; both gain stages at +24 dB allow 250 times that before the band filters
// and the area gain add their own. Anything past this has run away.
constexpr float outputBound = 1000.0f;

double hoursToRun()
{
    const auto* text = std::getenv ("TESSALINE_ENDURANCE_HOURS");
    const double hours = text != nullptr ? std::atof (text) : 1.0;
    return hours > 0.0 ? hours : 1.0;
}

/** Bytes the allocator has handed out and not had back. */
size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

size_t residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (size_t) sysconf (_SC_PAGESIZE);
}

/** One second of stereo input, looped: two tones and noise. */
juce::AudioBuffer<float> makeInputLoop()
{
    juce::AudioBuffer<float> loop (2, blocksPerSecond * blockSize);
    juce::Random random (99);
    for (int i = 0; i < loop.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        const float noise = 0.2f * (random.nextFloat() - 0.5f);
        loop.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 187.5 * t) + noise);
        loop.setSample (1, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 3000.0 * t) - noise);
    }
    return loop;
}

/** Everything the run holds still; the rest is automated. */
void configureFixed (TessalineAudioProcessor& processor)
{
    setParam (processor, "analog", 1.0f);
    setParam (processor, "mod1Depth", 0.8f);
    setParam (processor, "mod2Depth", 0.6f);
    setParam (processor, "mod3Depth", 1.0f);
    setParam (processor, "mod1Shape", 4.0f); // random steps
    setParam (processor, "mod2Shape", 3.0f); // square
    setParam (processor, "mod3Shape", 0.0f); // sine
}

bool isFixed (const juce::String& id)
{
    return id == "analog" || (id.startsWith ("mod") && ! id.endsWith ("Rate"));
}

/** RMS of both channels over a few seconds of steady noise, after a settling second. Noise
    covers every band, so the level hardly depends on where the wave happens to be. */
float steadyNoiseLevel (TessalineAudioProcessor& processor)
{
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (5);
    double sum = 0.0;
    int count = 0;

    for (int b = 0; b < 4 * blocksPerSecond; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (ch, i, 0.5f * (random.nextFloat() - 0.5f));

        processor.processBlock (block, midi);

        if (b >= blocksPerSecond)
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i, ++count)
                    sum += (double) block.getSample (ch, i) * block.getSample (ch, i);
    }

    return (float) std::sqrt (sum / count);
}
} // namespace

TEST (Endurance, AnHourOfAutomatedAudioStaysFiniteBoundedAndFlat)
{
    const double hours = hoursToRun();
    const auto numBlocks = (juce::int64) (hours * 3600.0 * blocksPerSecond);
    const auto warmUpBlocks = (juce::int64) std::min<juce::int64> (60 * blocksPerSecond, numBlocks / 10);

    TessalineAudioProcessor processor;
    configureFixed (processor);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::Array<juce::AudioProcessorParameter*> automated;
    for (auto* param : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param); ! isFixed (ranged->getParameterID()))
            automated.add (param);
    ASSERT_EQ (automated.size(), 25);

    const auto loop = makeInputLoop();
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (1234);

    size_t heapAfterWarmUp = 0, residentAfterWarmUp = 0;
    float loudest = 0.0f;

    for (juce::int64 b = 0; b < numBlocks; ++b)
    {
        // A few parameters move on every block, and now and then all of them jump at once.
        const int moves = b % blocksPerSecond == 0 ? automated.size() : 3;
        for (int m = 0; m < moves; ++m)
        {
            auto* param = moves == automated.size() ? automated[m] : automated[random.nextInt (automated.size())];
            param->setValueNotifyingHost (random.nextFloat());
        }

        const int offset = (int) (b % blocksPerSecond) * blockSize;
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, loop, ch, offset, blockSize);

        processor.processBlock (block, midi);

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto range = block.findMinMax (ch, 0, blockSize);
            const float peak = std::max (-range.getStart(), range.getEnd());
            ASSERT_TRUE (std::isfinite (peak)) << "block " << b << ", channel " << ch;
            ASSERT_LE (peak, outputBound) << "block " << b << ", channel " << ch;

            for (int i = 0; i < blockSize; ++i)
                ASSERT_TRUE (std::isfinite (block.getSample (ch, i))) << "block " << b << ", sample " << i;

            loudest = std::max (loudest, peak);
        }

        if (b == warmUpBlocks)
        {
            heapAfterWarmUp = heapInUse();
            residentAfterWarmUp = residentBytes();
        }
    }

    // The processor allocates nothing while it runs: the heap and the resident set stay put.
    EXPECT_LE (heapInUse(), heapAfterWarmUp + 64 * 1024) << "heap grew while processing";
    EXPECT_LE (residentBytes(), residentAfterWarmUp + 4 * 1024 * 1024) << "resident memory grew while processing";

    // After all that, with the automation back at defaults, it sounds like a fresh processor.
    for (auto* param : automated)
        param->setValueNotifyingHost (param->getDefaultValue());

    TessalineAudioProcessor fresh;
    configureFixed (fresh);
    fresh.prepareToPlay (sampleRate, blockSize);

    const float worn = steadyNoiseLevel (processor);
    const float reference = steadyNoiseLevel (fresh);
    ASSERT_GT (reference, 0.0f);
    EXPECT_GT (worn / reference, 0.5f) << "level " << worn << " after the run, " << reference << " fresh";
    EXPECT_LT (worn / reference, 2.0f) << "level " << worn << " after the run, " << reference << " fresh";

    RecordProperty ("hoursProcessed", juce::String (hours).toStdString());
    RecordProperty ("loudestPeak", juce::String (loudest).toStdString());
    std::cout << "processed " << hours << " h of audio in " << numBlocks << " blocks; loudest peak "
              << loudest << "\n";
}
