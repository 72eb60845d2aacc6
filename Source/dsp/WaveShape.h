#pragma once

#include "dsp/VectorMath.h"

/** A snapshot of the wave across the band axis: six inputs and the values derived from them
    for one phase. The audio thread turns it into band gains; the wave display draws it. */
struct WaveShape
{
    float multiply = 1.5f; // wave cycles across the band axis
    float ripple = 0.3f;   // amount of the counter-wave, 0..1
    float scan = 0.0f;     // 0 = travelling wave, 1 = standing wave
    float offset = 0.0f;   // phase shift in cycles
    float invert = 1.0f;   // signed contrast around mid-level, -1..1
    float gravity = 0.5f;  // curvature of the level; 0.5 = none

    double position = 0.0;
    double gravityExponent = 1.0;
    double cosPosition = 1.0;
    double ripplePhaseA = 0.0;
    double ripplePhaseB = 0.0;

    /** The sines and cosines of the moving angles, in cycles position, ripplePhaseA + 0.13 and
        ripplePhaseB, for evaluating the wave at many points at once (initially at position 0). */
    struct MovingAngles
    {
        double sinPosition = 0.0;
        double sinRippleA = 0.728968627421411, cosRippleA = 0.684547105928689;
        double sinRippleB = 0.0, cosRippleB = 1.0;
    };

    MovingAngles moving;

    /** Derives position, gravity exponent, cosine of the position, the ripple phases and the
        moving angles. */
    void update (double phase);

    /** The wave level, 0..1, at x, 0..1, along the band axis (0 = lowest band). */
    float levelAt (double x) const;

    /** The four sinusoids the level is made of, at one point on the band axis. */
    struct Terms
    {
        double travelling = 0.0; // sin 2pi (position + u)
        double standing = 0.0;   // sin 2pi (u + 1/4), before the pulse cos 2pi position
        double rippleA = 0.0;    // sin 2pi (2.37 u + ripplePhaseA + 0.13)
        double rippleB = 0.0;    // cos 2pi (0.5 u + ripplePhaseB)
    };

    /** The level from the terms at a point: every way of evaluating the wave ends here. */
    float levelFrom (const Terms& terms) const { return applyGravity (contrastFrom (terms)); }

    /** The level before gravity: the waves mixed, rippled and scaled around mid-level, 0..1. */
    double contrastFrom (const Terms& terms) const
    {
        double w = (1.0 - scan) * terms.travelling + scan * (terms.standing * cosPosition);

        if (ripple > 0.0f)
            w = w * (1.0 - 0.5 * ripple) + ripple * terms.rippleA * terms.rippleB;

        return contrastOfMix (w);
    }

    /** The level before gravity from the mixed and rippled waves, w. Inline, so loops over many
        points can vectorise it. */
    double contrastOfMix (double w) const
    {
        // m is invert times half the clamped mix, rounded once as that product is. Then
        // clamp (0.5 + m, 0, 1) is 0.5 + clamp (m, -0.5, 0.5) in every rounding, and the clamp
        // changes nothing while invert lies within -1..1.
        const double m = (0.5 * invert) * clampMagnitude (w, 1.0);
        return 0.5 + (std::abs (invert) <= 1.0f ? m : clampMagnitude (m, 0.5));
    }

    /** Curves a level by gravity. */
    float applyGravity (double level) const;
};
