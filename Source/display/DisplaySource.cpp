#include "display/DisplaySource.h"

#include "PluginProcessor.h"

#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
constexpr double fallbackSampleRate = 44100.0;
constexpr double maxFrameSeconds = 0.1; // a stalled message loop does not make the wave jump
} // namespace

DisplaySource::DisplaySource (TessalineAudioProcessor& p)
    : processor (p), parameters (WaveParameters::of (p.apvts))
{
    readPublished();
}

void DisplaySource::update (double now)
{
    const auto count = processor.display.updates.load (relaxed);
    outputLevel = processor.display.outputLevel.load (relaxed);

    // The first frame, a block published since the last frame, or the clock wrapping around.
    if (! started || count != lastCount || now < lastFrame)
    {
        started = true;
        lastCount = count;
        lastChange = now;
        lastFrame = now;
        idle = false;
        readPublished();
        return;
    }

    const auto dt = std::min (now - lastFrame, maxFrameSeconds);
    lastFrame = now;

    if (now - lastChange < idleAfterSeconds)
    {
        readPublished();
        return;
    }

    // From here on the parameters drive the frame, carrying on from where the processor left
    // the wave and the bars.
    idle = true;
    followParameters (dt);
}

void DisplaySource::readPublished()
{
    const auto& published = processor.display;
    numBands = juce::jlimit (0, maxBands, published.bandCount.load (relaxed));
    for (int i = 0; i < numBands; ++i)
        levels[(size_t) i] = published.bandLevels[(size_t) i].load (relaxed);

    shape.multiply = published.multiply.load (relaxed);
    shape.ripple = published.ripple.load (relaxed);
    shape.scan = published.scan.load (relaxed);
    shape.offset = published.offset.load (relaxed);
    shape.invert = published.invert.load (relaxed);
    shape.gravity = published.gravity.load (relaxed);
    phase = published.phase.load (relaxed);
    if (! std::isfinite (phase))
        phase = 0.0;
    shape.update (phase);
}

void DisplaySource::followParameters (double dt)
{
    // The clock as the processor runs it with no transport: free, or at the default tempo.
    phase = WaveClock::forBlock (parameters.clockSettings(), {}).advance (phase, 0, dt, fallbackSampleRate);

    // The bands the processor has at its sample rate.
    const auto sampleRate = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : fallbackSampleRate;
    if (! juce::exactlyEqual (sampleRate, bankSampleRate))
    {
        bank.prepare (sampleRate);
        bankSampleRate = sampleRate;
    }

    std::array<float, maxBands> targets {};
    waveTargets.compute (parameters.shapeInputs(), {}, phase, parameters.area(), bank, shape, targets.data());

    const auto glide = (float) (1.0 - std::exp (-dt / barGlideSeconds));
    const auto count = bank.getNumBands();
    for (int i = 0; i < count; ++i)
    {
        auto& bar = levels[(size_t) i];
        const auto from = std::isfinite (bar) && i < numBands ? bar : targets[(size_t) i];
        bar = from + (targets[(size_t) i] - from) * glide;
    }
    numBands = count;
}
