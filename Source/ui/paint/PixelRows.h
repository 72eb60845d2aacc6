#pragma once

#include <juce_graphics/juce_graphics.h>

/** The loops over whole rows of four-byte pixels that the backdrop runs on every device pixel of
    every frame, compiled for each instruction set the engine's loops are (`Kernel::dispatch`):
    they vectorise, and the widest vectors do several times the work of the narrowest. */
namespace PixelRows
{
/** Where a widened pixel comes from: the nearer source pixel on the low side, and the weight of
    the pixel after it, 0 to 256. */
struct Tap
{
    int index;
    int weight;
};

/** `count` premultiplied ARGB pixels over as many four-byte pixels, with the renderer's own
    arithmetic: each channel becomes source + destination × (256 − source alpha) / 256, clamped,
    so the result is the renderer's to the bit. */
void blendOver (const juce::uint8* source, juce::uint8* destination, int count);

/** Each of `count` pixels under one premultiplied ARGB colour in the native byte order, with the
    renderer's arithmetic. */
void fillOver (juce::uint32 colour, juce::uint8* destination, int count);

/** Each of `count` pixels under `colour`, premultiplied ARGB in the native byte order, as far as
    it lies below the edge `edges` gives for its column, in rows of pixels: the pixel's row ends
    at `rowBottom`. With the renderer's arithmetic for a partly covered pixel. */
void coverBelow (juce::uint32 colour, const float* edges, float rowBottom, juce::uint8* destination, int count);

/** Each of `count` bytes of `out` from the bytes of `upper` and `lower` at the same place, with
    `weight` / 256 of the lower one, rounded. */
void mixRows (const juce::uint8* upper, const juce::uint8* lower, juce::uint8* out, int count, int weight);

/** One pixel of `out` per tap, mixed from the tap's pixel of `line` and the one `next` pixels
    after it, made opaque. */
void widen (const juce::uint32* line, const Tap* taps, int count, int next, juce::uint32* out);
} // namespace PixelRows
