#include "dsp/Modulator.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (Modulator, ShapesAtKnownPhases)
{
    struct Case
    {
        int shape;
        double phase;
        float expected;
    };

    const Case cases[] {
        { Modulator::sine, 0.25, 1.0f },      { Modulator::sine, 0.75, -1.0f },
        { Modulator::triangle, 0.0, -1.0f },  { Modulator::triangle, 0.25, 0.0f },
        { Modulator::triangle, 0.5, 1.0f },   { Modulator::triangle, 0.875, -0.5f },
        { Modulator::ramp, 0.0, -1.0f },      { Modulator::ramp, 0.75, 0.5f },
        { Modulator::square, 0.25, 1.0f },    { Modulator::square, 0.5, -1.0f },
        { 7, 0.3, 0.0f },                     { -1, 0.3, 0.0f },
    };

    for (const auto& c : cases)
    {
        Modulator mod;
        // One step of exactly the wanted phase from 0, at 1 Hz.
        EXPECT_NEAR (mod.advance (c.phase, 1.0, c.shape), c.expected, 1e-6f)
            << "shape " << c.shape << " at " << c.phase;
    }
}

TEST (Modulator, RandomHoldsOneDrawPerCycleFromSeed22222)
{
    Modulator mod;
    const double dt = 32.0 / 48000.0;

    // The first call draws even though no cycle has wrapped; slow rates hold it until the wrap.
    EXPECT_NEAR (mod.advance (dt, 0.01, Modulator::randomHold), 0.69651604f, 1e-6f);
    for (int i = 0; i < 1000; ++i)
    {
        mod.advance (dt, 0.01, Modulator::sine);
        ASSERT_NEAR (mod.heldValue, 0.69651604f, 1e-6f);
    }

    // Each wrap draws the next value, whichever shape is selected.
    mod.advance (1.0, 1.0, Modulator::sine);
    EXPECT_NEAR (mod.heldValue, 0.79527271f, 1e-6f);
    EXPECT_NEAR (mod.advance (1.0, 1.0, Modulator::randomHold), -0.18647662f, 1e-6f);

    // Three modulators share the seed, so the same rates give the same random steps.
    Modulator a, b;
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ (a.advance (dt, 3.7, Modulator::randomHold), b.advance (dt, 3.7, Modulator::randomHold));
}

TEST (Modulator, PhaseWrapsAtTenHertz)
{
    Modulator mod;
    const double dt = 32.0 / 48000.0;
    for (int i = 0; i < 150; ++i)
        mod.advance (dt, 10.0, Modulator::sine);
    EXPECT_NEAR (mod.phase, 0.0, 1e-9);
    EXPECT_LT (mod.phase, 1.0);
}
