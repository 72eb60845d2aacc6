#include "dsp/BandWave.h"
#include "dsp/Kernel.h"
#include "dsp/VectorMath.h"

#include <juce_core/juce_core.h>

namespace
{
/** The sines and cosines of the wave's moving angles for one sub-block. */
struct Angles
{
    double sinPosition, cosPosition, sinA, cosA, sinB, cosB;
};

using Table = std::array<double, BandWave::maxBands>;

struct Contrasts
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const WaveShape& wave, const Angles& moving, const Table& sinU,
                                             const Table& cosU, const Table& sinRipple, const Table& cosRipple,
                                             const Table& sinHalf, const Table& cosHalf, int numBands,
                                             double* __restrict out)
    {
        // Local copies, which out cannot overlap: the loop then needs no checks for overlap.
        const WaveShape shape = wave;
        const Angles angles = moving;

        for (size_t b = 0; b < (size_t) numBands; ++b)
        {
            WaveShape::Terms terms;
            terms.travelling = angles.sinPosition * cosU[b] + angles.cosPosition * sinU[b];
            terms.standing = cosU[b];
            terms.rippleA = sinRipple[b] * angles.cosA + cosRipple[b] * angles.sinA;
            terms.rippleB = cosHalf[b] * angles.cosB - sinHalf[b] * angles.sinB;
            out[b] = shape.contrastFrom (terms);
        }
    }
};
} // namespace

void BandWave::rebuild (float multiply, int numBands)
{
    tableMultiply = multiply;
    tableBands = numBands;

    // Each band's place on the wave in cycles, then the sines and cosines of all in vector runs:
    // "multiply" may be automated, and then this runs every block.
    Table u, ripple, half;
    for (int i = 0; i < numBands; ++i)
    {
        const auto b = (size_t) i;
        const float x = (float) i / (float) (numBands - 1);
        u[b] = (double) x * multiply;
        ripple[b] = 2.37 * u[b];
        half[b] = 0.5 * u[b];
    }

    sinCosOfCycles (u.data(), sinU.data(), cosU.data(), numBands);
    sinCosOfCycles (ripple.data(), sinRipple.data(), cosRipple.data(), numBands);
    sinCosOfCycles (half.data(), sinHalf.data(), cosHalf.data(), numBands);
}

void BandWave::levels (const WaveShape& shape, int numBands, float* out)
{
    if (numBands != tableBands || ! juce::exactlyEqual (shape.multiply, tableMultiply))
        rebuild (shape.multiply, numBands);

    // The moving angles' sines and cosines in one vector run; the shape has the position's cosine.
    const double cycles[] { shape.position, shape.ripplePhaseA + 0.13, shape.ripplePhaseB };
    double sines[3], cosines[3];
    sinCosOfCycles (cycles, sines, cosines, 3);
    const Angles angles { sines[0], shape.cosPosition, sines[1], cosines[1], sines[2], cosines[2] };

    std::array<double, maxBands> contrast;
    Kernel::dispatch<Contrasts> (shape, angles, sinU, cosU, sinRipple, cosRipple, sinHalf, cosHalf, numBands,
                                 contrast.data());

    if (juce::exactlyEqual (shape.gravityExponent, 1.0))
    {
        for (size_t b = 0; b < (size_t) numBands; ++b)
            out[b] = (float) contrast[b];
    }
    else
    {
        for (size_t b = 0; b < (size_t) numBands; ++b)
            out[b] = shape.applyGravity (contrast[b]);
    }
}
