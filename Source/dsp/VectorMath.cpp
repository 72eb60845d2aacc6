#include "dsp/VectorMath.h"
#include "dsp/Kernel.h"
#include "dsp/PowerOfTwo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
struct PowersOfTwo
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* x, float* out, int count)
    {
        for (int i = 0; i < count; ++i)
            out[i] = PowerOfTwo (x[i]).value();
    }
};

/** 1 / n! for n = 0 to count - 1. */
template <size_t count>
constexpr std::array<double, count> inverseFactorials()
{
    std::array<double, count> c {};
    c[0] = 1.0;
    for (size_t n = 1; n < count; ++n)
        c[n] = c[n - 1] / (double) n;
    return c;
}

constexpr auto expSeries = inverseFactorials<19>();

/** The sum of expSeries[k] y^k for k >= n, by Horner's rule, unrolled so that loops over many
    values vectorise. */
template <size_t n>
TESSALINE_ALWAYS_INLINE double expSeriesFrom (double y)
{
    if constexpr (n + 1 == expSeries.size())
        return expSeries[n];
    else
        return expSeriesFrom<n + 1> (y) * y + expSeries[n];
}

struct SmallPowersOfTwo
{
    // e^y with y = x ln 2 from its Taylor series to the 18th power, whose error for |y| <= ln 2
    // (0.7^19 / 19!) is below a hundredth of a double ulp.
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const double* x, double* out, int count)
    {
        constexpr double ln2 = 0.693147180559945309417;

        for (int i = 0; i < count; ++i)
            out[i] = expSeriesFrom<0> (x[i] * ln2);
    }
};

/** A sample's magnitude as an integer. Magnitudes keep their order as integers, and integer
    maxima, unlike float ones, run on vector lanes (signed ones on every instruction set). */
TESSALINE_ALWAYS_INLINE int32_t magnitudeBits (float sample)
{
    int32_t bits;
    std::memcpy (&bits, &sample, sizeof (bits));
    return bits & 0x7fffffff;
}

/** The largest magnitude of a run of stereo samples whose integer maximum is peakBits: only
    when a NaN made that maximum is the run searched again, without NaN. */
float peakOf (int32_t peakBits, const float* left, const float* right, int count)
{
    constexpr int32_t infinity = 0x7f800000;

    if (peakBits > infinity)
    {
        peakBits = 0;
        for (int i = 0; i < count; ++i)
            for (const float sample : { left[i], right[i] })
                if (magnitudeBits (sample) <= infinity)
                    peakBits = std::max (peakBits, magnitudeBits (sample));
    }

    float magnitude;
    std::memcpy (&magnitude, &peakBits, sizeof (magnitude));
    return magnitude;
}

struct Fill
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (float* out, float value, int count)
    {
        std::fill (out, out + count, value);
    }
};

struct Gains
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static int32_t run (const float* __restrict inL, const float* __restrict inR,
                                                const float* __restrict gains, float* __restrict outL,
                                                float* __restrict outR, int count)
    {
        int32_t peak = 0;
        for (int i = 0; i < count; ++i)
        {
            outL[i] = inL[i] * gains[i];
            outR[i] = inR[i] * gains[i];
            peak = std::max (peak, std::max (magnitudeBits (outL[i]), magnitudeBits (outR[i])));
        }
        return peak;
    }
};

struct MixAndGains
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static int32_t run (const float* __restrict dryL, const float* __restrict dryR,
                                                const float* __restrict wetL, const float* __restrict wetR,
                                                const float* __restrict mix, const float* __restrict gains,
                                                float* __restrict outL, float* __restrict outR, int count)
    {
        int32_t peak = 0;
        for (int i = 0; i < count; ++i)
        {
            outL[i] = (dryL[i] + (wetL[i] - dryL[i]) * mix[i]) * gains[i];
            outR[i] = (dryR[i] + (wetR[i] - dryR[i]) * mix[i]) * gains[i];
            peak = std::max (peak, std::max (magnitudeBits (outL[i]), magnitudeBits (outR[i])));
        }
        return peak;
    }
};

