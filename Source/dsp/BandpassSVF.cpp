#include "dsp/BandpassSVF.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

void BandpassSVF::setCoefficients (double frequency, double sampleRate, double damping)
{
    const double fc = std::min (frequency, maxFrequencyRatio * sampleRate);
    const double g = std::tan (juce::MathConstants<double>::pi * fc / sampleRate);
    k = damping;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}
