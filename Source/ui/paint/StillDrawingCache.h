#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

/** Something still that a component draws on every frame, drawn once into an image on the
    device's pixel grid and blitted on the frames after.

    The image is made at the device scale the drawing meets and at the sub-pixel offset where the
    area falls on the device's grid (at scale 1.5 half the whole-pixel places fall between device
    pixels), so the blit is a plain copy of the pixels a direct drawing gives, composited once more.
    It is drawn again when the scale, the offset or the area's size change, or after invalidate(). */
class StillDrawingCache final
{
public:
    StillDrawingCache() = default;

    /** Draws what `paint` draws in `area` of `component`, clipped to the area: from the kept image
        when it fits, else by calling `paint` into a new one. `g` is the component's context. */
    void draw (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area,
               const std::function<void (juce::Graphics&)>& paint);

    /** Makes the kept image fit `g`'s device scale as draw() does, without drawing it. */
    void prepare (const juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area,
                  const std::function<void (juce::Graphics&)>& paint);

    /** Blends the image prepare() or draw() last made over `deviceImage`, an opaque image of the
        top-level component's device pixels four bytes to a pixel (ARGB, or a `WideRgbImage`),
        as draw() would blend it there; only within `area` of it, when one is given. */
    void compositeOnto (juce::Image& deviceImage, std::optional<juce::Rectangle<int>> area = {}) const;

    /** Where a point of a component lands in device pixels, taking the top-level component's
        origin as the device's: the transforms between the two are in the component's physical
        scale. */
    static juce::Point<float> devicePositionOf (const juce::Component& component, juce::Point<float> point,
                                                float physicalScale);

    /** What maps `component`'s coordinates onto the device pixels of `g`, the top-level
        component's context, as devicePositionOf() places them. */
    static juce::AffineTransform deviceTransformOf (const juce::Component& component, const juce::Graphics& g);

    /** Makes the next draw call `paint` again. */
    void invalidate();

    /** Frees the image; the next draw makes it again. */
    void release();

private:
    juce::Image image;
    float scale = 0.0f;
    juce::Point<float> offset;
    juce::Point<int> devicePosition; // where the image's first pixel lands

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StillDrawingCache)
};
