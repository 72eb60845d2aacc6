#include "DeviceCanvas.h"

#include "ui/paint/PixelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{
constexpr int fullLevel = 255; // a coverage level of 255 or more covers a pixel fully

/** The colour the renderer gives each row of pixels under a gradient of two colours from top to
    bottom: one entry of its table of colours (ColourGradient::createLookupTable), stepped through
    as its linear gradient steps, worked out for the row alone. */
class GradientRows
{
public:
    GradientRows (const juce::ColourGradient& gradient, const juce::AffineTransform& toDevice)
        : from (gradient.getColour (0).getNonPremultipliedPixelARGB()),
          to (gradient.getColour (1).getNonPremultipliedPixelARGB()),
          last (gradient.getColour (1).getPixelARGB())
    {
        // The renderer takes a pixel's colour at its centre: it moves the gradient half a pixel.
        const auto toPixelCorners = toDevice.translated (-0.5f, -0.5f);
        const auto top = gradient.point1.transformedBy (toPixelCorners);
        const auto bottom = gradient.point2.transformedBy (toPixelCorners);
        jassert (gradient.getNumColours() == 2 && ! gradient.isRadial && std::abs (top.x - bottom.x) < 0.001f);

        lastEntry = juce::jlimit (1, 256, 3 * (int) top.getDistanceFrom (bottom)) - 1;
        const float height = bottom.y - top.y;
        scale = juce::exactlyEqual (height, 0.0f)
                    ? 0
                    : juce::roundToInt ((double) ((juce::int64) lastEntry << scaleBits) / (double) height);
        start = juce::roundToInt (top.y * (float) scale);
    }

    /** The row's colour, premultiplied, in the native byte order. */
    juce::uint32 ofRow (int y) const
    {
        const int entry = juce::jlimit (0, lastEntry, (y * scale - start) >> scaleBits);
        if (entry == lastEntry)
            return last.getNativeARGB();

        auto colour = from;
        colour.tween (to, (juce::uint32) ((entry << 8) / lastEntry));
        colour.premultiply();
        return colour.getNativeARGB();
    }

private:
    static constexpr int scaleBits = 12;
    juce::PixelARGB from, to, last;
    int lastEntry = 0, scale = 0, start = 0;
};

/** A premultiplied colour at a coverage level below full, as the renderer scales it: two
    channels at a time, in the alternate bytes of a 32-bit word, as PixelARGB does. */
juce::uint32 atLevel (juce::uint32 colour, int level)
{
    if (level >= fullLevel)
        return colour;

    const auto scale = (juce::uint32) level;
    const auto even = ((colour & 0x00ff00ffu) * scale >> 8) & 0x00ff00ffu;
    const auto odd = (((colour >> 8) & 0x00ff00ffu) * scale >> 8) & 0x00ff00ffu;
    return even | (odd << 8);
}

/** A premultiplied colour, in the native byte order, over one four-byte pixel: the renderer's own
    blend, on the pixel as its fillers see it, the fourth byte standing for alpha. */
void blendPixel (juce::uint8* pixel, juce::uint32 colour)
{
    const auto byte = [colour] (int shift) { return (juce::uint8) (colour >> shift); };
    reinterpret_cast<juce::PixelARGB*> (pixel)->blend (juce::PixelARGB (byte (24), byte (16), byte (8), byte (0)));
}

/** count pixels under one colour: the vector loop for long runs, and a plain one for the few
    pixels of a narrow shape, which the call would cost more than. */
void blendRun (juce::uint8* pixels, juce::uint32 colour, int count)
{
    constexpr int shortRun = 16;
    if (count >= shortRun)
        PixelRows::fillOver (colour, pixels, count);
    else
        for (int x = 0; x < count; ++x)
            blendPixel (pixels + 4 * x, colour);
}

/** Blends a colour for each row over the pixels an edge table covers, at the levels it gives. */
template <typename ColourOfRow> // juce::uint32 (int y): a premultiplied colour in the native byte order
class EdgeTableBlend
{
public:
    EdgeTableBlend (const juce::Image::BitmapData& image, const ColourOfRow& rowColours)
        : pixels (image), colourOfRow (rowColours)
    {
    }

