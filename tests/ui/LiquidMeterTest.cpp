#include "ui/LiquidMeter.h"
#include "ui/ImageChecks.h"
#include "ui/Theme.h"
#include "ui/paint/WideRgbImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

namespace
{
// Each call moves the meter's display one step, so an extra call changes what the next one shows.
juce::Image paintMeter (LiquidMeter& meter)
{
    juce::Image image (juce::Image::ARGB, meter.getWidth(), meter.getHeight(), true);
    juce::Graphics g (image);
    meter.paint (g);
    return image;
}
} // namespace

TEST (LiquidMeter, TargetMapsMinus60To6DecibelsOntoTheCapsule)
{
    const std::pair<float, float> cases[] {
        { 0.0f, 0.0f },                  // silence
        { -0.5f, 0.0f },                 // never published, but must not fill
        { 1.0e-4f, 0.0f },               // -80 dB: below the floor
        { 0.001f, 0.0f },                // -60 dB
        { 0.1f, 40.0f / 66.0f },         // -20 dB
        { 1.0f, 60.0f / 66.0f },         // 0 dBFS
        { 2.0f, 1.0f },                  // +6.02 dB
        { 100.0f, 1.0f },
        { std::numeric_limits<float>::infinity(), 1.0f },
    };

    // The target is (dB + 60) / 66 held within 0 to 1: a level of 0.1 is -20 dB and gives 40 / 66.
    for (const auto& [level, target] : cases)
        EXPECT_NEAR (LiquidMeter::targetFor (level), target, 1.0e-5f) << "level " << level;
}

TEST (LiquidMeter, RisesFastAndFallsSlowlyPerPaint)
{
    std::atomic<float> level { 1.0f };
    LiquidMeter meter (level);
    meter.setSize (12, 120);
    const auto full = 60.0f / 66.0f;

    EXPECT_EQ (meter.display, 0.0f);
    paintMeter (meter);
    // A rise covers 0.6 of what is left on each paint: 0.6 first, then 0.6 + 0.6 * 0.4 = 0.84 of
    // the target.
    EXPECT_NEAR (meter.display, 0.6f * full, 1.0e-6f);
    paintMeter (meter);
    EXPECT_NEAR (meter.display, 0.84f * full, 1.0e-6f);

    level = 0.0f;
    paintMeter (meter);
    EXPECT_NEAR (meter.display, 0.84f * full * 0.85f, 1.0e-6f);
}

TEST (LiquidMeter, SurfaceTurnsCoralOnlyAbove0dBFS)
{
    EXPECT_EQ (LiquidMeter::surfaceColourFor (0.5f).getARGB(), 0xE64BE3D6u);
    EXPECT_EQ (LiquidMeter::surfaceColourFor (1.0f).getARGB(), 0xE64BE3D6u);
    EXPECT_EQ (LiquidMeter::surfaceColourFor (1.001f).getARGB(), 0xE6FF8A65u);
    EXPECT_EQ (LiquidMeter::surfaceColourFor (8.0f).getARGB(), 0xE6FF8A65u);

    // The colour reaches the painted liquid just under its surface.
    const auto redUnderSurface = [] (float linear)
    {
        std::atomic<float> level { linear };
        LiquidMeter meter (level);
        meter.setSize (12, 200);
        meter.display = LiquidMeter::targetFor (linear); // already settled
        const auto image = paintMeter (meter);
        // At level 1 the display is 60 / 66, so the surface lies at 198 - 178.2 = 19.8 and the
        // pixel read is in row 23.
        const auto surface = 198.0f - meter.display * 196.0f; // the liquid's area is (2, 2, 8, 196)
        return image.getPixelAt (6, (int) surface + 4).getRed();
    };
    // Aqua has red 75 and coral 255; the limits of 120 and 180 leave room for shading.
    EXPECT_LT (redUnderSurface (1.0f), 120);
    EXPECT_GT (redUnderSurface (1.05f), 180);
}

TEST (LiquidMeter, EmptyMeterShowsNoLiquid)
{
    std::atomic<float> level { 0.0f };
    LiquidMeter meter (level);
    meter.setSize (12, 120);

    const auto image = paintMeter (meter);
    EXPECT_EQ (image.getPixelAt (6, 110), Ui::bodyBottom);
}

TEST (LiquidMeter, AMeterHandedOverLooksAsItsOwnPaintDrawsIt)
{
    // The tall input meter and the short output meter, drawn into the top-level component's
    // device pixels at every scale, against the meter painting itself over the same pixels: the
    // capsule and its rim from kept images, the liquid from the renderer's own edge tables, so to
    // the level.
    std::atomic<float> level { 0.3f };
    juce::Component top;
    top.setBounds (0, 0, 40, 130);
    LiquidMeter meter (level);
    top.addAndMakeVisible (meter);

    for (const auto bounds : { juce::Rectangle<int> (12, 9, 10, 102), juce::Rectangle<int> (13, 7, 10, 22) })
    for (const float scale : { 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (bounds.toString() + " at scale " + juce::String (scale));
        meter.setBounds (bounds);
        for (int i = 0; i < 300; ++i) // the smoothing settles: another paint moves nothing
            paintMeter (meter);
        const Ui::ScopedAnimationTime moment (12.34);

        const int width = juce::roundToInt (40.0f * scale), height = juce::roundToInt (130.0f * scale);
        auto painted = WideRgbImage::create (width, height);
        auto handedOver = WideRgbImage::create (width, height);
        for (auto* image : { &painted, &handedOver })
            testing_helpers::fillWithPattern (*image);
        {
            juce::Graphics g (painted);
            g.addTransform (juce::AffineTransform::scale (scale));
            top.paintEntireComponent (g, true);
        }
        {
            juce::Graphics g (handedOver);
            g.addTransform (juce::AffineTransform::scale (scale));
            meter.handOver (g, 12.34);
            meter.drawHandedOver (handedOver);
            top.paintEntireComponent (g, true); // the meter itself now draws nothing
            meter.reclaim();
        }

        const auto difference = testing_helpers::largestDifference (painted, handedOver);
        EXPECT_EQ (difference.largest, 0) << "at " << difference.where.toString();
    }
}
