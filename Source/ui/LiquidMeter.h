#pragma once

#include "ui/Theme.h"
#include "ui/paint/KeptEdgeTable.h"
#include "ui/paint/StillDrawingCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** A vertical capsule that fills with liquid to show a peak level.

    The capsule and its rim are kept as images; only the liquid is drawn on every frame. The meter
    can be handed over to the top-level component, which has it drawn into its own opaque image
    of device pixels in one pass of its own, as the knobs are (KnobPainter): the capsule and its
    rim from kept images, the liquid from the renderer's edge tables, within the capsule's. */
class LiquidMeter final : public juce::Component
{
public:
    /** A meter showing the linear peak level published in `level`, which must outlive it. */
    explicit LiquidMeter (const std::atomic<float>& level);

    ~LiquidMeter() override;

    /** Moves `display` towards the current level and draws the capsule; nothing while handed over. */
    void paint (juce::Graphics& g) override;

    /** Moves `display` towards the current level, as a paint does, and hands the meter as it
        would draw at `time` over to the top-level component, whose context `g` is:
        drawHandedOver() draws it, within the meter's bounds, and paint() leaves it out until
        reclaim(). Nothing for a meter not showing. */
    void handOver (const juce::Graphics& g, double time);

    /** Draws what handOver() handed over into `deviceImage`, an opaque image of the top-level
        component's device pixels four bytes to a pixel (ARGB, or a `WideRgbImage`). */
    void drawHandedOver (juce::Image& deviceImage);

    /** The meter draws itself again. */
    void reclaim();

    /** The fill, 0 to 1, for a linear peak level: -60 dBFS and below empty, +6 dBFS and above full. */
    static float targetFor (float level);

    /** The liquid's top colour: coral once the level is over 0 dBFS, aqua otherwise. */
    static juce::Colour surfaceColourFor (float level);

    float display = 0.0f; // smoothed fill, 0 to 1, advanced once per paint

private:
    /** Where the capsule, its rim and the liquid lie. */
    struct Shape
    {
        juce::Rectangle<float> rim;
        float corner;
        juce::Rectangle<float> inner; // what the liquid fills
        float innerCorner;
    };

    Shape shape() const;
    /** Moves `display` on by one paint; returns the level it moved towards. */
    float step();
    void forEachLiquidLayer (const Shape& s, float level, double time, const Ui::LiquidLayerFill& fill) const;

    void paintCapsule (juce::Graphics& g) const;
    void paintRim (juce::Graphics& g) const;

    const std::atomic<float>* source;
    // The capsule and its rim never change: kept as images, made again at another size or scale.
    StillDrawingCache capsule, rim;

    // While handed over: the level and the moment shown, where the meter lands in device pixels,
    // and the liquid's clip there, as the renderer makes it.
    bool handedOver = false;
    float handedOverLevel = 0.0f;
    double handedOverTime = 0.0;
    juce::AffineTransform toDevice;
    KeptEdgeTable liquidClip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiquidMeter)
};
