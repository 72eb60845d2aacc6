#pragma once

#include "ui/Theme.h"
#include "ui/paint/BilinearStretch.h"
#include "ui/paint/StillDrawingCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

/** What the editor paints beneath its children: the animated backdrop, the glass panels and the
    header. Every drawing takes the animation time in seconds, so a frame can be drawn for any moment.

    The gradient, the glow, the four waves and the bubbles drift by at most a pixel in a fifteenth
    of a second: they move in steps of that length (`layerTimeOf`). The gradient, the glow and the
    waves are drawn at half the editor's resolution and stretched to the device's, the glow and
    the gradient kept until the glow has drifted a few pixels; the bubbles are drawn at full
    resolution, and so is the logo, which moves on every frame. The panels and the header's texts
    are kept as still images per device scale. The panels, and what children hand over, are drawn
    into the stretched backdrop in passes of their own, before it is drawn: the renderer's own
    blend of a kept image costs several times as much per pixel.

    The backdrop of a step is kept as it settled, without the children's layers; a frame within
    the step copies it back only where children hand over (`paintBackground`), and the editor
    shows the rest of the window as it was. At a step only the bubbles' areas, where they were and
    where they are, are drawn again, and, while the glow stays where it was drawn, the band the
    waves' edges move in (`layerChangesAt`). */
class EditorBackdrop final
{
public:
    /** A backdrop with nothing kept yet. */
    EditorBackdrop() = default;

    /** "v" and the project's version, as the header shows it. */
    static juce::String versionText();

    /** The three glass panels, in the editor's layout coordinates. */
    void setPanels (const std::array<juce::Rectangle<int>, 3>& panels);

    /** How many steps a second the gradient, the glow and the waves take. */
    static constexpr double layerStepsPerSecond = 15.0;

    /** The moment whose gradient, glow and waves a frame at `time` shows: the middle of its step. */
    static double layerTimeOf (double time);

    /** Where, in the layout's pixels of (0, 0, width, height), the layers a frame at `time` shows
        differ from those last painted: nothing within a step; at a step, the band the waves'
        edges move in, or all of it when the glow is drawn again or nothing is kept yet. */
    juce::Rectangle<int> layerChangesAt (int width, int height, double time) const;

    /** Gradient, drifting glow, four waves and forty rising bubbles over (0, 0, width, height) of
        `editor`, which must be a top-level component, then the glass panels over them, then what
        `drawChildLayers` draws into the same image of device pixels (opaque, four bytes to a
        pixel) for the children that handed it over, within `childLayersAreas` (in the layout's
        pixels). Within a step of the layers, only the children's areas, now and at the last paint,
        are drawn again into that image; the whole of it is drawn into `g` (clipped as `g` is). */
    void paintBackground (juce::Graphics& g, const juce::Component& editor, int width, int height, double time,
                          const juce::RectangleList<int>& childLayersAreas = {},
                          const std::function<void (juce::Image& deviceImage)>& drawChildLayers = nullptr);

    /** The logo wave, and the header's texts from a still image of `component`. */
    void paintHeader (juce::Graphics& g, const juce::Component& component, double time);

    /** The background gradient, the drifting glow and the four waves, drawn in full. */
    static void paintSmoothLayers (juce::Graphics& g, int width, int height, double time);

    /** The forty rising bubbles, through the renderer; the backdrop's own image gets them from a
        DeviceCanvas, within a level or two of these. */
    static void paintBubbles (juce::Graphics& g, int width, int height, double time);

    /** Where the bubbles are at `time`, in the layout's pixels, with room for their soft edges and
        for where they were a step of the layers (`layerStepsPerSecond`) earlier. */
    static juce::RectangleList<int> bubbleAreas (int width, int height, double time);

    /** The small animated wave left of the wordmark. */
    static void paintLogo (juce::Graphics& g, double time);

    /** Where the logo wave moves, in the layout's pixels. */
    static juce::Rectangle<int> logoArea();

    /** The wordmark, the maker label and the version text. */
    void paintHeaderTexts (juce::Graphics& g) const;

private:
    /** The four waves over smoothLayers, which `toLow` maps the layout of (0, 0, width, height) onto. */
    void fillWaves (const juce::AffineTransform& toLow, int height, float tf);

    /** Brings settledLayers to the step of `time`, the band `layerChanges` of it changed (all of
        it while settledLayersStale); returns the device pixels it drew again. */
    juce::RectangleList<int> settleStep (int width, int height, double time, juce::Rectangle<int> layerChanges,
                                         float scale);

    /** Brings smoothLayers to the step of `layerTime`. */
    void updateSmoothLayers (int width, int height, double layerTime);

    /** The rows the waves' edges, and with them the stretched layers, can change in. */
    static juce::Rectangle<int> wavesBand (int width, int height);

    /** Whether the half-resolution layers are not yet made for (0, 0, width, height). */
    bool isResizedFor (int width, int height) const;

    /** Whether the glow and the gradient are drawn again for the step of `layerTime`. */
    bool glowMovesAt (int width, double layerTime) const;

    juce::Image stillLayers, smoothLayers; // at half resolution
    juce::Image settledLayers;            // everything beneath the children, as the step settled it
    juce::Image deviceLayers;             // the same, with the children's layers
    // All three are WideRgbImage: opaque, and four bytes to a pixel for the stretch and the blends.
    float stillGlowCentre = 0.0f; // where the glow in stillLayers is centred
    double smoothLayerTime = -1.0;    // the step smoothLayers shows
    bool settledLayersStale = true;    // settledLayers does not yet show smoothLayers' step in full
    juce::RectangleList<int> drawnBubbles;     // in settledLayers, as the last step drew them
    juce::RectangleList<int> drawnChildLayers; // in deviceLayers, as the last paint drew them
    BilinearStretch stretch;
    std::vector<float> waveEdges; // a wave's edge in each column of smoothLayers
    std::array<juce::Rectangle<int>, 3> panels;
    std::array<StillDrawingCache, 3> panelImages;
    std::array<StillDrawingCache, 2> headerTexts; // the wordmark with its labels, and the version

    // Made once: the renderer keeps the glyphs it laid out for a font it has seen, and a font
    // made anew each frame is never one it has seen.
    const juce::Font wordmarkFont = Ui::font (18.0f, true, -0.02f);
    const juce::Font lineFont = Ui::font (9.0f, true, 0.45f);
    const juce::Font makerFont = Ui::font (6.5f, true, 0.3f);
    const juce::Font versionFont = Ui::font (8.5f, false, 0.05f);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorBackdrop)
};
