#pragma once

#include "ui/paint/PixelRows.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Stretches an opaque image over a larger one by bilinear interpolation, for smooth layers that
    are drawn at low resolution and shown at the device's. Both images keep four bytes to a pixel:
    ARGB, or `WideRgbImage`.

    JUCE's transformed image blit does the same at several times the cost per pixel: it works out
    each pixel's source position and four weights anew, where here the weights of every column and
    every row are worked out once, a pixel's channels are mixed two to a multiply, and the rows
    are blended as whole runs of bytes. */
class BilinearStretch final
{
public:
    BilinearStretch() = default;

    /** Fills `destination` with `source` stretched over it: each destination pixel's centre is
        taken to the same relative place in the source, and the source's edge pixels extend past
        its outer pixel centres. The result is opaque. */
    void stretch (const juce::Image& source, juce::Image& destination);

    /** Fills `area` of `destination` again as the last stretch() filled it, for when something was
        drawn over it since: the source and the destination's size must be the ones it stretched. */
    void stretchAgainWithin (juce::Image& destination, juce::Rectangle<int> area) const;

    /** Fills `area` of `destination` with `source` stretched, as stretch() would, for a source
        that changed only in the rows `area` reaches: the sizes must be the ones stretch() last
        had. The rest of the destination stays, and stretchAgainWithin() fills any of it again as
        the changed source would. */
    void stretchWithin (const juce::Image& source, juce::Image& destination, juce::Rectangle<int> area);

private:
    static void fillTaps (std::vector<PixelRows::Tap>& taps, int sourceSize, int destinationSize);

    /** Widens the source's rows from `fromRow` up to `toRow` (not included) into `widened`, over
        the destination's columns from `fromColumn` up to `toColumn` (not included). */
    void widenRows (const juce::Image::BitmapData& from, int fromRow, int toRow, int fromColumn, int toColumn);

    /** Mixes the widened rows into `area` of `to`. */
    void mixWithin (const juce::Image::BitmapData& to, juce::Rectangle<int> area) const;

    std::vector<PixelRows::Tap> columns, rows;
    std::vector<juce::uint32> widened; // the source's rows, each stretched to the destination's width
    int sourceHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BilinearStretch)
};