    void setEdgeTableYPos (int y)
    {
        line = pixels.getLinePointer (y);
        colour = colourOfRow (y);
    }

    void handleEdgeTablePixel (int x, int level) const { blendPixel (line + 4 * x, atLevel (colour, level)); }
    void handleEdgeTablePixelFull (int x) const { blendPixel (line + 4 * x, colour); }
    void handleEdgeTableLine (int x, int width, int level) const { blendRun (line + 4 * x, atLevel (colour, level), width); }
    void handleEdgeTableLineFull (int x, int width) const { blendRun (line + 4 * x, colour, width); }

private:
    const juce::Image::BitmapData& pixels;
    const ColourOfRow& colourOfRow;
    juce::uint8* line = nullptr;
    juce::uint32 colour = 0;
};

/** How much of each pixel a span from `from` to `to` covers, in 256ths, as the renderer's edge
    table has it: whole pixels between, the two ends in part. */
struct Span
{
    Span (float from, float to)
        : first (juce::roundToInt (256.0f * from)),
          last (juce::roundToInt (256.0f * to))
    {
    }

    int begin() const { return first >> 8; }
    int end() const { return (last + 255) >> 8; }

    /** The coverage of pixel i, 0 to 256. */
    int coverage (int i) const
    {
        const int pixelStart = i << 8;
        return juce::jlimit (0, 256, std::min (last, pixelStart + 256) - std::max (first, pixelStart));
    }

    int first, last;
};
} // namespace

DeviceCanvas::DeviceCanvas (juce::Image& image, const juce::AffineTransform& transform, juce::Rectangle<int> area)
    : pixels (image, juce::Image::BitmapData::readWrite),
      toDevice (transform),
      clip (area.getIntersection (image.getBounds()))
{
    jassert (pixels.pixelStride == 4);
    jassert (juce::exactlyEqual (transform.mat01, 0.0f) && juce::exactlyEqual (transform.mat10, 0.0f));
}

namespace
{
/** The device pixels a rectangle covers, as the renderer covers them: whole rows and columns
    between, the edges in part. */
class RectangleRows
{
public:
    /** For a rectangle in device pixels that covers some. */
    explicit RectangleRows (juce::Rectangle<float> device)
        : columns (device.getX(), device.getRight()),
          rows (device.getY(), device.getBottom()),
          firstCoverage (columns.coverage (columns.begin())),
          lastCoverage (columns.coverage (columns.end() - 1)),
          // Only the two end columns can be covered in part.
          partialFirst (firstCoverage < 256),
          partialLast (columns.end() - 1 > columns.begin() && lastCoverage < 256),
          fullBegin (columns.begin() + (partialFirst ? 1 : 0)),
          fullEnd (columns.end() - (partialLast ? 1 : 0))
    {
    }

    int top() const { return rows.begin(); }
    int bottom() const { return rows.end(); }

    int left() const { return columns.begin(); }
    int right() const { return columns.end(); }

    /** Writes `colour` as row `y` of it covers each pixel into `row`, a pixel to a word, whose
        first word stands for column `firstColumn`. */
    void coverRow (juce::uint32* row, int firstColumn, int y, juce::uint32 colour) const
    {
        const int rowLevel = std::min (fullLevel, rows.coverage (y));
        auto* at = row - firstColumn;
        if (partialFirst)
            at[columns.begin()] = atLevel (colour, (rowLevel * firstCoverage) >> 8);
        std::fill (at + fullBegin, at + fullEnd, atLevel (colour, rowLevel));
        if (partialLast)
            at[columns.end() - 1] = atLevel (colour, (rowLevel * lastCoverage) >> 8);
    }

