#pragma once

#include "dsp/FilterBank.h"

/** Turns the wave into the bank's per-band target gains, blended toward a fixed level outside
    the frequency area. */
namespace BandTargets
{
struct Area
{
    float depthDb = 30.0f;      // cut at wave level 0
    float lowHz = 20.0f;        // edges, in either order
    float highHz = 20000.0f;
    float gainDb = 0.0f;        // level outside the area
    float slopeOctaves = 0.5f;  // width of the soft edge; 0.001 or less is a hard edge
};

/** Writes the target gain of each of the bank's bands into targets, from the wave's level at each
    band (both at least the bank's number of bands long). */
void compute (const float* levels, const Area& area, const FilterBank& bank, float* targets);
} // namespace BandTargets
