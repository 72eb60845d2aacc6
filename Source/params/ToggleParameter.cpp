#include "params/ToggleParameter.h"

namespace
{
float snapped (float normalisedValue) { return normalisedValue >= 0.5f ? 1.0f : 0.0f; }
} // namespace

ToggleParameter::ToggleParameter (const juce::ParameterID& parameterID, const juce::String& parameterName,
                                  bool defaultOn)
    : juce::RangedAudioParameter (parameterID, parameterName),
      value (defaultOn ? 1.0f : 0.0f),
      defaultValue (defaultOn ? 1.0f : 0.0f)
{
}

float ToggleParameter::getValue() const { return value.load (std::memory_order_relaxed); }
void ToggleParameter::setValue (float newValue) { value.store (snapped (newValue), std::memory_order_relaxed); }
float ToggleParameter::getDefaultValue() const { return defaultValue; }
int ToggleParameter::getNumSteps() const { return 2; }
bool ToggleParameter::isDiscrete() const { return true; }
bool ToggleParameter::isBoolean() const { return true; }

juce::String ToggleParameter::getText (float normalisedValue, int) const
{
    return normalisedValue >= 0.5f ? TRANS ("On") : TRANS ("Off");
}

float ToggleParameter::getValueForText (const juce::String& text) const
{
    // The words JUCE's own switches read, then any non-zero number as on.
    const auto lower = text.trim().toLowerCase();
    if (juce::StringArray { TRANS ("on"), TRANS ("yes"), TRANS ("true") }.contains (lower))
        return 1.0f;
    if (juce::StringArray { TRANS ("off"), TRANS ("no"), TRANS ("false") }.contains (lower))
        return 0.0f;
    return text.getIntValue() != 0 ? 1.0f : 0.0f;
}
