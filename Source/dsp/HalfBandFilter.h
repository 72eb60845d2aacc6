#pragma once

#include "dsp/Kernel.h"

#include <algorithm>
#include <array>
#include <cstddef>

/** What the analog stage's rate doublings share: the taps of a linear-phase half-band low-pass
    and its sums.

    A half-band filter's taps at even distances from its centre are zero, but for the centre's
    0.5; the 2 pairs taps at odd distances are symmetric, pairs of them equal. Only those pairs
    are stored, oldest input first: taps[t] belongs to the inputs t and 2 pairs - 1 - t samples
    back, so that upsampling skips the inserted zeros and downsampling the discarded outputs. */
namespace HalfBandFilter
{
/** The most pairs a design takes. */
constexpr int maxPairs = 16;

/** Designs the pairs taps at odd distances, each at its full height (upsampling doubles them):
    least squares over the passband from 0 to passbandEdge (a fraction of the doubled rate, below
    a quarter), whose mirror image about a quarter of the rate is the stopband. */
void design (float* taps, int pairs, double passbandEdge);

/** A filter's taps for both directions. */
template <int pairs>
struct Taps
{
    static_assert (pairs >= 1 && pairs <= maxPairs);

    std::array<float, (size_t) pairs> down {};
    std::array<float, (size_t) pairs> up {}; // twice the taps: the inserted zeros halve the level

    void design (double passbandEdge)
    {
        HalfBandFilter::design (down.data(), pairs, passbandEdge);
        for (size_t t = 0; t < down.size(); ++t)
            up[t] = 2.0f * down[t];
    }
};

/** The sum of taps[t] (x[n - t] + x[n - (2 pairs - 1 - t)]) over the pairs. */
template <int pairs>
TESSALINE_ALWAYS_INLINE float symmetricSum (const float* x, const float* taps, int n)
{
    float sum = taps[0] * (x[n] + x[n - (2 * pairs - 1)]);
    for (int t = 1; t < pairs; ++t)
        sum += taps[t] * (x[n - t] + x[n - (2 * pairs - 1 - t)]);
    return sum;
}

/** Moves the last kept of a history's kept + count samples to its front, for the next call. */
template <size_t size>
void keepLast (std::array<float, size>& history, int count, int kept)
{
    std::copy (history.begin() + count, history.begin() + count + kept, history.begin());
}
} // namespace HalfBandFilter
