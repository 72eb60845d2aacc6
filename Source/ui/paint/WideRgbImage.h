#pragma once

#include <juce_graphics/juce_graphics.h>

/** An opaque image kept four bytes to a pixel: blue, green, red and a byte no one reads.

    Its rows can be blended as whole runs of 32-bit pixels, which vectorises, as an ARGB image's
    can; yet it is an RGB image to the renderer, which copies it into an ARGB frame pixel for
    pixel, where an ARGB image would be blended into it, opaque or not, at several times the cost. */
namespace WideRgbImage
{
/** A new image of `width` × `height` pixels, their contents undefined. */
juce::Image create (int width, int height);
} // namespace WideRgbImage
