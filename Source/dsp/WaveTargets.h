#pragma once

#include "dsp/BandTargets.h"
#include "dsp/BandWave.h"
#include "dsp/WaveShape.h"

/** The control-rate step from the wave's inputs to the bands' target gains: the modulators move
    the inputs, the phase places the wave, and every band takes its level from it. The audio
    thread runs it once per sub-block; the editor runs the same step for the wave it shows while
    no audio is processed. */
class WaveTargets
{
public:
    /** What the three modulators add to the wave's inputs. */
    struct Modulation
    {
        float offset = 0.0f;
        float invert = 0.0f;
        float gravity = 0.0f;
    };

    /** Writes the moved and placed wave into `shape` and the target of each of the bank's bands
        into `targets` (at least the bank's number of bands long). */
    void compute (const WaveShape& inputs, const Modulation& modulation, double phase,
                  const BandTargets::Area& area, const FilterBank& bank, WaveShape& shape, float* targets);

private:
    BandWave bandWave;
};
