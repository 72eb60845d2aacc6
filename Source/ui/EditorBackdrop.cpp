#include "EditorBackdrop.h"

#include "Theme.h"

#include <cmath>

namespace
{
/** A fixed pseudo-random value in [0, 1) per input, the same on every frame. */
float hash (float v)
{
    const float a = std::sin (v * 12.9898f) * 43758.546875f;
    return a - std::floor (a);
}

void paintGlow (juce::Graphics& g, int width, int height, float tf)
{
    const float cx = (std::sin (0.07f * tf) * 0.35f + 0.5f) * (float) width;
    g.setGradientFill ({ Ui::aqua.withAlpha (0.1f), cx, -40.0f, Ui::aqua.withAlpha (0.0f), cx + 320.0f, 140.0f, true });
    g.fillRect (0, 0, width, height);
}

void paintWaves (juce::Graphics& g, int width, int height, float tf)
{
    const auto w = (float) width;
    const auto h = (float) height;

    for (int i = 0; i < 4; ++i)
    {
        const auto fi = (float) i;
        const float amplitude = 10.0f + 6.0f * fi;
        const float baseline = h * (0.38f + 0.15f * fi);
        const float k = 0.0065f + 0.0022f * fi;
        const float s = tf * (0.18f + 0.07f * fi);

        juce::Path wave;
        wave.startNewSubPath (0.0f, h);
        for (float x = 0.0f; x <= w + 8.0f; x += 8.0f)
            wave.lineTo (x, baseline + amplitude * std::sin (k * x + s + 1.9f * fi)
                                + 0.4f * amplitude * std::sin (2.7f * k * x - 1.6f * s + fi));
        wave.lineTo (w + 8.0f, h);
        wave.closeSubPath();

        g.setGradientFill ({ Ui::aqua.withAlpha (0.045f), 0.0f, baseline - amplitude,
                             Ui::aquaDeep.withAlpha (0.0f), 0.0f, h, false });
        g.fillPath (wave);
    }
}

void paintBubbles (juce::Graphics& g, int width, int height, float tf)
{
    const auto w = (float) width;
    const auto h = (float) height;

    for (int i = 0; i < 40; ++i)
    {
        const auto fi = (float) i;
        const float speed = 0.012f + 0.02f * hash (fi + 2.0f);
        const float p = std::fmod (speed * tf + hash (fi + 9.0f), 1.0f);
        const float alpha = 0.1f * std::sin (juce::MathConstants<float>::pi * p);

        // Bubbles at the ends of their course are fully transparent: nothing to draw.
        if (juce::roundToInt (alpha * 255.0f) <= 0)
            continue;

        const float cx = hash (fi) * w + 10.0f * std::sin (0.4f * tf + fi);
        const float cy = h - p * (h + 20.0f);
        const float r = 0.6f + 1.2f * hash (fi + 4.0f);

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

void EditorBackdrop::paintGradient (juce::Graphics& g, int width, int height)
{
    auto fill = [width, height] (juce::Graphics& target)
    {
        target.setGradientFill ({ Ui::bgTop, 0.0f, 0.0f, Ui::bgBottom, 0.0f, (float) height, false });
        target.fillRect (0, 0, width, height);
    };

    // Only at one device pixel per pixel does a blit reproduce the fill exactly.
    if (! juce::exactlyEqual (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f))
    {
        fill (g);
        return;
    }

    if (gradient.getWidth() != width || gradient.getHeight() != height)
    {
        gradient = juce::Image (juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
        juce::Graphics cache (gradient);
        fill (cache);
    }

    g.setOpacity (1.0f);
    g.drawImageAt (gradient, 0, 0);
}

void EditorBackdrop::paintBackground (juce::Graphics& g, int width, int height, double time)
{
    paintGradient (g, width, height);
    paintMovingLayers (g, width, height, time);
}

void EditorBackdrop::paintMovingLayers (juce::Graphics& g, int width, int height, double time)
{
    const auto tf = (float) time;
    paintGlow (g, width, height, tf);
    paintWaves (g, width, height, tf);
    paintBubbles (g, width, height, tf);
}

void EditorBackdrop::paintHeader (juce::Graphics& g, double time)
{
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

    const auto left = juce::Justification::centredLeft;
    drawHeaderText (g, "tessa", juce::Colours::white, Ui::font (18.0f, true, -0.02f), { 52.0f, 10.0f, 50.0f, 24.0f }, left);
    drawHeaderText (g, "LINE", Ui::aqua, Ui::font (9.0f, true, 0.45f), { 96.0f, 8.0f, 70.0f, 16.0f }, left);
    drawHeaderText (g, "KORVANE RECORDS", Ui::dim, Ui::font (6.5f, true, 0.3f), { 96.0f, 22.0f, 120.0f, 12.0f }, left);
    drawHeaderText (g, versionText(), Ui::dim.withAlpha (0.7f), Ui::font (8.5f, false, 0.05f),
                    { 788.0f, 13.0f, 66.0f, 20.0f }, juce::Justification::centredRight);
}
