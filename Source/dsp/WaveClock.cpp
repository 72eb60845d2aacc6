/*
 * Turns a block's settings and the host's transport into a clock, then moves a wave phase with it.
 * forBlock fixes tempo, position and rate for the block, and advance reads them without changing
 * the clock, so the caller keeps the phase between calls.
 */
#include "dsp/WaveClock.h"
#include "dsp/Cycles.h"

#include <cmath>
#include <iterator>

double WaveClock::quartersOfDivision (int index)
{
    static constexpr double quarters[] { 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0 };
    return quarters[juce::jlimit (0, (int) std::size (quarters) - 1, index)];
}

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

    // Sync without a running transport or a position still uses the tempo's rate, but moves on
    // from the caller's phase: 120 bpm over 8 quarters gives 120 / 60 / 8 = 0.25 Hz.
    clock.locked = settings.sync && hasPpq && playing;
    clock.rateHz = (settings.sync ? clock.bpm / 60.0 / clock.quarters : settings.freeRateHz) * clock.direction;
    return clock;
}

// When locked, phase and dt go unused, so rounding errors cannot pile up: ppq 6 at offset 0 over 8
// quarters gives 0.75 cycles, in reverse -0.75.
double WaveClock::advance (double phase, int offset, double dt, double sampleRate) const
{
    // Tested first, so that freezing also holds a locked wave.
    if (frozen)
        return phase;

    // Locked phases are not wrapped: only their fractional part matters.
    if (locked)
        return direction * (ppq + (offset / sampleRate) * bpm / 60.0) / quarters;

    return wrapCycles (phase + rateHz * dt);
}
