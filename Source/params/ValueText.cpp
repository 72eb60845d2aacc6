#include "params/ValueText.h"

namespace
{
/** A typed value: its leading number and the unit word after it, in lower case. */
struct TypedValue
{
    double number = 0.0;
    juce::String unit;
};

/** Reads an optional sign, digits and one decimal point, then the unit. No exponents: nobody
    types one into a value box, and JUCE's number reader overflows on long ones. */
TypedValue readTyped (const juce::String& text)
{
    const auto trimmed = text.trim();
    int end = 0;
    if (trimmed[end] == '-' || trimmed[end] == '+')
        ++end;

    bool seenPoint = false;
    for (; end < trimmed.length(); ++end)
    {
        const auto c = trimmed[end];
        if (c == '.' && ! seenPoint)
            seenPoint = true;
        else if (! juce::CharacterFunctions::isDigit (c))
            break;
    }

    return { trimmed.substring (0, end).getDoubleValue(), trimmed.substring (end).trim().toLowerCase() };
}
} // namespace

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

float percentFromText (const juce::String& text)
{
    return (float) (readTyped (text).number / 100.0);
}

float decibelFromText (const juce::String& text)
{
    return (float) readTyped (text).number;
}

float frequencyFromText (const juce::String& text)
{
    const auto typed = readTyped (text);
    return (float) (typed.unit.startsWith ("k") ? typed.number * 1000.0 : typed.number);
}

float timeFromText (const juce::String& text)
{
    const auto typed = readTyped (text);
    return (float) (typed.unit == "s" || typed.unit.startsWith ("sec") ? typed.number * 1000.0 : typed.number);
}

float plainFromText (const juce::String& text)
{
    return (float) readTyped (text).number;
}

float octaveFromText (const juce::String& text)
{
    return (float) readTyped (text).number;
}
} // namespace ValueText
