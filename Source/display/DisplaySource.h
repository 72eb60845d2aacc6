#pragma once

#include "dsp/FilterBank.h"
#include "dsp/WaveShape.h"
#include "dsp/WaveTargets.h"
#include "params/WaveParameters.h"

#include <array>

class TessalineAudioProcessor;

/** What the window shows of the engine, one frame at a time: the values the processor published
    while it runs. When the host stops calling it (an idle track, or the Standalone with no audio
    device), the wave of the current parameter values instead, moving on the editor's clock, with
    the band bars gliding to the levels it gives; the processor's values take over again as soon
    as it publishes. The frame lives here, on the editor's side: nothing is written back into the
    processor. */
class DisplaySource
{
public:
    static constexpr int maxBands = FilterBank::maxBands;

    /** Seconds without a published block after which the parameters drive the display. */
    static constexpr double idleAfterSeconds = 0.25;

    /** Seconds in which the bars cover about two thirds of the way to their new levels. */
    static constexpr double barGlideSeconds = 0.08;

    explicit DisplaySource (TessalineAudioProcessor& processor);

    /** Brings the frame to `now` seconds of the animation clock; run once per painted frame. */
    void update (double now);

    /** True while the parameters, not the processor, drive the frame. */
    bool isIdle() const noexcept { return idle; }

    /** The wave, placed at its phase. */
    const WaveShape& getShape() const noexcept { return shape; }

    /** The bands shown, 0 to maxBands. */
    int getNumBands() const noexcept { return numBands; }

    /** The level of band i, as a gain. */
    float getBandLevel (int i) const noexcept { return levels[(size_t) i]; }

    /** The output's peak level. */
    float getOutputLevel() const noexcept { return outputLevel; }

private:
    void readPublished();
    void followParameters (double dt);

    TessalineAudioProcessor& processor;
    const WaveParameters parameters;
    WaveTargets waveTargets;
    FilterBank bank;
    double bankSampleRate = 0.0;

    WaveShape shape;
    double phase = 0.0;
    int numBands = maxBands;
    std::array<float, maxBands> levels {};
    float outputLevel = 0.0f;

    double lastChange = 0.0;
    double lastFrame = 0.0;
    juce::uint32 lastCount = 0;
    bool started = false;
    bool idle = false;
};
