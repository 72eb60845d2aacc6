#pragma once

#include "params/Switch.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <atomic>

/** An on/off parameter that holds exactly 0 or 1. A host may write any value from 0 to 1; it is
    snapped to the nearer end when written, and a value written on the message thread that was
    not already 0 or 1 is then reported back, so that the host's own copy (a VST3 host keeps one)
    reads what a saved state restores. Otherwise it behaves as juce::AudioParameterBool: two
    steps, "On" and "Off". */
class ToggleParameter final : public juce::RangedAudioParameter,
                              private juce::AsyncUpdater
{
public:
    ToggleParameter (const juce::ParameterID& parameterID, const juce::String& parameterName, bool defaultValue);
    ~ToggleParameter() override;

    /** True when the switch is on. */
    bool get() const noexcept { return Switch::isOn (value.load (std::memory_order_relaxed)); }

    /** 0 to 1 in steps of 1. */
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    float getValue() const override;
    /** Stores 1 for values above 0.5, 0 for 0.5 and below. */
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    /** Tells the listeners, the plug-in format's wrapper among them, the value actually held. */
    void handleAsyncUpdate() override;

    const juce::NormalisableRange<float> range { 0.0f, 1.0f, 1.0f };
    std::atomic<float> value;
    const float defaultValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleParameter)
};
