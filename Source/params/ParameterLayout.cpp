/*
 * Builds the plug-in's parameter list: create() appends each parameter to one vector through
 * addFloat, addBool or addChoice, then hands the vector over as a JUCE layout. A Unit pairs the
 * function that prints a value with the one that reads it back, so the two directions stay
 * matched. Ranges and defaults are given in the parameter's own units, and the range maps them to
 * the 0..1 a host works with.
 */
#include "params/ParameterLayout.h"
#include "params/ParameterIds.h"
#include "params/ToggleParameter.h"
#include "params/ValueText.h"

// The chosen item is kept as an index from 0, and factory presets give it as a number: syncDiv 4
// is "1 bar". Inserting an item shifts that meaning, and a new count also shifts the 0..1 values a
// host has recorded, since index 4 of ten is 4/9.
const juce::StringArray syncDivisionNames { "1/16", "1/8", "1/4", "1/2", "1 bar",
                                            "2 bars", "4 bars", "8 bars", "16 bars", "32 bars" };

// Factory presets pick a shape by index too (mod1Shape 4 is "Random"), so the order must hold.
const juce::StringArray modulatorShapeNames { "Sine", "Triangle", "Ramp", "Square", "Random" };

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using Parameters = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;
using TextFunction = juce::String (*) (float);
using ParseFunction = float (*) (const juce::String&);

/** How a parameter's values are shown and how typed text is read back. */
struct Unit
{
    TextFunction toText;
    ParseFunction fromText;
};

constexpr Unit inPercent { ValueText::percent, ValueText::percentFromText };
constexpr Unit inDecibels { ValueText::decibel, ValueText::decibelFromText };
constexpr Unit inHertz { ValueText::frequency, ValueText::frequencyFromText };
constexpr Unit inMilliseconds { ValueText::time, ValueText::timeFromText };
constexpr Unit asPlainNumber { ValueText::plain, ValueText::plainFromText };
constexpr Unit inOctaves { ValueText::octave, ValueText::octaveFromText };

// JUCE uses the hint to keep the order of Audio Unit parameters stable: one added after a release
// needs a higher hint, and existing ones must keep theirs.
constexpr int versionHint = 1;

juce::NormalisableRange<float> linearRange (float min, float max, float step)
{
    // A step of 0 turns snapping off, as for the percentages below; 0.1 rounds to tenths.
    return { min, max, step };
}

juce::NormalisableRange<float> skewedRange (float min, float max, float step, float centre)
{
    juce::NormalisableRange<float> range { min, max, step };
    // Puts centre at the middle of the control's travel, so it must lie strictly between min and
    // max. For 0..4 with centre 0.5, the centre is 0.125 of the span and the skew is log 0.5 / log
    // 0.125 = 1/3; position 0.5 then gives 0.5 cubed times 4, which is 0.5.
    range.setSkewForCentre (centre);
    return range;
}

void addFloat (Parameters& params, const juce::String& id, const juce::String& name,
               juce::NormalisableRange<float> range, float defaultValue, Unit unit)
{
    // Both lambdas copy unit, because the parameter keeps them long after this call's argument is
    // gone.
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction ([unit] (float value, int) { return unit.toText (value); })
                          .withValueFromStringFunction ([unit] (const juce::String& text) { return unit.fromText (text); });

    params.push_back (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { id, versionHint }, name, range, defaultValue, attributes));
}

void addBool (Parameters& params, const juce::String& id, const juce::String& name)
{
    // Snapped to off or on when written, so that a host reads back what a saved state restores.
    params.push_back (std::make_unique<ToggleParameter> (juce::ParameterID { id, versionHint }, name, false));
}

void addChoice (Parameters& params, const juce::String& id, const juce::String& name,
                const juce::StringArray& items, int defaultIndex)
{
    params.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { id, versionHint }, name, items, defaultIndex));
}
} // namespace

