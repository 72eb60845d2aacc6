#pragma once

#include "ui/Theme.h"
#include "ui/paint/KeptEdgeTable.h"
#include "ui/paint/StillDrawingCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** Draws the editor's knobs: track, value arc, liquid-filled body and indicator dot. What lies
    under and over the liquid is kept as two images until the value, the hover or the knob's place
    change; only the liquid is drawn on every frame.

    A knob can be handed over to the top-level component, which has it drawn into its own opaque
    image of device pixels in one pass of its own (the kept images blended by the vector loops,
    the liquid by a DeviceCanvas within the body's kept edge table), so that the renderer neither
    blends nor clips anything of it on the frames it moves. */
class KnobPainter final
{
public:
    /** The slider property that, when true, draws a knob's value arc from its centre. */
    static const juce::Identifier bipolarProperty;

    KnobPainter() = default;

    /** Draws `slider`'s knob in `area` of it (its rotary area), at `sliderPos` (0 to 1) of the way
        from `startAngle` to `endAngle`, the liquid as it is at the animation clock's time; nothing
        while the knob is handed over. */
    void draw (juce::Graphics& g, juce::Rectangle<int> area, float sliderPos, float startAngle, float endAngle,
               juce::Slider& slider);

    /** Where `slider`'s knob draws, in the slider's coordinates: all that changes when its value,
        its hover or its liquid move. */
    static juce::Rectangle<int> areaOf (juce::Slider& slider);

    /** Hands `slider`'s knob, as its paint would draw it at `time`, over to the top-level
        component, whose context `g` is: drawHandedOver() draws it, and draw() leaves it out until
        reclaim(). Returns areaOf() the slider, where it draws. */
    juce::Rectangle<int> handOver (const juce::Graphics& g, juce::Slider& slider, double time);

    /** Draws every knob handed over into `deviceImage`, an opaque image of the top-level
        component's device pixels four bytes to a pixel (ARGB, or a `WideRgbImage`), as draw()
        would draw it there. */
    void drawHandedOver (juce::Image& deviceImage);

    /** Every knob is drawn by draw() again. */
    void reclaim();

private:
    /** Where a knob's parts lie and what it shows, worked out once per paint. */
    struct Face
    {
        float cx, cy, radius;            // centre, and the radius of the value arc
        float r;                         // the body's radius
        juce::Rectangle<float> body;
        float start, end, angle, origin; // the arc's ends, the value's angle and where its arc starts
        float position;
        bool hover, bipolar;
        juce::Rectangle<int> area;  // the rotary area
        juce::Rectangle<int> drawn; // what the kept images cover
    };

    /** What a knob keeps from paint to paint. */
    struct Kept
    {
        Face shown {}; // what the kept images show
        StillDrawingCache under, over;

        // While handed over: the moment, where the knob lands in device pixels, and the body's
        // coverage there, as the renderer clips the liquid to it.
        bool handedOver = false;
        double time = 0.0;
        juce::AffineTransform toDevice;
        KeptEdgeTable bodyClip;
    };

    static Face faceOf (const juce::Slider& slider, juce::Rectangle<int> area, float sliderPos, float startAngle,
                        float endAngle);
    static Face faceNow (juce::Slider& slider);
    Kept& keptFor (const juce::Slider& slider, const Face& face);
    static void drawUnderLiquid (juce::Graphics& g, const Face& k);
    static void drawOverLiquid (juce::Graphics& g, const Face& k);
    static void forEachLiquidLayer (const juce::Slider& slider, const Face& k, double time, const Ui::LiquidLayerFill& fill);

    // Keyed by the slider, which only the editor's own knobs, living as long as this painter, draw here.
    std::map<const juce::Slider*, Kept> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobPainter)
};
