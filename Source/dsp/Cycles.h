#pragma once

#include <cmath>

/** The fractional part of a phase in cycles, v - floor (v), in [0, 1). Most steps of a running
    phase stay within [0, 1) and skip the floor, a long instruction sequence on x86-64. */
inline double wrapCycles (double v)
{
    return v >= 0.0 && v < 1.0 ? v : v - std::floor (v);
}
