#pragma once

#include "dsp/HalfBandStage.h"
#include "dsp/TanhCurve.h"

namespace HalfBandLoops
{
/** Both phases of upsampling, through the curve. */
template <int pairs>
struct CurvedPhases
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* x, const float* upTaps, const TanhCurve& curveToUse,
                                             float* __restrict filtered, float* __restrict centre, int count)
    {
        std::array<float, (size_t) pairs> taps;
        std::copy_n (upTaps, pairs, taps.begin());
        const auto curve = curveToUse;

        for (int n = 0; n < count; ++n)
        {
            filtered[n] = curve (HalfBandFilter::symmetricSum<pairs> (x, taps.data(), n));
            centre[n] = curve (x[n]);
        }
    }
};
} // namespace HalfBandLoops

/** The last doubling of the analog stage for one channel: up through a half-band low-pass
    (HalfBandFilter), the curve at the doubled rate, and back down. Its delay is a
    HalfBandStage's with the same pairs, and lag samples of the doubled rate more.

    The doubled rate never exists as one signal: its two phases, the filtered one and the input
    itself, go through the curve side by side and straight into the downsampling sums, so nothing
    is interleaved or split. An odd lag swaps the phases' places on the way down. */
template <int pairs, int lag>
class SaturatingDoubling
{
public:
    static_assert (lag % 2 == 1, "an even lag would keep the phases in their places");

    /** The most samples one call takes. */
    static constexpr int maxCount = 2048;

    /** Designs the filter flat up to passbandEdge (a fraction of the doubled rate, below a
        quarter) and clears the histories. */
    void design (double passbandEdge)
    {
        taps.design (passbandEdge);
        reset();
    }

    /** Clears the histories, as if silence had been running. */
    void reset()
    {
        input.fill (0.0f);
        filtered.fill (0.0f);
        centre.fill (0.0f);
    }

    /** Runs count samples (count <= maxCount) through the doubling and the curve, in place. */
    void process (float* samples, int count, const TanhCurve& curve)
    {
        std::copy (samples, samples + count, input.begin() + held);
        float* const newFiltered = filtered.data() + back;
        float* const newCentre = centre.data() + back;

        Kernel::dispatch<HalfBandLoops::CurvedPhases<pairs>> (input.data() + held, taps.up.data(), curve, newFiltered,
                                                              newCentre, count);

        // Up, the doubled rate runs filtered[0], centre[-centreDelay], filtered[1], ...; lag = 2 a + 1
        // samples later the filtered phase sits at the odd places, a samples late, and the centre
        // phase at the even ones, a + 1 samples late.
        Kernel::dispatch<HalfBandLoops::Downsampling<pairs>> (newFiltered - lagPairs,
                                                              newCentre - (lagPairs + 1 + 2 * centreDelay),
                                                              taps.down.data(), samples, count);

        HalfBandFilter::keepLast (input, count, held);
        HalfBandFilter::keepLast (filtered, count, back);
        HalfBandFilter::keepLast (centre, count, back);
    }

private:
    static constexpr int held = 2 * pairs - 1;
    static constexpr int centreDelay = pairs - 1;
    static constexpr int lagPairs = (lag - 1) / 2;
    static constexpr int back = std::max (lagPairs + held, lagPairs + 1 + 2 * centreDelay); // curved history read

    HalfBandFilter::Taps<pairs> taps;
    std::array<float, (size_t) (held + maxCount)> input {};    // before the curve
    std::array<float, (size_t) (back + maxCount)> filtered {}; // the filtered phase, curved
    std::array<float, (size_t) (back + maxCount)> centre {};   // the input, curved
};
