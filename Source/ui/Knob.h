#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/KnobAttachment.h"

/** A captioned rotary control bound to one parameter. */
class Knob final : public juce::Component
{
public:
    /** Builds the caption and slider and attaches the slider to the parameter `paramID`. */
    Knob (juce::AudioProcessorValueTreeState& state, const juce::String& paramID, const juce::String& labelText,
          bool bipolar, const juce::String& tooltip);

    ~Knob() override;

    /** Caption on top, slider with its value box below. */
    void resized() override;

    juce::Label label;
    juce::Slider slider;
    // Last, so that it is destroyed before the slider it listens to; it ends a drag's gesture
    // that the knob's closing interrupts.
    std::unique_ptr<KnobAttachment> attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
