#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>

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

    /** Sets the coefficients from g = tan (angleOf (frequency, sampleRate)) and the damping;
        keeps the state. */
    void setFromTangent (double g, double damping)
    {
        k = damping;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    /** pi fc / sampleRate, with the centre frequency fc kept below 0.45 x sampleRate. Inline,
        so loops over many filters can vectorise it. */
    static double angleOf (double frequency, double sampleRate)
    {
        const double fc = std::min (frequency, maxFrequencyRatio * sampleRate);
        return juce::MathConstants<double>::pi * fc / sampleRate;
    }

    /** Filters one sample and returns the band-pass value (multiply by k for unity peak gain). */
    double process (double x)
    {
        const double d = x - ic2eq;
        const double bp = a1 * ic1eq + a2 * d;
        const double lp = ic2eq + a2 * ic1eq + a3 * d;
        ic1eq = 2.0 * bp - ic1eq;
        ic2eq = 2.0 * lp - ic2eq;
        return bp;
    }

    /** Clears the integrator states. */
    void reset() { ic1eq = ic2eq = 0.0; }

    /** The highest centre frequency a filter is tuned to, as a fraction of the sample rate. */
    static constexpr double maxFrequencyRatio = 0.45;
};
