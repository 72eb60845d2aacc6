#include "dsp/VectorMath.h"
#include "dsp/Kernel.h"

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

    TESSALINE_ALWAYS_INLINE explicit PowerOfTwo (float x)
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

    TESSALINE_ALWAYS_INLINE float value() const { return scale + scale * q; }
    TESSALINE_ALWAYS_INLINE float minusOne() const { return scale * q + (scale - 1.0f); } // exact in its last step when n is 0
};

struct PowersOfTwo
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* x, float* out, int count)
    {
        for (int i = 0; i < count; ++i)
            out[i] = PowerOfTwo (x[i]).value();
    }
};

struct DecibelGains
{
    template <Kernel::Kind kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* decibels, float* gains, int count)
    {
        constexpr float log2Of10Over20 = 0.166096404744368f;

        for (int i = 0; i < count; ++i)
            gains[i] = decibels[i] * log2Of10Over20;

        PowersOfTwo::run<kind> (gains, gains, count);
    }
};

struct Tanh
{
    // tanh |x| = -t / (2 + t) with t = e^(-2 |x|) - 1, which keeps its precision for small x;
    // beyond |x| = 9 tanh is 1 in float, and the clamp keeps 2^(-2 |x| log2 e) a normal number.
    // The clamp is a comparison, not std::fmin, which stays a library call in the loop; it
    // turns NaN into 9, as std::fmin does.
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* x, float* out, int count)
    {
        constexpr float minusTwoLog2e = -2.88539008177793f;

        for (int i = 0; i < count; ++i)
        {
            const float absolute = std::fabs (x[i]);
            const float magnitude = absolute < 9.0f ? absolute : 9.0f;
            const float t = PowerOfTwo (magnitude * minusTwoLog2e).minusOne();
            out[i] = std::copysign (-t / (2.0f + t), x[i]);
        }
    }
};
} // namespace

void exp2Many (const float* x, float* out, int count)
{
    Kernel::dispatch<PowersOfTwo> (x, out, count);
}

void tanhMany (const float* x, float* out, int count)
{
    Kernel::dispatch<Tanh> (x, out, count);
}

void decibelsToGains (const float* decibels, float* gains, int count)
{
    Kernel::dispatch<DecibelGains> (decibels, gains, count);
}
