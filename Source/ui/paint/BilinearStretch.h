#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Stretches an RGB image over a larger RGB or opaque ARGB one by bilinear interpolation, for smooth layers that are
    drawn at low resolution and shown at the device's.

    JUCE's transformed image blit does the same at several times the cost per pixel: it works out
    each pixel's source position and four weights anew, where here the weights of every column and
    every row are worked out once and the rows are blended as whole runs of bytes. */
class BilinearStretch final
{
public:
    BilinearStretch() = default;

    /** Fills `destination` with `source` stretched over it: each destination pixel's centre is
        taken to the same relative place in the source, and the source's edge pixels extend past
        its outer pixel centres. `source` must be RGB; `destination` RGB, or ARGB, which is then
        made opaque. */
    void stretch (const juce::Image& source, juce::Image& destination);

private:
    struct Tap
    {
        int index;  // the nearer source pixel on the low side
        int weight; // of the pixel after it, 0 to 256
    };

    static void fillTaps (std::vector<Tap>& taps, int sourceSize, int destinationSize);

    std::vector<Tap> columns, rows;
    std::vector<juce::uint8> widened; // the source's rows, each stretched to the destination's width

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BilinearStretch)
};
