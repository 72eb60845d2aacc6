// One frame of the whole editor, as its 33 ms timer has it drawn: paintEntireComponent into an
// ARGB image with JUCE's software renderer, the one Linux hosts use.
#include "PluginEditor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double framesPerSecond = 30.0;

/** Two seconds of loud noise through the processor, so the bars, wave and meters show sound. */
void renderSignal (TessalineAudioProcessor& processor)
{
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);

    for (int block = 0; block < (int) (2.0 * sampleRate) / blockSize; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, 0.8f * (random.nextFloat() - 0.5f));
        processor.processBlock (buffer, midi);
    }
}

void BM_EditorFrame (benchmark::State& state)
{
    TessalineAudioProcessor processor;
    renderSignal (processor);

    TessalineAudioProcessorEditor editor (processor);
    const auto page = (int) state.range (0);
    editor.tabs.selected = page;
    editor.showTab (page);

    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (frame);
        editor.paintEntireComponent (g, true);
    }

    // Seconds per frame times 30 frames per second: the share of one core the animation takes.
    state.counters["core_share_30fps"] = benchmark::Counter (1.0 / framesPerSecond,
                                                             benchmark::Counter::kIsIterationInvariantRate
                                                                 | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (BM_EditorFrame)->ArgName ("page")->DenseRange (0, TessalineAudioProcessorEditor::numPages - 1)->Unit (benchmark::kMillisecond);
