#pragma once

#include <cstdint>

/** A free-running low-frequency modulator with five shapes; the random shape holds a new value
    from its own generator at every cycle start. */
struct Modulator
{
    enum Shape
    {
        sine,
        triangle,
        ramp,
        square,
        randomHold
    };

    double phase = 0.0;
    float heldValue = 0.0f;
    bool hasHeld = false;
    uint32_t seed = 22222;

    /** Advances by dt seconds at rateHz and returns the shape's value, -1..1, before depth. */
    float advance (double dt, double rateHz, int shape);

    /** Advances by dt seconds at rateHz, drawing a random value at each cycle start. */
    void step (double dt, double rateHz);

    /** The shape's value, -1..1, at the current phase. */
    float valueOf (int shape) const;
};
