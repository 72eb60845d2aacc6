/*
 * Checks how a wave's phase follows the host's transport or runs by itself. forBlock makes the
 * decision for a block: with sync on and the transport playing the clock is locked, otherwise it
 * carries a signed rate in Hz. advance then either computes the phase from the song position and
 * sample offset, or moves the phase it is given by rate times elapsed time.
 */
#include "PluginProcessor.h"
#include "dsp/WaveClock.h"

#include <gtest/gtest.h>

namespace
{
using Position = juce::AudioPlayHead::PositionInfo;

juce::Optional<Position> transport (double bpm, double ppq, bool playing)
{
    Position position;
    position.setBpm (bpm);
    position.setPpqPosition (ppq);
    position.setIsPlaying (playing);
    return position;
}

// quarters is the length of a cycle in quarter notes and counts with sync on; rateHz counts with
// sync off.
WaveClock::Settings settings (bool sync, bool reverse, double quarters, double rateHz = 0.25, bool frozen = false)
{
    WaveClock::Settings s;
    s.sync = sync;
    s.reverse = reverse;
    s.quarters = quarters;
    s.freeRateHz = rateHz;
    s.frozen = frozen;
    return s;
}
} // namespace

TEST (WaveClock, SyncDivisionsInQuarterNotes)
{
    const double expected[] { 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0 };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (WaveClock::quartersOfDivision (i), expected[i]) << i;

    // Indices outside 0 to 9 are held at the shortest or longest division.
    EXPECT_EQ (WaveClock::quartersOfDivision (-3), 0.25);
    EXPECT_EQ (WaveClock::quartersOfDivision (12), 128.0);
}

TEST (WaveClock, LockedToAPlayingTransport)
{
    const double sampleRate = 48000.0;

    // 120 BPM, "1 bar": one cycle per bar, at the same place on every bar line.
    const auto forward = WaveClock::forBlock (settings (true, false, 4.0), transport (120.0, 10.0, true));
    ASSERT_TRUE (forward.locked);
    // While locked, the phase passed in (0.9) has no influence and the result is not wrapped. At
    // 120 BPM two quarters pass per second, so 4800 samples, or 0.1 s, add 0.2 quarters: 10.2 / 4
    // = 2.55 cycles.
    EXPECT_DOUBLE_EQ (forward.advance (0.9, 0, 32 / sampleRate, sampleRate), 10.0 / 4.0);
    EXPECT_DOUBLE_EQ (forward.advance (0.9, 4800, 32 / sampleRate, sampleRate), (10.0 + 0.1 * 2.0) / 4.0);

    const auto reversed = WaveClock::forBlock (settings (true, true, 4.0), transport (120.0, 10.0, true));
    EXPECT_DOUBLE_EQ (reversed.advance (0.0, 4800, 32 / sampleRate, sampleRate), -(10.0 + 0.2) / 4.0);

    const auto frozen = WaveClock::forBlock (settings (true, false, 4.0, 0.25, true), transport (120.0, 10.0, true));
    // Freezing wins over a playing transport: the phase passed in comes back unchanged.
    EXPECT_EQ (frozen.advance (0.37, 0, 32 / sampleRate, sampleRate), 0.37);
}

TEST (WaveClock, RunsFreeWithoutAPlayingTransport)
{
    struct Case
    {
        const char* name;
        WaveClock::Settings settings;
        juce::Optional<Position> position;
        double rateHz;
    };

    // Without a playing transport, sync still takes its rate from the tempo: 90 BPM is 1.5
    // quarters per second, and over 4 quarters that gives 0.375 Hz. With sync off even a playing
    // transport does not lock the clock.
    const Case cases[] {
        { "sync, stopped transport at 90 BPM", settings (true, false, 4.0), transport (90.0, 3.0, false), 90.0 / 60.0 / 4.0 },
        { "sync, no transport: 120 BPM", settings (true, false, 8.0), {}, 120.0 / 60.0 / 8.0 },
        { "sync, reversed", settings (true, true, 1.0), {}, -2.0 },
        { "free rate", settings (false, false, 4.0, 0.75), transport (90.0, 3.0, true), 0.75 },
        { "free rate, reversed", settings (false, true, 4.0, 0.75), {}, -0.75 },
    };

    for (const auto& c : cases)
    {
        const auto clock = WaveClock::forBlock (c.settings, c.position);
        EXPECT_FALSE (clock.locked) << c.name;
        EXPECT_DOUBLE_EQ (clock.rateHz, c.rateHz) << c.name;
    }

    // A reversed free clock wraps from 0 to just below 1.
    const auto reversed = WaveClock::forBlock (settings (false, true, 4.0, 1.0), {});
    const double phase = reversed.advance (0.0, 0, 0.001, 48000.0);
    EXPECT_NEAR (phase, 0.999, 1e-12);
    EXPECT_LT (phase, 1.0);
    // 0.3 - 0.5 = -0.2, which wraps to 0.8.
    EXPECT_NEAR (reversed.advance (0.3, 0, 0.5, 48000.0), 0.8, 1e-12);

    // Rate 0 stands still.
    const auto still = WaveClock::forBlock (settings (false, false, 4.0, 0.0), {});
    EXPECT_EQ (still.advance (0.42, 0, 0.1, 48000.0), 0.42);
}
