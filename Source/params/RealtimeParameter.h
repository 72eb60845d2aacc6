#pragma once

#include <atomic>
#include <cmath>

/** A parameter as the audio thread reads it: its atomic, cached once, and the value to use when
    a host has written something that is not a number there. */
struct RealtimeParameter
{
    std::atomic<float>* value = nullptr;
    float fallback = 0.0f;

    /** The current value; NaN or infinity reads as the parameter's default. */
    float load() const noexcept
    {
        const float v = value->load (std::memory_order_relaxed);
        return std::isfinite (v) ? v : fallback;
    }
};
