#pragma once

#include <juce_core/juce_core.h>

/** The texts the host and the editor show for parameter values, one function per unit. */
namespace ValueText
{
juce::String percent (float v);    // 0.3 -> "30 %"
juce::String decibel (float v);    // 30 -> "30.0 dB"
juce::String frequency (float v);  // 0.25 -> "0.25 Hz", 630 -> "630 Hz", 20000 -> "20.0 kHz"
juce::String time (float ms);      // 60 -> "60 ms", 1500 -> "1.50 s"
juce::String plain (float v);      // 1.5 -> "1.50"
juce::String octave (float v);     // 0.5 -> "0.50 oct"
} // namespace ValueText
