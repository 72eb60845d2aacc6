#include "dsp/Exp2.h"

#include <cstdint>
#include <cstring>

void exp2Many (const float* x, float* out, int count)
{
    // 2^x = 2^n * 2^f with n the nearest integer and |f| <= 1/2; 2^f = e^(f ln 2) by its Taylor
    // series to the 7th power, whose error there (0.35^8 / 8!) is below a tenth of a float ulp.
    constexpr float c1 = 0.693147180559945f, c2 = 0.240226506959101f, c3 = 0.0555041086648216f;
    constexpr float c4 = 0.00961812910762848f, c5 = 0.00133335581464284f, c6 = 0.000154035303933816f;
    constexpr float c7 = 1.52527338040598e-05f;

    for (int i = 0; i < count; ++i)
    {
        const int n = (int) (x[i] + 128.5f) - 128; // rounds to nearest without a branch
        const float f = x[i] - (float) n;
        const float p = 1.0f + f * (c1 + f * (c2 + f * (c3 + f * (c4 + f * (c5 + f * (c6 + f * c7))))));

        const auto bits = (uint32_t) (n + 127) << 23;
        float scale;
        std::memcpy (&scale, &bits, sizeof (scale));
        out[i] = p * scale;
    }
}

void decibelsToGains (const float* decibels, float* gains, int count)
{
    constexpr float log2Of10Over20 = 0.166096404744368f;

    for (int i = 0; i < count; ++i)
        gains[i] = decibels[i] * log2Of10Over20;

    exp2Many (gains, gains, count);
}
