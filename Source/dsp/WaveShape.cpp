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
    const double travelling = std::sin (twoPi * (position + u));
    const double standing = std::sin (twoPi * (u + 0.25)) * cosPosition;
    double w = (1.0 - scan) * travelling + scan * standing;

    if (ripple > 0.0f)
        w = w * (1.0 - 0.5 * ripple)
          + ripple * std::sin (twoPi * (2.37 * u + ripplePhaseA + 0.13)) * std::cos (twoPi * (0.5 * u + ripplePhaseB));

    const double s = 0.5 * std::clamp (w, -1.0, 1.0);
    double level = std::clamp (0.5 + invert * s, 0.0, 1.0);

    if (! juce::exactlyEqual (gravityExponent, 1.0))
        level = std::pow (level, gravityExponent);

    return (float) level;
}
