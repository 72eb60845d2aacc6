/*
 * Compares the batch forms of exp2, tangent, sine and cosine with the standard library, and two
 * stereo gain loops with arithmetic worked out by hand. The maths tests gather their inputs in one
 * vector, convert them in a single call and then check each element. Powers and tangents are
 * judged by the ratio to the expected value, sines and cosines by the plain difference because
 * they pass through zero.
 */
#include "EachKernel.h"
#include "dsp/VectorMath.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
class VectorMathOnEachKernel : public EachKernel
{
};
} // namespace

TESSALINE_ON_EACH_KERNEL (VectorMathOnEachKernel);

TEST_P (VectorMathOnEachKernel, PowersOfTwoWithinAFloatUlp)
{
    std::vector<float> x, y;
    // A step of 1/16 is exact in float, so the run lands on each whole number without drift. That
    // is why index 125 * 16 = 2000 holds exactly 0 and its result can be compared with 1 below.
    for (float v = -125.0f; v <= 125.0f; v += 0.0625f)
        x.push_back (v);
    x.push_back (0.5f);
    x.push_back (-0.5f);
    y.resize (x.size());

    exp2Many (x.data(), y.data(), (int) x.size());

    for (size_t i = 0; i < x.size(); ++i)
    {
        const double expected = std::exp2 ((double) x[i]);
        // The tolerance is just above 2^-23, about 1.19e-7, the gap between 1 and the next float.
        ASSERT_NEAR (y[i] / expected, 1.0, 1.2e-7) << x[i];
    }
    EXPECT_EQ (y[(size_t) (125 * 16)], 1.0f); // 2^0
}

TEST_P (VectorMathOnEachKernel, SmallPowersOfTwoWithinTwoDoubleUlps)
{
    std::vector<double> x;
    for (double v = -1.0; v <= 1.0; v += 1.0e-4)
        x.push_back (v);
    // The 1.0e-4 steps above are rounded and may miss the ends and zero, so those are added by
    // value. The check of 2^0 counts back from the end: of these six, 0.0 is at size - 4, so new
    // values must not go after it without changing that index.
    for (double v : { -1.0, 1.0, 0.0, 1.0e-300, -0.12, 0.12 })
        x.push_back (v);

    std::vector<double> y (x.size());
    exp2Many (x.data(), y.data(), (int) x.size());

    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (y[i] / std::exp2 (x[i]), 1.0, 4.5e-16) << x[i];
    EXPECT_EQ (y[x.size() - 4], 1.0); // 2^0
}

TEST_P (VectorMathOnEachKernel, TangentsWithinAFewDoubleUlpsUpToTheHighestFilterAngle)
{
    // The filters' angles: from the lowest band at the highest rate to 0.45 pi, dense around
    // pi/4, where the formula changes, and tiny ones.
    std::vector<double> x;
    const double pi = juce::MathConstants<double>::pi;
    for (double v = 0.0; v <= 0.45 * pi; v += 1.0e-5)
        x.push_back (v);
    for (double v = 0.25 * pi - 1.0e-6; v <= 0.25 * pi + 1.0e-6; v += 1.0e-9)
        x.push_back (v);
    for (double v = 1.0e-300; v < 1.0e-3; v *= 1.5)
        x.push_back (v);
    x.push_back (0.45 * pi);
    // Just below pi/2 the tangent is around 3.5e15, so only a relative error means anything here.
    x.push_back (std::nextafter (0.5 * pi, 0.0));

    std::vector<double> y (x.size());
    tanMany (x.data(), y.data(), (int) x.size());

    for (size_t i = 0; i < x.size(); ++i)
    {
        const double expected = std::tan (x[i]);
        // At 0 the ratio would be 0/0, so the result itself must be zero.
        if (juce::exactlyEqual (expected, 0.0))
            ASSERT_EQ (y[i], 0.0);
        else
            ASSERT_NEAR (y[i] / expected, 1.0, 4.0e-16) << x[i]; // two double ulps
    }
}

