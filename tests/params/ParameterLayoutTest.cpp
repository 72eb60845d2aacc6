/*
 * Checks the plug-in's parameters as a host sees them, on a processor built anew in each test so
 * that no values carry over. Texts are tested both ways: a stored value must give the expected
 * text, and a typed text must give the value it names. The remaining tests fix order, ids, names,
 * ranges, skews and defaults. The case tables use a parameter's own units while JUCE's text calls
 * take normalised 0 to 1 values, so the tests convert between the two.
 */
#include "PluginProcessor.h"
#include "params/ToggleParameter.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// One row read in either direction: value to text in the first test, text to value in the typing
// test. The value is in the parameter's own units, so "1.50 s" is 1500.
struct TextCase
{
    const char* id;
    float value;
    const char* text;
};

juce::RangedAudioParameter& parameter (TessalineAudioProcessor& processor, const juce::String& id)
{
    auto* param = processor.apvts.getParameter (id);
    EXPECT_NE (param, nullptr) << id;
    return *param;
}

/** Half a unit of the last digit a value text shows, in the parameter's own units. */
float precisionOf (const juce::String& text)
{
    const auto number = text.upToFirstOccurrenceOf (" ", false, false);
    const auto decimals = number.containsChar ('.') ? number.fromFirstOccurrenceOf (".", false, false).length() : 0;
    const auto unit = text.fromFirstOccurrenceOf (" ", false, false);
    // kHz and s show thousands of the stored Hz and ms, and 1 % stands for 0.01. A text without a
    // space has an empty unit and keeps the scale of 1.
    const float scale = unit == "kHz" || unit == "s" ? 1000.0f : unit == "%" ? 0.01f : 1.0f;
    // "1.0 kHz" has one decimal, so 0.5 * 0.1 * 1000 * 1.01 allows 50.5 Hz, and "30 %" allows
    // 0.00505. The last factor leaves a little room for float rounding.
    return 0.5f * std::pow (10.0f, (float) -decimals) * scale * 1.01f;
}

juce::String textOf (TessalineAudioProcessor& processor, const char* id, float value)
{
    auto& param = parameter (processor, id);
    // getText takes a normalised value, so the value is converted first, which also snaps it to
    // the step. The length of 0 has to leave the text uncut, as the tables hold whole texts.
    return param.getText (param.convertTo0to1 (value), 0);
}
} // namespace

