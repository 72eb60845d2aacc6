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

// The inverses: each reads what its text function prints, and a bare number in the unit the
// text shows ("50" on a percentage is 50 %; a bare frequency is in Hz, a bare time in ms).
float percentFromText (const juce::String& text);   // "30 %" -> 0.3
float decibelFromText (const juce::String& text);   // "-3.5 dB" -> -3.5
float frequencyFromText (const juce::String& text); // "1.0 kHz" -> 1000, "630 Hz" -> 630
float timeFromText (const juce::String& text);      // "1.50 s" -> 1500, "60 ms" -> 60
float plainFromText (const juce::String& text);     // "1.50" -> 1.5
float octaveFromText (const juce::String& text);    // "0.50 oct" -> 0.5
} // namespace ValueText
