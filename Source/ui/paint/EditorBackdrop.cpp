#include "ui/paint/EditorBackdrop.h"

#include "ui/Theme.h"
#include "ui/paint/DeviceCanvas.h"
#include "ui/paint/WideRgbImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
float glowCentre (int width, float tf)
{
    return (std::sin (0.07f * tf) * 0.35f + 0.5f) * (float) width;
}

juce::ColourGradient glowGradient (int width, float tf)
{
    const float cx = glowCentre (width, tf);
    return { Ui::aqua.withAlpha (0.1f), cx, -40.0f, Ui::aqua.withAlpha (0.0f), cx + 320.0f, 140.0f, true };
}

constexpr int numWaves = 4;

/** The size of the half-resolution layers along a side of `size` layout pixels. */
int halfResolution (int size)
{
    return (size + 1) / 2;
}

/** One of the four translucent waves: its top edge and its vertical gradient, in layout pixels. */
class BackdropWave
{
public:
    BackdropWave (int index, int height, float tf)
        : phase (1.9f * (float) index),
          secondPhase ((float) index),
          amplitude (10.0f + 6.0f * (float) index),
          baseline ((float) height * (0.38f + 0.15f * (float) index)),
          k (0.0065f + 0.0022f * (float) index),
          s (tf * (0.18f + 0.07f * (float) index)),
          bottom ((float) height)
    {
    }

    /** The band of rows its edge moves within, whatever the moment: both sines at their peaks. */
    float highestEdge() const { return baseline - (1.0f + ripple) * amplitude; }
    float lowestEdge() const { return baseline + (1.0f + ripple) * amplitude; }

    float topAt (float x) const
    {
        return baseline + amplitude * std::sin (k * x + s + phase) + ripple * amplitude * std::sin (2.7f * k * x - 1.6f * s + secondPhase);
    }

    juce::ColourGradient fill() const
    {
        return { Ui::aqua.withAlpha (0.045f), 0.0f, baseline - amplitude, Ui::aquaDeep.withAlpha (0.0f), 0.0f, bottom, false };
    }

    /** The wave as a path, its edge a line every 8 px, closed along the bottom edge. */
    juce::Path outline (int width) const
    {
        const auto w = (float) width;
        juce::Path path;
        path.startNewSubPath (0.0f, bottom);
        for (float x = 0.0f; x <= w + 8.0f; x += 8.0f)
            path.lineTo (x, topAt (x));
        path.lineTo (w + 8.0f, bottom);
        path.closeSubPath();
        return path;
    }

private:
    static constexpr float ripple = 0.4f; // the second sine's amplitude, in the first's
    const float phase, secondPhase, amplitude, baseline, k, s, bottom;
};

void paintGradientAndGlow (juce::Graphics& g, int width, int height, float tf)
{
    g.setGradientFill ({ Ui::bgTop, 0.0f, 0.0f, Ui::bgBottom, 0.0f, (float) height, false });
    g.fillRect (0, 0, width, height);

    g.setGradientFill (glowGradient (width, tf));
    g.fillRect (0, 0, width, height);
}

void paintWaves (juce::Graphics& g, int width, int height, float tf)
{
    for (int i = 0; i < numWaves; ++i)
    {
        const BackdropWave wave (i, height, tf);
        g.setGradientFill (wave.fill());
        g.fillPath (wave.outline (width));
    }
}

/** Calls `visit` with the area and the opacity of each of the forty bubbles visible at `time`.
    They rise by under a pixel in a step of the layers, and take their steps with them. */
template <typename Visit>
void forEachBubble (int width, int height, double time, Visit&& visit)
{
    const auto tf = (float) EditorBackdrop::layerTimeOf (time);
    const auto w = (float) width;
    const auto h = (float) height;

    for (int i = 0; i < 40; ++i)
    {
        const auto fi = (float) i;
        const float speed = 0.012f + 0.02f * Ui::hash (fi + 2.0f);
        const float p = std::fmod (speed * tf + Ui::hash (fi + 9.0f), 1.0f);
        const float alpha = 0.1f * std::sin (juce::MathConstants<float>::pi * p);

        // Bubbles at the ends of their course are fully transparent: nothing to draw.
        if (juce::roundToInt (alpha * 255.0f) <= 0)
            continue;

        const float cx = Ui::hash (fi) * w + 10.0f * std::sin (0.4f * tf + fi);
        const float cy = h - p * (h + 20.0f);
        const float r = 0.6f + 1.2f * Ui::hash (fi + 4.0f);
        visit (juce::Rectangle<float> (cx - r, cy - r, 2.0f * r, 2.0f * r), alpha);
    }
}

