#pragma once

#include "dsp/Kernel.h"

/** One trapezoidal state-variable band-pass filter. Its band-pass output scaled by k = 1/Q
    has unity gain at the centre frequency. */
struct BandpassSVF
{
    double k = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double ic1eq = 0.0;
    double ic2eq = 0.0;

    /** Sets the centre frequency (kept below 0.45 x sampleRate) and the damping; keeps the state. */
    void setCoefficients (double frequency, double sampleRate, double damping);

    /** Filters one sample and returns the band-pass value (multiply by k for unity peak gain). */
    double process (double x) { return step (x, a1, a2, a3, ic1eq, ic2eq); }

    /** The recurrence itself, on any coefficients and integrator states: one sample in, the
        band-pass value out. The bank's kernel runs it on its vector lanes. */
    TESSALINE_ALWAYS_INLINE static double step (double x, double a1, double a2, double a3, double& ic1, double& ic2)
    {
        const double d = x - ic2;
        const double bp = a1 * ic1 + a2 * d;
        const double lp = ic2 + a2 * ic1 + a3 * d;
        ic1 = 2.0 * bp - ic1;
        ic2 = 2.0 * lp - ic2;
        return bp;
    }

    /** Clears the integrator states. */
    void reset() { ic1eq = ic2eq = 0.0; }

    /** The highest centre frequency a filter is tuned to, as a fraction of the sample rate. */
    static constexpr double maxFrequencyRatio = 0.45;
};