    /** Lays `colour` over row `y` of it, whose pixels start at `line`. */
    void fillRow (juce::uint8* line, int y, juce::uint32 colour) const
    {
        const int rowLevel = std::min (fullLevel, rows.coverage (y));
        if (partialFirst)
            blendPixel (line + 4 * columns.begin(), atLevel (colour, (rowLevel * firstCoverage) >> 8));
        blendRun (line + 4 * fullBegin, atLevel (colour, rowLevel), fullEnd - fullBegin);
        if (partialLast)
            blendPixel (line + 4 * (columns.end() - 1), atLevel (colour, (rowLevel * lastCoverage) >> 8));
    }

private:
    Span columns, rows;
    int firstCoverage, lastCoverage;
    bool partialFirst, partialLast;
    int fullBegin, fullEnd;
};
} // namespace

template <typename ColourOfRow>
void DeviceCanvas::fillRectRows (juce::Rectangle<float> area, const ColourOfRow& colourOfRow)
{
    const auto device = area.transformedBy (toDevice).getIntersection (clip.toFloat());
    if (device.isEmpty())
        return;

    const RectangleRows covered (device);
    for (int y = covered.top(); y < covered.bottom(); ++y)
        covered.fillRow (pixels.getLinePointer (y), y, colourOfRow (y));
}

void DeviceCanvas::fillRects (const juce::Rectangle<float>* areas, const juce::ColourGradient* verticalGradients, int count)
{
    struct Filled
    {
        RectangleRows covered;
        GradientRows colours;
    };
    std::vector<Filled> filled;
    filled.reserve ((size_t) count);
    int top = clip.getBottom(), bottom = clip.getY();
    for (int i = 0; i < count; ++i)
    {
        const auto device = areas[i].transformedBy (toDevice).getIntersection (clip.toFloat());
        if (device.isEmpty())
            continue;
        filled.push_back ({ RectangleRows (device), GradientRows (verticalGradients[i], toDevice) });
        top = std::min (top, filled.back().covered.top());
        bottom = std::max (bottom, filled.back().covered.bottom());
    }

    // Row by row, each row's colours laid side by side and blended at once by the vector loop:
    // for rectangles that do not overlap, the blend of each pixel is the one fillRect gives it.
    std::vector<juce::uint32> row;
    for (int y = top; y < bottom; ++y)
    {
        int left = clip.getRight(), right = clip.getX();
        for (const auto& rectangle : filled)
            if (y >= rectangle.covered.top() && y < rectangle.covered.bottom())
            {
                left = std::min (left, rectangle.covered.left());
                right = std::max (right, rectangle.covered.right());
            }
        if (left >= right)
            continue;

        row.assign ((size_t) (right - left), 0u);
        for (const auto& rectangle : filled)
            if (y >= rectangle.covered.top() && y < rectangle.covered.bottom())
                rectangle.covered.coverRow (row.data(), left, y, rectangle.colours.ofRow (y));
        PixelRows::blendOver (reinterpret_cast<const juce::uint8*> (row.data()), pixels.getPixelPointer (left, y), right - left);
    }
}

void DeviceCanvas::fillRect (juce::Rectangle<float> area, juce::Colour colour)
{
    const auto pixel = colour.getPixelARGB().getNativeARGB();
    fillRectRows (area, [pixel] (int) { return pixel; });
}

void DeviceCanvas::fillRect (juce::Rectangle<float> area, const juce::ColourGradient& verticalGradient)
{
    const GradientRows colours (verticalGradient, toDevice);
    fillRectRows (area, [&colours] (int y) { return colours.ofRow (y); });
}

void DeviceCanvas::fillEllipse (juce::Rectangle<float> area, juce::Colour colour)
{
    fillRing (area.transformedBy (toDevice), {}, colour);
}

void DeviceCanvas::drawEllipse (juce::Rectangle<float> area, juce::Colour colour, float thickness)
{
    const auto device = area.transformedBy (toDevice);
    const float inX = 0.5f * thickness * toDevice.mat00, inY = 0.5f * thickness * toDevice.mat11;
    fillRing (device.expanded (inX, inY), device.reduced (inX, inY), colour);
}

