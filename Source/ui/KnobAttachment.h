#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a slider and a parameter in step, as JUCE's slider attachment does, and ends the host's
    change gesture of a drag still in progress when it goes: JUCE's own attachment leaves that
    gesture open when the editor closes under the mouse. */
class KnobAttachment final : private juce::Slider::Listener
{
public:
    /** Attaches the slider to the parameter `paramID` of `state`; with no such parameter the
        slider stays unattached. */
    KnobAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& paramID, juce::Slider& slider);

    /** Ends the gesture of an unfinished drag, then detaches. */
    ~KnobAttachment() override;

    /** True between a drag's start and its end. */
    bool isDragging() const noexcept { return dragging; }

private:
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    juce::Slider& slider;
    juce::RangedAudioParameter* const parameter;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobAttachment)
};
