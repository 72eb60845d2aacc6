#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** An on/off parameter that holds exactly 0 or 1. A host may write any value from 0 to 1; it is
    snapped to the nearer end when written, so what the host reads back is what a saved state
    restores. Otherwise it behaves as juce::AudioParameterBool: two steps, "On" and "Off". */
class ToggleParameter final : public juce::RangedAudioParameter
{
public:
    ToggleParameter (const juce::ParameterID& parameterID, const juce::String& parameterName, bool defaultValue);

    /** True when the switch is on. */
    bool get() const noexcept { return value.load (std::memory_order_relaxed) >= 0.5f; }

    /** 0 to 1 in steps of 1. */
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    float getValue() const override;
    /** Stores 1 for values from 0.5 up, 0 below. */
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    const juce::NormalisableRange<float> range { 0.0f, 1.0f, 1.0f };
    std::atomic<float> value;
    const float defaultValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleParameter)
};