/** In layout pixels, to device pixels: whole pixels that hold every pixel the area touches. */
juce::Rectangle<int> devicePixelsOf (juce::Rectangle<int> area, float scale)
{
    return (area.toFloat() * scale).getSmallestIntegerContainer();
}

juce::Colour bubbleColour (float alpha)
{
    return juce::Colours::white.withAlpha (alpha);
}

void drawHeaderText (juce::Graphics& g, const juce::String& text, juce::Colour colour, const juce::Font& font,
                     juce::Rectangle<float> area, juce::Justification justification)
{
    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, area, justification, true);
}

// The header's texts lie within these, with room for their glyphs' ink.
const std::array<juce::Rectangle<int>, 2> textAreas { { { 48, 4, 172, 34 }, { 784, 9, 74, 28 } } };
} // namespace

juce::String EditorBackdrop::versionText()
{
    return "v" JucePlugin_VersionString;
}

void EditorBackdrop::setPanels (const std::array<juce::Rectangle<int>, 3>& newPanels)
{
    panels = newPanels;
    settledLayersStale = true;
}

double EditorBackdrop::layerTimeOf (double time)
{
    // The middle of the step: no frame shows the layers more than half a step away from its moment.
    return (std::floor (time * layerStepsPerSecond) + 0.5) / layerStepsPerSecond;
}

juce::Rectangle<int> EditorBackdrop::layerChangesAt (int width, int height, double time) const
{
    const juce::Rectangle<int> whole (width, height);
    const double layerTime = layerTimeOf (time);
    if (settledLayersStale || isResizedFor (width, height) || glowMovesAt (width, layerTime))
        return whole;
    if (juce::exactlyEqual (layerTime, smoothLayerTime))
        return {};
    return wavesBand (width, height);
}

juce::Rectangle<int> EditorBackdrop::wavesBand (int width, int height)
{
    float highest = (float) height, lowest = 0.0f;
    for (int i = 0; i < numWaves; ++i)
    {
        const BackdropWave wave (i, height, 0.0f);
        highest = std::min (highest, wave.highestEdge());
        lowest = std::max (lowest, wave.lowestEdge());
    }

    // An edge's partly covered row at half resolution, and the stretch's reach of a row on either
    // side of it: two rows of the layout's pixels each.
    constexpr int reach = 6;
    const int top = juce::jmax (0, (int) std::floor (highest) - reach);
    const int bottom = juce::jmin (height, (int) std::ceil (lowest) + reach);
    return { 0, top, width, juce::jmax (0, bottom - top) };
}

bool EditorBackdrop::isResizedFor (int width, int height) const
{
    return stillLayers.getWidth() != halfResolution (width) || stillLayers.getHeight() != halfResolution (height);
}

bool EditorBackdrop::glowMovesAt (int width, double layerTime) const
{
    // The glow drifts by at most 22 px a second, 14 on average, and fades out over 367 px: moving
    // it by 8 px changes no pixel by more than half a level. It and the gradient beneath it are
    // drawn again only once it has drifted that far, and with them the whole window.
    return std::abs (glowCentre (width, (float) layerTime) - stillGlowCentre) > 8.0f;
}