struct SinCosOfCycles
{
    // t = q/4 + r with q the nearest integer to 4t, found by adding 1.5 x 2^52, which leaves q
    // in the low bits of the sum; r is then exact and |2 pi r| <= pi/4, where the polynomials
    // (S. L. Moshier, Cephes) are good to a double ulp. q mod 4 picks the quadrant.
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const double* __restrict cycles, double* __restrict sines,
                                             double* __restrict cosines, int count)
    {
        constexpr double roundingShift = 6755399441055744.0; // 1.5 x 2^52
        constexpr double twoPi = 6.283185307179586476925;
        constexpr double s1 = 1.58962301576546568060e-10, s2 = -2.50507477628578072866e-8;
        constexpr double s3 = 2.75573136213857245213e-6, s4 = -1.98412698295895385996e-4;
        constexpr double s5 = 8.33333333332211858878e-3, s6 = -1.66666666666666307295e-1;
        constexpr double c1 = -1.13585365213876817300e-11, c2 = 2.08757008419747316778e-9;
        constexpr double c3 = -2.75573141792967388112e-7, c4 = 2.48015872888517045348e-5;
        constexpr double c5 = -1.38888888888730564116e-3, c6 = 4.16666666666665929218e-2;

        for (int i = 0; i < count; ++i)
        {
            const double shifted = 4.0 * cycles[i] + roundingShift;
            uint64_t bits;
            std::memcpy (&bits, &shifted, sizeof (bits));
            const uint64_t quadrant = bits & 3u;
            const double r = cycles[i] - 0.25 * (shifted - roundingShift);
            const double y = clampMagnitude (twoPi * r, 0.7853981633974483); // bounded for huge t
            const double z = y * y;
            const double s = y + y * z * (((((s1 * z + s2) * z + s3) * z + s4) * z + s5) * z + s6);
            const double c = 1.0 - 0.5 * z + z * z * (((((c1 * z + c2) * z + c3) * z + c4) * z + c5) * z + c6);

            const bool swap = (quadrant & 1u) != 0;
            const double sine = swap ? c : s;
            const double cosine = swap ? s : c;
            sines[i] = quadrant >= 2u ? -sine : sine;
            cosines[i] = (quadrant == 1u || quadrant == 2u) ? -cosine : cosine;
        }
    }
};

struct Tangent
{
    // tan z = z + z^3 P(z^2) / Q(z^2) for |z| <= pi/4, a rational fit good to a double ulp there
    // (S. L. Moshier, Cephes). Above pi/4, tan x = -1 / tan (x - pi/2), with pi/2 subtracted in
    // three parts so that z keeps its precision; 2 * quarterPiHigh is exact, and so is the first
    // subtraction.
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const double* x, double* out, int count)
    {
        constexpr double quarterPiHigh = 7.853981554508209228515625e-1;
        constexpr double quarterPiMiddle = 7.94662735614792836714e-9;
        constexpr double quarterPiLow = 3.06161699786838294307e-17;
        constexpr double p0 = -1.30936939181383777646e4, p1 = 1.15351664838587416140e6, p2 = -1.79565251976484877988e7;
        constexpr double q1 = 1.36812963470692954678e4, q2 = -1.32089234440210967447e6;
        constexpr double q3 = 2.50083801823357915839e7, q4 = -5.38695755929454629881e7;

        for (int i = 0; i < count; ++i)
        {
            const bool upper = x[i] > quarterPiHigh;
            const double quarters = upper ? 2.0 : 0.0;
            const double z = ((x[i] - quarters * quarterPiHigh) - quarters * quarterPiMiddle) - quarters * quarterPiLow;
            const double zz = z * z;
            const double p = (p0 * zz + p1) * zz + p2;
            const double q = (((zz + q1) * zz + q2) * zz + q3) * zz + q4;
            const double t = z + z * (zz * p / q);
            out[i] = upper ? -1.0 / t : t;
        }
    }
};
} // namespace

void exp2Many (const double* x, double* out, int count)
{
    Kernel::dispatch<SmallPowersOfTwo> (x, out, count);
}

void sinCosOfCycles (const double* cycles, double* sines, double* cosines, int count)
{
    Kernel::dispatch<SinCosOfCycles> (cycles, sines, cosines, count);
}

void tanMany (const double* x, double* out, int count)
{
    Kernel::dispatch<Tangent> (x, out, count);
}

void fillMany (float* out, float value, int count)
{
    Kernel::dispatch<Fill> (out, value, count);
}

float applyGains (const float* inL, const float* inR, const float* gains, float* outL, float* outR, int count)
{
    return peakOf (Kernel::dispatch<Gains> (inL, inR, gains, outL, outR, count), outL, outR, count);
}

float mixAndApplyGains (const float* dryL, const float* dryR, const float* wetL, const float* wetR, const float* mix,
                        const float* gains, float* outL, float* outR, int count)
{
    return peakOf (Kernel::dispatch<MixAndGains> (dryL, dryR, wetL, wetR, mix, gains, outL, outR, count), outL, outR,
                   count);
}

void exp2Many (const float* x, float* out, int count)
{
    Kernel::dispatch<PowersOfTwo> (x, out, count);
}

