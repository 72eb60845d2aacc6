/*
 * Keeps history in front and the current piece behind it in one array. process reads each piece
 * back from delay places earlier before forget shifts the history on; push skips that read.
 */
#include "dsp/SampleDelay.h"

#include <algorithm>

void SampleDelay::setDelay (int samples)
{
    delay = std::clamp (samples, 0, maxDelay);
    reset();
}

void SampleDelay::reset()
{
    memory.fill (0.0f);
}

void SampleDelay::process (float* samples, int count)
{
    for (int start = 0; start < count; start += piece)
    {
        const int n = std::min (piece, count - start);
        float* block = samples + start;
        std::copy (block, block + n, memory.begin() + maxDelay);
        // With delay 3, block[0] comes from memory[125], three inputs back.
        std::copy (memory.begin() + maxDelay - delay, memory.begin() + maxDelay - delay + n, block);
        forget (n);
    }
}

void SampleDelay::push (const float* samples, int count)
{
    for (int start = 0; start < count; start += piece)
    {
        const int n = std::min (piece, count - start);
        std::copy (samples + start, samples + start + n, memory.begin() + maxDelay);
        forget (n);
    }
}

void SampleDelay::forget (int count)
{
    // With count below maxDelay the ranges overlap, which a forward copy allows because the
    // destination starts first.
    std::copy (memory.begin() + count, memory.begin() + count + maxDelay, memory.begin());
}
