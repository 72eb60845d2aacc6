#include "ui/paint/BilinearStretch.h"
#include "dsp/EachKernel.h"
#include "ui/paint/WideRgbImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** A grey opaque image, row by row. */
juce::Image greys (int width, int height, const std::vector<int>& levels)
{
    auto image = WideRgbImage::create (width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto level = (juce::uint8) levels[(size_t) (y * width + x)];
            image.setPixelAt (x, y, juce::Colour (level, level, level));
        }
    return image;
}

class BilinearStretchOnEachKernel : public EachKernel
{
};
} // namespace

TESSALINE_ON_EACH_KERNEL (BilinearStretchOnEachKernel);

TEST_P (BilinearStretchOnEachKernel, BlendsNeighboursByWhereEachPixelCentreFallsAndExtendsTheEdges)
{
    struct Case
    {
        const char* name;
        int fromWidth, fromHeight;
        std::vector<int> from;
        int toWidth, toHeight;
        std::vector<int> expected;
    };
    // Destination pixel x samples the source at (x + 0.5) * from / to - 0.5. In "across", pixel 1
    // falls at 0.25 and gets 0.25 * 255 = 63.75, so 64. In "both ways", pixel (1, 1) gets 25 from
    // the upper row and 125 from the lower, and a quarter of the way down that is 50.
    const Case cases[] {
        // Centres at -0.25, 0.25, 0.75 and 1.25 source pixels: the outer two take the edge pixels.
        { "across", 2, 1, { 0, 255 }, 4, 1, { 0, 64, 191, 255 } },
        { "down", 1, 2, { 0, 200 }, 1, 4, { 0, 50, 150, 200 } },
        { "same size", 2, 2, { 10, 20, 30, 40 }, 2, 2, { 10, 20, 30, 40 } },
        { "one pixel", 1, 1, { 77 }, 3, 2, { 77, 77, 77, 77, 77, 77 } },
        { "both ways", 2, 2, { 0, 100, 100, 200 }, 4, 4,
          { 0, 25, 75, 100, 25, 50, 100, 125, 75, 100, 150, 175, 100, 125, 175, 200 } },
    };

    // One object serves every case in both formats, so a result that depended on an earlier size
    // would show up.
    BilinearStretch stretch;
    for (const bool intoArgb : { false, true })
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name + juce::String (intoArgb ? " into ARGB" : " into wide RGB"));
        // An ARGB destination starts transparent and must come out opaque.
        auto to = intoArgb ? juce::Image (juce::Image::ARGB, c.toWidth, c.toHeight, true, juce::SoftwareImageType())
                           : WideRgbImage::create (c.toWidth, c.toHeight);
        stretch.stretch (greys (c.fromWidth, c.fromHeight, c.from), to);

        for (int y = 0; y < c.toHeight; ++y)
            for (int x = 0; x < c.toWidth; ++x)
            {
                const auto pixel = to.getPixelAt (x, y);
                const auto expected = c.expected[(size_t) (y * c.toWidth + x)];
                // One level either way leaves room for rounding; the three channels must still
                // agree exactly, as the source is grey.
                EXPECT_NEAR (pixel.getRed(), expected, 1) << x << ", " << y;
                EXPECT_EQ (pixel.getRed(), pixel.getGreen());
                EXPECT_EQ (pixel.getRed(), pixel.getBlue());
                EXPECT_EQ (pixel.getAlpha(), 255);
            }
    }
}

TEST_P (BilinearStretchOnEachKernel, StretchingAnAreaAgainFollowsTheSourceThere)
{
    // A source that changed in one row: the area that row reaches, stretched again, must match a
    // whole new stretch there, and every other pixel, filled again from the kept rows afterwards,
    // too. Left as it was, the area's pixels would show the old row.
    constexpr int fromWidth = 6, fromHeight = 5, toWidth = 12, toHeight = 10;
    std::vector<int> before, after;
    for (int i = 0; i < fromWidth * fromHeight; ++i)
    {
        before.push_back ((i * 37) % 256);
        after.push_back (i / fromWidth == 2 ? 255 - before.back() : before.back());
    }

    BilinearStretch partly, wholly;
    auto kept = WideRgbImage::create (toWidth, toHeight);
    auto fresh = WideRgbImage::create (toWidth, toHeight);
    partly.stretch (greys (fromWidth, fromHeight, before), kept);
    wholly.stretch (greys (fromWidth, fromHeight, after), fresh);

    // Destination rows 3 to 6 take their pixels from source rows 1 to 3.
    const juce::Rectangle<int> reached { 0, 3, toWidth, 4 };
    partly.stretchWithin (greys (fromWidth, fromHeight, after), kept, reached);
    for (const auto& rest : { juce::Rectangle<int> (0, 0, toWidth, 3), juce::Rectangle<int> (0, 7, toWidth, 3) })
        partly.stretchAgainWithin (kept, rest);

    for (int y = 0; y < toHeight; ++y)
        for (int x = 0; x < toWidth; ++x)
            EXPECT_EQ (kept.getPixelAt (x, y).getARGB(), fresh.getPixelAt (x, y).getARGB()) << x << ", " << y;
}
