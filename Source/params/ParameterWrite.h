#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Writes a value given in the parameter's own units as one host gesture, so the host records
    it as automation. Out-of-range values are clamped by the conversion. */
inline void writeParameter (juce::RangedAudioParameter& parameter, float value)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    parameter.endChangeGesture();
}
