#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Fills straight into an opaque image of device pixels, four bytes to a pixel (ARGB, or a
    `WideRgbImage`), what would otherwise go through the software renderer on every frame:
    rectangles, small ellipses and their outlines, and the area below a curve, in a solid colour
    or a gradient of two colours from top to bottom.

    The pixels come out as the renderer makes them, within two levels: the same coverage of a partly
    covered pixel, the same colour of the gradient for each row, the same blend. Where a curve
    crosses a pixel, the canvas covers it as far as the curve's height at the middle of its column,
    the renderer by the area below the curve: the two differ by up to an eighth of the curve's
    slope. There is no edge table to build and no colour to look up for each pixel, and the area
    below a curve is blended by the vectorised row loop (`PixelRows::coverBelow`). */
class DeviceCanvas final
{
public:
    /** Draws into `image`, within `clip` (in its pixels), in coordinates that `toDevice`, a scale
        and a translation, maps onto its pixels. */
    DeviceCanvas (juce::Image& image, const juce::AffineTransform& toDevice, juce::Rectangle<int> clip);

    /** A rectangle in a solid colour, as Graphics::fillRect (Rectangle<float>) fills it. */
    void fillRect (juce::Rectangle<float> area, juce::Colour colour);

    /** A rectangle under a gradient of two colours from top to bottom. */
    void fillRect (juce::Rectangle<float> area, const juce::ColourGradient& verticalGradient);

    /** `count` rectangles that do not overlap, each under its gradient of two colours from top to
        bottom, as fillRect fills each, but row by row across all of them, each row blended at
        once by the vector loop: for many narrow rectangles side by side, such as bars, whose few
        pixels in a row each would otherwise be blended one by one. */
    void fillRects (const juce::Rectangle<float>* areas, const juce::ColourGradient* verticalGradients, int count);

    /** An ellipse in a solid colour, as Graphics::fillEllipse fills it. Each pixel is covered by
        the share of it inside the ellipse, measured along sixteen vertical lines through it: meant
        for shapes a few pixels across, where the renderer's path, flattened and put into an edge
        table, costs many times as much. */
    void fillEllipse (juce::Rectangle<float> area, juce::Colour colour);

    /** The outline of an ellipse, `thickness` wide and centred on its edge, as
        Graphics::drawEllipse draws it. */
    void drawEllipse (juce::Rectangle<float> area, juce::Colour colour, float thickness);

    /** The area from the polyline `curve` (points in order of x) down to y = `bottom`, between the
        curve's first and last x, under a gradient of two colours from top to bottom: the path from
        the curve to the two bottom corners, filled. The curve's height is taken at the middle of
        every column of device pixels. */
    void fillBelow (const juce::Point<float>* curve, int numPoints, float bottom,
                    const juce::ColourGradient& verticalGradient);

    /** The path from the polyline `curve` (at least two points) down to y = `bottom` at both of
        its ends: what fillBelow and fillBelowWithin fill. */
    static juce::Path pathBelow (const juce::Point<float>* curve, int numPoints, float bottom);

    /** The area fillBelow fills, within `mask`, an edge table of device pixels: covered as the
        renderer covers it when it fills that path within a clip of the mask's shape, to the level,
        for a curve too steep or a shape too small for fillBelow's coverage. The edge table is the
        renderer's; the canvas only saves it the clip, the gradient's table and the blend. */
    void fillBelowWithin (const juce::EdgeTable& mask, const juce::Point<float>* curve, int numPoints, float bottom,
                          const juce::ColourGradient& verticalGradient);

    /** The area below `edges`, the heights in device pixels of an edge in `count` columns of
        device pixels from `firstColumn`, down to the device row `bottom`, under a gradient of two
        colours from top to bottom. */
    void fillBelowColumns (int firstColumn, const float* edges, int count, float bottom,
                           const juce::ColourGradient& verticalGradient);

private:
    template <typename ColourOfRow> // juce::uint32 (int y): a premultiplied colour in the native byte order
    void fillRectRows (juce::Rectangle<float> area, const ColourOfRow& colourOfRow);
    /** The ring between the ellipses `outer` and `inner` (in device pixels; `inner` may be
        empty), which share their centre. */
    void fillRing (juce::Rectangle<float> outer, juce::Rectangle<float> inner, juce::Colour colour);
    void fillColumnsBelow (int firstColumn, const float* edges, int count, float bottom,
                           const juce::ColourGradient& verticalGradient, int firstCoverage, int lastCoverage);

    juce::Image::BitmapData pixels;
    std::vector<float> ringCoverage, ringSteps; // a column of a ring: its rows' partial and whole coverage
    juce::AffineTransform toDevice;
    juce::Rectangle<int> clip;
};
