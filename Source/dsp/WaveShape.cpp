#include "dsp/WaveShape.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
}

void WaveShape::update (double phase)
{
    position = phase + offset;
    gravityExponent = std::pow (6.0, (double) (2.0f * (gravity - 0.5f)));
    cosPosition = std::cos (twoPi * position);
    ripplePhaseA = -1.618 * position;
    ripplePhaseB = 0.41 * position;
}

float WaveShape::levelAt (double x) const
{
    const double u = x * multiply;
    Terms terms;
    terms.travelling = std::sin (twoPi * (position + u));
    terms.standing = std::sin (twoPi * (u + 0.25));

    if (ripple > 0.0f)
    {
        terms.rippleA = std::sin (twoPi * (2.37 * u + ripplePhaseA + 0.13));
        terms.rippleB = std::cos (twoPi * (0.5 * u + ripplePhaseB));
    }

    return levelFrom (terms);
}

float WaveShape::applyGravity (double level) const
{
    if (! juce::exactlyEqual (gravityExponent, 1.0))
        level = std::pow (level, gravityExponent);

    return (float) level;
}
