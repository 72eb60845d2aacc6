/*
 * Compares two row-filling functions of PixelRows with the JUCE renderer. Each test puts the same
 * pattern into two images, lets juce::Graphics draw on one and PixelRows write straight into the
 * pixel rows of the other, then compares them pixel by pixel. The partial cover below an edge may
 * differ by one level, while a plain fill has to match exactly.
 */
#include "ui/paint/PixelRows.h"
#include "dsp/EachKernel.h"
#include "ui/ImageChecks.h"
#include "ui/paint/WideRgbImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class PixelRowsOnEachKernel : public EachKernel
{
};
} // namespace

TESSALINE_ON_EACH_KERNEL (PixelRowsOnEachKernel);

TEST_P (PixelRowsOnEachKernel, CoverBelowFillsWhatTheRendererFillsBelowTheSameEdge)
{
    // A translucent colour below an edge that steps down the columns by fractions of a pixel, over
    // pixels that differ everywhere, against the renderer filling the same rectangles. Wide enough
    // for the vector loops and their remainders.
    constexpr int width = 37, height = 6;
    // The function takes the colour as premultiplied ARGB, which is what getPixelARGB gives
    // further down.
    const auto colour = juce::Colour (0x80ff8040);

    auto expected = WideRgbImage::create (width, height);
    auto filled = WideRgbImage::create (width, height);
    for (auto* image : { &expected, &filled })
        testing_helpers::fillWithPattern (*image);

    std::vector<float> edges (width);
    {
        juce::Graphics g (expected);
        g.setColour (colour);
        for (int x = 0; x < width; ++x)
        {
            // The edges run from 0.5 in column 0 to 5.18 in column 36, inside the six rows. Column
            // 10 has its edge at 1.8, so row 0 stays as it was, row 1 is covered by 0.2 and the
            // rows from 2 on are covered fully. The rectangles reach past the bottom of the image,
            // which clips them.
            edges[(size_t) x] = 0.5f + 0.13f * (float) x;
            g.fillRect (juce::Rectangle<float> ((float) x, edges[(size_t) x], 1.0f, (float) height));
        }
    }

    {
        const juce::Image::BitmapData pixels (filled, juce::Image::BitmapData::readWrite);
        // The third argument is the bottom of the row, y + 1, from which a column's cover follows
        // as the distance up to its edge, held between 0 and 1.
        for (int y = 0; y < height; ++y)
            PixelRows::coverBelow (colour.getPixelARGB().getNativeARGB(), edges.data(), (float) (y + 1),
                                   pixels.getLinePointer (y), width);
    }

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto a = expected.getPixelAt (x, y), b = filled.getPixelAt (x, y);
            EXPECT_NEAR (a.getRed(), b.getRed(), 1) << x << ", " << y;
            EXPECT_NEAR (a.getGreen(), b.getGreen(), 1) << x << ", " << y;
            EXPECT_NEAR (a.getBlue(), b.getBlue(), 1) << x << ", " << y;
        }
}

TEST_P (PixelRowsOnEachKernel, FillOverLaysOneColourAsTheRendererDoesToTheBit)
{
    // Wide enough for the vector loops and their remainders; a colour with each channel apart.
    constexpr int width = 37;
    // Half transparent, nearly transparent (alpha 14 of 255) and opaque.
    for (const auto colour : { juce::Colour (0x80ff8040), juce::Colour (0x0e10e0a0), juce::Colour (0xff204060) })
    {
        auto expected = WideRgbImage::create (width, 1);
        auto filled = WideRgbImage::create (width, 1);
        for (auto* image : { &expected, &filled })
            testing_helpers::fillWithPattern (*image);

        {
            juce::Graphics g (expected);
            g.setColour (colour);
            g.fillRect (0, 0, width, 1);
        }
        {
            const juce::Image::BitmapData pixels (filled, juce::Image::BitmapData::readWrite);
            PixelRows::fillOver (colour.getPixelARGB().getNativeARGB(), pixels.getLinePointer (0), width);
        }

        // ASSERT ends the test at the first wrong pixel, so one fault does not give a message for
        // each column.
        for (int x = 0; x < width; ++x)
            ASSERT_EQ (expected.getPixelAt (x, 0), filled.getPixelAt (x, 0)) << colour.toString() << " at " << x;
    }
}
