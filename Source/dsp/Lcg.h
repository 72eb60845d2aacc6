#pragma once

#include <cstdint>

/** The generator's value in [-1, 1] for a seed. */
inline float lcgValueOf (uint32_t seed)
{
    return (float) (seed / 4294967295.0 * 2.0 - 1.0);
}

/** The linear congruential generator behind the random modulator and the analog drift:
    advances the seed and returns a value in [-1, 1]. */
inline float nextLcgValue (uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return lcgValueOf (seed);
}

/** count values, exactly as that many calls of nextLcgValue give them, on vector lanes: each
    lane jumps ahead from the seed by its own number of steps, so the seeds no longer wait on
    one another, and the divisions run side by side. */
void nextLcgValues (uint32_t& seed, float* out, int count);
