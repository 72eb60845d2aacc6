#include "PluginProcessor.h"
#include "ui/WaveDisplay.h"

#include <benchmark/benchmark.h>

namespace
{
/** Runs a second of noise through the processor so that the bars and the output level the
    display reads are those of real audio. */
void renderNoise (TessalineAudioProcessor& processor)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);

    for (int done = 0; done < (int) sampleRate; done += blockSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, 0.5f * (random.nextFloat() - 0.5f));
        processor.processBlock (buffer, midi);
    }
}

void BM_WaveDisplayPaint (benchmark::State& state)
{
    TessalineAudioProcessor processor;
    renderNoise (processor);

    WaveDisplay display (processor);
    display.setSize (420, 208);
    juce::Image image (juce::Image::ARGB, 420, 208, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        display.paint (g);
    }
}
} // namespace

BENCHMARK (BM_WaveDisplayPaint)->Unit (benchmark::kMicrosecond);
