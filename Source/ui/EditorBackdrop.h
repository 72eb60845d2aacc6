#pragma once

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
    static void paintHeader (juce::Graphics& g, double time);

private:
    void paintGradient (juce::Graphics& g, int width, int height);

    // The static gradient as last filled at one device pixel per pixel: blitting it back gives
    // the same pixels for a fraction of the cost of filling it again.
    juce::Image gradient;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorBackdrop)
};
