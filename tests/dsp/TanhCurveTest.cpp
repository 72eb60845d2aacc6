#include "EachKernel.h"
#include "dsp/TanhCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
class TanhCurveOnEachKernel : public EachKernel
{
};

/** The curve over a run, in a loop compiled for each kernel as the stage's loops inline it. */
struct CurveLoop
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const TanhCurve& curve, const float* in, float* out, int count)
    {
        for (int i = 0; i < count; ++i)
            out[i] = curve (in[i]);
    }
};

std::vector<float> curveOf (float drive, const std::vector<float>& x)
{
    std::vector<float> y (x.size());
    Kernel::dispatch<CurveLoop> (TanhCurve (drive), x.data(), y.data(), (int) x.size());
    return y;
}
} // namespace

TESSALINE_ON_EACH_KERNEL (TanhCurveOnEachKernel);

TEST_P (TanhCurveOnEachKernel, WithinFiveTenMillionthsOfTanhForEveryInput)
{
    // The drives of analog 0.0001, 0.3 and 1, with inputs that cover tanh's whole range: densely
    // up to where the curve holds still and beyond, tiny ones, and both signs.
    for (const float drive : { 1.00025f, 1.75f, 3.5f })
    {
        std::vector<float> x;
        for (double y = 0.0; y <= 10.0; y += 1.0e-5)
            x.push_back ((float) (y / drive));
        for (float v = 1.0e-30f; v < 0.1f; v *= 1.1f)
            x.push_back (v);
        for (float v : { 100.0f, 1.0e30f, std::numeric_limits<float>::max() })
            x.push_back (v);
        const auto positives = x.size();
        for (size_t i = 0; i < positives; i += 7)
            x.push_back (-x[i]);

        const auto y = curveOf (drive, x);

        double worst = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            const double driven = (double) x[i] * (double) drive;
            worst = std::max (worst, std::abs ((double) y[i] * drive - std::tanh (driven)));
            ASSERT_LE (std::abs ((double) y[i] - std::tanh (driven) / drive), 1.0e-6) << drive << ", " << x[i];
        }
        EXPECT_LE (worst, 5.0e-7) << drive; // in units of tanh itself
    }
}

TEST_P (TanhCurveOnEachKernel, OddExactInSlopeAtZeroAndBoundedForNonFiniteInput)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float drive = 3.5f;

    std::vector<float> x { 0.0f, 1.0e-20f, 3.0e-4f, 0.2f, 0.7f, 1.9f, 2.5f, 40.0f, inf };
    const auto positives = x.size();
    for (size_t i = 0; i < positives; ++i)
        x.push_back (-x[i]);
    x.push_back (nan);

    auto y = curveOf (drive, x);

    for (size_t i = 0; i < positives; ++i)
        EXPECT_EQ (y[positives + i], -y[i]) << x[i]; // odd
    EXPECT_EQ (y[1], 1.0e-20f);                      // the slope at 0 is exactly 1
    EXPECT_NEAR (y[positives - 1], 1.0f / drive, 5.0e-7f);
    EXPECT_NEAR (y.back(), 1.0f / drive, 5.0e-7f);   // NaN ends at the limit like a large input
}
