#include "ui/GradientFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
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

/** PixelType::blend (colour) on every pixel of the run, written per byte so that the compiler can
    blend many pixels at once: each channel becomes min (255, source + destination * (256 - alpha) / 256). */
template <typename PixelType>
void blendRun (PixelType* pixels, int width, PixelARGB colour)
{
    // A transparent premultiplied colour leaves every pixel as it is.
    if (colour.getNativeARGB() == 0)
        return;

    // The colour's channels in the destination's own byte order.
    PixelType inDestinationLayout;
    inDestinationLayout.set (colour);
    constexpr size_t channels = sizeof (PixelType);
    uint8 source[channels];
    std::memcpy (source, &inDestinationLayout, sizeof (source));

    const auto inverseAlpha = (juce::uint16) (0x100 - colour.getAlpha());
    auto* bytes = reinterpret_cast<uint8*> (pixels);

    for (size_t i = 0; i < channels * (size_t) width; i += channels)
        for (size_t c = 0; c < channels; ++c)
        {
            const auto blended = source[c] + ((bytes[i + c] * inverseAlpha) >> 8);
            bytes[i + c] = (uint8) juce::jmin (255, blended);
        }
}

/** True if every pixel of the run is the same: then each one equals the next. */
template <typename PixelType>
bool isUniform (const PixelType* pixels, int width)
{
    return width <= 1 || std::memcmp (pixels, pixels + 1, sizeof (PixelType) * (size_t) (width - 1)) == 0;
}

/** Sets every pixel of the run to `value`: a long run by copying what is already set in ever
    larger blocks. */
template <typename PixelType>
void fillRun (PixelType* pixels, int width, PixelType value)
{
    constexpr int shortRun = 16;
    const int firstBlock = juce::jmin (width, shortRun);
    for (int i = 0; i < firstBlock; ++i)
        pixels[i] = value;

    for (int filled = firstBlock; filled < width;)
    {
        const int block = juce::jmin (filled, width - filled);
        std::memcpy (pixels + filled, pixels, sizeof (PixelType) * (size_t) block);
        filled += block;
    }
}

/** An edge-table callback that blends the covered pixels of each row with that row's colour. */
template <typename PixelType>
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
        line = reinterpret_cast<PixelType*> (data.getLinePointer (y));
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
    PixelType* line = nullptr;
    PixelARGB colour;
};

/** The first position after `from` whose id differs from `id`, or `to`, given that over [from, to)
    each id covers one unbroken run. `expectedEnd` is checked first; should it be wrong, the end
    is searched for. */
