#pragma once

#include <cstdint>

/** The linear congruential generator behind the random modulator and the analog drift:
    advances the seed and returns a value in [-1, 1]. */
inline float nextLcgValue (uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return (float) (seed / 4294967295.0 * 2.0 - 1.0);
}