void DeviceCanvas::fillRing (juce::Rectangle<float> outer, juce::Rectangle<float> inner, juce::Colour colour)
{
    const auto bounds = outer.getSmallestIntegerContainer().getIntersection (clip);
    if (bounds.isEmpty())
        return;

    const auto pixel = colour.getPixelARGB().getNativeARGB();
    const auto centre = outer.getCentre();
    const int rows = bounds.getHeight();
    const float top = (float) bounds.getY();

    // What a vertical line through an ellipse centred on `centre` covers of each row, added with
    // `weight`: its two ends in part to `ringCoverage`, the rows between in full through `ringSteps`.
    ringCoverage.resize ((size_t) rows + 1);
    ringSteps.resize ((size_t) rows + 1);
    const auto addChord = [&] (juce::Rectangle<float> ellipse, float x, float weight)
    {
        const float rx = 0.5f * ellipse.getWidth(), ry = 0.5f * ellipse.getHeight();
        if (rx <= 0.0f || ry <= 0.0f)
            return;
        const float u = (x - centre.x) / rx;
        if (u * u >= 1.0f)
            return;
        const float half = ry * std::sqrt (1.0f - u * u);
        const float from = juce::jlimit (0.0f, (float) rows, centre.y - half - top);
        const float to = juce::jlimit (0.0f, (float) rows, centre.y + half - top);
        const int first = (int) from, last = (int) to;
        if (first == last)
        {
            ringCoverage[(size_t) first] += weight * (to - from);
            return;
        }
        ringCoverage[(size_t) first] += weight * ((float) (first + 1) - from);
        ringCoverage[(size_t) last] += weight * (to - (float) last);
        ringSteps[(size_t) first + 1] += weight;
        ringSteps[(size_t) last] -= weight;
    };

    constexpr int linesPerColumn = 16;
    constexpr float lineWeight = 256.0f / (float) linesPerColumn; // a line's share of a pixel, in 256ths
    for (int x = bounds.getX(); x < bounds.getRight(); ++x)
    {
        std::fill (ringCoverage.begin(), ringCoverage.end(), 0.0f);
        std::fill (ringSteps.begin(), ringSteps.end(), 0.0f);
        for (int line = 0; line < linesPerColumn; ++line)
        {
            const float lineX = (float) x + ((float) line + 0.5f) / (float) linesPerColumn;
            addChord (outer, lineX, lineWeight);
            addChord (inner, lineX, -lineWeight);
        }

        float whole = 0.0f;
        for (int row = 0; row < rows; ++row)
        {
            whole += ringSteps[(size_t) row];
            const int level = juce::roundToInt (whole + ringCoverage[(size_t) row]);
            if (level > 0)
                blendPixel (pixels.getPixelPointer (x, bounds.getY() + row), atLevel (pixel, std::min (level, 256)));
        }
    }
}

void DeviceCanvas::fillBelow (const juce::Point<float>* curve, int numPoints, float bottom,
                              const juce::ColourGradient& verticalGradient)
{
    if (numPoints < 2)
        return;

    const float scaleX = toDevice.mat00, scaleY = toDevice.mat11;
    const float left = curve[0].x * scaleX + toDevice.mat02;
    const float right = curve[numPoints - 1].x * scaleX + toDevice.mat02;
    const Span across (std::max (left, (float) clip.getX()), std::min (right, (float) clip.getRight()));

    // The columns in pieces, each piece's edge worked out on the stack.
    constexpr int piece = 512;
    std::array<float, piece> edges;
    int segment = 0;
    for (int first = across.begin(); first < across.end(); first += piece)
    {
        const int count = std::min (piece, across.end() - first);
        for (int i = 0; i < count; ++i)
        {
            const float x = ((float) (first + i) + 0.5f - toDevice.mat02) / scaleX;
            while (segment < numPoints - 2 && curve[segment + 1].x < x)
                ++segment;
            const auto a = curve[segment], b = curve[segment + 1];
            const float along = b.x > a.x ? juce::jlimit (0.0f, 1.0f, (x - a.x) / (b.x - a.x)) : 1.0f;
            edges[(size_t) i] = (a.y + (b.y - a.y) * along) * scaleY + toDevice.mat12;
        }

        // The two end columns may be covered in part.
        const int firstCoverage = first == across.begin() ? across.coverage (first) : 256;
        const int lastCoverage = first + count == across.end() ? across.coverage (first + count - 1) : 256;
        fillColumnsBelow (first, edges.data(), count, bottom * scaleY + toDevice.mat12, verticalGradient,
                          firstCoverage, lastCoverage);
    }
}

