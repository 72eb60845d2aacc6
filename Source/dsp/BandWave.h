#pragma once

#include "dsp/WaveShape.h"

#include <array>

/** The wave's level at every band of the bank, once per sub-block, without trigonometry per band.
    The sines and cosines of each band's place on the wave depend only on "multiply" and the
    number of bands, so they are kept until one of those changes; the moving part of the wave
    enters through the angle-sum identities. */
class BandWave
{
public:
    static constexpr int maxBands = 64;

    /** Writes the level at x = i / (numBands - 1) for each band i, as WaveShape::levelAt gives it. */
    void levels (const WaveShape& shape, int numBands, float* out);

private:
    void rebuild (float multiply, int numBands);

    using Table = std::array<double, maxBands>;

    float tableMultiply = -1.0f;
    int tableBands = 0;
    Table sinU {}, cosU {};               // 2pi u
    Table sinRipple {}, cosRipple {};     // 2pi 2.37 u
    Table sinHalf {}, cosHalf {};         // 2pi 0.5 u
};
