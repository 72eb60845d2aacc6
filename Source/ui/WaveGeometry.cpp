/*
 * Maps frequency and level to pixels inside the plot, pinning out-of-range input through
 * unitClamp, and turns a pixel's x back into a frequency.
 */
#include "ui/WaveGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
int plotHeightFor (int height)
{
    // Both subtractions stop at zero, so the plot height is never negative: a height of 100 gives
    // 68, and 30 gives 0.
    const int h0 = std::max (height - 2 * WaveGeometry::top, 0);
    return h0 - std::min (h0, 8);
}

const double logRange = std::log (400.0);
} // namespace

WaveGeometry::WaveGeometry (int width, int height)
    : plotW (std::max (width - 2 * left, 0)),
      plotH (plotHeightFor (height)),
      plotRight (left + plotW),
      plotBottom (top + plotH)
{
}

double WaveGeometry::unitClamp (double v)
{
    // A comparison with NaN is false, so NaN takes the 0.0 branch.
    return v > 0.0 ? std::min (v, 1.0) : 0.0;
}

double WaveGeometry::positionOf (double hz)
{
    return unitClamp (std::log (hz / 40.0) / logRange);
}

double WaveGeometry::heightOf (double decibels)
{
    return unitClamp ((decibels + 60.0) / 66.0);
}

float WaveGeometry::xOf (double hz) const
{
    return (float) (left + positionOf (hz) * plotW);
}

float WaveGeometry::yOf (double decibels) const
{
    return (float) (plotBottom - heightOf (decibels) * plotH);
}

double WaveGeometry::frequencyAt (float x) const
{
    const double p = (x - left) / (double) plotW;

    if (! (p > 0.0)) // NaN included: never a non-finite frequency
        return 20.0;
    if (p >= 1.0)
        return 20000.0;

    // The inverse of positionOf: halfway across the plot gives 40 * 20 = 800 Hz.
    return 40.0 * std::pow (400.0, p);
}