TEST (ParameterLayout, ValueTextsFollowEachParametersUnit)
{
    TessalineAudioProcessor processor;

    // The rows sit on both sides of the points where a text changes form: 999.9 Hz against 1.0
    // kHz, 999 ms against 1.00 s. For choices and switches the value is an index, so syncDiv 5 is
    // "2 bars".
    const TextCase cases[] {
        { "rate", 0.25f, "0.25 Hz" },         { "rate", 4.0f, "4.00 Hz" },
        { "areaLow", 20.0f, "20 Hz" },        { "areaLow", 630.0f, "630 Hz" },
        { "areaLow", 999.9f, "999.9 Hz" },    { "areaLow", 1000.0f, "1.0 kHz" },
        { "areaHigh", 20000.0f, "20.0 kHz" }, { "mod2Rate", 0.2f, "0.20 Hz" },
        { "release", 60.0f, "60 ms" },        { "release", 999.4f, "999 ms" },
        { "release", 1000.0f, "1.00 s" },     { "release", 1500.0f, "1.50 s" },
        { "release", 2000.0f, "2.00 s" },     { "invert", -1.0f, "-100 %" },
        { "invert", 0.0f, "0 %" },            { "ripple", 0.3f, "30 %" },
        { "mix", 1.0f, "100 %" },             { "mod3Depth", 0.0f, "0 %" },
        { "depth", 30.0f, "30.0 dB" },        { "areaGain", -60.0f, "-60.0 dB" },
        { "outGain", 24.0f, "24.0 dB" },      { "multiply", 1.5f, "1.50" },
        { "resonance", 20.0f, "20.00" },      { "areaSlope", 0.5f, "0.50 oct" },
        { "syncDiv", 5.0f, "2 bars" },        { "syncDiv", 0.0f, "1/16" },
        { "syncDiv", 9.0f, "32 bars" },       { "mod1Shape", 0.0f, "Sine" },
        { "mod2Shape", 4.0f, "Random" },      { "sync", 0.0f, "Off" },
        { "freeze", 1.0f, "On" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textOf (processor, c.id, c.value), juce::String (juce::CharPointer_UTF8 (c.text)))
            << c.id << " at " << c.value;
}

TEST (ParameterLayout, EveryValueTextTypedBackGivesTheValueItShows)
{
    TessalineAudioProcessor processor;

    for (auto* p : processor.getParameters())
    {
        // Choices and switches show no number with a unit, so the round trip covers float
        // parameters.
        if (dynamic_cast<juce::AudioParameterFloat*> (p) == nullptr)
            continue;
        const auto* param = dynamic_cast<juce::RangedAudioParameter*> (p);

        for (int step = 0; step <= 40; ++step)
        {
            // The trip to the parameter's own units and back snaps the point to the step, so the
            // test starts from a value the parameter can really hold.
            const float normalised = param->convertTo0to1 (param->convertFrom0to1 ((float) step / 40.0f));
            const auto shown = param->getText (normalised, 64);
            const float typedBack = param->getValueForText (shown);
            EXPECT_EQ (param->getText (typedBack, 64), shown) << param->getParameterID();
            EXPECT_NEAR (param->convertFrom0to1 (typedBack), param->convertFrom0to1 (normalised), precisionOf (shown))
                << param->getParameterID() << " shown as " << shown;
        }
    }
}

TEST (ParameterLayout, TypedTextIsReadInTheUnitItNames)
{
    TessalineAudioProcessor processor;

    // Spaces, letter case and the unit itself may vary; without a unit, "50" still gives ripple
    // 0.5. The last row has an exponent far beyond float range and must read like a plain "1",
    // which is 1 % or 0.01, not the maximum.
    const TextCase cases[] {
        { "ripple", 0.5f, "50 %" },    { "ripple", 0.5f, "50" },       { "ripple", 0.5f, " 50% " },
        { "invert", -0.5f, "-50 %" },  { "areaLow", 1000.0f, "1.0 kHz" }, { "areaLow", 1000.0f, "1000" },
        { "areaLow", 250.0f, "250 Hz" }, { "areaHigh", 12500.0f, "12.5khz" }, { "rate", 0.25f, "0.25 Hz" },
        { "release", 1080.0f, "1.08 s" }, { "release", 60.0f, "60 ms" }, { "release", 60.0f, "60" },
        { "depth", 12.5f, "12.5 dB" }, { "areaGain", -6.0f, "-6 dB" },  { "multiply", 2.25f, "2.25" },
        { "areaSlope", 1.25f, "1.25 oct" }, { "mix", 0.01f, "1e999999999" },
    };

    for (const auto& c : cases)
    {
        auto& param = parameter (processor, c.id);
        // The tolerance grows with the value, 12.5 Hz at 12500, and stays at 0.001 for values
        // below 1, negative ones included.
        EXPECT_NEAR (param.convertFrom0to1 (param.getValueForText (c.text)), c.value, 0.001f * std::max (1.0f, c.value))
            << c.id << " typed as '" << c.text << "'";
    }
}

TEST (ParameterLayout, ThirtyTwoAutomatableParametersInHostOrder)
{
    TessalineAudioProcessor processor;

    const char* const expectedIds[] {
        "rate", "sync", "syncDiv", "reverse", "freeze", "multiply", "ripple", "scan",
        "offset", "invert", "gravity", "depth", "resonance", "analog", "areaLow", "areaHigh",
        "areaGain", "areaSlope", "release", "width", "inGain", "outGain", "mix",
        "mod1Shape", "mod1Rate", "mod1Depth", "mod2Shape", "mod2Rate", "mod2Depth",
        "mod3Shape", "mod3Rate", "mod3Depth",
    };
    const char* const expectedNames[] {
        "Rate", "Sync", "Sync Rate", "Reverse", "Freeze", "Multiply", "Ripple", "Scan",
        "Offset", "Invert", "Gravity", "Depth", "Resonance", "Analog", "Area Low", "Area High",
        "Area Gain", "Area Slope", "Release", "Width", "Input", "Output", "Mix",
        "Offset Mod Shape", "Offset Mod Rate", "Offset Mod Depth",
        "Invert Mod Shape", "Invert Mod Rate", "Invert Mod Depth",
        "Gravity Mod Shape", "Gravity Mod Rate", "Gravity Mod Depth",
    };

    const auto& params = processor.getParameters();
    // Stops the test on a different count, since the loop indexes both 32-entry tables by the size
    // of this list.
    ASSERT_EQ (params.size(), 32);

    std::set<juce::String> seen;

    for (int i = 0; i < params.size(); ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), expectedIds[i]) << i;
        EXPECT_EQ (ranged->getName (64), expectedNames[i]) << i;
        EXPECT_TRUE (ranged->isAutomatable()) << expectedIds[i];
        EXPECT_EQ (ranged->getVersionHint(), 1) << expectedIds[i];
        seen.insert (ranged->getParameterID());
    }

    EXPECT_EQ (seen.size(), 32u);
}

