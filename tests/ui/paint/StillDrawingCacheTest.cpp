/*
 * Checks that StillDrawingCache gives the same pixels by both of its routes to the screen. One
 * cache draws through a juce::Graphics onto an ARGB image; a second one is prepared and then
 * composited directly onto a wide RGB image. Both images start from the same pattern, and the
 * comparison is repeated at three scales.
 */
#include "ui/paint/StillDrawingCache.h"
#include "dsp/EachKernel.h"
#include "ui/ImageChecks.h"
#include "ui/paint/WideRgbImage.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
/** Translucent glass with a sheen, text and an opaque corner: every alpha from 0 to 255. */
void paintStill (juce::Graphics& g)
{
    Ui::drawGlassPanel (g, { 3.0f, 4.0f, 50.0f, 30.0f }, 8.0f);
    g.setColour (juce::Colours::orange.withAlpha (0.6f));
    g.setFont (Ui::font (11.0f, true, 0.0f));
    g.drawText ("Aa", juce::Rectangle<float> (10.0f, 10.0f, 30.0f, 14.0f), juce::Justification::centred);
    g.setColour (juce::Colours::white);
    g.fillRect (40, 24, 8, 8);
}

class StillDrawingCacheOnEachKernel : public EachKernel
{
};
} // namespace

TESSALINE_ON_EACH_KERNEL (StillDrawingCacheOnEachKernel);

TEST_P (StillDrawingCacheOnEachKernel, CompositingOntoDevicePixelsMatchesTheRenderersOwnBlitToTheBit)
{
    // The area lands between device pixels at scale 1.5, and part of it lies off the device image.
    const juce::Rectangle<int> area { 5, 3, 56, 38 };
    // At scale 1.5 the area starts at device position (7.5, 4.5). Its right and bottom edges, 61
    // and 41, lie one unit beyond the 60 by 40 component at every scale.
    for (const float scale : { 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        juce::Component top;
        top.setBounds (0, 0, 60, 40);
        const int width = juce::roundToInt (60.0f * scale), height = juce::roundToInt (40.0f * scale);

        juce::Image drawn (juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
        testing_helpers::fillWithPattern (drawn);
        StillDrawingCache blitted;
        {
            juce::Graphics g (drawn);
            g.addTransform (juce::AffineTransform::scale (scale));
            blitted.draw (g, top, area, paintStill);
        }

        auto composited = WideRgbImage::create (width, height);
        testing_helpers::fillWithPattern (composited);
        // A cache of its own, so that nothing made for the blit above can be reused here.
        StillDrawingCache kept;
        {
            // This image only carries the scale to prepare; the result is not read from it, so one
            // pixel is enough.
            juce::Image scratch (juce::Image::ARGB, 1, 1, true);
            juce::Graphics g (scratch);
            g.addTransform (juce::AffineTransform::scale (scale));
            kept.prepare (g, top, area, paintStill);
        }
        // Has to follow prepare, which is given the area and the drawing; this call gets only the
        // destination.
        kept.compositeOnto (composited);

        // The alphas are set to 255 on both sides because the two image formats differ; only the
        // colours count.
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (drawn.getPixelAt (x, y).withAlpha ((juce::uint8) 255) != composited.getPixelAt (x, y).withAlpha ((juce::uint8) 255))
                    ++differing;
        EXPECT_EQ (differing, 0);
    }
}
