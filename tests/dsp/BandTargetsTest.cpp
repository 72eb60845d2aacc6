/*
 * Checks the gain each band is steered to, worked out from a wave's level at that band and a
 * frequency area with its own depth, edges and level. Two tests read levels off a wave shape, pass
 * them through a bank prepared at 48 kHz and compare with the formulas written out by hand. The
 * last runs once per kernel and measures rounding error against double precision and against JUCE.
 */
#include "EachKernel.h"
#include "dsp/BandTargets.h"
#include "dsp/WaveShape.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace
{
struct Fixture
{
    Fixture()
    {
        bank.prepare (48000.0);
        shape.update (0.0);
    }

    std::array<float, FilterBank::maxBands> compute (const BandTargets::Area& area)
    {
        std::array<float, FilterBank::maxBands> levels {}, targets {};
        // Band i reads the wave at i / 63, so band 0 sits at position 0 and band 63 at exactly 1.
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = shape.levelAt ((float) i / 63.0f);
        BandTargets::compute (levels.data(), area, bank, targets.data());
        return targets;
    }

    FilterBank bank;
    WaveShape shape;
};

BandTargets::Area area (float depth, float low, float high, float gainDb, float slope)
{
    return { depth, low, high, gainDb, slope };
}

class BandTargetsOnEachKernel : public EachKernel
{
};
} // namespace

TESSALINE_ON_EACH_KERNEL (BandTargetsOnEachKernel);

TEST (BandTargets, DepthCutsByTheWaveInsideTheArea)
{
    Fixture f;
    // The area reaches past the bank's 40 Hz to 16 kHz on both sides, so its -60 dB level never
    // comes in.
    const auto open = f.compute (area (0.0f, 20.0f, 20000.0f, -60.0f, 0.5f));
    for (float target : open)
        EXPECT_EQ (target, 1.0f);

    const auto cut = f.compute (area (30.0f, 20.0f, 20000.0f, -60.0f, 0.5f));
    for (int i = 0; i < 64; ++i)
    {
        const float level = f.shape.levelAt ((float) i / 63.0f);
        // A level of 0.5 at 30 dB depth is a 15 dB cut, a gain of about 0.178.
        EXPECT_NEAR (cut[(size_t) i], std::pow (10.0f, -30.0f * (1.0f - level) / 20.0f), 1e-6f) << i;
    }
}

TEST (BandTargets, AreaEdgesBlendTowardTheAreaLevel)
{
    Fixture f;
    const float areaLevel = std::pow (10.0f, -12.0f / 20.0f);
    const auto inside = f.compute (area (20.0f, 20.0f, 20000.0f, 0.0f, 0.5f));

    // Edges given in either order give the same result.
    const auto ordered = f.compute (area (20.0f, 400.0f, 2000.0f, -12.0f, 1.0f));
    const auto swapped = f.compute (area (20.0f, 2000.0f, 400.0f, -12.0f, 1.0f));
    EXPECT_EQ (ordered, swapped);

    for (int i = 0; i < 64; ++i)
    {
        const auto f0 = (float) f.bank.getCentreFrequency (i);
        // Octaves past the nearer edge; with a slope of 1 the blend is complete at 200 Hz and 4
        // kHz, and it is linear in gain, not in decibels.
        const float outside = f0 < 400.0f ? std::log2 (400.0f / f0) : (f0 > 2000.0f ? std::log2 (f0 / 2000.0f) : 0.0f);
        const float t = std::min (outside, 1.0f);
        EXPECT_NEAR (ordered[(size_t) i], inside[(size_t) i] + (areaLevel - inside[(size_t) i]) * t, 1e-6f) << i;
    }

    // A hard edge: every band outside sits exactly at the area level; the 40 Hz band on the
    // low edge counts as inside.
    const auto hard = f.compute (area (20.0f, 40.0f, 1000.0f, -12.0f, 0.001f));
    EXPECT_EQ (hard[0], inside[0]);
    for (int i = 0; i < 64; ++i)
        if (f.bank.getCentreFrequency (i) > 1000.0) { EXPECT_EQ (hard[(size_t) i], areaLevel) << i; }

    // The lowest area level, -60 dB, outside a one-frequency area.
    const auto narrow = f.compute (area (20.0f, 1000.0f, 1000.0f, -60.0f, 0.001f));
    EXPECT_NEAR (narrow[0], 0.001f, 1e-7f);
    EXPECT_NEAR (narrow[63], 0.001f, 1e-7f);
}

TEST_P (BandTargetsOnEachKernel, CutGainsAsAccurateAsJuce)
{
    // Levels from 0 to 1 in fine steps, 64 at a time, at the deepest cut: every cut from -60 dB
    // to 0 dB.
    FilterBank bank;
    bank.prepare (48000.0);
    constexpr float depth = 60.0f;
    double worstOurs = 0.0, worstJuce = 0.0;

    for (int run = 0; run < 100; ++run)
    {
        std::array<float, FilterBank::maxBands> levels {}, targets {};
        // The index runs from 0 to 99 * 64 + 63 = 6399, so the levels reach both 0 and 1.
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = (float) (run * 64 + (int) i) / 6399.0f;
        BandTargets::compute (levels.data(), area (depth, 20.0f, 20000.0f, 0.0f, 0.5f), bank, targets.data());

        for (size_t i = 0; i < levels.size(); ++i)
        {
            const float decibels = -depth * (1.0f - levels[i]);
            const double exact = std::pow (10.0, decibels / 20.0);
            // Errors are relative, so a gain of 0.001 is held as tightly as a gain of 1.
            worstOurs = std::max (worstOurs, std::abs (targets[i] / exact - 1.0));
            worstJuce = std::max (worstJuce, std::abs (juce::Decibels::decibelsToGain (decibels) / exact - 1.0));
        }
    }

    EXPECT_LT (worstOurs, 1.5 * worstJuce);
    EXPECT_LT (worstOurs, 1.0e-6);
}
