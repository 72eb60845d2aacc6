#pragma once

#include "ui/Theme.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** A pill-shaped on/off button with a small icon, bound to one boolean parameter. */
class PillToggle final : public juce::Button
{
public:
    /** The icon drawn left of the text. */
    enum class Icon
    {
        sync = 0,
        reverse = 1,
        freeze = 2
    };

    /** A toggle named `buttonText` that keeps the boolean parameter `paramID` in step with its state. */
    PillToggle (juce::AudioProcessorValueTreeState& state, const juce::String& paramID, const juce::String& buttonText,
                Icon iconToDraw);

    ~PillToggle() override;

    /** Draws the pill, its icon and its text, lit when on. */
    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    Icon icon;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

private:
    // Made once, so that the renderer finds the glyphs it laid out on the last frame.
    const juce::Font textFont = Ui::font (9.5f, true, 0.1f);
    // Outlines of what is stroked on every frame, kept while unchanged.
    mutable StrokeOutlineCache outlines { 4 };

    void drawIcon (juce::Graphics& g, juce::Point<float> centre) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PillToggle)
};
