#include "presets/RandomPreset.h"

#include "params/ParameterIds.h"

#include <cmath>

namespace RandomPreset
{
Values draw (juce::Random& rng)
{
    Values values;
    values.reserve (30);

    const auto add = [&values] (const juce::String& id, float value) { values.emplace_back (id, value); };
    const auto u = [&rng] { return rng.nextFloat(); };

    add (ParamIDs::sync, u() < 0.35f ? 1.0f : 0.0f);
    add (ParamIDs::syncDiv, (float) (2 + rng.nextInt (6))); // "1/4" to "8 bars"

    const auto rate = u();
    add (ParamIDs::rate, 2.0f * rate * rate + 0.02f);

    add (ParamIDs::reverse, u() < 0.3f ? 1.0f : 0.0f);
    add (ParamIDs::freeze, 0.0f);
    add (ParamIDs::outGain, 0.0f);
    add (ParamIDs::multiply, 5.5f * std::pow (u(), 1.5f) + 0.5f);
    add (ParamIDs::ripple, 0.9f * u());

    // Either a strong scan or a light one, never in between.
    const auto scanPick = u();
    const auto scanAmount = u();
    add (ParamIDs::scan, scanPick < 0.3f ? 0.5f + 0.5f * scanAmount : 0.4f * scanAmount);

    add (ParamIDs::offset, u());

    // Clearly inverted or clearly upright: a flat wave around 0 would do nothing.
    const auto invertPick = u();
    const auto invertAmount = u();
    add (ParamIDs::invert, invertPick < 0.2f ? -1.0f + 0.6f * invertAmount : 0.4f + 0.6f * invertAmount);

    add (ParamIDs::gravity, 0.25f + 0.6f * u());
    add (ParamIDs::depth, 18.0f + 30.0f * u());
    add (ParamIDs::resonance, 2.0f + 10.0f * u());

    // The area mostly stays open; the second number is drawn only when it closes in.
    add (ParamIDs::areaLow, u() < 0.7f ? 20.0f : 40.0f + 360.0f * u());
    add (ParamIDs::areaHigh, u() < 0.7f ? 20000.0f : 2000.0f + 14000.0f * u());

    add (ParamIDs::areaGain, -24.0f + 24.0f * u());
    add (ParamIDs::areaSlope, 1.5f * u());
    add (ParamIDs::release, 20.0f + 380.0f * u());
    add (ParamIDs::width, 0.5f + 0.5f * u());
    add (ParamIDs::analog, u() < 0.5f ? 0.6f * u() : 0.0f);

    for (int n = 1; n <= ParamIDs::numModulators; ++n)
    {
        add (ParamIDs::modShape (n), (float) rng.nextInt (5));

        const auto modRate = u();
        add (ParamIDs::modRate (n), 2.0f * modRate * modRate + 0.05f);

        add (ParamIDs::modDepth (n), u() < 0.5f ? 0.0f : 0.1f + 0.5f * u());
    }

    return values;
}
} // namespace RandomPreset
