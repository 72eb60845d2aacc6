#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** The dice's draw: musical random values for every parameter except input gain and mix. */
namespace RandomPreset
{
/** Parameter ID and real value, in the order the values are drawn (and written). */
using Values = std::vector<std::pair<juce::String, float>>;

/** Draws one random preset from rng. Slow rates, a middle attenuation depth, an open area and
    idle modulators are favoured; the same seed always gives the same preset. */
Values draw (juce::Random& rng);
} // namespace RandomPreset
