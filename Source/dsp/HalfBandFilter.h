#pragma once

#include <array>
#include <cstddef>

/** What the analog stage's rate doublings share: the taps of a linear-phase half-band low-pass.

    A half-band filter's taps at even distances from its centre are zero, but for the centre's
    0.5; the 2 pairs taps at odd distances are symmetric, pairs of them equal. Only those pairs
    are stored, oldest input first: taps[t] belongs to the inputs t and 2 pairs - 1 - t samples
    back (HalfBandStage skips the inserted zeros and the discarded outputs). */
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
} // namespace HalfBandFilter
