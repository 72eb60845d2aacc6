// The editor's frames, as its frame pacer has them drawn: one animation step of 1/30 s, then
// paintEntireComponent into an ARGB image with JUCE's software renderer, the one Linux hosts use,
// through a Graphics scaled as a HiDPI host scales it (1, 1.5 or 2 device pixels per pixel).
// BM_EditorFrame paints each frame whole; BM_WindowFrame paints only what the frame asks the window
// to repaint, as the window's peer does.
#include "PluginEditor.h"
#include "RenderedSignal.h"
#include "ui/Theme.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double framesPerSecond = 30.0;

/** Frames of the page and scale the benchmark's arguments name, each painted whole or, as the
    window's peer paints it, only where the frame asked: on whole device pixels, each area cleared,
    then painted under their clip. */
void paintFrames (benchmark::State& state, bool onlyWhatMoves)
{
    TessalineAudioProcessor processor;
    benchmark_signal::renderNoise (processor, 2.0, 0.8f);

    // At the drawn size, whatever size the user chose: a settings file of the run's own.
    const juce::TemporaryFile settings (".settings");
    TessalineAudioProcessorEditor editor (processor, settings.getFile());
    editor.selectPage ((int) state.range (0));
    const auto scale = (float) state.range (1) / 10.0f;

    juce::Image frame (juce::Image::ARGB, juce::roundToInt ((float) editor.getWidth() * scale),
                       juce::roundToInt ((float) editor.getHeight() * scale), true, juce::SoftwareImageType());

    // The moments of a window showing 30 frames a second, whatever this machine's pace: the
    // backdrop's layers take a step every other frame, as they do on screen.
    double time = 100.0;
    for (auto _ : state)
    {
        time += 1.0 / framesPerSecond;
        const Ui::ScopedAnimationTime moment (time);
        editor.showNextFrame();

        juce::RectangleList<int> devicePixels (frame.getBounds());
        if (onlyWhatMoves)
        {
            devicePixels.clear();
            for (const auto& area : editor.getFrameArea())
                devicePixels.add ((area.toFloat() * scale).getSmallestIntegerContainer());
            for (const auto& area : devicePixels)
                frame.clear (area);
        }
        juce::Graphics g (frame);
        g.reduceClipRegion (devicePixels);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paintEntireComponent (g, true);
    }

    // Seconds per frame times 30 frames per second: the share of one core the animation takes.
    state.counters["core_share_30fps"] = benchmark::Counter (1.0 / framesPerSecond,
                                                             benchmark::Counter::kIsIterationInvariantRate
                                                                 | benchmark::Counter::kInvert);
}

void BM_EditorFrame (benchmark::State& state)
{
    paintFrames (state, false);
}

void BM_WindowFrame (benchmark::State& state)
{
    paintFrames (state, true);
}
} // namespace

BENCHMARK (BM_EditorFrame)
    ->ArgNames ({ "page", "scale_x10" })
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, TessalineAudioProcessorEditor::numPages - 1, 1), { 10, 15, 20 } })
    ->Unit (benchmark::kMillisecond);

BENCHMARK (BM_WindowFrame)
    ->ArgNames ({ "page", "scale_x10" })
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, TessalineAudioProcessorEditor::numPages - 1, 1), { 10, 15, 20 } })
    ->Unit (benchmark::kMillisecond);
