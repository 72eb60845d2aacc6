#include "dsp/HalfBandFilter.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <utility>

namespace HalfBandFilter
{
void design (float* taps, int pairs, double passbandEdge)
{
    // The response is 0.5 + sum over k of 2 g_k cos (w_k f), w_k = 2 pi (2k + 1), with g_k the
    // tap at distance 2k + 1. Setting the derivatives of the squared error against 0.5 over the
    // passband to zero gives the normal equations M g = b, each integral in closed form.
    constexpr double pi = juce::MathConstants<double>::pi;
    const auto integralOfCos = [passbandEdge] (double w) // of cos (w f) from 0 to the edge
    {
        return std::abs (w) < 1.0e-9 ? passbandEdge : std::sin (w * passbandEdge) / w;
    };

    std::array<std::array<double, maxPairs + 1>, maxPairs> m {}; // the equations, b in the last column

    for (int i = 0; i < pairs; ++i)
    {
        const double wi = 2.0 * pi * (2 * i + 1);
        auto& row = m[(size_t) i];

        for (int j = 0; j < pairs; ++j)
        {
            const double wj = 2.0 * pi * (2 * j + 1);
            row[(size_t) j] = integralOfCos (wi - wj) + integralOfCos (wi + wj);
        }

        row[(size_t) pairs] = 0.5 * integralOfCos (wi);
    }

    // Gauss-Jordan elimination with partial pivoting.
    for (int c = 0; c < pairs; ++c)
    {
        int pivot = c;
        for (int r = c + 1; r < pairs; ++r)
            if (std::abs (m[(size_t) r][(size_t) c]) > std::abs (m[(size_t) pivot][(size_t) c]))
                pivot = r;
        std::swap (m[(size_t) c], m[(size_t) pivot]);

        for (int r = 0; r < pairs; ++r)
        {
            if (r == c)
                continue;

            const double factor = m[(size_t) r][(size_t) c] / m[(size_t) c][(size_t) c];
            for (int k = c; k <= pairs; ++k)
                m[(size_t) r][(size_t) k] -= factor * m[(size_t) c][(size_t) k];
        }
    }

    // The innermost tap, distance 1, comes last.
    for (int k = 0; k < pairs; ++k)
        taps[pairs - 1 - k] = (float) (m[(size_t) k][(size_t) pairs] / m[(size_t) k][(size_t) k]);
}
} // namespace HalfBandFilter