TEST (ParameterLayout, RangesDefaultsAndSkews)
{
    struct RangeCase
    {
        const char* id;
        // A step of 0 means a continuous range without snapping.
        float min, max, step, defaultValue, skew;
    };

    // A skew puts a chosen centre value at normalised 0.5: skew = ln 0.5 / ln ((centre - min) /
    // (max - min)). For multiply with centre 1.5 that is ln 0.5 / ln (1.25 / 7.75) = 0.3799. By
    // the same sum the centre is 0.5 Hz for rate, 630 Hz for areaLow and 150 ms for release.
    const RangeCase cases[] {
        { "rate", 0.0f, 4.0f, 0.001f, 0.25f, 0.333333343f },
        { "multiply", 0.25f, 8.0f, 0.001f, 1.5f, 0.379900485f },
        { "ripple", 0.0f, 1.0f, 0.0f, 0.3f, 1.0f },
        { "invert", -1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
        { "gravity", 0.0f, 1.0f, 0.0f, 0.5f, 1.0f },
        { "depth", 0.0f, 60.0f, 0.1f, 30.0f, 1.0f },
        { "resonance", 0.7f, 20.0f, 0.01f, 4.5f, 0.426524818f },
        { "areaLow", 20.0f, 20000.0f, 0.1f, 20.0f, 0.198664844f },
        { "areaHigh", 20.0f, 20000.0f, 0.1f, 20000.0f, 0.198664844f },
        { "areaGain", -60.0f, 6.0f, 0.1f, 0.0f, 1.0f },
        { "areaSlope", 0.0f, 3.0f, 0.01f, 0.5f, 1.0f },
        { "release", 5.0f, 2000.0f, 0.1f, 60.0f, 0.264391899f },
        { "width", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f },
        { "inGain", -24.0f, 24.0f, 0.1f, 0.0f, 1.0f },
        { "mix", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f },
        { "mod1Rate", 0.01f, 10.0f, 0.001f, 0.2f, 0.229904547f },
        { "mod3Depth", 0.0f, 1.0f, 0.0f, 0.0f, 1.0f },
    };

    TessalineAudioProcessor processor;

    for (const auto& c : cases)
    {
        juce::RangedAudioParameter* param = processor.apvts.getParameter (c.id);
        // The cast of a null pointer is null too, so this stops the test for an unknown id as well
        // as for a wrong type.
        ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (param), nullptr) << c.id;
        const auto& range = param->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, c.min) << c.id;
        EXPECT_FLOAT_EQ (range.end, c.max) << c.id;
        EXPECT_FLOAT_EQ (range.interval, c.step) << c.id;
        EXPECT_FLOAT_EQ (range.skew, c.skew) << c.id;
        EXPECT_FLOAT_EQ (param->convertFrom0to1 (param->getDefaultValue()), c.defaultValue) << c.id;
    }

    // A skewed parameter whose default is its centre sits in the middle of the host's range.
    for (const char* id : { "multiply", "resonance" })
        EXPECT_NEAR (processor.apvts.getParameter (id)->getDefaultValue(), 0.5f, 1.0e-6f) << id;
}

TEST (ParameterLayout, ChoiceAndSwitchDefaults)
{
    TessalineAudioProcessor processor;

    auto* syncDiv = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("syncDiv"));
    ASSERT_NE (syncDiv, nullptr);
    EXPECT_EQ (syncDiv->choices.size(), 10);
    EXPECT_EQ (syncDiv->getIndex(), 5);

    for (int n = 1; n <= 3; ++n)
    {
        auto* shape = dynamic_cast<juce::AudioParameterChoice*> (
            processor.apvts.getParameter ("mod" + juce::String (n) + "Shape"));
        ASSERT_NE (shape, nullptr);
        // The order counts as much as the names, because the parameter holds an index into this
        // list: 4 means Random.
        EXPECT_EQ (shape->choices, juce::StringArray ({ "Sine", "Triangle", "Ramp", "Square", "Random" }));
        EXPECT_EQ (shape->getIndex(), 0);
    }

    for (const char* id : { "sync", "reverse", "freeze" })
    {
        auto* toggle = dynamic_cast<ToggleParameter*> (processor.apvts.getParameter (id));
        ASSERT_NE (toggle, nullptr) << id;
        EXPECT_FALSE (toggle->get()) << id;
        EXPECT_TRUE (toggle->isBoolean()) << id;
        EXPECT_TRUE (toggle->isDiscrete()) << id;
        EXPECT_EQ (toggle->getNumSteps(), 2) << id;
        EXPECT_EQ (toggle->getCurrentValueAsText(), "Off") << id;
        EXPECT_EQ (toggle->getText (1.0f, 8), "On") << id;
        EXPECT_EQ (toggle->getValueForText ("on"), 1.0f) << id;
        EXPECT_EQ (toggle->getValueForText ("Off"), 0.0f) << id;
        EXPECT_EQ (toggle->getValueForText ("1"), 1.0f) << id;
    }
}
