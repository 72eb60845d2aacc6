#pragma once

#include "ui/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What the editor paints beneath its children: the animated backdrop and the header.
    Every drawing takes the animation time in seconds, so a frame can be drawn for any moment. */
class EditorBackdrop final
{
public:
    /** A backdrop with nothing cached yet. */
    EditorBackdrop() = default;

    /** "v" and the project's version, as the header shows it. */
    static juce::String versionText();

    /** Gradient, drifting glow, four waves and forty rising bubbles over (0, 0, width, height). */
    void paintBackground (juce::Graphics& g, int width, int height, double time);

    /** The glow, the waves and the bubbles: everything of the background that moves. */
    static void paintMovingLayers (juce::Graphics& g, int width, int height, double time);

    /** The logo wave, the wordmark, the maker label and the version text. */
    void paintHeader (juce::Graphics& g, double time) const;

private:
    static void fillGradient (juce::Graphics& g, int width, int height);

    // At one device pixel per pixel the background is composed in `layers` and blitted: the static
    // gradient is filled once and copied back, the glow and the waves are filled by GradientFill,
    // which gives the renderer's own pixels for a fraction of its cost.
    juce::Image gradient, layers;

    // Made once: the renderer keeps the glyphs it laid out for a font it has seen, and a font
    // made anew each frame is never one it has seen.
    const juce::Font wordmarkFont = Ui::font (18.0f, true, -0.02f);
    const juce::Font lineFont = Ui::font (9.0f, true, 0.45f);
    const juce::Font makerFont = Ui::font (6.5f, true, 0.3f);
    const juce::Font versionFont = Ui::font (8.5f, false, 0.05f);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorBackdrop)
};