template <typename IdAt>
int findRunEnd (int from, int to, int expectedEnd, uint32 id, const IdAt& idAt)
{
    int inside = from; // its id is `id`
    int outside = to;  // its id differs, or it is the end

    const int guess = juce::jlimit (from + 1, to, expectedEnd);
    if (guess < to)
    {
        if (idAt (guess) == id)
            inside = guess;
        else if (idAt (guess - 1) == id)
            return guess;
        else
            outside = guess - 1;
    }
    else if (idAt (to - 1) == id)
    {
        return to;
    }

    // Gallop past the run, then halve the gap.
    for (int step = 1; outside == to && inside + step < to; step *= 2)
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

/** The first pixel at or after x, kept within a range an int holds whatever x is. */
int pixelAtOrAfter (double x)
{
    return (int) std::ceil (juce::jlimit (-1.0e9, 1.0e9, x));
}

template <typename PixelType>
void fillPathVerticallyAs (juce::Image& image, const juce::Path& path, const juce::ColourGradient& gradient)
{
    const PreparedGradient prepared (gradient);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    jassert (data.pixelStride == (int) sizeof (PixelType));
    VerticalGradientBlender<PixelType> blender (data, prepared);

    const juce::EdgeTable coverage (image.getBounds(), path, {});
    coverage.iterate (blender);
}

template <typename PixelType>
void fillImageRadiallyAs (juce::Image& image, const juce::ColourGradient& gradient)
{
    const PreparedGradient prepared (gradient);

    // Consecutive table entries of one colour share an id, kept in a table of the same layout so
    // that the renderer's own iterator picks it. Ids grow with the table index, and the index with
    // the distance from the centre, so on either side of the centre each id is one run of pixels.
    struct Run
    {
        PixelARGB colour;
        int firstIndex, lastIndex;
    };
    std::vector<Run> runs;
    juce::HeapBlock<PixelARGB> ids (prepared.numEntries);
    for (int i = 0; i < prepared.numEntries; ++i)
    {
        if (runs.empty() || prepared.colours[i].getNativeARGB() != runs.back().colour.getNativeARGB())
            runs.push_back ({ prepared.colours[i], i, i });

        runs.back().lastIndex = i;
        const auto id = (int) runs.size() - 1;
        jassert (id <= 0xffff); // two bytes of the pixel hold it
        ids[i] = PixelARGB (0, 0, (uint8) (id >> 8), (uint8) id);
    }

    PixelIterators::Radial idIterator (prepared.gradient, {}, ids, prepared.numEntries - 1);
    const auto idAt = [&idIterator] (int x) { return idIterator.getPixel (x).getNativeARGB(); };
    const int lastIndex = prepared.numEntries - 1;

    // Where a run should end, from the iterator's own scale: index = round (distance * invScale).
    // Only a guess, which findRunEnd checks against the iterator itself.
    const auto offsetWhereIndexReaches = [&idIterator] (double index)
    {
        const auto distance = index / idIterator.invScale;
        return std::sqrt (juce::jmax (0.0, distance * distance - idIterator.dy));
    };
    const auto expectedEnd = [&] (const Run& run, bool outwards, int to)
    {
        if (outwards)
            return run.lastIndex >= lastIndex ? to
                                              : pixelAtOrAfter (idIterator.gx1 + offsetWhereIndexReaches (run.lastIndex + 0.5));
        // The first pixel strictly right of where the index falls below the run's first.
        return run.firstIndex <= 0 ? to
                                   : pixelAtOrAfter (std::floor (idIterator.gx1 - offsetWhereIndexReaches (run.firstIndex - 0.5)) + 1.0);
    };

    const int width = image.getWidth();
    const int centre = juce::jlimit (0, width, pixelAtOrAfter (idIterator.gx1));
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    jassert (data.pixelStride == (int) sizeof (PixelType));

    for (int y = 0; y < image.getHeight(); ++y)
    {
        idIterator.setY (y);
        auto* line = reinterpret_cast<PixelType*> (data.getLinePointer (y));
        const bool uniformRow = width > 0 && isUniform (line, width);

        for (const auto& [from, to, outwards] : { std::tuple { 0, centre, false }, std::tuple { centre, width, true } })
        {
            for (int x = from; x < to;)
            {
                const auto id = idAt (x);
                const auto& run = runs[(size_t) id];
                const int end = findRunEnd (x, to, expectedEnd (run, outwards, to), id, idAt);

                if (uniformRow)
                {
                    // The same pixel under the same colour blends to the same pixel.
                    auto blended = line[x];
                    blended.blend (run.colour);
                    fillRun (line + x, end - x, blended);
                }
                else
                {
                    blendRun (line + x, end - x, run.colour);
                }

                x = end;
            }
        }
    }
}
} // namespace

void fillPathVertically (juce::Image& image, const juce::Path& path, const juce::ColourGradient& gradient)
{
    jassert (! gradient.isRadial && juce::approximatelyEqual (gradient.point1.x, gradient.point2.x));

    if (path.isEmpty() || ! path.getBounds().getSmallestIntegerContainer().intersects (image.getBounds()))
        return;

    if (image.getFormat() == juce::Image::RGB)
        fillPathVerticallyAs<juce::PixelRGB> (image, path, gradient);
    else if (image.getFormat() == juce::Image::ARGB)
        fillPathVerticallyAs<PixelARGB> (image, path, gradient);
    else
        jassertfalse; // single-channel images are not supported
}

void fillImageRadially (juce::Image& image, const juce::ColourGradient& gradient)
{
    jassert (gradient.isRadial);

    if (image.getFormat() == juce::Image::RGB)
        fillImageRadiallyAs<juce::PixelRGB> (image, gradient);
    else if (image.getFormat() == juce::Image::ARGB)
        fillImageRadiallyAs<PixelARGB> (image, gradient);
    else
        jassertfalse; // single-channel images are not supported
}
} // namespace GradientFill
