/*
 * Adds the modulation to the wave's inputs, places the wave at the phase, takes one level per band
 * and passes the levels to BandTargets for the gains.
 */
#include "dsp/WaveTargets.h"

#include <array>

void WaveTargets::compute (const WaveShape& inputs, const Modulation& modulation, double phase,
                           const BandTargets::Area& area, const FilterBank& bank, WaveShape& shape, float* targets)
{
    shape.multiply = inputs.multiply;
    shape.ripple = inputs.ripple;
    shape.scan = inputs.scan;
    shape.offset = inputs.offset + modulation.offset;
    // A sum such as 0.8 + 0.5 is held at 1, within the range where contrastOfMix needs no second
    // clamp.
    shape.invert = juce::jlimit (-1.0f, 1.0f, inputs.invert + modulation.invert);
    shape.gravity = juce::jlimit (-1.0f, 1.0f, inputs.gravity + modulation.gravity);
    // Has to follow the assignments, as it derives the position from offset and the exponent from
    // gravity.
    shape.update (phase);

    std::array<float, FilterBank::maxBands> levels;
    bandWave.levels (shape, bank.getNumBands(), levels.data());
    BandTargets::compute (levels.data(), area, bank, targets);
}
