/*
 * Times one paint of the wave display into a 420 by 208 image, after a second of rendered noise
 * has given it real levels to draw.
 */
#include "RenderedSignal.h"
#include "ui/WaveDisplay.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_WaveDisplayPaint (benchmark::State& state)
{
    TessalineAudioProcessor processor;
    benchmark_signal::renderNoise (processor, 1.0, 0.5f);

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
