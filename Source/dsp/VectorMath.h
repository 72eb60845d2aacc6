#pragma once

// Functions of whole runs of floats, written so the compiler vectorises their loops (calls to
// std::exp2 or std::tanh in a loop stay scalar), on the kernel Kernel::current names. Their
// accuracy matches the float library's.

/** 2 to the power x for a run of values, within a float ulp for -126 < x < 126. */
void exp2Many (const float* x, float* out, int count);

/** 10^(decibels / 20) for a run of values above -100 dB, as accurate as
    juce::Decibels::decibelsToGain (whose floor at -100 dB does not apply here). */
void decibelsToGains (const float* decibels, float* gains, int count);

/** tanh for a run of values, within a few float ulps, small arguments included. */
void tanhMany (const float* x, float* out, int count);
