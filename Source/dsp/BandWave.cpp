#include "dsp/BandWave.h"
#include "dsp/Kernel.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** The sines and cosines of the wave's moving angles for one sub-block. */
struct Angles
{
    double sinPosition, cosPosition, sinA, cosA, sinB, cosB;
};

using Table = std::array<double, BandWave::maxBands>;

struct Contrasts
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const WaveShape& shape, const Angles& angles, const Table& sinU,
                                             const Table& cosU, const Table& sinRipple, const Table& cosRipple,
                                             const Table& sinHalf, const Table& cosHalf, int numBands, double* out)
    {
        for (size_t b = 0; b < (size_t) numBands; ++b)
        {
            WaveShape::Terms terms;
            terms.travelling = angles.sinPosition * cosU[b] + angles.cosPosition * sinU[b];
            terms.standing = cosU[b];
            terms.rippleA = sinRipple[b] * angles.cosA + cosRipple[b] * angles.sinA;
            terms.rippleB = cosHalf[b] * angles.cosB - sinHalf[b] * angles.sinB;
            out[b] = shape.contrastFrom (terms);
        }
    }
};
} // namespace

void BandWave::rebuild (float multiply, int numBands)
{
    tableMultiply = multiply;
    tableBands = numBands;

    for (int i = 0; i < numBands; ++i)
    {
        const auto b = (size_t) i;
        const float x = (float) i / (float) (numBands - 1);
        const double u = (double) x * multiply;
        sinU[b] = std::sin (twoPi * u);
        cosU[b] = std::cos (twoPi * u);
        sinRipple[b] = std::sin (twoPi * 2.37 * u);
        cosRipple[b] = std::cos (twoPi * 2.37 * u);
        sinHalf[b] = std::sin (twoPi * 0.5 * u);
        cosHalf[b] = std::cos (twoPi * 0.5 * u);
    }
}

void BandWave::levels (const WaveShape& shape, int numBands, float* out)
{
    if (numBands != tableBands || ! juce::exactlyEqual (shape.multiply, tableMultiply))
        rebuild (shape.multiply, numBands);

    const double rippleAngleA = twoPi * (shape.ripplePhaseA + 0.13);
    const double rippleAngleB = twoPi * shape.ripplePhaseB;
    const Angles angles { std::sin (twoPi * shape.position), shape.cosPosition,
                          std::sin (rippleAngleA), std::cos (rippleAngleA),
                          std::sin (rippleAngleB), std::cos (rippleAngleB) };

    std::array<double, maxBands> contrast;
    Kernel::dispatch<Contrasts> (shape, angles, sinU, cosU, sinRipple, cosRipple, sinHalf, cosHalf, numBands,
                                 contrast.data());

    if (juce::exactlyEqual (shape.gravityExponent, 1.0))
    {
        for (size_t b = 0; b < (size_t) numBands; ++b)
            out[b] = (float) contrast[b];
    }
    else
    {
        for (size_t b = 0; b < (size_t) numBands; ++b)
            out[b] = shape.applyGravity (contrast[b]);
    }
}
