/*
 * Paints an animated backdrop and a header, each frame computed from the time alone, with no
 * motion carried over from the last. At a scale of exactly 1, paintBackground composes the frame
 * in a cached image and copies it out; otherwise it draws straight onto the target. Both routes
 * take the glow, waves and bubbles from the same helpers in the same order, so a new layer or a
 * new order has to go into both.
 */
#include "ui/EditorBackdrop.h"

#include "ui/GradientFill.h"
#include "ui/Theme.h"

#include <cmath>
#include <cstring>

namespace
{
// The centre sways between 15% and 85% of the width, once in about 90 seconds. The second point
// sets the radius: 320 across and 180 down make about 367 px, so the glow ends some 327 px below
// the top edge.
juce::ColourGradient glowGradient (int width, float tf)
{
    const float cx = (std::sin (0.07f * tf) * 0.35f + 0.5f) * (float) width;
    return { Ui::aqua.withAlpha (0.1f), cx, -40.0f, Ui::aqua.withAlpha (0.0f), cx + 320.0f, 140.0f, true };
}

// The last baseline lies at 0.38 + 3 * 0.15 = 0.83 of the height; a fifth would sit at 0.98,
// almost out of view.
constexpr int numWaves = 4;

/** One of the four translucent waves, closed along the bottom edge, with its vertical gradient. */
std::pair<juce::Path, juce::ColourGradient> wave (int index, int width, int height, float tf)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto fi = (float) index;
    const float amplitude = 10.0f + 6.0f * fi;
    const float baseline = h * (0.38f + 0.15f * fi);
    const float k = 0.0065f + 0.0022f * fi;
    const float s = tf * (0.18f + 0.07f * fi);

    juce::Path path;
    path.startNewSubPath (0.0f, h);
    // The last step lands past the right edge, at 864 for a width of 860, which keeps the closing
    // line out of the picture.
    for (float x = 0.0f; x <= w + 8.0f; x += 8.0f)
        path.lineTo (x, baseline + amplitude * std::sin (k * x + s + 1.9f * fi)
                            + 0.4f * amplitude * std::sin (2.7f * k * x - 1.6f * s + fi));
    path.lineTo (w + 8.0f, h);
    path.closeSubPath();

    return { std::move (path), { Ui::aqua.withAlpha (0.045f), 0.0f, baseline - amplitude,
                                 Ui::aquaDeep.withAlpha (0.0f), 0.0f, h, false } };
}

// No bubble is stored: speed, phase, column and radius come from hashes of its index, so it keeps
// them from frame to frame. Its progress p takes it from the bottom edge at 0 to 20 px above the
// top at 1.
void paintBubbles (juce::Graphics& g, int width, int height, float tf)
{
    const auto w = (float) width;
    const auto h = (float) height;

    for (int i = 0; i < 40; ++i)
    {
        const auto fi = (float) i;
        const float speed = 0.012f + 0.02f * Ui::hash (fi + 2.0f);
        const float p = std::fmod (speed * tf + Ui::hash (fi + 9.0f), 1.0f);
        // Zero at both ends, so the jump back to the bottom is not seen; the peak of 0.1 comes
        // halfway up.
        const float alpha = 0.1f * std::sin (juce::MathConstants<float>::pi * p);

        // Bubbles at the ends of their course are fully transparent: nothing to draw.
        if (juce::roundToInt (alpha * 255.0f) <= 0)
            continue;

        const float cx = Ui::hash (fi) * w + 10.0f * std::sin (0.4f * tf + fi);
        const float cy = h - p * (h + 20.0f);
        const float r = 0.6f + 1.2f * Ui::hash (fi + 4.0f);

        g.setColour (juce::Colours::white.withAlpha (alpha));
        g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    }
}

void drawHeaderText (juce::Graphics& g, const juce::String& text, juce::Colour colour, const juce::Font& font,
                     juce::Rectangle<float> area, juce::Justification justification)
{
    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, area, justification, true);
}
} // namespace

juce::String EditorBackdrop::versionText()
{
    return "v" JucePlugin_VersionString;
}

void EditorBackdrop::fillGradient (juce::Graphics& g, int width, int height)
{
    g.setGradientFill ({ Ui::bgTop, 0.0f, 0.0f, Ui::bgBottom, 0.0f, (float) height, false });
    g.fillRect (0, 0, width, height);
}

void EditorBackdrop::paintBackground (juce::Graphics& g, int width, int height, double time)
{
    // Only at one device pixel per pixel does a blit reproduce the fills exactly.
    if (! juce::exactlyEqual (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f))
    {
        fillGradient (g, width, height);
        paintMovingLayers (g, width, height, time);
        return;
    }

    // The first call enters here too, as an image not yet made has size 0.
    if (gradient.getWidth() != width || gradient.getHeight() != height)
    {
        // Opaque, so RGB: less to blend, and a plain copy onto a window's RGB image.
        gradient = juce::Image (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
        layers = juce::Image (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
        juce::Graphics cache (gradient);
        fillGradient (cache, width, height);
    }

    {
        // Copied row by row because rows may be padded; one byte count serves both images as they
        // share size and format. Overwriting each pixel wipes the previous frame.
        const juce::Image::BitmapData from (gradient, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (layers, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (width * from.pixelStride));
    }

    const auto tf = (float) time;
    GradientFill::fillImageRadially (layers, glowGradient (width, tf));
    for (int i = 0; i < numWaves; ++i)
    {
        const auto [path, fill] = wave (i, width, height, tf);
        GradientFill::fillPathVertically (layers, path, fill);
    }
    {
        juce::Graphics onLayers (layers);
        paintBubbles (onLayers, width, height, tf);
    }

    // drawImageAt applies the current opacity, which the caller may have left below 1.
    g.setOpacity (1.0f);
    g.drawImageAt (layers, 0, 0);
}

void EditorBackdrop::paintMovingLayers (juce::Graphics& g, int width, int height, double time)
{
    const auto tf = (float) time;

    g.setGradientFill (glowGradient (width, tf));
    g.fillRect (0, 0, width, height);

    for (int i = 0; i < numWaves; ++i)
    {
        const auto [path, fill] = wave (i, width, height, tf);
        g.setGradientFill (fill);
        g.fillPath (path);
    }

    paintBubbles (g, width, height, tf);
}

// Positions are fixed and do not follow the editor's width: the version text ends at 788 + 66 =
// 854.
void EditorBackdrop::paintHeader (juce::Graphics& g, double time) const
{
    const auto tf = (float) time;

    juce::Path logo;
    // Points 1 px apart from x 20 to 44, swinging 3.5 px about y 22; the motion repeats about
    // every 3.1 seconds.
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

    // Made once rather than on every frame.
    static const juce::String wordmark ("tessa"), line ("LINE"), maker ("KORVANE RECORDS"), version (versionText());

    const auto left = juce::Justification::centredLeft;
    drawHeaderText (g, wordmark, juce::Colours::white, wordmarkFont, { 52.0f, 10.0f, 50.0f, 24.0f }, left);
    drawHeaderText (g, line, Ui::aqua, lineFont, { 96.0f, 8.0f, 70.0f, 16.0f }, left);
    drawHeaderText (g, maker, Ui::dim, makerFont, { 96.0f, 22.0f, 120.0f, 12.0f }, left);
    drawHeaderText (g, version, Ui::dim.withAlpha (0.7f), versionFont,
                    { 788.0f, 13.0f, 66.0f, 20.0f }, juce::Justification::centredRight);
}
