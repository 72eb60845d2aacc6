#include "dsp/Modulator.h"
#include "dsp/Cycles.h"
#include "dsp/Lcg.h"

#include <juce_core/juce_core.h>

#include <cmath>

float Modulator::advance (double dt, double rateHz, int shape)
{
    step (dt, rateHz);
    return valueOf (shape);
}

void Modulator::step (double dt, double rateHz)
{
    const double p = phase + rateHz * dt;
    const bool wrapped = p >= 1.0;
    phase = wrapCycles (p);

    // The draw happens at every cycle start whatever the shape, so switching to random
    // yields the value drawn at the last cycle start.
    if (wrapped || ! hasHeld)
    {
        heldValue = nextLcgValue (seed);
        hasHeld = true;
    }
}

float Modulator::valueOf (int shape) const
{
    switch (shape)
    {
        case sine:       return (float) std::sin (juce::MathConstants<double>::twoPi * phase);
        case triangle:   return (float) (phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case ramp:       return (float) (2.0 * phase - 1.0);
        case square:     return phase < 0.5 ? 1.0f : -1.0f;
        case randomHold: return heldValue;
        default:         return 0.0f;
    }
}
