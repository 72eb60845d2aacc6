#include "dsp/Lcg.h"
#include "dsp/Kernel.h"

#include <array>
#include <cstddef>

namespace
{
constexpr std::size_t laneCount = 16;

/** For each lane j, the multiplier and increment that advance a seed by j + 1 steps at once:
    s -> a s + c taken j + 1 times, modulo 2^32 as the generator works. */
struct Jumps
{
    std::array<uint32_t, laneCount> multiplier {};
    std::array<uint32_t, laneCount> increment {};
};

constexpr Jumps makeJumps()
{
    Jumps jumps;
    uint32_t multiplier = 1u, increment = 0u;
    for (std::size_t j = 0; j < laneCount; ++j)
    {
        multiplier = multiplier * 1664525u;
        increment = increment * 1664525u + 1013904223u;
        jumps.multiplier[j] = multiplier;
        jumps.increment[j] = increment;
    }
    return jumps;
}

constexpr Jumps jumps = makeJumps();

struct LcgValues
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static uint32_t run (uint32_t seed, float* __restrict out, int count)
    {
        int i = 0;
        for (; i + (int) laneCount <= count; i += (int) laneCount)
        {
            for (std::size_t j = 0; j < laneCount; ++j)
                out[(std::size_t) i + j] = lcgValueOf (jumps.multiplier[j] * seed + jumps.increment[j]);

            seed = jumps.multiplier[laneCount - 1] * seed + jumps.increment[laneCount - 1];
        }

        for (; i < count; ++i)
            out[i] = nextLcgValue (seed);

        return seed;
    }
};
} // namespace

void nextLcgValues (uint32_t& seed, float* out, int count)
{
    seed = Kernel::dispatch<LcgValues> (seed, out, count);
}
