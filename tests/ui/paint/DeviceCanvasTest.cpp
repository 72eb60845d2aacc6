#include "ui/paint/DeviceCanvas.h"
#include "ui/ImageChecks.h"
#include "ui/paint/WideRgbImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr int width = 61, height = 47;

struct Placement
{
    float scale;
    juce::Point<float> offset; // where the layout's origin lands, in device pixels
};

const Placement placements[] { { 1.0f, { 0.0f, 0.0f } }, { 1.5f, { 3.0f, 1.5f } }, { 2.0f, { 1.0f, 2.0f } },
                               { 1.25f, { 0.4f, 0.7f } } };

juce::AffineTransform toDeviceOf (const Placement& placement)
{
    return juce::AffineTransform::scale (placement.scale).translated (placement.offset);
}

/** The same drawing done by the renderer, clipped to `clip` (device pixels), and by a canvas,
    over the same pattern; returns the largest difference between the two. */
int differenceFromTheRenderer (const Placement& placement, juce::Rectangle<int> clip,
                               const std::function<void (juce::Graphics&)>& byRenderer,
                               const std::function<void (DeviceCanvas&)>& byCanvas)
{
    auto rendered = WideRgbImage::create (width, height);
    auto drawn = WideRgbImage::create (width, height);
    for (auto* image : { &rendered, &drawn })
        testing_helpers::fillWithPattern (*image);

    {
        juce::Graphics g (rendered);
        g.reduceClipRegion (clip);
        g.addTransform (toDeviceOf (placement));
        byRenderer (g);
    }
    {
        DeviceCanvas canvas (drawn, toDeviceOf (placement), clip);
        byCanvas (canvas);
    }
    return testing_helpers::largestDifference (rendered, drawn).largest;
}

const juce::ColourGradient fading { juce::Colour (0x8c40e0ff), 0.0f, 3.3f, juce::Colour (0x05ff7050), 0.0f, 30.6f, false };
} // namespace

TEST (DeviceCanvas, FillsRectanglesAsTheRendererDoes)
{
    // Whole-pixel rectangles must match to the bit, the gradient's row colours included; rectangles
    // with fractional edges, clipped or not, within two levels at their partly covered pixels.
    struct Case
    {
        juce::Rectangle<float> area;
        int tolerance;
    };
    const Case cases[] {
        { { 2.0f, 3.0f, 20.0f, 24.0f }, 0 },
        { { 5.3f, 4.6f, 7.45f, 20.2f }, 2 },
        { { 9.2f, 6.1f, 0.6f, 1.5f }, 2 },  // inside one column
        { { 1.7f, 9.25f, 30.0f, 0.4f }, 2 }, // inside one row
        { { -4.0f, 12.5f, 90.0f, 50.0f }, 2 }, // beyond the clip
    };
    const juce::Rectangle<int> clip { 1, 2, 55, 40 };

    for (const auto& placement : placements)
        for (const auto& c : cases)
        {
            // At scale 1.25 no edge falls on a whole pixel.
            const auto tolerance = juce::exactlyEqual (placement.scale, 1.25f) ? 2 : c.tolerance;
            SCOPED_TRACE (c.area.toString() + " at scale " + juce::String (placement.scale));

            EXPECT_LE (differenceFromTheRenderer (
                           placement, clip,
                           [&] (juce::Graphics& g) { g.setColour (juce::Colour (0xb0ff4020)); g.fillRect (c.area); },
                           [&] (DeviceCanvas& canvas) { canvas.fillRect (c.area, juce::Colour (0xb0ff4020)); }),
                       tolerance);
            EXPECT_LE (differenceFromTheRenderer (
                           placement, clip, [&] (juce::Graphics& g) { g.setGradientFill (fading); g.fillRect (c.area); },
                           [&] (DeviceCanvas& canvas) { canvas.fillRect (c.area, fading); }),
                       tolerance);
        }
}

