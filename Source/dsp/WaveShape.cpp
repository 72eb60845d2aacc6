/*
 * Places the wave at a phase and evaluates it at single points. update derives what levelAt reads,
 * so it has to run again after offset or gravity changes, while multiply, ripple, scan and invert
 * are read afresh at each evaluation.
 */
#include "dsp/WaveShape.h"
#include "dsp/VectorMath.h"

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
    const auto curvature = (double) (2.0f * (gravity - 0.5f));
    // Gravity 1 gives exponent 6, so a level of 0.5 falls to 1/64; gravity 0 gives 1/6 and lifts
    // it to about 0.89.
    gravityExponent = juce::exactlyEqual (curvature, 0.0) ? 1.0 : std::pow (6.0, curvature); // the default skips the call
    ripplePhaseA = -1.618 * position;
    ripplePhaseB = 0.41 * position;

    // The three angles in one vector run: the library's cos alone would take longer, as it saves
    // and restores the rounding mode.
    const double cycles[] { position, ripplePhaseA + 0.13, ripplePhaseB };
    double sines[3], cosines[3];
    sinCosOfCycles (cycles, sines, cosines, 3);
    cosPosition = cosines[0];
    moving = { sines[0], sines[1], cosines[1], sines[2], cosines[2] };
}

float WaveShape::levelAt (double x) const
{
    const double u = x * multiply;
    Terms terms;
    terms.travelling = std::sin (twoPi * (position + u));
    // The quarter cycle makes this cos (2 pi u); contrastFrom multiplies it by cosPosition, so its
    // nodes stay in place.
    terms.standing = std::sin (twoPi * (u + 0.25));

    // At ripple 0 both terms can stay 0, as contrastFrom does not read them.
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
