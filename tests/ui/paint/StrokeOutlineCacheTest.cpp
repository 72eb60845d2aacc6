/*
 * Checks that drawing through StrokeOutlineCache leaves the same pixels as stroking with
 * juce::Graphics directly. Each case draws once in each way onto two blank images and counts the
 * pixels that differ, which must be none. The cache outlives the single drawings, so outlines kept
 * from earlier ones come into play; the images are made anew each time.
 */
#include "TestHelpers.h"
#include "ui/paint/StrokeOutlineCache.h"

#include <gtest/gtest.h>

namespace
{
juce::Image blank()
{
    return juce::Image (juce::Image::ARGB, 120, 90, true, juce::SoftwareImageType());
}

// Only the end angle varies, so two arcs share their centre, radius and start and differ in how
// far they run.
juce::Path arc (float endAngle)
{
    juce::Path path;
    path.addCentredArc (50.3f, 40.7f, 20.0f, 20.0f, 0.0f, -2.4f, endAngle, true);
    return path;
}
} // namespace

TEST (StrokeOutlineCacheTest, DrawsWhatStrokingDrawsWhetherTheOutlineIsKeptOrNot)
{
    const juce::PathStrokeType rounded (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // With a thickness alone, JUCE uses mitered joints and butt ends, so this differs from the
    // other stroke in more than its width.
    const juce::PathStrokeType mitered (1.0f);

    // One outline kept: each change of path, stroke or scale makes a new one.
    StrokeOutlineCache cache (1);
    const struct
    {
        juce::Path path;
        juce::PathStrokeType type;
        float scale;
        juce::Point<int> origin;
    } frames[] {
        { arc (1.0f), rounded, 1.0f, { 0, 0 } },
        { arc (1.0f), rounded, 1.0f, { 0, 0 } },  // kept
        { arc (1.0f), rounded, 1.0f, { 7, 3 } },  // kept, drawn elsewhere
        { arc (1.5f), rounded, 1.0f, { 0, 0 } },  // another path
        { arc (1.5f), mitered, 1.0f, { 0, 0 } },  // another stroke
        { arc (1.5f), mitered, 2.0f, { 0, 0 } },  // another scale
        { arc (1.0f), rounded, 1.0f, { 0, 0 } },  // the first one again, after it was replaced
    };

    // The order of the frames matters: each one meets the outline left by the frame before it.
    for (size_t i = 0; i < std::size (frames); ++i)
    {
        SCOPED_TRACE ("frame " + std::to_string (i));
        const auto& frame = frames[i];
        auto expected = blank();
        auto actual = blank();
        for (auto* image : { &expected, &actual })
        {
            // Both images get the same transform, origin and colour, so the way of stroking is the
            // only difference.
            juce::Graphics g (*image);
            g.addTransform (juce::AffineTransform::scale (frame.scale));
            g.setOrigin (frame.origin);
            g.setColour (juce::Colours::aqua.withAlpha (0.7f));
            if (image == &expected)
                g.strokePath (frame.path, frame.type);
            else
                cache.strokePath (g, frame.path, frame.type);
        }
        EXPECT_EQ (testing_helpers::countDifferentPixels (expected, actual), 0);
    }
}

TEST (StrokeOutlineCacheTest, RoundedRectanglesAreTheOnesTheRendererDraws)
{
    // A 1-pixel line centred on 10.5 covers exactly the pixels from 10 to 11. In the last case the
    // outer half of the line falls outside the image.
    const struct
    {
        juce::Rectangle<float> area;
        float corner, thickness;
    } cases[] {
        { { 10.5f, 7.5f, 60.0f, 25.0f }, 12.0f, 1.0f }, // a pill, half a pixel in
        { { 3.0f, 40.0f, 100.0f, 40.0f }, 5.0f, 1.6f },
        { { 0.0f, 0.0f, 120.0f, 90.0f }, 10.0f, 1.0f },  // touching the edges
    };

    // There is room for all the cases; with fewer places, outlines from the first pass would be
    // replaced before the second could reuse them.
    StrokeOutlineCache cache (std::size (cases));
    for (int pass = 0; pass < 2; ++pass) // making the outlines, then reusing them
        for (const auto& c : cases)
        {
            auto expected = blank();
            auto actual = blank();
            {
                juce::Graphics g (expected);
                g.setColour (juce::Colours::white.withAlpha (0.3f));
                g.drawRoundedRectangle (c.area, c.corner, c.thickness);
            }
            {
                juce::Graphics g (actual);
                g.setColour (juce::Colours::white.withAlpha (0.3f));
                cache.drawRoundedRectangle (g, c.area, c.corner, c.thickness);
            }
            EXPECT_EQ (testing_helpers::countDifferentPixels (expected, actual), 0) << c.area.toString() << " pass " << pass;
        }
}
