/*
 * Checks RandomPreset::draw in two ways: against a second copy of its formulas and against
 * statistics over many rolls. expectedRoll consumes a juce::Random in a set order, and the first
 * test runs it beside draw on an equally seeded twin, so the values must match exactly. The second
 * test compares the drawn IDs with the processor's parameters. The third looks at ranges, gaps and
 * branch frequencies, which do not depend on the draw order.
 */
#include "presets/RandomPreset.h"

#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using Preset = std::map<juce::String, float>;

bool is (float value, float exactly) { return juce::exactlyEqual (value, exactly); }

// A repeated ID overwrites the earlier value, so the map ends up smaller than the list. The size
// comparison in the second test relies on that to find duplicates.
Preset toMap (const RandomPreset::Values& values)
{
    Preset preset;
    for (const auto& [id, value] : values)
        preset[id] = value;
    return preset;
}

/** The dice's table written out row by row: each row's draws, in order, and its value. */
Preset expectedRoll (juce::Random& r)
{
    Preset p;
    p["sync"] = r.nextFloat() < 0.35f ? 1.0f : 0.0f;
    // nextInt (6) gives 0 to 5, so the result is a whole number from 2 to 7.
    p["syncDiv"] = (float) (2 + r.nextInt (6));
    // One draw used twice: squaring it favours low rates. A draw of 0.5 gives 2 * 0.25 + 0.02 =
    // 0.52, well below the middle of the range.
    const auto rate = r.nextFloat();
    p["rate"] = 2.0f * rate * rate + 0.02f;
    p["reverse"] = r.nextFloat() < 0.3f ? 1.0f : 0.0f;
    p["freeze"] = 0.0f;
    p["outGain"] = 0.0f;
    p["multiply"] = 5.5f * powf (r.nextFloat(), 1.5f) + 0.5f;
    p["ripple"] = 0.9f * r.nextFloat();

    // The first draw picks the band and the second the place in it. With scan2 at 0.5, a scan1 of
    // 0.1 gives 0.75 and a scan1 of 0.8 gives 0.2.
    const auto scan1 = r.nextFloat();
    const auto scan2 = r.nextFloat();
    p["scan"] = scan1 < 0.3f ? 0.5f + 0.5f * scan2 : 0.4f * scan2;

    p["offset"] = r.nextFloat();

    // Same two-draw pattern: an invert2 of 0.5 gives -0.7 or 0.7 depending on invert1, and nothing
    // lands between -0.4 and 0.4.
    const auto invert1 = r.nextFloat();
    const auto invert2 = r.nextFloat();
    p["invert"] = invert1 < 0.2f ? -1.0f + 0.6f * invert2 : 0.4f + 0.6f * invert2;

    p["gravity"] = 0.25f + 0.6f * r.nextFloat();
    p["depth"] = 18.0f + 30.0f * r.nextFloat();
    p["resonance"] = 2.0f + 10.0f * r.nextFloat();

    // The second draw happens only in the else branch, so a roll uses a varying number of draws.
    // Drawing it up front would shift all the rows below.
    if (r.nextFloat() < 0.7f)
        p["areaLow"] = 20.0f;
    else
        p["areaLow"] = 40.0f + 360.0f * r.nextFloat();

    if (r.nextFloat() < 0.7f)
        p["areaHigh"] = 20000.0f;
    else
        p["areaHigh"] = 2000.0f + 14000.0f * r.nextFloat();

    p["areaGain"] = -24.0f + 24.0f * r.nextFloat();
    p["areaSlope"] = 1.5f * r.nextFloat();
    p["release"] = 20.0f + 380.0f * r.nextFloat();
    p["width"] = 0.5f + 0.5f * r.nextFloat();

    if (r.nextFloat() < 0.5f)
        p["analog"] = 0.6f * r.nextFloat();
    else
        p["analog"] = 0.0f;

    // Each modulator is finished before the next begins. The depth takes a second draw only when
    // it is not zero.
    for (const juce::String n : { "1", "2", "3" })
    {
        p["mod" + n + "Shape"] = (float) r.nextInt (5);
        const auto modRate = r.nextFloat();
        p["mod" + n + "Rate"] = 2.0f * modRate * modRate + 0.05f;

        if (r.nextFloat() < 0.5f)
            p["mod" + n + "Depth"] = 0.0f;
        else
            p["mod" + n + "Depth"] = 0.1f + 0.5f * r.nextFloat();
    }

    return p;
}
} // namespace

TEST (RandomPreset, DrawsTheTableInOrderFromTheGivenSource)
{
    // Several seeds and successive rolls from one source, so both sides of every branch occur
    // and a misplaced or extra draw shifts everything after it.
    for (const juce::int64 seed : { 1, 42, 2024, 987654321 })
    {
        // Equal seeds give equal sequences. Both generators live across all 50 rolls, so a roll
        // that takes one draw too many also spoils the rolls after it.
        juce::Random source (seed);
        juce::Random twin (seed);

        for (int roll = 0; roll < 50; ++roll)
        {
            SCOPED_TRACE ("seed " + std::to_string (seed) + ", roll " + std::to_string (roll));

            const auto expected = expectedRoll (twin);
            const auto drawn = toMap (RandomPreset::draw (source));

            // With equal sizes, finding each expected ID below also proves that there are no extra
            // ones. It is an ASSERT because at() throws on a missing ID.
            ASSERT_EQ (drawn.size(), expected.size());
            for (const auto& [id, value] : expected)
                EXPECT_EQ (drawn.at (id), value) << id;
        }
    }
}

