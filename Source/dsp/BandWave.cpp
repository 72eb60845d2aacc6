#include "dsp/BandWave.h"
#include "dsp/Kernel.h"
#include "dsp/VectorMath.h"

#include <juce_core/juce_core.h>

namespace
{
/** How much of each kept sinusoid the mixed and rippled wave holds in one sub-block. */
struct Weights
{
    double sinU, cosU, sinCos, sinSin, cosCos, cosSin;
};

/** The weights for a shape. With p the position's angle and A, B the counter-wave's moving
    angles (a, b its angles at the band):
    travelling = sin (u + p) = sin p cos u + cos p sin u, standing = cos u cos p, and
    sin (a + A) cos (b + B) = cos A cos B sin a cos b - cos A sin B sin a sin b
                            + sin A cos B cos a cos b - sin A sin B cos a sin b. */
Weights weightsFor (const WaveShape& shape)
{
    const auto& m = shape.moving;
    const double scan = shape.scan;
    const double cosPosition = shape.cosPosition;
    const double ripple = shape.ripple > 0.0f ? (double) shape.ripple : 0.0;
    const double kept = 1.0 - 0.5 * ripple;

    Weights w;
    w.cosU = kept * ((1.0 - scan) * m.sinPosition + scan * cosPosition);
    w.sinU = kept * (1.0 - scan) * cosPosition;
    w.sinCos = ripple * m.cosRippleA * m.cosRippleB;
    w.sinSin = -ripple * m.cosRippleA * m.sinRippleB;
    w.cosCos = ripple * m.sinRippleA * m.cosRippleB;
    w.cosSin = -ripple * m.sinRippleA * m.sinRippleB;
    return w;
}

struct Contrasts
{
    // Level is float for the levels themselves, double for levels that gravity curves next.
    template <Kernel::Kind, typename Level>
    TESSALINE_ALWAYS_INLINE static void run (const WaveShape& wave, const Weights& weights,
                                             const BandWave::Sinusoids& sinusoids, int numBands,
                                             Level* __restrict out)
    {
        // Local copies, which out cannot overlap: the loop then needs no checks for overlap.
        const WaveShape shape = wave;
        const Weights w = weights;
        const auto& s = sinusoids;

        for (size_t b = 0; b < (size_t) numBands; ++b)
        {
            const double mixed = w.cosU * s.cosU[b] + w.sinU * s.sinU[b] + w.sinCos * s.sinCos[b]
                               + w.sinSin * s.sinSin[b] + w.cosCos * s.cosCos[b] + w.cosSin * s.cosSin[b];
            out[b] = (Level) shape.contrastOfMix (mixed);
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
    Table u, ripple, half, sinRipple, cosRipple, sinHalf, cosHalf;
    for (int i = 0; i < numBands; ++i)
    {
        const auto b = (size_t) i;
        const float x = (float) i / (float) (numBands - 1);
        u[b] = (double) x * multiply;
        ripple[b] = 2.37 * u[b];
        half[b] = 0.5 * u[b];
    }

    auto& s = sinusoids;
    sinCosOfCycles (u.data(), s.sinU.data(), s.cosU.data(), numBands);
    sinCosOfCycles (ripple.data(), sinRipple.data(), cosRipple.data(), numBands);
    sinCosOfCycles (half.data(), sinHalf.data(), cosHalf.data(), numBands);

    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        s.sinCos[b] = sinRipple[b] * cosHalf[b];
        s.sinSin[b] = sinRipple[b] * sinHalf[b];
        s.cosCos[b] = cosRipple[b] * cosHalf[b];
        s.cosSin[b] = cosRipple[b] * sinHalf[b];
    }
}

void BandWave::levels (const WaveShape& shape, int numBands, float* out)
{
    if (numBands != tableBands || ! juce::exactlyEqual (shape.multiply, tableMultiply))
        rebuild (shape.multiply, numBands);

    const auto weights = weightsFor (shape);

    if (juce::exactlyEqual (shape.gravityExponent, 1.0))
    {
        Kernel::dispatch<Contrasts> (shape, weights, sinusoids, numBands, out);
        return;
    }

    std::array<double, maxBands> contrast;
    Kernel::dispatch<Contrasts> (shape, weights, sinusoids, numBands, contrast.data());
    for (size_t b = 0; b < (size_t) numBands; ++b)
        out[b] = shape.applyGravity (contrast[b]);
}
