#pragma once

#include "display/DisplaySource.h"
#include "params/RealtimeParameter.h"
#include "ui/paint/StillDrawingCache.h"
#include "ui/paint/StrokeOutlineCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

class TessalineAudioProcessor;
class WaveGeometry;

/** The spectrum view: grid, drifting bubbles, one bar per band, the wave curve and the
    frequency area. Dragging an area edge moves it; dragging elsewhere moves offset and gravity. */
class WaveDisplay final : public juce::Component
{
public:
    /** What lies under the pointer, and what a drag edits. */
    enum Zone : int
    {
        none = 0,
        body = 1,
        lowEdge = 2,
        highEdge = 3
    };

    /** Reads the published values of the processor and edits its parameters. */
    explicit WaveDisplay (TessalineAudioProcessor& p);

    /** Ends the gestures of drags still open, so the host never keeps a dangling gesture. */
    ~WaveDisplay() override;

    /** Shows the left-right cursor over an area edge, the four-way cursor elsewhere. */
    void mouseMove (const juce::MouseEvent& e) override;

    /** Grabs the zone under the pointer and begins the host gestures of its parameters. */
    void mouseDown (const juce::MouseEvent& e) override;

    /** Moves the grabbed edge, or offset and gravity, with the pointer. */
    void mouseDrag (const juce::MouseEvent& e) override;

    /** Ends the gestures begun at mouse-down and hides the readout. */
    void mouseUp (const juce::MouseEvent& e) override;

    /** Resets what lies under the pointer: an edge to its end of the range, or offset and gravity. */
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    /** Draws the view with the bubbles where the editor's animation clock puts them. */
    void paint (juce::Graphics& g) override;

    /** Draws the frame at `time` seconds of the animation clock: the bubbles where they are then,
        the engine's values as the display source has them at that time. While its layers are
        handed over, only what lies over them: the wave's strokes, the area, the readout and the
        border, for the frame handOverLayers() read. */
    void paintFrame (juce::Graphics& g, double time);

    /** Hands what the display draws beneath its wave's strokes to the parent, for the paint at
        `time` (`g` is the parent's context): the parent has drawHandedOverLayers() draw it into
        its own image of device pixels, in a pass of its own, and the display leaves it out of its
        paints until reclaimLayers(). The display reads the engine's values for the frame here. */
    void handOverLayers (const juce::Graphics& g, double time);

    /** Draws what handOverLayers() handed over into `deviceImage`, an opaque image of the
        top-level component's device pixels four bytes to a pixel (ARGB, or a `WideRgbImage`): the
        kept background, grid and labels, the bubbles, the bars and the area under the wave. */
    void drawHandedOverLayers (juce::Image& deviceImage);

    /** The display draws everything itself again. */
    void reclaimLayers();

    using juce::Component::hitTest; // the zone test below overloads it, it does not replace it

    /** The zone under a point (only its x counts): an edge within 7 px, the low edge first;
        otherwise the body. Never `none`: the whole display is draggable. */
    int hitTest (juce::Point<float> p) const;

    /** The readout of a body drag: "OFFSET 25%   GRAVITY 50%". */
    static juce::String bodyReadout (float offset, float gravity);

    /** The readout of an edge drag: "1.0 kHz" from 1000 Hz up, "630 Hz" below. */
    static juce::String frequencyReadout (float hz);

private:
    /** One parameter the display reads or edits, looked up once by its ID. */
    struct LinkedParameter
    {
        LinkedParameter (juce::AudioProcessorValueTreeState& tree, const char* id);

        /** The value in the parameter's own units. */
        float read() const { return reader.load(); }

        /** Sends a value in the parameter's own units to the host. */
        void write (float value) const;

        /** Begins or ends a host change gesture. */
        void gesture (bool starting) const;

        juce::RangedAudioParameter* const parameter;
        const RealtimeParameter reader;
    };

    /** Begins or ends the gestures of the parameters a zone edits, offset before gravity. */
    void gestures (int zone, bool starting) const;

    void paintStillLayers (juce::Graphics& still) const;
    void drawGridAndLabels (juce::Graphics& g, const WaveGeometry& geometry) const;
    template <typename Fills>
    void drawBubbles (Fills& fills, const WaveGeometry& geometry, double time) const;
    template <typename Fills>
    void drawBars (Fills& fills, const WaveGeometry& geometry) const;
    void updateCurve (const WaveGeometry& geometry);
    template <typename Fills>
    void drawAreaUnderWave (Fills& fills, const WaveGeometry& geometry) const;
    void drawWaveStrokes (juce::Graphics& g) const;
    void drawArea (juce::Graphics& g, const WaveGeometry& geometry) const;
    void drawReadout (juce::Graphics& g, const WaveGeometry& geometry) const;

    TessalineAudioProcessor& processor;
    const LinkedParameter depth;
    const LinkedParameter areaLow;
    const LinkedParameter areaHigh;
    const LinkedParameter offset;
    const LinkedParameter gravity;
    const juce::Font labelFont;
    const juce::Font readoutFont;
    // Outlines of what is stroked on every frame, kept while unchanged.
    StrokeOutlineCache borderOutline { 1 };
    StillDrawingCache stillLayers;
    bool layersHandedOver = false;
    double handedOverTime = 0.0;
    juce::AffineTransform toDevice; // the display's coordinates to the handed-over device image's pixels
    std::array<juce::Point<float>, 256> curve; // the wave across the plot, for this frame

    /** One pointer's drag: which pointer (mouse, pen or finger), what it grabbed, and offset and
        gravity as they were when it went down. */
    struct Drag
    {
        int source = 0;
        int zone = none;
        float startOffset = 0.0f;
        float startGravity = 0.5f;
    };

    /** Ends a drag: the gestures of its zone end with the last drag holding that zone. */
    void endDrag (size_t index);

    std::vector<Drag> drags;           // every pointer down, in the order they went down
    std::array<int, 4> dragsInZone {}; // pointers holding each zone's gestures open
    int dragMode = none;               // the zone of the latest pointer down, for the readout

    // What the frame shows of the engine; the parameters' wave when the processor is not called.
    DisplaySource displaySource { processor };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveDisplay)
};
