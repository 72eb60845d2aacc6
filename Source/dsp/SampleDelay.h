#pragma once

#include <array>

/** Delays one channel by a whole number of samples, at most maxDelay, and keeps its last
    maxDelay inputs. */
class SampleDelay
{
public:
    static constexpr int maxDelay = 128;

    /** Sets the delay (clamped to 0..maxDelay) and clears the memory. */
    void setDelay (int samples);

    /** Clears the memory, as if silence had been running. */
    void reset();

    /** Replaces count samples, in place, with the input of delay samples before. */
    void process (float* samples, int count);

    /** Remembers count input samples without delaying anything. */
    void push (const float* samples, int count);

    /** The last maxDelay input samples, oldest first. */
    const float* recentInputs() const noexcept { return memory.data(); }

private:
    static constexpr int piece = 256;

    /** Drops the oldest count samples once a piece of count new ones follows the kept ones. */
    void forget (int count);

    int delay = 0;
    std::array<float, maxDelay + piece> memory {}; // the last maxDelay inputs, then a piece's own
};