TEST (DeviceCanvas, FillsBarsSideBySideAsTheRendererFillsEachOne)
{
    // Narrow bars with fractional edges and tops, each under a gradient of its own, some cut by
    // the clip, filled in one call against the renderer filling one after another.
    std::vector<juce::Rectangle<float>> bars;
    std::vector<juce::ColourGradient> fades;
    for (int i = 0; i < 9; ++i)
    {
        const float left = 1.3f + 6.35f * (float) i, top = 4.0f + 3.7f * (float) (i % 4);
        bars.push_back ({ left, top, 2.6f, 40.5f - top });
        fades.push_back ({ juce::Colour (i % 2 == 0 ? 0x8c4be3d6 : 0x8cff8a65), 0.0f, top, juce::Colour (0x05ff7050),
                          0.0f, 40.5f, false });
    }
    const juce::Rectangle<int> clip { 3, 2, 50, 36 };

    for (const auto& placement : placements)
    {
        SCOPED_TRACE ("scale " + juce::String (placement.scale));
        EXPECT_LE (differenceFromTheRenderer (
                       placement, clip,
                       [&] (juce::Graphics& g)
                       {
                           for (size_t i = 0; i < bars.size(); ++i)
                           {
                               g.setGradientFill (fades[i]);
                               g.fillRect (bars[i]);
                           }
                       },
                       [&] (DeviceCanvas& canvas) { canvas.fillRects (bars.data(), fades.data(), (int) bars.size()); }),
                   2);
    }
}

TEST (DeviceCanvas, FillsBelowACurveAsTheRendererFillsThePath)
{
    // A curve with its ends between pixels, filled down to a bottom between rows, against the path
    // from the curve to the two bottom corners. Its slope stays under a tenth: the canvas takes
    // the curve's height at the middle of each column, where the renderer covers the pixels the
    // curve crosses by their area, and the two differ by an eighth of the slope at most.
    std::vector<juce::Point<float>> curve;
    for (int i = 0; i <= 40; ++i)
        curve.push_back ({ 2.3f + 0.9f * (float) i, 12.0f + 0.4f * std::sin (0.2f * (float) i) });
    const float bottom = 28.6f;

    for (const auto& placement : placements)
    {
        SCOPED_TRACE ("scale " + juce::String (placement.scale));
        EXPECT_LE (differenceFromTheRenderer (
                       placement, { 0, 0, width, height },
                       [&] (juce::Graphics& g)
                       {
                           juce::Path area;
                           area.startNewSubPath (curve.front());
                           for (const auto& point : curve)
                               area.lineTo (point);
                           area.lineTo (curve.back().x, bottom);
                           area.lineTo (curve.front().x, bottom);
                           area.closeSubPath();
                           g.setGradientFill (fading);
                           g.fillPath (area);
                       },
                       [&] (DeviceCanvas& canvas) { canvas.fillBelow (curve.data(), (int) curve.size(), bottom, fading); }),
                   2);
    }
}

TEST (DeviceCanvas, FillsAndOutlinesSmallEllipsesAsTheRenderer)
{
    // Bubbles a few pixels across, faint as the editor draws them and nearly opaque, filled and
    // outlined, clipped or not. The renderer flattens an ellipse into a polygon within a pixel of
    // it, the canvas follows the true ellipse: a pixel's coverage may differ by up to a tenth,
    // three levels at the bubbles' faintness. A shape misplaced by a fraction of a pixel differs
    // by far more where it is nearly opaque.
    struct Case
    {
        juce::Rectangle<float> area;
        juce::Colour colour;
        int tolerance;
    };
    const Case cases[] {
        { { 10.3f, 7.6f, 1.2f, 1.2f }, juce::Colours::white.withAlpha (0.1f), 3 },
        { { 20.55f, 12.2f, 3.6f, 3.6f }, juce::Colours::white.withAlpha (0.1f), 3 },
        { { 30.1f, 20.7f, 5.4f, 3.1f }, juce::Colour (0xff4fd8e8).withAlpha (0.18f), 3 },
        { { 14.4f, 30.35f, 6.2f, 6.2f }, juce::Colour (0xff4fd8e8).withAlpha (0.7f), 16 },
        { { -1.5f, 0.4f, 4.0f, 4.0f }, juce::Colour (0xffff8060).withAlpha (0.7f), 16 }, // cut by the clip
    };
    const juce::Rectangle<int> clip { 1, 2, 55, 40 };

    for (const auto& placement : placements)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.area.toString() + " at scale " + juce::String (placement.scale));
            EXPECT_LE (differenceFromTheRenderer (
                           placement, clip, [&] (juce::Graphics& g) { g.setColour (c.colour); g.fillEllipse (c.area); },
                           [&] (DeviceCanvas& canvas) { canvas.fillEllipse (c.area, c.colour); }),
                       c.tolerance);
            EXPECT_LE (differenceFromTheRenderer (
                           placement, clip, [&] (juce::Graphics& g) { g.setColour (c.colour); g.drawEllipse (c.area, 0.8f); },
                           [&] (DeviceCanvas& canvas) { canvas.drawEllipse (c.area, c.colour, 0.8f); }),
                       c.tolerance);
        }
}
