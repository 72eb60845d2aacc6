#pragma once

#include <algorithm>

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

    /** Derives position, gravity exponent, cosine of the position and the ripple phases. */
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

    /** The level before gravity: the waves mixed, rippled and scaled around mid-level, 0..1.
        Inline, so loops over many points can vectorise it. */
    double contrastFrom (const Terms& terms) const
    {
        double w = (1.0 - scan) * terms.travelling + scan * (terms.standing * cosPosition);

        if (ripple > 0.0f)
            w = w * (1.0 - 0.5 * ripple) + ripple * terms.rippleA * terms.rippleB;

        const double s = 0.5 * std::clamp (w, -1.0, 1.0);
        return std::clamp (0.5 + invert * s, 0.0, 1.0);
    }

    /** Curves a level by gravity. */
    float applyGravity (double level) const;
};
