#include "dsp/WaveClock.h"
#include "dsp/Cycles.h"

#include <cmath>

WaveClock WaveClock::forBlock (const Settings& settings,
                               const juce::Optional<juce::AudioPlayHead::PositionInfo>& position)
{
    WaveClock clock;
    clock.frozen = settings.frozen;
    clock.direction = settings.reverse ? -1.0 : 1.0;
    clock.quarters = settings.quarters;

    bool hasPpq = false;
    bool playing = false;

    if (position.hasValue())
    {
        // Hosts have been seen to report NaN or infinity here; a tempo must also be positive.
        if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
            clock.bpm = *bpm;

        if (const auto ppq = position->getPpqPosition(); ppq.hasValue() && std::isfinite (*ppq))
        {
            clock.ppq = *ppq;
            hasPpq = true;
        }

        playing = position->getIsPlaying();
    }

    clock.locked = settings.sync && hasPpq && playing;
    clock.rateHz = (settings.sync ? clock.bpm / 60.0 / clock.quarters : settings.freeRateHz) * clock.direction;
    return clock;
}

double WaveClock::advance (double phase, int offset, double dt, double sampleRate) const
{
    if (frozen)
        return phase;

    // Locked phases are not wrapped: only their fractional part matters.
    if (locked)
        return direction * (ppq + (offset / sampleRate) * bpm / 60.0) / quarters;

    return wrapCycles (phase + rateHz * dt);
}
