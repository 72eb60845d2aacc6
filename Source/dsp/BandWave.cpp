#include "dsp/BandWave.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
}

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

    const double sinPosition = std::sin (twoPi * shape.position);
    const double cosPosition = std::cos (twoPi * shape.position);
    const double rippleAngleA = twoPi * (shape.ripplePhaseA + 0.13);
    const double rippleAngleB = twoPi * shape.ripplePhaseB;
    const double sinA = std::sin (rippleAngleA), cosA = std::cos (rippleAngleA);
    const double sinB = std::sin (rippleAngleB), cosB = std::cos (rippleAngleB);

    std::array<double, maxBands> contrast;

    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        WaveShape::Terms terms;
        terms.travelling = sinPosition * cosU[b] + cosPosition * sinU[b];
        terms.standing = cosU[b];
        terms.rippleA = sinRipple[b] * cosA + cosRipple[b] * sinA;
        terms.rippleB = cosHalf[b] * cosB - sinHalf[b] * sinB;
        contrast[b] = shape.contrastFrom (terms);
    }

    for (size_t b = 0; b < (size_t) numBands; ++b)
        out[b] = shape.applyGravity (contrast[b]);
}
