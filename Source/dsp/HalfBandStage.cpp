#include "dsp/HalfBandStage.h"
#include "dsp/Kernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
/** The modified Bessel function of the first kind, order 0, from its power series. */
double besselI0 (double x)
{
    double sum = 1.0, term = 1.0;
    const double quarterSquare = 0.25 * x * x;

    for (int k = 1; k < 200 && term > 1.0e-15 * sum; ++k)
    {
        term *= quarterSquare / ((double) k * (double) k);
        sum += term;
    }

    return sum;
}

/** Kaiser's shape parameter for a stopband attenuation in dB. */
double kaiserBeta (double stopbandDb)
{
    if (stopbandDb > 50.0)
        return 0.1102 * (stopbandDb - 8.7);
    if (stopbandDb >= 21.0)
        return 0.5842 * std::pow (stopbandDb - 21.0, 0.4) + 0.07886 * (stopbandDb - 21.0);
    return 0.0;
}

// Eight floats on vector lanes (two registers on the baseline kernel). The compiler's own
// vectoriser does not keep the sums of a block of outputs in registers across the taps.
typedef float Float8 __attribute__ ((vector_size (32)));

// Vectors pass by reference: by value they would take another calling convention without AVX.
TESSALINE_ALWAYS_INLINE void load8 (const float* from, Float8& v) { std::memcpy (&v, from, sizeof (v)); }
TESSALINE_ALWAYS_INLINE void store8 (float* to, const Float8& v) { std::memcpy (to, &v, sizeof (v)); }

/** Sums of taps[t] x[n - t] for the 16 outputs from n, the taps being symmetric (numTaps even):
    pairs of inputs share a multiplication, and the sums stay in registers over all the taps. */
constexpr int width = 16;

TESSALINE_ALWAYS_INLINE void symmetricSums (const float* x, const float* taps, int numTaps, int n, Float8& low, Float8& high)
{
    low = Float8 {};
    high = Float8 {};

    for (int t = 0; t < numTaps / 2; ++t)
    {
        const float tap = taps[t];
        const float* newer = x + n - t;
        const float* older = x + n - (numTaps - 1 - t);
        Float8 a, b, c, d;
        load8 (newer, a);
        load8 (older, b);
        load8 (newer + 8, c);
        load8 (older + 8, d);
        low += tap * (a + b);
        high += tap * (c + d);
    }
}

/** The same sums for count outputs, one pass over them per pair of taps: the baseline kernel's
    form, which the compiler vectorises well where 8-float vectors would be split in two, and the
    wider kernels' for the outputs left over after whole blocks. */
TESSALINE_ALWAYS_INLINE void symmetricSumsByTap (const float* x, const float* taps, int numTaps, float* sums, int count)
{
    for (int n = 0; n < count; ++n)
        sums[n] = 0.0f;

    for (int t = 0; t < numTaps / 2; ++t)
    {
        const float tap = taps[t];
        const float* __restrict newer = x - t;
        const float* __restrict older = x - (numTaps - 1 - t);

        for (int n = 0; n < count; ++n)
            sums[n] += tap * (newer[n] + older[n]);
    }
}

struct Upsampling
{
    // With an odd order the filtered phase comes first; the other is the centre tap alone.
    template <Kernel::Kind kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* x, const float* taps, int numTaps, int centreDelay, float* out,
                                             int count)
    {
        int n = 0;
        for (; kind != Kernel::Kind::baseline && n + width <= count; n += width)
        {
            Float8 low, high, centreLow, centreHigh;
            symmetricSums (x, taps, numTaps, n, low, high);
            load8 (x + n - centreDelay, centreLow);
            load8 (x + n + 8 - centreDelay, centreHigh);
            store8 (out + 2 * n, __builtin_shufflevector (low, centreLow, 0, 8, 1, 9, 2, 10, 3, 11));
            store8 (out + 2 * n + 8, __builtin_shufflevector (low, centreLow, 4, 12, 5, 13, 6, 14, 7, 15));
            store8 (out + 2 * n + 16, __builtin_shufflevector (high, centreHigh, 0, 8, 1, 9, 2, 10, 3, 11));
            store8 (out + 2 * n + 24, __builtin_shufflevector (high, centreHigh, 4, 12, 5, 13, 6, 14, 7, 15));
        }

        float sums[HalfBandStage::maxCount];
        symmetricSumsByTap (x + n, taps, numTaps, sums, count - n);

        for (int j = 0; n + j < count; ++j)
        {
            out[2 * (n + j)] = sums[j];
            out[2 * (n + j) + 1] = x[n + j - centreDelay];
        }
    }
};

