#pragma once

#include "params/Switch.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>

/** A parameter as any thread reads it, the audio thread included: its atomic, cached once, read
    without locks. Something a host wrote that is not a number reads as the default; anything
    else is limited to the parameter's range. */
struct RealtimeParameter
{
    const std::atomic<float>* value = nullptr;
    float fallback = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;

    /** The parameter `id` of the tree; an unknown ID reads as 0. */
    static RealtimeParameter of (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
    {
        auto* parameter = tree.getParameter (id);
        const auto* raw = tree.getRawParameterValue (id);
        if (parameter == nullptr || raw == nullptr)
            return {};

        const auto& range = parameter->getNormalisableRange();
        return { raw, parameter->convertFrom0to1 (parameter->getDefaultValue()), range.start, range.end };
    }

    /** The current value in the parameter's own units. */
    float load() const noexcept
    {
        if (value == nullptr)
            return 0.0f;

        const float v = value->load (std::memory_order_relaxed);
        return std::isfinite (v) ? juce::jlimit (minimum, maximum, v) : fallback;
    }

    /** For a switch: true when on. */
    bool isOn() const noexcept { return Switch::isOn (load()); }

    /** For a choice: the chosen index. */
    int index() const noexcept { return (int) load(); }
};
