#pragma once

#include <juce_graphics/juce_graphics.h>

/** Gradient fills into an ARGB or RGB image that give exactly the pixels JUCE's software renderer gives
    for the same fill at one device pixel per pixel, for a fraction of the cost.

    They reuse the renderer's own gradient arithmetic, edge tables and pixel blending; what they
    save is its per-pixel work: a vertical gradient has one colour per row, and a radial one has
    long runs of one colour along a row, each blended as a whole. */
namespace GradientFill
{
/** As setGradientFill (gradient) then fillPath (path) on a Graphics drawing into the image.
    The gradient must be vertical: both points at the same x. */
void fillPathVertically (juce::Image& image, const juce::Path& path, const juce::ColourGradient& gradient);

/** As setGradientFill (gradient) then fillRect over the whole image on a Graphics drawing into it.
    The gradient must be radial. */
void fillImageRadially (juce::Image& image, const juce::ColourGradient& gradient);
} // namespace GradientFill
