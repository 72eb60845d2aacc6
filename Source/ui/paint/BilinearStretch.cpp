#include "BilinearStretch.h"

#include <cmath>

namespace
{
juce::uint8 blend (int a, int b, int weight)
{
    return (juce::uint8) ((a * (256 - weight) + b * weight + 128) >> 8);
}

/** One destination row between two widened rows; the pointers never overlap, which lets the
    compiler blend many bytes at once. */
void blendRows (const juce::uint8* __restrict upper, const juce::uint8* __restrict lower, juce::uint8* __restrict out,
                int count, int weight)
{
    const auto upperWeight = (juce::uint16) (256 - weight);
    const auto lowerWeight = (juce::uint16) weight;
    for (int i = 0; i < count; ++i)
        out[i] = (juce::uint8) ((juce::uint16) (upper[i] * upperWeight + lower[i] * lowerWeight + 128) >> 8);
}
} // namespace

void BilinearStretch::fillTaps (std::vector<Tap>& taps, int sourceSize, int destinationSize)
{
    taps.resize ((size_t) destinationSize);
    const double ratio = (double) sourceSize / (double) destinationSize;
    const int lastGap = juce::jmax (0, sourceSize - 2); // the last pair of neighbours starts here

    for (int d = 0; d < destinationSize; ++d)
    {
        const double u = juce::jlimit (0.0, (double) (sourceSize - 1), ((double) d + 0.5) * ratio - 0.5);
        const int index = juce::jmin ((int) u, lastGap);
        taps[(size_t) d] = { index, juce::roundToInt ((u - index) * 256.0) };
    }
}

void BilinearStretch::stretch (const juce::Image& source, juce::Image& destination)
{
    jassert (source.getFormat() == juce::Image::RGB && destination.getFormat() != juce::Image::SingleChannel);
    if (source.isNull() || destination.isNull())
        return;

    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (destination, juce::Image::BitmapData::writeOnly);
    const int stride = from.pixelStride; // three bytes per pixel
    const int outStride = to.pixelStride; // three, or four with an opaque alpha
    const int rowBytes = to.width * outStride;

    fillTaps (columns, from.width, to.width);
    fillTaps (rows, from.height, to.height);
    widened.resize ((size_t) (rowBytes * from.height));

    // A one-pixel-wide source has no second neighbour: its weight is then 0 and the index repeats.
    const int nextPixel = from.width > 1 ? stride : 0;
    for (int y = 0; y < from.height; ++y)
    {
        const auto* line = from.getLinePointer (y);
        auto* out = widened.data() + (size_t) (y * rowBytes);
        for (const auto& tap : columns)
        {
            const auto* pixel = line + tap.index * stride;
            out[0] = blend (pixel[0], pixel[nextPixel], tap.weight);
            out[1] = blend (pixel[1], pixel[nextPixel + 1], tap.weight);
            out[2] = blend (pixel[2], pixel[nextPixel + 2], tap.weight);
            if (outStride == 4)
                out[3] = 255; // blending two opaque rows keeps it opaque
            out += outStride;
        }
    }

    const int nextRow = from.height > 1 ? rowBytes : 0;
    for (int y = 0; y < to.height; ++y)
    {
        const auto& tap = rows[(size_t) y];
        const auto* upper = widened.data() + (size_t) (tap.index * rowBytes);
        const auto* lower = upper + nextRow;
        blendRows (upper, lower, to.getLinePointer (y), rowBytes, tap.weight);
    }
}
