#pragma once

#include "dsp/Kernel.h"

/** The analog stage's soft saturation, tanh (x drive) / drive.

    tanh comes from a rational function, y P (y^2) / Q (y^2) with y = x drive, fitted to it by
    minimax over 0 <= y <= 8 and held at its value there beyond: within 5e-7 of tanh for every
    input, and exact in slope at 0, so that quiet signals pass unchanged. It costs seven fused
    multiply-adds, three multiplications and one division, and inlines into loops the compiler
    vectorises. */
class TanhCurve
{
public:
    /** The curve for a drive above 0. */
    explicit TanhCurve (float drive);

    /** tanh (x drive) / drive. Infinities give +-1 / drive, a NaN 1 / drive. For a float, or a
        vector of them. */
    template <typename Value>
    TESSALINE_ALWAYS_INLINE Value operator() (Value x) const
    {
        // Two comparisons clamp the input; each gives the limit for a NaN.
        const Value below = x < limit ? x : limit;
        const Value clamped = below > -limit ? below : -limit;
        const Value z = clamped * clamped;
        const Value p = ((p3 * z + p2) * z + p1) * z + 1.0f;
        const Value q = (((q4 * z + q3) * z + q2) * z + q1) * z + 1.0f;
        return clamped * p / q;
    }

private:
    // The fit's coefficients with the drive folded in, so that the curve works on x itself.
    float limit;          // 8 / drive: the output stays put beyond
    float p1, p2, p3;     // P = 1 + p1 z + p2 z^2 + p3 z^3 with z = x^2
    float q1, q2, q3, q4; // Q = 1 + q1 z + ... + q4 z^4
};
