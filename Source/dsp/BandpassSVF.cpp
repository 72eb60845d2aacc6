/*
 * Tunes a filter by frequency, through one tangent.
 */
#include "dsp/BandpassSVF.h"

#include <cmath>

void BandpassSVF::setCoefficients (double frequency, double sampleRate, double damping)
{
    // The angle stays within 0.45 pi, below tan's pole.
    setFromTangent (std::tan (angleOf (frequency, sampleRate)), damping);
}