struct Downsampling
{
    template <Kernel::Kind kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* odd, const float* even, const float* taps, int numTaps,
                                             float* out, int count)
    {
        int n = 0;
        for (; kind != Kernel::Kind::baseline && n + width <= count; n += width)
        {
            Float8 low, high;
            symmetricSums (odd, taps, numTaps, n, low, high);
            Float8 evenLow, evenHigh;
            load8 (even + n, evenLow);
            load8 (even + n + 8, evenHigh);
            low += 0.5f * evenLow;
            high += 0.5f * evenHigh;
            store8 (out + n, low);
            store8 (out + n + 8, high);
        }

        symmetricSumsByTap (odd + n, taps, numTaps, out + n, count - n);
        for (; n < count; ++n)
            out[n] += 0.5f * even[n];
    }
};

struct Deinterleaving
{
    template <Kernel::Kind kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* in, float* even, float* odd, int count)
    {
        int n = 0;
        for (; kind != Kernel::Kind::baseline && n + 8 <= count; n += 8)
        {
            Float8 first, second;
            load8 (in + 2 * n, first);
            load8 (in + 2 * n + 8, second);
            store8 (even + n, __builtin_shufflevector (first, second, 0, 2, 4, 6, 8, 10, 12, 14));
            store8 (odd + n, __builtin_shufflevector (first, second, 1, 3, 5, 7, 9, 11, 13, 15));
        }

        for (; n < count; ++n)
        {
            even[n] = in[2 * n];
            odd[n] = in[2 * n + 1];
        }
    }
};
} // namespace

void HalfBandStage::design (int newOrder, double stopbandDb)
{
    order = std::clamp (newOrder | 1, 1, maxOrder);
    numTaps = order + 1;
    centreDelay = (order - 1) / 2;

    const double pi = 3.14159265358979323846;
    const double beta = kaiserBeta (stopbandDb);
    const double windowScale = 1.0 / besselI0 (beta);
    double sum = 0.0;
    std::array<double, maxOrder + 1> shape {};

    for (int t = 0; t < numTaps; ++t)
    {
        const double k = 2.0 * t - order; // odd distance from the centre, at the higher rate
        const double r = k / order;
        const double window = besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - r * r))) * windowScale;
        shape[(size_t) t] = std::sin (0.5 * pi * k) / (pi * k) * window;
        sum += shape[(size_t) t];
    }

    // The odd taps of a half-band filter with unity gain at 0 Hz add up to a half, the centre
    // giving the other half; a short window leaves them a little off.
    for (int t = 0; t < numTaps; ++t)
    {
        taps[(size_t) t] = (float) (shape[(size_t) t] * 0.5 / sum);
        upTaps[(size_t) t] = 2.0f * taps[(size_t) t];
    }

    reset();
}

void HalfBandStage::reset()
{
    upHistory.fill (0.0f);
    oddHistory.fill (0.0f);
    evenHistory.fill (0.0f);
}

void HalfBandStage::upsample (const float* in, float* out, int count)
{
    const int held = numTaps - 1;
    std::copy (in, in + count, upHistory.begin() + held);
    const float* x = upHistory.data() + held;

    Kernel::dispatch<Upsampling> (x, upTaps.data(), numTaps, centreDelay, out, count);

    std::copy (upHistory.begin() + count, upHistory.begin() + count + held, upHistory.begin());
}

void HalfBandStage::downsample (const float* in, float* out, int count)
{
    const int held = numTaps - 1;

    Kernel::dispatch<Deinterleaving> (in, evenHistory.data() + centreDelay, oddHistory.data() + held, count);
    Kernel::dispatch<Downsampling> (oddHistory.data() + held, evenHistory.data(), taps.data(), numTaps, out, count);

    std::copy (oddHistory.begin() + count, oddHistory.begin() + count + held, oddHistory.begin());
    std::copy (evenHistory.begin() + count, evenHistory.begin() + count + centreDelay, evenHistory.begin());
}
