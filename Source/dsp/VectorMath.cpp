#include "dsp/VectorMath.h"
#include "dsp/VectorClones.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
/** 2^x split as 2^n (1 + q): n the nearest integer, |f| <= 1/2 and q = 2^f - 1 from the Taylor
    series of e^(f ln 2) to the 7th power, whose error there (0.35^8 / 8!) is below a tenth of a
    float ulp. Keeping q apart lets 2^x - 1 stay accurate near 0. */
struct PowerOfTwo
{
    float scale; // 2^n
    float q;

    explicit PowerOfTwo (float x)
    {
        constexpr float c1 = 0.693147180559945f, c2 = 0.240226506959101f, c3 = 0.0555041086648216f;
        constexpr float c4 = 0.00961812910762848f, c5 = 0.00133335581464284f, c6 = 0.000154035303933816f;
        constexpr float c7 = 1.52527338040598e-05f;

        const int n = (int) (x + 128.5f) - 128; // rounds to nearest without a branch
        const float f = x - (float) n;
        q = f * (c1 + f * (c2 + f * (c3 + f * (c4 + f * (c5 + f * (c6 + f * c7))))));

        const auto bits = (uint32_t) (n + 127) << 23;
        std::memcpy (&scale, &bits, sizeof (scale));
    }

    float value() const { return scale + scale * q; }
    float minusOne() const { return scale * q + (scale - 1.0f); } // exact in its last step when n is 0
};
} // namespace

TESSALINE_VECTOR_CLONES void exp2Many (const float* x, float* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = PowerOfTwo (x[i]).value();
}

TESSALINE_VECTOR_CLONES void tanhMany (const float* x, float* out, int count)
{
    // tanh |x| = -t / (2 + t) with t = e^(-2 |x|) - 1, which keeps its precision for small x;
    // beyond |x| = 9 tanh is 1 in float, and the clamp keeps 2^(-2 |x| log2 e) a normal number.
    constexpr float minusTwoLog2e = -2.88539008177793f;

    for (int i = 0; i < count; ++i)
    {
        const float magnitude = std::fmin (std::fabs (x[i]), 9.0f);
        const float t = PowerOfTwo (magnitude * minusTwoLog2e).minusOne();
        out[i] = std::copysign (-t / (2.0f + t), x[i]);
    }
}

void decibelsToGains (const float* decibels, float* gains, int count)
{
    constexpr float log2Of10Over20 = 0.166096404744368f;

    for (int i = 0; i < count; ++i)
        gains[i] = decibels[i] * log2Of10Over20;

    exp2Many (gains, gains, count);
}
