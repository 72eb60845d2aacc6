/*
 * Drives the wave display from the parameter values once the processor's update counter has stood
 * still long enough. Each step compares that counter with the last one seen and either restarts
 * the wait or, past the limit, lets publish advance the phase, rebuild the shape, turn it into
 * band targets and write the results to the processor's display atomics. The phase is taken from
 * the processor once, on going idle, and carried on here from then.
 */
#include "ui/IdleWave.h"

#include "PluginProcessor.h"
#include "dsp/BandTargets.h"
#include "dsp/WaveClock.h"
#include "params/ParameterIds.h"
#include "ui/Theme.h"

#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
constexpr double fallbackSampleRate = 44100.0;
constexpr double maxFrameSeconds = 0.1; // a stalled message loop does not make the wave jump
} // namespace

IdleWave::IdleWave (TessalineAudioProcessor& p, bool runTimer)
    : processor (p)
{
    if (runTimer)
        startTimer (33);
}

IdleWave::~IdleWave()
{
    stopTimer();
}

void IdleWave::timerCallback()
{
    step (Ui::animationTime());
}

bool IdleWave::step (double now)
{
    const auto count = processor.displayUpdates.load (relaxed);

    // The first frame, a block published since the last frame, or the clock wrapping around.
    if (! started || count != lastCount || now < lastFrame)
    {
        started = true;
        lastCount = count;
        lastChange = now;
        lastFrame = now;
        idle = false;
        return false;
    }

    // Only the wave's step is capped: a frame 0.5 s late moves it by 0.1 s, while the idle test
    // below counts the full time.
    const auto dt = std::min (now - lastFrame, maxFrameSeconds);
    lastFrame = now;

    if (now - lastChange < idleAfterSeconds)
        return false;

    if (! idle)
    {
        // Carry on from where the processor left the wave.
        idle = true;
        phase = processor.displayPhase.load (relaxed);
        if (! std::isfinite (phase))
            phase = 0.0;
    }

    publish (dt);
    return true;
}

float IdleWave::read (const char* id) const
{
    auto* parameter = processor.apvts.getParameter (id);
    const auto* raw = processor.apvts.getRawParameterValue (id);
    if (parameter == nullptr || raw == nullptr)
        return 0.0f;

    const auto value = raw->load (relaxed);
    // Clipping alone would let a NaN through, as its comparisons are all false. The default is
    // normalised, so it is converted to the units of the raw value.
    if (! std::isfinite (value))
        return parameter->convertFrom0to1 (parameter->getDefaultValue());

    return parameter->getNormalisableRange().getRange().clipValue (value);
}

void IdleWave::publish (double dt)
{
    // The clock as the processor runs it with no transport: free, or at the default tempo.
    WaveClock::Settings settings;
    settings.sync = read (ParamIDs::sync) > 0.5f;
    settings.frozen = read (ParamIDs::freeze) > 0.5f;
    settings.reverse = read (ParamIDs::reverse) > 0.5f;
    settings.quarters = TessalineAudioProcessor::syncDivisionInQuarters ((int) read (ParamIDs::syncDiv));
    settings.freeRateHz = read (ParamIDs::rate);
    phase = WaveClock::forBlock (settings, {}).advance (phase, 0, dt, fallbackSampleRate);

    shape.multiply = read (ParamIDs::multiply);
    shape.ripple = read (ParamIDs::ripple);
    shape.scan = read (ParamIDs::scan);
    shape.offset = read (ParamIDs::offset);
    shape.invert = read (ParamIDs::invert);
    shape.gravity = read (ParamIDs::gravity);
    shape.update (phase);

    // The bands the processor has at its sample rate.
    const auto sampleRate = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : fallbackSampleRate;
    // bankSampleRate starts at 0, so the first publish prepares the bank; later ones do so only
    // when the rate changes.
    if (! juce::exactlyEqual (sampleRate, bankSampleRate))
    {
        bank.prepare (sampleRate);
        bankSampleRate = sampleRate;
    }

    const int numBands = bank.getNumBands();
    BandTargets::Area area;
    area.depthDb = read (ParamIDs::depth);
    area.lowHz = read (ParamIDs::areaLow);
    area.highHz = read (ParamIDs::areaHigh);
    area.gainDb = read (ParamIDs::areaGain);
    area.slopeOctaves = read (ParamIDs::areaSlope);

    std::array<float, FilterBank::maxBands> levels {}, targets {};
    bandWave.levels (shape, numBands, levels.data());
    BandTargets::compute (levels.data(), area, bank, targets.data());

    // An exponential approach keeps the glide independent of the frame rate: 33 ms covers 1 - exp
    // (-0.033 / 0.08), about 0.34 of the remaining distance, and the 0.1 s cap about 0.71.
    const auto glide = (float) (1.0 - std::exp (-dt / barGlideSeconds));
    for (int i = 0; i < numBands; ++i)
    {
        auto& bar = processor.bandLevels[(size_t) i];
        const auto current = bar.load (relaxed);
        // A non-finite level would survive the sum below, so such a bar starts at its target.
        const auto from = std::isfinite (current) ? current : targets[(size_t) i];
        bar.store (from + (targets[(size_t) i] - from) * glide, relaxed);
    }

    // displayUpdates stays untouched: step would take a change in it for a block from the
    // processor and leave the idle state.
    processor.displayPhase.store (phase, relaxed);
    processor.displayMultiply.store (shape.multiply, relaxed);
    processor.displayRipple.store (shape.ripple, relaxed);
    processor.displayScan.store (shape.scan, relaxed);
    processor.displayOffset.store (shape.offset, relaxed);
    processor.displayInvert.store (shape.invert, relaxed);
    processor.displayGravity.store (shape.gravity, relaxed);
    processor.displayBandCount.store (numBands, relaxed);
}