juce::Path DeviceCanvas::pathBelow (const juce::Point<float>* curve, int numPoints, float bottom)
{
    juce::Path area;
    area.startNewSubPath (curve[0].x, bottom);
    for (int i = 0; i < numPoints; ++i)
        area.lineTo (curve[i]);
    area.lineTo (curve[numPoints - 1].x, bottom);
    area.closeSubPath();
    return area;
}

void DeviceCanvas::fillBelowWithin (const juce::EdgeTable& mask, const juce::Point<float>* curve, int numPoints,
                                    float bottom, const juce::ColourGradient& verticalGradient)
{
    if (numPoints < 2)
        return;

    const auto bounds = mask.getMaximumBounds().getIntersection (clip);
    if (bounds.isEmpty())
        return;
    juce::EdgeTable coverage (bounds, pathBelow (curve, numPoints, bottom), toDevice);
    coverage.clipToEdgeTable (mask);

    const GradientRows colours (verticalGradient, toDevice);
    const auto colourOfRow = [&colours] (int y) { return colours.ofRow (y); };
    EdgeTableBlend<decltype (colourOfRow)> blend (pixels, colourOfRow);
    coverage.iterate (blend);
}

void DeviceCanvas::fillBelowColumns (int firstColumn, const float* edges, int count, float bottom,
                                     const juce::ColourGradient& verticalGradient)
{
    fillColumnsBelow (firstColumn, edges, count, bottom, verticalGradient, 256, 256);
}

void DeviceCanvas::fillColumnsBelow (int firstColumn, const float* edges, int count, float bottom,
                                     const juce::ColourGradient& verticalGradient, int firstCoverage, int lastCoverage)
{
    // Columns outside the clip are left out, and with them their partial coverage.
    const int begin = std::max (firstColumn, clip.getX());
    const int end = std::min (firstColumn + count, clip.getRight());
    if (begin >= end)
        return;
    if (begin != firstColumn)
        firstCoverage = 256;
    if (end != firstColumn + count)
        lastCoverage = 256;

    const float* const edge = edges + (begin - firstColumn);
    const int width = end - begin;
    const float highest = *std::min_element (edge, edge + width);
    const Span rows (std::max (highest, (float) clip.getY()), std::min (bottom, (float) clip.getBottom()));

    // Whole columns in one run; an end column covered in part on its own, its colour scaled.
    const int runBegin = firstCoverage < 256 ? 1 : 0;
    const int runEnd = width - (lastCoverage < 256 && width > runBegin ? 1 : 0);

    const int bottomLevel = juce::roundToInt (256.0f * bottom); // in 256ths of a row: the last row is covered in part
    const GradientRows colours (verticalGradient, toDevice);
    for (int y = rows.begin(); y < rows.end(); ++y)
    {
        auto* line = pixels.getLinePointer (y) + 4 * begin;
        const auto colour = atLevel (colours.ofRow (y), juce::jlimit (0, 256, bottomLevel - (y << 8)));
        const auto rowBottom = (float) (y + 1);

        if (runEnd > runBegin)
            PixelRows::coverBelow (colour, edge + runBegin, rowBottom, line + 4 * runBegin, runEnd - runBegin);
        if (runBegin == 1)
            PixelRows::coverBelow (atLevel (colour, firstCoverage), edge, rowBottom, line, 1);
        if (runEnd < width)
            PixelRows::coverBelow (atLevel (colour, lastCoverage), edge + runEnd, rowBottom, line + 4 * runEnd, 1);
    }
}