void EditorBackdrop::paintBackground (juce::Graphics& g, const juce::Component& editor, int width, int height,
                                      double time, const juce::RectangleList<int>& childLayersAreas,
                                      const std::function<void (juce::Image&)>& drawChildLayers)
{
    if (width <= 0 || height <= 0)
        return;

    // At a step of the layers with the glow where it was, only the waves' band changes.
    const auto layerChanges = layerChangesAt (width, height, time);
    if (layerChanges == juce::Rectangle<int> (width, height))
        settledLayersStale = true;
    updateSmoothLayers (width, height, layerTimeOf (time));

    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int deviceWidth = juce::jmax (1, juce::roundToInt ((float) width * scale));
    const int deviceHeight = juce::jmax (1, juce::roundToInt ((float) height * scale));
    if (deviceLayers.getWidth() != deviceWidth || deviceLayers.getHeight() != deviceHeight)
    {
        settledLayers = WideRgbImage::create (deviceWidth, deviceHeight);
        deviceLayers = WideRgbImage::create (deviceWidth, deviceHeight);
        settledLayersStale = true;
    }

    for (size_t i = 0; i < panels.size(); ++i)
    {
        const auto panel = panels[i].toFloat();
        panelImages[i].prepare (g, editor, panels[i].expanded (1),
                                [panel] (juce::Graphics& still) { Ui::drawGlassPanel (still, panel, 8.0f); });
    }

    juce::RectangleList<int> childLayersNow;
    if (drawChildLayers != nullptr)
        for (const auto& area : childLayersAreas)
            childLayersNow.add (devicePixelsOf (area, scale));

    // What children drew last time is drawn over as well, for a child no longer handing over.
    juce::RectangleList<int> copied (drawnChildLayers);
    copied.add (childLayersNow);
    if (settledLayersStale || ! layerChanges.isEmpty())
        copied.add (settleStep (width, height, time, layerChanges, scale));
    copied.clipTo (deviceLayers.getBounds());
    drawnChildLayers = childLayersNow;

    {
        const juce::Image::BitmapData from (settledLayers, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (deviceLayers, juce::Image::BitmapData::writeOnly);
        for (const auto& area : copied)
            for (int y = area.getY(); y < area.getBottom(); ++y)
                std::memcpy (to.getPixelPointer (area.getX(), y), from.getPixelPointer (area.getX(), y),
                             (size_t) (area.getWidth() * from.pixelStride));
    }

    if (drawChildLayers != nullptr)
        drawChildLayers (deviceLayers);

    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.drawImageTransformed (deviceLayers, juce::AffineTransform::scale ((float) width / (float) deviceWidth,
                                                                        (float) height / (float) deviceHeight));
}

juce::RectangleList<int> EditorBackdrop::settleStep (int width, int height, double time, juce::Rectangle<int> layerChanges,
                                                     float scale)
{
    juce::RectangleList<int> bubblesNow;
    for (const auto& area : bubbleAreas (width, height, time))
        bubblesNow.add (devicePixelsOf (area, scale));

    // Only what the step moved is drawn again: the rest still holds the step before.
    juce::RectangleList<int> redrawn;
    if (settledLayersStale)
    {
        stretch.stretch (smoothLayers, settledLayers);
        redrawn.add (settledLayers.getBounds());
        settledLayersStale = false;
    }
    else
    {
        const auto changedBand = devicePixelsOf (layerChanges, scale).getIntersection (settledLayers.getBounds());
        if (! changedBand.isEmpty())
            stretch.stretchWithin (smoothLayers, settledLayers, changedBand);

        redrawn = drawnBubbles;
        redrawn.add (bubblesNow);
        redrawn.subtract (changedBand);
        redrawn.clipTo (settledLayers.getBounds());
        for (const auto& area : redrawn)
            stretch.stretchAgainWithin (settledLayers, area);
        redrawn.add (changedBand);
    }
    drawnBubbles = bubblesNow;

    {
        // Unclipped: every bubble lies within its own area, which is drawn again.
        DeviceCanvas device (settledLayers, juce::AffineTransform::scale (scale), settledLayers.getBounds());
        forEachBubble (width, height, time, [&device] (juce::Rectangle<float> area, float alpha)
        {
            device.fillEllipse (area, bubbleColour (alpha));
        });
    }
    for (const auto& area : redrawn)
        for (const auto& panel : panelImages)
            panel.compositeOnto (settledLayers, area);
    return redrawn;
}

void EditorBackdrop::updateSmoothLayers (int width, int height, double layerTime)
{
    // Half the resolution is plenty for layers this smooth: their finest detail, a wave's edge,
    // is a step of under ten levels, which the stretch softens over a few pixels.
    const int lowWidth = halfResolution (width);
    const int lowHeight = halfResolution (height);
    const bool resized = isResizedFor (width, height);
    if (! resized && juce::exactlyEqual (layerTime, smoothLayerTime))
        return;

    const auto toLow = juce::AffineTransform::scale ((float) lowWidth / (float) width, (float) lowHeight / (float) height);
    const auto tf = (float) layerTime;

    if (resized)
    {
        stillLayers = WideRgbImage::create (lowWidth, lowHeight);
        smoothLayers = WideRgbImage::create (lowWidth, lowHeight);
    }
    if (resized || glowMovesAt (width, layerTime))
    {
        juce::Graphics low (stillLayers);
        low.addTransform (toLow);
        paintGradientAndGlow (low, width, height, tf);
        stillGlowCentre = glowCentre (width, tf);
    }
    {
        const juce::Image::BitmapData from (stillLayers, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (smoothLayers, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < lowHeight; ++y)
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (lowWidth * from.pixelStride));
    }
    fillWaves (toLow, height, tf);
    smoothLayerTime = layerTime;
}

void EditorBackdrop::fillWaves (const juce::AffineTransform& toLow, int height, float tf)
{
    // Each wave's edge at every column, filled straight into the image: for layers this smooth,
    // the renderer's path edge tables and per-pixel gradient look-ups cost several times as much.
    DeviceCanvas canvas (smoothLayers, toLow, smoothLayers.getBounds());
    waveEdges.resize ((size_t) smoothLayers.getWidth());

    for (int i = 0; i < numWaves; ++i)
    {
        const BackdropWave wave (i, height, tf);
        for (size_t x = 0; x < waveEdges.size(); ++x)
            waveEdges[x] = wave.topAt (((float) x + 0.5f) / toLow.mat00) * toLow.mat11;

        canvas.fillBelowColumns (0, waveEdges.data(), (int) waveEdges.size(), (float) smoothLayers.getHeight(), wave.fill());
    }
}

void EditorBackdrop::paintHeader (juce::Graphics& g, const juce::Component& component, double time)
{
    paintLogo (g, time);

    // The logo and the texts do not overlap: the order in which they are drawn does not matter.
    // Two images, each clipped to its own texts, keep the empty middle of the header out.
    for (size_t i = 0; i < textAreas.size(); ++i)
        headerTexts[i].draw (g, component, textAreas[i], [this] (juce::Graphics& still) { paintHeaderTexts (still); });
}

void EditorBackdrop::paintSmoothLayers (juce::Graphics& g, int width, int height, double time)
{
    paintGradientAndGlow (g, width, height, (float) time);
    paintWaves (g, width, height, (float) time);
}

void EditorBackdrop::paintBubbles (juce::Graphics& g, int width, int height, double time)
{
    forEachBubble (width, height, time, [&g] (juce::Rectangle<float> area, float alpha)
    {
        g.setColour (bubbleColour (alpha));
        g.fillEllipse (area);
    });
}

juce::RectangleList<int> EditorBackdrop::bubbleAreas (int width, int height, double time)
{
    // A pixel around each for its soft edge, and one more for the way it moves: two thirds of a
    // pixel in a step of the layers at most, so that the area of a bubble also holds where it was
    // at the step before.
    juce::RectangleList<int> areas;
    forEachBubble (width, height, time, [&areas] (juce::Rectangle<float> area, float)
    {
        areas.add (area.getSmallestIntegerContainer().expanded (2));
    });
    return areas;
}

void EditorBackdrop::paintLogo (juce::Graphics& g, double time)
{
    // Its own area only: the stroke's edge table is then cut by none of the window's other
    // repainted rectangles.
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (logoArea());
    const auto tf = (float) time;

    juce::Path logo;
    for (int j = 0; j < 25; ++j)
    {
        const juce::Point<float> point { 20.0f + (float) j, 22.0f + 3.5f * std::sin (0.42f * (float) j + 2.0f * tf) };
        if (j == 0)
            logo.startNewSubPath (point);
        else
            logo.lineTo (point);
    }
    g.setColour (Ui::aqua);
    g.strokePath (logo, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Rectangle<int> EditorBackdrop::logoArea()
{
    // The line's points and its 2 px stroke, with a pixel to spare.
    return { 17, 15, 31, 15 };
}

void EditorBackdrop::paintHeaderTexts (juce::Graphics& g) const
{
    static const juce::String wordmark ("tessa"), line ("LINE"), maker ("KORVANE RECORDS"), version (versionText());

    const auto left = juce::Justification::centredLeft;
    drawHeaderText (g, wordmark, juce::Colours::white, wordmarkFont, { 52.0f, 10.0f, 50.0f, 24.0f }, left);
    drawHeaderText (g, line, Ui::aqua, lineFont, { 96.0f, 8.0f, 70.0f, 16.0f }, left);
    drawHeaderText (g, maker, Ui::dim, makerFont, { 96.0f, 22.0f, 120.0f, 12.0f }, left);
    drawHeaderText (g, version, Ui::dim.withAlpha (0.7f), versionFont,
                    { 788.0f, 13.0f, 66.0f, 20.0f }, juce::Justification::centredRight);
}
