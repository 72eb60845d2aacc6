#pragma once

#include "dsp/BandWave.h"
#include "dsp/FilterBank.h"
#include "dsp/WaveShape.h"

#include <juce_events/juce_events.h>

class TessalineAudioProcessor;

/** Keeps the wave display alive when the host stops calling the processor (an idle track, or the
    Standalone with no audio device): once nothing has been published for a quarter of a second,
    it publishes in the processor's place the wave of the current parameter values, moving on the
    editor's clock, and lets the band bars glide to the levels that wave gives. It steps aside as
    soon as the processor publishes again. */
class IdleWave final : private juce::Timer
{
public:
    /** Seconds without a published block after which the parameters drive the display. */
    static constexpr double idleAfterSeconds = 0.25;

    /** Seconds in which the bars cover about two thirds of the way to their new levels. */
    static constexpr double barGlideSeconds = 0.08;

    /** Watches `processor`; with `runTimer`, steps every 33 ms on the editor's animation clock. */
    explicit IdleWave (TessalineAudioProcessor& processor, bool runTimer = true);
    ~IdleWave() override;

    /** One frame at `now` seconds of the animation clock; true when it published the wave. */
    bool step (double now);

    /** True while the parameters, not the processor, drive the display. */
    bool isIdle() const noexcept { return idle; }

private:
    void timerCallback() override;
    void publish (double dt);
    float read (const char* id) const;

    TessalineAudioProcessor& processor;
    FilterBank bank;
    BandWave bandWave;
    WaveShape shape;
    double bankSampleRate = 0.0;
    double phase = 0.0;
    double lastChange = 0.0;
    double lastFrame = 0.0;
    juce::uint32 lastCount = 0;
    bool started = false;
    bool idle = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IdleWave)
};
