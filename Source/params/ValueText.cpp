#include "params/ValueText.h"

namespace ValueText
{
juce::String percent (float v)
{
    return juce::String (juce::roundToInt (v * 100.0f)) + " %";
}

juce::String decibel (float v)
{
    return juce::String (v, 1) + " dB";
}

juce::String frequency (float v)
{
    if (v >= 1000.0f)
        return juce::String (v / 1000.0f, 1) + " kHz";

    // Zero decimal places selects JUCE's general form: 630 stays "630", 632.5 stays "632.5".
    return juce::String (v, v < 10.0f ? 2 : 0) + " Hz";
}

juce::String time (float ms)
{
    if (ms >= 1000.0f)
        return juce::String (ms / 1000.0f, 2) + " s";

    return juce::String (juce::roundToInt (ms)) + " ms";
}

juce::String plain (float v)
{
    return juce::String (v, 2);
}

juce::String octave (float v)
{
    return juce::String (v, 2) + " oct";
}
} // namespace ValueText
