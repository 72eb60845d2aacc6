/*
 * Hands each sub-block's wave and band targets to the editor through relaxed atomics: a single
 * value is never torn, but a reader may catch values of two sub-blocks together.
 */
#include "display/DisplayValues.h"

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

DisplayValues::DisplayValues()
{
    for (auto& level : bandLevels)
        level.store (1.0f);
}

void DisplayValues::publishWave (double wavePhase, const WaveShape& shape, const float* targets, int numBands)
{
    phase.store (wavePhase, relaxed);
    multiply.store (shape.multiply, relaxed);
    ripple.store (shape.ripple, relaxed);
    scan.store (shape.scan, relaxed);
    offset.store (shape.offset, relaxed);
    invert.store (shape.invert, relaxed);
    gravity.store (shape.gravity, relaxed);

    // Four a step: the loop's own counting would take as long as the plain stores.
    auto i = (size_t) 0;
    // With 10 bands, two steps store bands 0 to 7 and the loop below stores 8 and 9.
    for (; i + 4 <= (size_t) numBands; i += 4)
    {
        bandLevels[i].store (targets[i], relaxed);
        bandLevels[i + 1].store (targets[i + 1], relaxed);
        bandLevels[i + 2].store (targets[i + 2], relaxed);
        bandLevels[i + 3].store (targets[i + 3], relaxed);
    }
    for (; i < (size_t) numBands; ++i)
        bandLevels[i].store (targets[i], relaxed);

    bandCount.store (numBands, relaxed);
    // The display only tests this count for a change, so wrapping around does no harm.
    updates.fetch_add (1, relaxed);
}
