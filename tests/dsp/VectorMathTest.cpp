#include "EachKernel.h"
#include "dsp/VectorMath.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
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
    for (float v = -125.0f; v <= 125.0f; v += 0.0625f)
        x.push_back (v);
    x.push_back (0.5f);
    x.push_back (-0.5f);
    y.resize (x.size());

    exp2Many (x.data(), y.data(), (int) x.size());

    for (size_t i = 0; i < x.size(); ++i)
    {
        const double expected = std::exp2 ((double) x[i]);
        ASSERT_NEAR (y[i] / expected, 1.0, 1.2e-7) << x[i];
    }
    EXPECT_EQ (y[(size_t) (125 * 16)], 1.0f); // 2^0
}

TEST_P (VectorMathOnEachKernel, DecibelGainsAsAccurateAsJuce)
{
    std::vector<float> decibels, gains;
    for (float db = -99.0f; db <= 24.0f; db += 0.01f)
        decibels.push_back (db);
    gains.resize (decibels.size());

    decibelsToGains (decibels.data(), gains.data(), (int) decibels.size());

    double worstOurs = 0.0, worstJuce = 0.0;
    for (size_t i = 0; i < decibels.size(); ++i)
    {
        const double exact = std::pow (10.0, decibels[i] / 20.0);
        worstOurs = std::max (worstOurs, std::abs (gains[i] / exact - 1.0));
        worstJuce = std::max (worstJuce, std::abs (juce::Decibels::decibelsToGain (decibels[i]) / exact - 1.0));
    }

    EXPECT_LT (worstOurs, 1.5 * worstJuce);
    EXPECT_LT (worstOurs, 1.0e-6);
}

TEST_P (VectorMathOnEachKernel, TanhWithinAFewUlpsForLargeAndTinyArguments)
{
    std::vector<float> x;
    for (float v = -12.0f; v <= 12.0f; v += 0.001f)
        x.push_back (v);
    for (float v = 1.0e-30f; v < 1.0f; v *= 1.05f)
    {
        x.push_back (v);
        x.push_back (-v);
    }

    std::vector<float> y (x.size());
    tanhMany (x.data(), y.data(), (int) x.size());

    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (y[i] / std::tanh ((double) x[i]), 1.0, 4.0e-7) << x[i]; // a few float ulps

    const float zero = 0.0f;
    float result = 1.0f;
    tanhMany (&zero, &result, 1);
    EXPECT_FLOAT_EQ (result, 0.0f);
}
