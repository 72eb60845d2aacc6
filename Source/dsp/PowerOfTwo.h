#pragma once

#include "dsp/Kernel.h"

#include <cstdint>
#include <cstring>

/** 2^x split as 2^n (1 + q), for |x| < 126: n the nearest integer, |f| <= 1/2 and q = 2^f - 1
    from the Taylor series of e^(f ln 2) to the 7th power, whose error there (0.35^8 / 8!) is
    below a tenth of a float ulp. Keeping q apart lets 2^x - 1 stay accurate near 0. */
struct PowerOfTwo
{
    float scale; // 2^n
    float q;

    TESSALINE_ALWAYS_INLINE explicit PowerOfTwo (float x)
    {
        constexpr float c1 = 0.693147180559945f, c2 = 0.240226506959101f, c3 = 0.0555041086648216f;
        constexpr float c4 = 0.00961812910762848f, c5 = 0.00133335581464284f, c6 = 0.000154035303933816f;
        constexpr float c7 = 1.52527338040598e-05f;

        // Adding 1.5 x 2^23 rounds x to the nearest integer n, which the sum then holds in its
        // low bits: two additions, where conversions to an integer and back take longer.
        constexpr float roundingShift = 12582912.0f;
        const float shifted = x + roundingShift;
        const float f = x - (shifted - roundingShift);
        uint32_t shiftedBits;
        std::memcpy (&shiftedBits, &shifted, sizeof (shiftedBits));

        // Estrin's scheme: pairs of terms side by side, a chain of four steps where Horner's
        // rule takes seven, as loops over a few values wait on the chain.
        const float f2 = f * f;
        const float low = (c1 + c2 * f) + f2 * (c3 + c4 * f);
        const float high = (c5 + c6 * f) + f2 * c7;
        q = f * (low + (f2 * f2) * high);

        const auto bits = (shiftedBits - 0x4b400000u + 127u) << 23; // (n + 127) << 23
        std::memcpy (&scale, &bits, sizeof (scale));
    }

    TESSALINE_ALWAYS_INLINE float value() const { return scale + scale * q; }
};

/** 10^(decibels / 20) for decibels above -100, as accurate as juce::Decibels::decibelsToGain.
    Inline, for loops that vectorise. */
TESSALINE_ALWAYS_INLINE float gainOfDecibels (float decibels)
{
    constexpr float log2Of10Over20 = 0.166096404744368f;
    return PowerOfTwo (decibels * log2Of10Over20).value();
}