TEST (RandomPreset, SetsEveryPresetParameterOnceAndNeverInputGainOrMix)
{
    TessalineAudioProcessor processor;
    juce::Random rng (7);
    const auto values = RandomPreset::draw (rng);
    const auto preset = toMap (values);

    EXPECT_EQ (preset.size(), values.size()) << "an ID is written twice";

    for (auto* param : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (param)->getParameterID();
        // The conditional applies to the whole ||: inGain and mix must be absent (0), any other
        // parameter present (1).
        EXPECT_EQ (preset.count (id), id == "inGain" || id == "mix" ? 0u : 1u) << id;
    }
}

TEST (RandomPreset, ValuesStayInTheirRangesWithTheIntendedProportions)
{
    struct Range
    {
        const char* id;
        float low, high;
    };

    // Both bounds are inclusive and follow from the formulas, such as 2 * 1 + 0.02 = 2.02 for the
    // top of rate. Equal bounds pin freeze and outGain to 0.
    const Range ranges[] {
        { "sync", 0, 1 },          { "syncDiv", 2, 7 },      { "rate", 0.02f, 2.02f },  { "reverse", 0, 1 },
        { "freeze", 0, 0 },        { "outGain", 0, 0 },      { "multiply", 0.5f, 6 },   { "ripple", 0, 0.9f },
        { "scan", 0, 1 },          { "offset", 0, 1 },       { "invert", -1, 1 },       { "gravity", 0.25f, 0.85f },
        { "depth", 18, 48 },       { "resonance", 2, 12 },   { "areaLow", 20, 400 },    { "areaHigh", 2000, 20000 },
        { "areaGain", -24, 0 },    { "areaSlope", 0, 1.5f }, { "release", 20, 400 },    { "width", 0.5f, 1 },
        { "analog", 0, 0.6f },     { "mod1Shape", 0, 4 },    { "mod1Rate", 0.05f, 2.05f }, { "mod1Depth", 0, 0.6f },
        { "mod2Shape", 0, 4 },     { "mod2Rate", 0.05f, 2.05f }, { "mod2Depth", 0, 0.6f },
        { "mod3Shape", 0, 4 },     { "mod3Rate", 0.05f, 2.05f }, { "mod3Depth", 0, 0.6f },
    };

    // With 4000 rolls the standard deviation of a 0.5 share is about 0.008, so the 0.03 tolerance
    // below leaves nearly four of them. The fixed seed makes the outcome repeatable.
    constexpr int rolls = 4000;
    juce::Random rng (31337);
    std::map<juce::String, int> hits;
    std::map<int, int> syncDivs, shapes;

    for (int roll = 0; roll < rolls; ++roll)
    {
        auto p = toMap (RandomPreset::draw (rng));

        for (const auto& range : ranges)
        {
            const auto value = p[range.id];
            ASSERT_TRUE (value >= range.low && value <= range.high) << range.id << " = " << value;
        }

        // Bands the table leaves out on purpose.
        ASSERT_TRUE (p["invert"] <= -0.4f || p["invert"] >= 0.4f) << p["invert"];
        ASSERT_FALSE (p["scan"] > 0.4f && p["scan"] < 0.5f) << p["scan"];
        ASSERT_TRUE (is (p["areaLow"], 20.0f) || p["areaLow"] >= 40.0f) << p["areaLow"];
        ASSERT_TRUE (is (p["areaHigh"], 20000.0f) || p["areaHigh"] <= 16000.0f) << p["areaHigh"];

        for (const char* depth : { "mod1Depth", "mod2Depth", "mod3Depth" })
        {
            ASSERT_TRUE (is (p[depth], 0.0f) || p[depth] >= 0.1f) << depth << " = " << p[depth];
            hits[depth] += is (p[depth], 0.0f) ? 1 : 0;
        }

        // Must come before the cast below, which would hide a fractional value by truncating it.
        ASSERT_EQ (p["syncDiv"], std::floor (p["syncDiv"]));
        ++syncDivs[(int) p["syncDiv"]];
        ++shapes[(int) p["mod2Shape"]];

        hits["sync"] += is (p["sync"], 1.0f) ? 1 : 0;
        hits["reverse"] += is (p["reverse"], 1.0f) ? 1 : 0;
        // The weak band ends at 0.4 and the strong one starts at 0.5, so this threshold tells
        // exactly which branch was taken.
        hits["strongScan"] += p["scan"] >= 0.5f ? 1 : 0;
        hits["negativeInvert"] += p["invert"] < 0.0f ? 1 : 0;
        hits["openLow"] += is (p["areaLow"], 20.0f) ? 1 : 0;
        hits["openHigh"] += is (p["areaHigh"], 20000.0f) ? 1 : 0;
        hits["openBoth"] += is (p["areaLow"], 20.0f) && is (p["areaHigh"], 20000.0f) ? 1 : 0;
        hits["noAnalog"] += is (p["analog"], 0.0f) ? 1 : 0;
    }

    struct Share
    {
        const char* what;
        double expected;
    };

    // 0.49 for both edges open: the two edges are decided independently.
    for (const auto& [what, expected] : { Share { "sync", 0.35 }, Share { "reverse", 0.3 }, Share { "strongScan", 0.3 },
                                          Share { "negativeInvert", 0.2 }, Share { "openLow", 0.7 },
                                          Share { "openHigh", 0.7 }, Share { "openBoth", 0.49 }, Share { "noAnalog", 0.5 },
                                          Share { "mod1Depth", 0.5 }, Share { "mod2Depth", 0.5 }, Share { "mod3Depth", 0.5 } })
        EXPECT_NEAR (hits[what] / (double) rolls, expected, 0.03) << what;

    EXPECT_EQ (syncDivs.size(), 6u) << "every division from 1/4 to 8 bars";
    EXPECT_EQ (shapes.size(), 5u) << "every modulator shape";
}