namespace ParameterLayout
{
Layout create()
{
    Parameters params;

    addFloat (params, ParamIDs::rate, "Rate", skewedRange (0.0f, 4.0f, 0.001f, 0.5f), 0.25f, inHertz);
    addBool (params, ParamIDs::sync, "Sync");
    // Index 5 counts from 0, so the default is "2 bars".
    addChoice (params, ParamIDs::syncDiv, "Sync Rate", syncDivisionNames, 5);
    addBool (params, ParamIDs::reverse, "Reverse");
    addBool (params, ParamIDs::freeze, "Freeze");
    // The default equals the skew centre, so the control starts at its middle, as Resonance does.
    addFloat (params, ParamIDs::multiply, "Multiply", skewedRange (0.25f, 8.0f, 0.001f, 1.5f), 1.5f, asPlainNumber);
    addFloat (params, ParamIDs::ripple, "Ripple", linearRange (0.0f, 1.0f, 0.0f), 0.3f, inPercent);
    addFloat (params, ParamIDs::scan, "Scan", linearRange (0.0f, 1.0f, 0.0f), 0.0f, inPercent);
    addFloat (params, ParamIDs::offset, "Offset", linearRange (0.0f, 1.0f, 0.0f), 0.0f, inPercent);
    addFloat (params, ParamIDs::invert, "Invert", linearRange (-1.0f, 1.0f, 0.0f), 1.0f, inPercent);
    addFloat (params, ParamIDs::gravity, "Gravity", linearRange (0.0f, 1.0f, 0.0f), 0.5f, inPercent);
    addFloat (params, ParamIDs::depth, "Depth", linearRange (0.0f, 60.0f, 0.1f), 30.0f, inDecibels);
    addFloat (params, ParamIDs::resonance, "Resonance", skewedRange (0.7f, 20.0f, 0.01f, 4.5f), 4.5f, asPlainNumber);
    addFloat (params, ParamIDs::analog, "Analog", linearRange (0.0f, 1.0f, 0.0f), 0.0f, inPercent);
    // Both edges share one range, so equal control positions mean equal frequencies. The centre is
    // close to the geometric mean, the square root of 20 times 20000 or about 632, which gives the
    // octaves below and above it equal travel.
    addFloat (params, ParamIDs::areaLow, "Area Low", skewedRange (20.0f, 20000.0f, 0.1f, 630.0f), 20.0f, inHertz);
    addFloat (params, ParamIDs::areaHigh, "Area High", skewedRange (20.0f, 20000.0f, 0.1f, 630.0f), 20000.0f, inHertz);
    addFloat (params, ParamIDs::areaGain, "Area Gain", linearRange (-60.0f, 6.0f, 0.1f), 0.0f, inDecibels);
    addFloat (params, ParamIDs::areaSlope, "Area Slope", linearRange (0.0f, 3.0f, 0.01f), 0.5f, inOctaves);
    addFloat (params, ParamIDs::release, "Release", skewedRange (5.0f, 2000.0f, 0.1f, 150.0f), 60.0f, inMilliseconds);
    addFloat (params, ParamIDs::width, "Width", linearRange (0.0f, 1.0f, 0.0f), 1.0f, inPercent);
    addFloat (params, ParamIDs::inGain, "Input", linearRange (-24.0f, 24.0f, 0.1f), 0.0f, inDecibels);
    addFloat (params, ParamIDs::outGain, "Output", linearRange (-24.0f, 24.0f, 0.1f), 0.0f, inDecibels);
    addFloat (params, ParamIDs::mix, "Mix", linearRange (0.0f, 1.0f, 0.0f), 1.0f, inPercent);

    // One name per modulator, in number order. If numModulators grows, a name must be added with
    // it, or the last entry is null.
    const char* const modTargets[ParamIDs::numModulators] { "Offset", "Invert", "Gravity" };

    for (int n = 1; n <= ParamIDs::numModulators; ++n)
    {
        // IDs count from 1 and the array from 0: n = 1 gives "Offset Mod Shape".
        const juce::String prefix = modTargets[n - 1];
        addChoice (params, ParamIDs::modShape (n), prefix + " Mod Shape", modulatorShapeNames, 0);
        addFloat (params, ParamIDs::modRate (n), prefix + " Mod Rate", skewedRange (0.01f, 10.0f, 0.001f, 0.5f), 0.2f, inHertz);
        addFloat (params, ParamIDs::modDepth (n), prefix + " Mod Depth", linearRange (0.0f, 1.0f, 0.0f), 0.0f, inPercent);
    }

    // The layout takes ownership by moving the pointers out of params.
    return { params.begin(), params.end() };
}
} // namespace ParameterLayout
