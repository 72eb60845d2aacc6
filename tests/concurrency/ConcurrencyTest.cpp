// The audio thread runs processBlock without pause while this thread does what a host's message
// thread and the editor do at the same time. Built under ThreadSanitizer, it turns any data race
// between the two into a failure; in the other builds it checks the audio stays sound.
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

#include <atomic>
#include <cmath>
#include <iostream>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int iterations = 1200;

/** Calls processBlock on its own thread until stopped, checking every output sample. */
class AudioThread
{
public:
    explicit AudioThread (TessalineAudioProcessor& p) : processor (p)
    {
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running.store (false);
        if (thread.joinable())
            thread.join();
    }

    void waitForFirstBlock() const
    {
        while (blocks.load() == 0)
            std::this_thread::yield();
    }

    std::atomic<int> blocks { 0 };
    std::atomic<int> nonFiniteBlocks { 0 };

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        int start = 0;

        while (running.load())
        {
            testing_helpers::fillSine (buffer, 220.0, sampleRate, 0.7f, start);
            start += blockSize;
            processor.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                    {
                        nonFiniteBlocks.fetch_add (1);
                        ch = 2;
                        break;
                    }

            blocks.fetch_add (1);
        }
    }

    TessalineAudioProcessor& processor;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** Runs `step` over and over on its own thread for as long as it lives; the destructor stops and
    joins it, also when a failed assertion leaves the test early. */
class BackgroundLoop
{
public:
    explicit BackgroundLoop (std::function<void()> step)
        : thread ([this, step = std::move (step)] { while (running.load()) step(); })
    {
    }

    ~BackgroundLoop()
    {
        running.store (false);
        thread.join();
    }

private:
    std::atomic<bool> running { true };
    std::thread thread;
};

/** True when the image holds more than one colour, i.e. something was drawn. */
bool hasContent (const juce::Image& image)
{
    const auto first = image.getPixelAt (0, 0);
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            if (image.getPixelAt (x, y) != first)
                return true;
    return false;
}

void checkPublishedValues (const TessalineAudioProcessor& processor)
{
    const int bands = processor.display.bandCount.load();
    ASSERT_GT (bands, 0);
    ASSERT_LE (bands, TessalineAudioProcessor::maxBands);

    for (int i = 0; i < bands; ++i)
    {
        const float level = processor.display.bandLevels[(size_t) i].load();
        ASSERT_TRUE (std::isfinite (level) && level >= 0.0f) << "band " << i << ": " << level;
    }

    for (const auto* value : { &processor.display.offset, &processor.display.invert, &processor.display.gravity,
                               &processor.display.inputLevel, &processor.display.outputLevel })
        ASSERT_TRUE (std::isfinite (value->load()));
}

/** Lets timers and async updates (the editor's among them) run, as the host's event loop would. */
void pumpMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}
} // namespace

TEST (Concurrency, MessageThreadWorkRacesNothingOnTheAudioThread)
{
    TessalineAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    auto& presets = processor.presets;
    const auto& parameters = processor.getParameters();
    const int numFactory = (int) PresetManager::getFactoryPresets().size();
    juce::Random random (20240611);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    juce::MemoryBlock savedState;
    juce::StringArray savedTexts;

    AudioThread audio (processor);
    audio.waitForFirstBlock();

    for (int i = 0; i < iterations; ++i)
    {
        // Host automation of a few parameters, from the message thread.
        for (int k = 0; k < 4; ++k)
            parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());

        switch (i % 6)
        {
            case 0: presets.loadFactoryPreset (random.nextInt (numFactory)); break;
            case 1: ASSERT_TRUE (presets.saveUserPreset ("Racing " + juce::String (i % 3))); break;
            case 2:
            {
                const auto files = presets.getUserPresets();
                ASSERT_FALSE (files.isEmpty());
                ASSERT_TRUE (presets.loadUserPreset (files[random.nextInt (files.size())]));
                break;
            }
            case 3:
                savedState.reset();
                processor.getStateInformation (savedState);
                savedTexts.clear();
                for (auto* p : parameters)
                    savedTexts.add (p->getCurrentValueAsText());
                break;
            case 4: processor.setStateInformation (savedState.getData(), (int) savedState.getSize()); break;
            case 5:
            {
                const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
                ASSERT_TRUE (image.isValid());
                ASSERT_TRUE (hasContent (image));
                break;
            }
            default: break;
        }

        // The state just restored must be the one saved, audio thread or not.
        if (i % 6 == 4)
        {
            for (int p = 0; p < parameters.size(); ++p)
            {
                ASSERT_EQ (parameters[p]->getCurrentValueAsText(), savedTexts[p]) << parameters[p]->getName (64);
            }
        }

        // A host closes and reopens the editor while audio runs.
        if (i % 40 == 39)
        {
            editor.reset();
            editor.reset (processor.createEditorIfNeeded());
        }

        checkPublishedValues (processor);
        pumpMessages();
    }

    audio.stop();
    editor.reset();

    EXPECT_GT (audio.blocks.load(), 0);
    EXPECT_EQ (audio.nonFiniteBlocks.load(), 0);
    std::cout << iterations << " message-thread iterations against " << audio.blocks.load() << " audio blocks\n";
}

TEST (Concurrency, AHostSavingAndRestoringOnItsOwnThreadRacesNoPresetName)
{
    // Hosts call getStateInformation and setStateInformation from threads of their own, while the
    // message thread names presets. Each saved state must carry one whole name that was set.
    TessalineAudioProcessor processor;
    auto& presets = processor.presets;
    juce::StringArray names;
    for (int i = 0; i < 8; ++i)
        names.add ("Name " + juce::String (i) + juce::String::repeatedString ("~", i * 7));
    presets.setCurrentName (names[0]);

    std::atomic<int> saves { 0 }, badSaves { 0 };
    {
        const BackgroundLoop host ([&]
        {
            juce::MemoryBlock block;
            processor.getStateInformation (block);
            const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
            if (xml == nullptr || ! names.contains (xml->getStringAttribute ("presetName")))
                badSaves.fetch_add (1);
            else if (saves.fetch_add (1) % 3 == 0)
                processor.setStateInformation (block.getData(), (int) block.getSize());
        });

        for (int i = 0; i < 2000000 && (i < 20000 || saves.load() < 200); ++i)
        {
            presets.setCurrentName (names[i % names.size()]);
            ASSERT_TRUE (names.contains (presets.getCurrentName()));
        }
    }

    EXPECT_GT (saves.load(), 0);
    EXPECT_EQ (badSaves.load(), 0);
}
