#pragma once

/** 2 to the power x for a run of values, within two units in the last place of a float for
    -126 < x < 126. Unlike calls to std::exp2 the loop vectorises, which matters at control rate
    where 64 band gains are needed per sub-block. */
void exp2Many (const float* x, float* out, int count);

/** 10^(decibels / 20) for a run of values above -100 dB, as accurate as
    juce::Decibels::decibelsToGain (whose floor at -100 dB does not apply here). */
void decibelsToGains (const float* decibels, float* gains, int count);
