/*
 * Checks the level of a wave at a place x between 0 and 1 against its formula written out in
 * double precision. A shape gets its settings first, then update works out the position, ripple
 * phases and gravity exponent for one phase, and levelAt gives the level at a place. The last test
 * holds BandWave, which fills a whole row of bands in one call, to the results of levelAt, so the
 * formula tests above back both.
 */
#include "EachKernel.h"
#include "dsp/BandWave.h"
#include "dsp/WaveShape.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

WaveShape shapeWith (float multiply, float ripple, float scan, float offset, float invert, float gravity, double phase)
{
    WaveShape shape;
    shape.multiply = multiply;
    shape.ripple = ripple;
    shape.scan = scan;
    shape.offset = offset;
    shape.invert = invert;
    shape.gravity = gravity;
    // This comes after the settings because it derives values from them, such as the position from
    // offset and the exponent from gravity.
    shape.update (phase);
    return shape;
}

class WaveShapeOnEachKernel : public EachKernel
{
};
} // namespace

TESSALINE_ON_EACH_KERNEL (WaveShapeOnEachKernel);

TEST (WaveShape, TravellingWaveFollowsPhaseAndOffset)
{
    const auto shape = shapeWith (2.0f, 0.0f, 0.0f, 0.125f, 1.0f, 0.5f, 0.3);
    EXPECT_DOUBLE_EQ (shape.position, 0.3 + 0.125);
    EXPECT_NEAR (shape.ripplePhaseA, -1.618 * 0.425, 1e-12);
    EXPECT_NEAR (shape.ripplePhaseB, 0.41 * 0.425, 1e-12);

    for (double x : { 0.0, 0.1, 0.5, 0.77, 1.0 })
    {
        // With ripple and scan at 0, invert at 1 and gravity at 0.5, only the travelling sine is
        // left. Multiply is the number of waves across the range: at 2, the place x = 0.5 is one
        // full wave on and has the same level as x = 0.
        const double expected = 0.5 + 0.5 * std::sin (twoPi * (0.425 + 2.0 * x));
        EXPECT_NEAR (shape.levelAt (x), expected, 1e-6) << x;
    }
}

TEST (WaveShape, StandingWaveOnlyPulsesAroundFixedNodes)
{
    for (double phase : { 0.0, 0.1, 0.3 })
    {
        const auto shape = shapeWith (1.5f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f, phase);
        for (double x : { 0.0, 0.2, 0.5, 0.9 })
        {
            const double u = 1.5 * x;
            // At scan 1 place and time are separate factors: the first cosine fixes the pattern
            // and the second only scales it. Where the first is zero the level stays at 0.5 in
            // every phase.
            const double expected = 0.5 + 0.5 * std::cos (twoPi * u) * std::cos (twoPi * phase);
            EXPECT_NEAR (shape.levelAt (x), expected, 1e-6) << phase << ", " << x;
        }
        EXPECT_NEAR (shape.levelAt (1.0 / 6.0), 0.5, 1e-6); // a node: u = 0.25
    }
}

TEST (WaveShape, InvertAndGravityShapeTheLevel)
{
    const auto flat = shapeWith (1.5f, 0.3f, 0.2f, 0.0f, 0.0f, 0.5f, 0.4);
    const auto normal = shapeWith (1.5f, 0.3f, 0.2f, 0.0f, 1.0f, 0.5f, 0.4);
    // Mirroring turns 0.5 + s into 0.5 - s, which is 1 minus the normal level. This holds here
    // because gravity 0.5 gives an exponent of 1; a curve on top would break the symmetry.
    const auto mirrored = shapeWith (1.5f, 0.3f, 0.2f, 0.0f, -1.0f, 0.5f, 0.4);

    for (double x = 0.0; x <= 1.0; x += 0.05)
    {
        EXPECT_EQ (flat.levelAt (x), 0.5f);
        EXPECT_NEAR (mirrored.levelAt (x), 1.0f - normal.levelAt (x), 1e-6f);
        EXPECT_GE (normal.levelAt (x), 0.0f);
        EXPECT_LE (normal.levelAt (x), 1.0f);
    }

    struct Case
    {
        float gravity;
        double exponent;
    };

    // The expected exponents follow 6^(2 * gravity - 1): gravity 1 gives 6, 0 gives 1/6 and -0.5
    // gives 6^-2 = 1/36.
    for (const auto& c : { Case { 0.5f, 1.0 }, Case { 1.0f, 6.0 }, Case { 0.0f, 1.0 / 6.0 }, Case { -0.5f, 1.0 / 36.0 } })
    {
        // Invert 0 pins the level at 0.5 before the curve, so the wave drops out and the exponent
        // can be read off: gravity 1 must give 0.5^6 = 0.015625.
        const auto curved = shapeWith (1.5f, 0.3f, 0.2f, 0.0f, 0.0f, c.gravity, 0.4);
        EXPECT_NEAR (curved.gravityExponent, c.exponent, 1e-9 * c.exponent) << c.gravity;
        EXPECT_NEAR (curved.levelAt (0.3), std::pow (0.5, c.exponent), 1e-6) << c.gravity;
    }
}

