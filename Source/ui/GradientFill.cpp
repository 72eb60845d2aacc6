#include "GradientFill.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace GradientFill
{
namespace
{
using juce::PixelARGB;
using juce::uint32;
using juce::uint8;
namespace PixelIterators = juce::RenderingHelpers::GradientPixelIterators;

/** The gradient as the renderer prepares it: moved half a pixel so that colours are taken at pixel
    centres, and its table of colours (the renderer's iterators index one entry fewer than it holds). */
struct PreparedGradient
{
    explicit PreparedGradient (const juce::ColourGradient& source)
        : gradient (source)
    {
        const auto toPixelCentres = juce::AffineTransform::translation (-0.5f, -0.5f);
        gradient.point1.applyTransform (toPixelCentres);
        gradient.point2.applyTransform (toPixelCentres);
        numEntries = gradient.createLookupTable ({}, colours);
    }

    juce::ColourGradient gradient;
    juce::HeapBlock<PixelARGB> colours;
    int numEntries = 0;
};

/** PixelARGB::blend (colour) on every pixel of the run, written per byte so that the compiler can
    blend many pixels at once: each channel becomes min (255, source + destination * (256 - alpha) / 256). */
void blendRun (PixelARGB* pixels, int width, PixelARGB colour)
{
    // A transparent premultiplied colour leaves every pixel as it is.
    if (colour.getNativeARGB() == 0)
        return;

    uint8 source[4];
    std::memcpy (source, &colour, sizeof (source));
    const auto inverseAlpha = (juce::uint16) (0x100 - colour.getAlpha());
    auto* bytes = reinterpret_cast<uint8*> (pixels);

    for (int i = 0; i < 4 * width; i += 4)
        for (int c = 0; c < 4; ++c)
        {
            const auto blended = source[c] + ((bytes[i + c] * inverseAlpha) >> 8);
            bytes[i + c] = (uint8) juce::jmin (255, blended);
        }
}

/** An edge-table callback that blends the covered pixels of each row with that row's colour. */
class VerticalGradientBlender
{
public:
    VerticalGradientBlender (const juce::Image::BitmapData& destination, const PreparedGradient& prepared)
        : data (destination),
          rows (prepared.gradient, {}, prepared.colours, prepared.numEntries - 1)
    {
    }

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<PixelARGB*> (data.getLinePointer (y));
        rows.setY (y);
        colour = rows.getPixel (0);
    }

    void handleEdgeTablePixel (int x, int alphaLevel) const noexcept { line[x].blend (colour, (uint32) alphaLevel); }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x].blend (colour); }
    void handleEdgeTableLineFull (int x, int width) const noexcept { blendRun (line + x, width, colour); }

    void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
    {
        if (alphaLevel >= 0xff)
        {
            blendRun (line + x, width, colour);
            return;
        }

        for (int i = x; i < x + width; ++i)
            line[i].blend (colour, (uint32) alphaLevel);
    }

private:
    const juce::Image::BitmapData& data;
    PixelIterators::Linear rows;
    PixelARGB* line = nullptr;
    PixelARGB colour;
};

/** The first position after `from` whose id differs from `id` (or `to`), given that over
    [from, to) each id covers one unbroken run. Runs change length slowly along a row, so the
    last run's length is tried first. */
template <typename IdAt>
int findRunEnd (int from, int to, int expectedLength, uint32 id, const IdAt& idAt)
{
    int inside = from; // its id is `id`
    int outside = to;  // its id differs, or it is the end

    const int expectedEnd = from + juce::jmax (1, expectedLength);
    if (expectedEnd < to)
    {
        if (idAt (expectedEnd) == id)
            inside = expectedEnd;
        else if (idAt (expectedEnd - 1) == id)
            return expectedEnd;
        else
            outside = expectedEnd - 1;
    }

    // Gallop past the run, then halve the gap.
    for (int step = juce::jmax (1, expectedLength); outside == to && inside + step < to; step *= 2)
    {
        if (idAt (inside + step) == id)
            inside += step;
        else
            outside = inside + step;
    }

    while (outside - inside > 1)
    {
        const int middle = inside + (outside - inside) / 2;
        if (idAt (middle) == id)
            inside = middle;
        else
            outside = middle;
    }

    return outside;
}
} // namespace

void fillPathVertically (juce::Image& image, const juce::Path& path, const juce::ColourGradient& gradient)
{
    jassert (! gradient.isRadial && juce::approximatelyEqual (gradient.point1.x, gradient.point2.x));
    jassert (image.getFormat() == juce::Image::ARGB);

    const auto bounds = image.getBounds();
    if (path.isEmpty() || ! path.getBounds().getSmallestIntegerContainer().intersects (bounds))
        return;

    const PreparedGradient prepared (gradient);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    jassert (data.pixelStride == (int) sizeof (PixelARGB));
    VerticalGradientBlender blender (data, prepared);

    const juce::EdgeTable coverage (bounds, path, {});
    coverage.iterate (blender);
}

void fillImageRadially (juce::Image& image, const juce::ColourGradient& gradient)
{
    jassert (gradient.isRadial);
    jassert (image.getFormat() == juce::Image::ARGB);

    const PreparedGradient prepared (gradient);

    // Consecutive table entries of one colour share an id, kept in a table of the same layout so
    // that the renderer's own iterator picks it. Ids grow with the table index, and the index with
    // the distance from the centre, so on either side of the centre each id is one run of pixels.
    juce::HeapBlock<PixelARGB> ids (prepared.numEntries);
    std::vector<PixelARGB> runColours;
    for (int i = 0; i < prepared.numEntries; ++i)
    {
        if (i == 0 || prepared.colours[i].getNativeARGB() != prepared.colours[i - 1].getNativeARGB())
            runColours.push_back (prepared.colours[i]);

        const auto id = (int) runColours.size() - 1;
        ids[i] = PixelARGB (0, 0, (uint8) (id >> 8), (uint8) id);
    }

    PixelIterators::Radial idIterator (prepared.gradient, {}, ids, prepared.numEntries - 1);
    const auto idAt = [&idIterator] (int x) { return idIterator.getPixel (x).getNativeARGB(); };

    const int width = image.getWidth();
    const int centre = juce::jlimit (0, width, (int) std::ceil (idIterator.gx1));
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    jassert (data.pixelStride == (int) sizeof (PixelARGB));

    for (int y = 0; y < image.getHeight(); ++y)
    {
        idIterator.setY (y);
        auto* line = reinterpret_cast<PixelARGB*> (data.getLinePointer (y));

        for (const auto& [from, to] : { std::pair { 0, centre }, std::pair { centre, width } })
        {
            int runLength = 1;
            for (int x = from; x < to;)
            {
                const auto id = idAt (x);
                const int end = findRunEnd (x, to, runLength, id, idAt);
                blendRun (line + x, end - x, runColours[(size_t) id]);
                runLength = end - x;
                x = end;
            }
        }
    }
}
} // namespace GradientFill