TEST_P (VectorMathOnEachKernel, SinesAndCosinesOfCyclesWithinADoubleUlp)
{
    // Dense over many cycles, each quarter and its neighbours, and far from zero.
    std::vector<double> t;
    for (double v = -20.0; v <= 20.0; v += 0.000731)
        t.push_back (v);
    // From -3 to 3 cycles in quarter steps, where one of the two curves crosses zero, with a point
    // just to either side of each.
    for (int quarter = -12; quarter <= 12; ++quarter)
        for (double nudge : { -1.0e-12, 0.0, 1.0e-12 })
            t.push_back (quarter * 0.25 + nudge);
    for (double v : { 1.0e6 + 0.125, -3.0e8 + 0.3, 1.0e-300, -0.0 })
        t.push_back (v);

    std::vector<double> sines (t.size()), cosines (t.size());
    sinCosOfCycles (t.data(), sines.data(), cosines.data(), (int) t.size());

    const long double twoPi = 6.283185307179586476925286766559L;
    for (size_t i = 0; i < t.size(); ++i)
    {
        // Whole cycles do not change the result, so they are dropped before multiplying by two pi.
        // For -3.0e8 + 0.3 that leaves about 0.3, and the reference keeps its precision instead of
        // losing it in a huge angle.
        const auto angle = twoPi * (long double) (t[i] - std::nearbyint (t[i])); // exact fraction
        ASSERT_NEAR (sines[i], (double) std::sin (angle), 2.3e-16) << t[i];
        ASSERT_NEAR (cosines[i], (double) std::cos (angle), 2.3e-16) << t[i];
    }
}

TEST_P (VectorMathOnEachKernel, GainLoopsWriteEverySampleAndReturnTheirPeakWithoutNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // 37 samples leave 5 over after lanes of 8 or 16. The -1.5 in the last place becomes 0.75 at
    // gain 0.5, a peak that is missed if the remainder is skipped.
    std::vector<float> longLeft (37, 0.25f), longRight (37, -0.5f); // beyond a vector, peak in the tail
    longRight.back() = -1.5f;

    struct Case
    {
        const char* what;
        std::vector<float> left, right;
        float gainsPeak, mixedPeak; // gains 0.5; mixed: wet = 3 x dry at mix 0.5, so dry comes out
    };

    const Case cases[] {
        { "peak on the right, negative", { 0.1f, -0.2f, 0.3f }, { 0.0f, -0.9f, 0.4f }, 0.45f, 0.9f },
        { "a NaN does not count", { nan, 0.2f, -0.6f }, { 0.1f, nan, 0.0f }, 0.3f, 0.6f },
        { "only NaN", { nan }, { nan }, 0.0f, 0.0f },
        { "infinity counts (and mixes into NaN)", { 1.0f, -inf }, { 0.0f, 0.5f }, inf, 1.0f },
        { "long run", longLeft, longRight, 0.75f, 1.5f },
    };

    for (const auto& c : cases)
    {
        const auto n = c.left.size();
        const std::vector<float> halves (n, 0.5f);
        std::vector<float> outL (n), outR (n), wetL (n), wetR (n), mixedL (n), mixedR (n);

        EXPECT_EQ (applyGains (c.left.data(), c.right.data(), halves.data(), outL.data(), outR.data(), (int) n), c.gainsPeak)
            << c.what;

        for (size_t i = 0; i < n; ++i)
        {
            // A NaN is left out of the peak but not out of the samples: it must still come out as
            // NaN.
            for (const auto& [in, out] : { std::pair (c.left[i], outL[i]), std::pair (c.right[i], outR[i]) })
                EXPECT_TRUE (std::isnan (in) ? std::isnan (out) : juce::exactlyEqual (out, 0.5f * in)) << c.what << i;
            wetL[i] = 3.0f * c.left[i];
            wetR[i] = 3.0f * c.right[i];
        }

        // For a dry value d the mix gives (d + 3d) / 2 = 2d and the gain of 0.5 brings it back to
        // d, so -0.9 yields a peak of 0.9. An infinite sample turns into NaN in the mix and drops
        // out, which leaves 1.0 as the peak of that case.
        EXPECT_FLOAT_EQ (mixAndApplyGains (c.left.data(), c.right.data(), wetL.data(), wetR.data(), halves.data(),
                                           halves.data(), mixedL.data(), mixedR.data(), (int) n),
                         c.mixedPeak)
            << c.what;

        for (size_t i = 0; i < n; ++i)
            EXPECT_TRUE (! std::isfinite (c.left[i]) || std::abs (mixedL[i] - c.left[i]) <= 1.0e-7f) << c.what << i;
    }
}

