#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The wave clock for one block: running free at a rate in Hz, or locked to the host's
    transport position, reversible and freezable. */
struct WaveClock
{
    /** What the parameters ask of the clock in this block. */
    struct Settings
    {
        bool sync = false;
        bool frozen = false;
        bool reverse = false;
        double quarters = 8.0;   // quarter notes per wave cycle when synced
        double freeRateHz = 0.0; // "rate" when not synced
    };

    static constexpr double defaultBpm = 120.0;

    bool frozen = false;
    bool locked = false;
    double direction = 1.0;
    double quarters = 8.0;
    double bpm = defaultBpm;
    double ppq = 0.0;
    double rateHz = 0.0;

    /** Quarter notes per wave cycle for a "syncDiv" index (clamped to 0..9). */
    static double quartersOfDivision (int index);

    /** Sets up the clock from the parameters and the host's position, if it gave one. */
    static WaveClock forBlock (const Settings& settings,
                               const juce::Optional<juce::AudioPlayHead::PositionInfo>& position);

    /** The phase for the sub-block that starts offset samples into the block and lasts dt seconds. */
    double advance (double phase, int offset, double dt, double sampleRate) const;
};
