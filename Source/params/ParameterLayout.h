#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The ten tempo divisions of "syncDiv", from "1/16" to "32 bars". */
extern const juce::StringArray syncDivisionNames;

/** The five waveforms a modulator can take, in "modNShape" index order. */
extern const juce::StringArray modulatorShapeNames;

namespace ParameterLayout
{
/** Builds the 32 parameters in the order the host lists them. */
juce::AudioProcessorValueTreeState::ParameterLayout create();
}