TEST (WaveShape, RippleAddsTheCounterWave)
{
    const auto shape = shapeWith (1.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.5f, 0.2);
    const double x = 0.35, u = x, position = 0.2;
    // The two parts can add up to 1.25 in size, so the sum is clamped to -1..1 before it becomes a
    // level.
    const double w = std::sin (twoPi * (position + u)) * 0.75
                   + 0.5 * std::sin (twoPi * (2.37 * u - 1.618 * position + 0.13)) * std::cos (twoPi * (0.5 * u + 0.41 * position));
    EXPECT_NEAR (shape.levelAt (x), 0.5 + 0.5 * std::clamp (w, -1.0, 1.0), 1e-6);
}

TEST (WaveShape, ContrastIsTheClampedMixScaledAroundMidLevel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    for (float invert : { 1.0f, -1.0f, 0.37f, 0.0f, -0.0f, 2.5f, -7.0f })
    {
        WaveShape shape;
        shape.invert = invert;
        for (double w : { 0.0, -0.0, 0.25, -0.6, 1.0, -1.0, 1.0000001, -1.3, 1.5, 1.0e300, -inf, inf, 4.9e-324, nan })
        {
            // The mix is clamped before invert scales it. An infinite mix thus becomes 0.5 or
            // -0.5, and invert 0 gives mid level where 0 times infinity would give NaN.
            const double s = 0.5 * std::clamp (w, -1.0, 1.0);
            const double expected = std::clamp (0.5 + invert * s, 0.0, 1.0);
            const double contrast = shape.contrastOfMix (w);
            // NaN passes through both clamps, even at invert 0, and never equals itself, so it
            // needs its own check.
            if (std::isnan (expected))
                EXPECT_TRUE (std::isnan (contrast)) << invert << ", " << w;
            else
                EXPECT_EQ (contrast, expected) << invert << ", " << w;
        }
    }
}

TEST_P (WaveShapeOnEachKernel, BandWaveGivesTheSameLevelsAsLevelAt)
{
    juce::Random random (11);
    // One instance serves all trials, so tables kept from an earlier multiply or band count would
    // show up as wrong levels.
    BandWave bandWave;

    for (int trial = 0; trial < 200; ++trial)
    {
        // Multiply changes only now and then, as with a knob, so the kept tables get reused.
        const float multiply = trial % 20 == 0 ? 0.25f + random.nextFloat() * 7.75f : (trial < 20 ? 1.5f : 3.1f);
        const auto shape = shapeWith (multiply, random.nextFloat() * (trial % 3 == 0 ? 0.0f : 1.0f), random.nextFloat(),
                                      random.nextFloat() * 3.0f, random.nextFloat() * 2.0f - 1.0f,
                                      random.nextFloat() * 2.0f - 1.0f, random.nextDouble() * 100.0 - 50.0);
        // 17 bands leave one over after lanes of 8 or 16, and switching between 17 and 64 changes
        // the spacing of the bands while multiply often stays the same.
        const int numBands = trial % 7 == 0 ? 17 : 64;
        std::array<float, 64> levels {};
        bandWave.levels (shape, numBands, levels.data());

        // Bands are spread over i / (numBands - 1), so the first is at 0 and the last exactly at
        // 1.
        for (int i = 0; i < numBands; ++i)
            ASSERT_NEAR (levels[(size_t) i], shape.levelAt ((float) i / (float) (numBands - 1)), 1e-6f)
                << "trial " << trial << ", band " << i;
    }
}
