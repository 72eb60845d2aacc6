#pragma once

// Functions of whole runs of numbers, written so the compiler vectorises their loops (calls to
// std::exp2, std::tanh or std::tan in a loop stay scalar), on the kernel Kernel::current names.
// Their accuracy matches the library's.

#include <cmath>

/** std::clamp (x, -limit, limit), NaN included, by magnitude: in vector loops one comparison
    where std::clamp takes a chain of them. */
inline double clampMagnitude (double x, double limit)
{
    const double magnitude = std::fabs (x);
    return std::copysign (magnitude > limit ? limit : magnitude, x);
}

/** 2 to the power x for a run of values, within a float ulp for -126 < x < 126. */
void exp2Many (const float* x, float* out, int count);

/** 2 to the power x for a run of values from -1 to 1, within two double ulps. */
void exp2Many (const double* x, double* out, int count);

/** tan for a run of angles from 0 to pi/2 (excluded), within a few double ulps. */
void tanMany (const double* x, double* out, int count);

/** value in each of count floats: on the widest stores, as whole chunks of a signal get filled. */
void fillMany (float* out, float value, int count);

/** outL = inL x gains and outR = inR x gains for a run of stereo samples; returns the largest
    magnitude written, NaN not counted. The outputs must not overlap the inputs. */
float applyGains (const float* inL, const float* inR, const float* gains, float* outL, float* outR, int count);

/** out = (dry + (wet - dry) x mix) x gains for each channel of a run of stereo samples; returns
    the largest magnitude written, NaN not counted. The outputs must not overlap the inputs. */
float mixAndApplyGains (const float* dryL, const float* dryR, const float* wetL, const float* wetR, const float* mix,
                        const float* gains, float* outL, float* outR, int count);

/** sin (2 pi t) and cos (2 pi t) for a run of values t, in cycles, within a few double ulps. Only
    the fractional part of t counts, so the accuracy holds for any t below 2^50. */
void sinCosOfCycles (const double* cycles, double* sines, double* cosines, int count);
