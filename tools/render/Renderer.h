#pragma once

#include "RenderOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

class TessalineAudioProcessor;

/** Runs the plug-in's processor offline over an audio file or the demo signal. */
namespace Renderer
{
/** Renders as the options say; returns false with a one-line error, leaving the output untouched.
    progress is called with the fraction done, from 0 to 1. clippedSamples counts the samples
    beyond full scale that a 24-bit file cannot hold (a float file holds them all). */
bool render (const RenderOptions& options, const std::function<void (double)>& progress, juce::String& error,
             juce::int64& clippedSamples);

/** Where process hands the processed audio; every part is optional. */
struct Sink
{
    /** Called with the input's sample rate before the first block; false with an error stops. */
    std::function<bool (double sampleRate, juce::String& error)> start;
    /** Called with each processed block of count samples; false with an error stops. */
    std::function<bool (const juce::AudioBuffer<float>& block, int count, juce::String& error)> block;
    /** Called with the fraction done, from 0 to 1, after each block. */
    std::function<void (double)> progress;
};

/** Runs the processor over the input (or the demo signal) with the options' preset, settings
    and transport, checking every read; returns false with a one-line error. */
bool process (const RenderOptions& options, TessalineAudioProcessor& processor, const Sink& sink, juce::String& error);

/** Applies a preset name or file and the parameter settings, checking each. */
bool applySettings (TessalineAudioProcessor& processor, const RenderOptions& options, juce::String& error);

/** One line per factory preset name. */
juce::String listPresets();

/** One line per parameter: ID, name, range, default and its text. */
juce::String listParameters();
} // namespace Renderer
