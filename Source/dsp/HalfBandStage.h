#pragma once

#include "dsp/HalfBandFilter.h"

#include <algorithm>
#include <array>

/** The doublings' loops, each compiled for every kernel by Kernel::dispatch. */
namespace HalfBandLoops
{
template <int pairs>
struct Upsampling
{
    // The filtered phase comes first; the other is the centre tap alone, the input delayed.
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* x, const float* upTaps, float* __restrict out, int count)
    {
        std::array<float, (size_t) pairs> taps;
        std::copy_n (upTaps, pairs, taps.begin());

        for (int n = 0; n < count; ++n)
        {
            out[2 * n] = HalfBandFilter::symmetricSum<pairs> (x, taps.data(), n);
            out[2 * n + 1] = x[n - (pairs - 1)];
        }
    }
};

struct Deinterleaving
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* __restrict in, float* __restrict even, float* __restrict odd,
                                             int count)
    {
        for (int n = 0; n < count; ++n)
        {
            even[n] = in[2 * n];
            odd[n] = in[2 * n + 1];
        }
    }
};

template <int pairs>
struct Downsampling
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* odd, const float* even, const float* downTaps,
                                             float* __restrict out, int count)
    {
        std::array<float, (size_t) pairs> taps;
        std::copy_n (downTaps, pairs, taps.begin());

        for (int n = 0; n < count; ++n)
            out[n] = HalfBandFilter::symmetricSum<pairs> (odd, taps.data(), n) + 0.5f * even[n];
    }
};
} // namespace HalfBandLoops

/** One doubling of the sample rate for one channel, up and back down, through a linear-phase
    half-band low-pass with 2 pairs taps beside its centre (HalfBandFilter). Each direction
    keeps its own history, so the two can run on different signals. */
template <int pairs>
class HalfBandStage
{
public:
    /** The most samples one call takes in (upsample) or gives out (downsample). */
    static constexpr int maxCount = 1024;

    /** The delay of upsampling and downsampling together, in samples of the doubled rate. */
    static constexpr int delay = 4 * pairs - 3;

    /** Designs the filter flat up to passbandEdge (a fraction of the doubled rate, below a
        quarter) and clears the histories. */
    void design (double passbandEdge)
    {
        taps.design (passbandEdge);
        reset();
    }

    /** Clears both histories, as if silence had been running. */
    void reset()
    {
        upHistory.fill (0.0f);
        oddHistory.fill (0.0f);
        evenHistory.fill (0.0f);
    }

    /** Writes 2 count samples at the doubled rate from count input samples (count <= maxCount).
        The output lags the input by 2 pairs - 1 samples of the doubled rate. */
    void upsample (const float* in, float* out, int count)
    {
        std::copy (in, in + count, upHistory.begin() + held);
        Kernel::dispatch<HalfBandLoops::Upsampling<pairs>> (upHistory.data() + held, taps.up.data(), out, count);
        HalfBandFilter::keepLast (upHistory, count, held);
    }

    /** Writes count samples from 2 count input samples at the doubled rate (count <= maxCount),
        removing what would fold into the passband. The output lags the input by 2 pairs - 2
        samples of the input's rate. */
    void downsample (const float* in, float* out, int count)
    {
        Kernel::dispatch<HalfBandLoops::Deinterleaving> (in, evenHistory.data() + centreDelay, oddHistory.data() + held,
                                                         count);
        Kernel::dispatch<HalfBandLoops::Downsampling<pairs>> (oddHistory.data() + held, evenHistory.data(),
                                                              taps.down.data(), out, count);
        HalfBandFilter::keepLast (oddHistory, count, held);
        HalfBandFilter::keepLast (evenHistory, count, centreDelay);
    }

private:
    static constexpr int held = 2 * pairs - 1;    // inputs a sum reaches back
    static constexpr int centreDelay = pairs - 1; // where the centre tap falls, in lower-rate samples

    HalfBandFilter::Taps<pairs> taps;

    // Each history holds the last inputs a sum needs followed by the call's own.
    std::array<float, (size_t) (held + maxCount)> upHistory {}, oddHistory {}, evenHistory {};
};
