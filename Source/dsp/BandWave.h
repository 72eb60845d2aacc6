#pragma once

#include "dsp/WaveShape.h"

#include <array>

/** The wave's level at every band of the bank, once per sub-block, without trigonometry per band.
    The sines and cosines of each band's place on the wave depend only on "multiply" and the
    number of bands, so they are kept until one of those changes; the moving part of the wave
    enters through the angle-sum identities, which make the mixed wave at each band a weighted
    sum of six kept sinusoids. */
class BandWave
{
public:
    static constexpr int maxBands = 64;

    /** Writes the level at x = i / (numBands - 1) for each band i, as WaveShape::levelAt gives it. */
    void levels (const WaveShape& shape, int numBands, float* out);

    using Table = std::array<double, maxBands>;

    /** Each band's kept sinusoids, with u = x multiply: those of 2pi u, and the products of those
        of 2pi 2.37 u and 2pi 0.5 u (named in that order) that the counter-wave expands into. */
    struct Sinusoids
    {
        Table sinU {}, cosU {};
        Table sinCos {}, sinSin {}, cosCos {}, cosSin {};
    };

private:
    void rebuild (float multiply, int numBands);

    float tableMultiply = -1.0f;
    int tableBands = 0;
    Sinusoids sinusoids;
};
