#include "dsp/HalfBandStage.h"
#include "dsp/Kernel.h"

#include <algorithm>
#include <cmath>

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

struct TapSums
{
    // out[n] = sum of taps[t] x[n - t]: one pass over the outputs per tap, so the loop over
    // outputs runs on vector lanes.
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* x, const float* taps, int numTaps, float* out, int count)
    {
        float* __restrict sums = out;

        for (int n = 0; n < count; ++n)
            sums[n] = taps[0] * x[n];

        for (int t = 1; t < numTaps; ++t)
        {
            const float tap = taps[t];
            const float* __restrict from = x - t;

            for (int n = 0; n < count; ++n)
                sums[n] += tap * from[n];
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

    Kernel::dispatch<TapSums> (x, upTaps.data(), numTaps, sums.data(), count);

    // With an odd order the filtered phase comes first; the other is the centre tap alone.
    for (int n = 0; n < count; ++n)
    {
        out[2 * n] = sums[(size_t) n];
        out[2 * n + 1] = x[n - centreDelay];
    }

    std::copy (upHistory.begin() + count, upHistory.begin() + count + held, upHistory.begin());
}

void HalfBandStage::downsample (const float* in, float* out, int count)
{
    const int held = numTaps - 1;

    for (int n = 0; n < count; ++n)
    {
        evenHistory[(size_t) (centreDelay + n)] = in[2 * n];
        oddHistory[(size_t) (held + n)] = in[2 * n + 1];
    }

    Kernel::dispatch<TapSums> (oddHistory.data() + held, taps.data(), numTaps, sums.data(), count);

    for (int n = 0; n < count; ++n)
        out[n] = sums[(size_t) n] + 0.5f * evenHistory[(size_t) n];

    std::copy (oddHistory.begin() + count, oddHistory.begin() + count + held, oddHistory.begin());
    std::copy (evenHistory.begin() + count, evenHistory.begin() + count + centreDelay, evenHistory.begin());
}
