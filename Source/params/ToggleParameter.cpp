#include "params/ToggleParameter.h"

namespace
{
float snapped (float normalisedValue) { return Switch::isOn (normalisedValue) ? 1.0f : 0.0f; }
} // namespace

ToggleParameter::ToggleParameter (const juce::ParameterID& parameterID, const juce::String& parameterName,
                                  bool defaultOn)
    : juce::RangedAudioParameter (parameterID, parameterName),
      value (defaultOn ? 1.0f : 0.0f),
      defaultValue (defaultOn ? 1.0f : 0.0f)
{
}

ToggleParameter::~ToggleParameter()
{
    cancelPendingUpdate();
}

float ToggleParameter::getValue() const { return value.load (std::memory_order_relaxed); }

void ToggleParameter::setValue (float newValue)
{
    const auto held = snapped (newValue);
    value.store (held, std::memory_order_relaxed);

    // A format wrapper ignores the notifications of the write it is making, so the snapped value
    // goes back to it afterwards. Only from the message thread, where hosts edit parameters
    // outside the audio callback: posting is no work for the audio thread.
    if (! juce::exactlyEqual (held, newValue) && juce::MessageManager::existsAndIsCurrentThread())
        triggerAsyncUpdate();
}

void ToggleParameter::handleAsyncUpdate()
{
    sendValueChangedMessageToListeners (getValue());
}
float ToggleParameter::getDefaultValue() const { return defaultValue; }
int ToggleParameter::getNumSteps() const { return 2; }
bool ToggleParameter::isDiscrete() const { return true; }
bool ToggleParameter::isBoolean() const { return true; }

juce::String ToggleParameter::getText (float normalisedValue, int) const
{
    return Switch::isOn (normalisedValue) ? TRANS ("On") : TRANS ("Off");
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
