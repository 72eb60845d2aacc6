/*
 * Bilinear stretching in two passes: source rows are first widened to the destination's width,
 * then each destination row is mixed from two neighbouring widened rows. stretch() works out the
 * taps for columns and rows and leaves them, the widened rows and the source height in members.
 * The two partial fills reuse that state, so they do nothing unless the sizes match the last
 * stretch(). stretchWithin() also refreshes the widened pixels it needs, while
 * stretchAgainWithin() mixes from them without the source.
 */
#include "BilinearStretch.h"

#include "ui/paint/PixelRows.h"

void BilinearStretch::fillTaps (std::vector<PixelRows::Tap>& taps, int sourceSize, int destinationSize)
{
    taps.resize ((size_t) destinationSize);
    const double ratio = (double) sourceSize / (double) destinationSize;
    const int lastGap = juce::jmax (0, sourceSize - 2); // the last pair of neighbours starts here

    for (int d = 0; d < destinationSize; ++d)
    {
        // Pixel centres map to pixel centres, hence the two halves. From 4 to 8 pixels, d = 3
        // gives u = 1.25: index 1, weight 64 of 256.
        const double u = juce::jlimit (0.0, (double) (sourceSize - 1), ((double) d + 0.5) * ratio - 0.5);
        // Keeps index + 1 inside the source. In that example d = 7 clamps to u = 3, which becomes
        // index 2 with weight 256 instead of index 3.
        const int index = juce::jmin ((int) u, lastGap);
        taps[(size_t) d] = { index, juce::roundToInt ((u - index) * 256.0) };
    }
}

void BilinearStretch::stretch (const juce::Image& source, juce::Image& destination)
{
    if (source.isNull() || destination.isNull())
        return;

    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (destination, juce::Image::BitmapData::writeOnly);
    jassert (from.pixelStride == 4 && to.pixelStride == 4);

    fillTaps (columns, from.width, to.width);
    fillTaps (rows, from.height, to.height);
    widened.resize ((size_t) (to.width * from.height));

    widenRows (from, 0, from.height, 0, to.width);
    // Must be set before mixWithin(), which reads it to find the lower row.
    sourceHeight = from.height;
    mixWithin (to, { to.width, to.height });
}

void BilinearStretch::stretchWithin (const juce::Image& source, juce::Image& destination, juce::Rectangle<int> area)
{
    if (source.isNull() || destination.isNull() || source.getHeight() != sourceHeight
        || (int) rows.size() != destination.getHeight() || (int) columns.size() != destination.getWidth())
        return;

    area = area.getIntersection (destination.getBounds());
    if (area.isEmpty())
        return;

    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    // Not write-only as in stretch(): the pixels outside the area have to survive.
    const juce::Image::BitmapData to (destination, juce::Image::BitmapData::readWrite);
    // The rows the area mixes: each of its rows takes a source row and the one below it.
    const int firstRow = rows[(size_t) area.getY()].index;
    // The limit matters only for a source one row high, whose index is 0.
    const int lastRow = juce::jmin (from.height - 1, rows[(size_t) area.getBottom() - 1].index + 1);
    widenRows (from, firstRow, lastRow + 1, area.getX(), area.getRight());
    mixWithin (to, area);
}

void BilinearStretch::widenRows (const juce::Image::BitmapData& from, int fromRow, int toRow, int fromColumn, int toColumn)
{
    // A one-pixel-wide source has no second neighbour: its weight is then 0 and the index repeats.
    const int nextPixel = from.width > 1 ? 1 : 0;
    // Rows stay a full destination width apart even when few columns are refreshed, matching the
    // offsets in mixWithin().
    const int widenedRow = (int) columns.size();
    for (int y = fromRow; y < toRow; ++y)
        PixelRows::widen (reinterpret_cast<const juce::uint32*> (from.getLinePointer (y)), columns.data() + fromColumn,
                          toColumn - fromColumn, nextPixel, widened.data() + (size_t) (y * widenedRow + fromColumn));
}

void BilinearStretch::stretchAgainWithin (juce::Image& destination, juce::Rectangle<int> area) const
{
    if (destination.isNull() || (int) rows.size() != destination.getHeight()
        || (int) columns.size() != destination.getWidth())
        return;

    const juce::Image::BitmapData to (destination, juce::Image::BitmapData::readWrite);
    mixWithin (to, area.getIntersection (destination.getBounds()));
}

void BilinearStretch::mixWithin (const juce::Image::BitmapData& to, juce::Rectangle<int> area) const
{
    const int widenedRow = to.width;
    // With a single source row, the row is mixed with itself.
    const int nextRow = sourceHeight > 1 ? widenedRow : 0;
    const int byteCount = area.getWidth() * 4;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const auto& tap = rows[(size_t) y];
        const auto* upper = widened.data() + (size_t) (tap.index * widenedRow + area.getX());
        PixelRows::mixRows (reinterpret_cast<const juce::uint8*> (upper), reinterpret_cast<const juce::uint8*> (upper + nextRow),
                            to.getPixelPointer (area.getX(), y), byteCount, tap.weight);
    }
}
