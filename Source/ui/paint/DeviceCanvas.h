#pragma once

#include <juce_graphics/juce_graphics.h>

/** Fills straight into an opaque image of device pixels, four bytes to a pixel (ARGB, or a
    `WideRgbImage`), what would otherwise go through the software renderer on every frame:
    rectangles and the area below a curve, in a solid colour or a gradient of two colours from top
    to bottom.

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

    /** The area from the polyline `curve` (points in order of x) down to y = `bottom`, between the
        curve's first and last x, under a gradient of two colours from top to bottom: the path from
        the curve to the two bottom corners, filled. The curve's height is taken at the middle of
        every column of device pixels. */
    void fillBelow (const juce::Point<float>* curve, int numPoints, float bottom,
                    const juce::ColourGradient& verticalGradient);

    /** The area below `edges`, the heights in device pixels of an edge in `count` columns of
        device pixels from `firstColumn`, down to the device row `bottom`, under a gradient of two
        colours from top to bottom. */
    void fillBelowColumns (int firstColumn, const float* edges, int count, float bottom,
                           const juce::ColourGradient& verticalGradient);

private:
    template <typename ColourOfRow> // juce::uint32 (int y): a premultiplied colour in the native byte order
    void fillRectRows (juce::Rectangle<float> area, const ColourOfRow& colourOfRow);
    void fillColumnsBelow (int firstColumn, const float* edges, int count, float bottom,
                           const juce::ColourGradient& verticalGradient, int firstCoverage, int lastCoverage);

    juce::Image::BitmapData pixels;
    juce::AffineTransform toDevice;
    juce::Rectangle<int> clip;
};
