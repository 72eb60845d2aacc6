#pragma once

#include "dsp/HalfBandFilter.h"
#include "dsp/Kernel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

/** One channel of a signal at `phases` times the base rate, held as that many runs of base-rate
    samples: run k holds the samples phases m + k. Every rate is worked out with unit strides this
    way, nothing interleaved or split.

    Each run keeps the last `history` samples of the previous call before the call's own, so that
    the filters read back into it in place. */
template <int phases>
struct PhaseRuns
{
    // The filters read back 23 base-rate samples at most. Whole numbers of the widest vector,
    // so that every run's samples of the call start on one and are stored in whole ones.
    static constexpr int history = 32;
    static constexpr int maxCount = 512; // base-rate samples one call takes
    static constexpr int stride = history + maxCount;

    /** The run the sample at of the signal's rate falls in, counted from the call's first. */
    static constexpr int phaseOf (int at) { return (at % phases + phases) % phases; }

    /** The index in samples of the sample d before sample k of the call, at the signal's rate. */
    static constexpr int indexOf (int k, int d) { return phaseOf (k - d) * stride + history - samplesBack (k, d); }

    /** How many base-rate samples before the call's own the sample d before sample k lies. */
    static constexpr int samplesBack (int k, int d) { return (phaseOf (k - d) - (k - d)) / phases; }

    /** Where run k's samples of the call go. */
    float* phase (int k) { return samples.data() + indexOf (k, 0); }

    /** Clears the history, as if silence had been running. */
    void reset() { samples.fill (0.0f); }

    /** Moves the last history samples of each run to its front, after a call of count. A plain
        loop: a memmove call per run cost more than its few samples. */
    void keepLast (int count)
    {
        for (auto* run = samples.data(); run != samples.data() + samples.size(); run += stride)
            for (int i = 0; i < history; ++i)
                run[i] = run[count + i];
    }

    alignas (64) std::array<float, (size_t) (phases * stride)> samples {};
};

namespace HalfBandLoops
{
/** What the doublings that do not saturate do to their samples. */
struct Unchanged
{
    template <typename Value>
    TESSALINE_ALWAYS_INLINE Value operator() (Value x) const
    {
        return x;
    }
};

/** Where a half-band sum reads in a PhaseRuns<phases>: for sample k of the call delayed by lag,
    the pairs of samples t and 2 pairs - 1 - t steps of `step` back, and the centre tap's sample
    pairs - 1 steps back from sample centreK. */
template <int phases, int pairs>
struct Reach
{
    std::array<int, (size_t) pairs> near {}, far {};
    int centre = 0;
    bool withinHistory = false;

    static constexpr Reach of (int k, int centreK, int step, int lag)
    {
        Reach reach;
        for (int t = 0; t < pairs; ++t)
        {
            reach.near[(size_t) t] = PhaseRuns<phases>::indexOf (k, step * t + lag);
            reach.far[(size_t) t] = PhaseRuns<phases>::indexOf (k, step * (2 * pairs - 1 - t) + lag);
        }
        reach.centre = PhaseRuns<phases>::indexOf (centreK, step * (pairs - 1) + lag);
        reach.withinHistory = PhaseRuns<phases>::samplesBack (k, step * (2 * pairs - 1) + lag) <= PhaseRuns<phases>::history;
        return reach;
    }
};

/** The reaches of the sums that give each of runs output runs from a PhaseRuns<phases>, taking
    step input samples for each output sample: the last of them with the pairs, the first with
    the centre tap. */
template <int phases, int pairs, int runs, int step, int lag>
struct Reaches
{
    static constexpr auto all = []
    {
        std::array<Reach<phases, pairs>, (size_t) runs> reaches {};
        for (int k = 0; k < runs; ++k)
            reaches[(size_t) k] = Reach<phases, pairs>::of (step * k + step - 1, step * k, step, lag);
        return reaches;
    }();

    static constexpr bool withinHistory()
    {
        for (const auto& reach : all)
            if (! reach.withinHistory)
                return false;
        return true;
    }
    static_assert (withinHistory());
};

/** The sum of taps[t] (x[near t] + x[far t]) over the pairs. */
template <int phases, int pairs>
TESSALINE_ALWAYS_INLINE float symmetricSum (const float* x, const Reach<phases, pairs>& reach, const float* taps)
{
    float sum = taps[0] * (x[reach.near[0]] + x[reach.far[0]]);
    for (size_t t = 1; t < (size_t) pairs; ++t)
        sum += taps[t] * (x[reach.near[t]] + x[reach.far[t]]);
    return sum;
}

#if TESSALINE_X86_KERNELS
/** Sixteen samples, one AVX-512 register. */
typedef float Wide __attribute__ ((vector_size (64)));

TESSALINE_ALWAYS_INLINE Wide loadAligned (const float* from)
{
    Wide samples;
    std::memcpy (&samples, __builtin_assume_aligned (from, 64), sizeof (Wide));
    return samples;
}

template <int shift, size_t... lane>
TESSALINE_ALWAYS_INLINE Wide joined (const Wide& low, const Wide& high, std::index_sequence<lane...>)
{
    return __builtin_shufflevector (low, high, (shift + (int) lane)...);
}

/** The 16 samples from base + at, base on a 64-byte boundary, put together from the two aligned
    vectors around them: a 64-byte load from anywhere else straddles two cache lines, and the
    long filter's sums would make two dozen such loads per vector. For a sample s samples behind
    the ones being worked out, the second vector ends at most s samples past the 16 taken, so
    never beyond those being worked out. */
template <int at>
TESSALINE_ALWAYS_INLINE Wide wideAt (const float* base)
{
    static_assert (at >= 0);
    constexpr int low = at - at % 16;
    if constexpr (at % 16 == 0)
        return loadAligned (base + low);
    else
        return joined<at % 16> (loadAligned (base + low), loadAligned (base + low + 16), std::make_index_sequence<16>());
}

/** The sum of the pair of samples tap t of reaches[k] takes, for 16 samples from base. */
template <const auto& reaches, size_t k, size_t t>
TESSALINE_ALWAYS_INLINE Wide widePair (const float* base)
{
    return wideAt<reaches[k].near[t]> (base) + wideAt<reaches[k].far[t]> (base);
}

/** From this many pairs on, wideSymmetricSum sums the even and the odd pairs apart and adds the
    two at the end, so that each fused multiply-add need not wait for the one before. */
constexpr size_t twoChainsFrom = 6;

/** symmetricSum for 16 samples from base, through reaches[k]. */
template <const auto& reaches, size_t k, size_t... t>
TESSALINE_ALWAYS_INLINE Wide wideSymmetricSum (const float* base, const Wide* taps, std::index_sequence<t...>)
{
    if constexpr (sizeof...(t) < twoChainsFrom)
    {
        Wide sum = taps[0] * widePair<reaches, k, 0> (base);
        ((t > 0 ? (void) (sum += taps[t] * widePair<reaches, k, t> (base)) : (void) 0), ...);
        return sum;
    }
    else
    {
        Wide sums[] { taps[0] * widePair<reaches, k, 0> (base), taps[1] * widePair<reaches, k, 1> (base) };
        ((t > 1 ? (void) (sums[t % 2] += taps[t] * widePair<reaches, k, t> (base)) : (void) 0), ...);
        return sums[0] + sums[1];
    }
}

TESSALINE_ALWAYS_INLINE void store (float* to, const Wide& samples)
{
    std::memcpy (to, &samples, sizeof (Wide));
}

/** Each of the taps in every lane. */
template <size_t pairs>
TESSALINE_ALWAYS_INLINE std::array<Wide, pairs> wideTaps (const std::array<float, pairs>& taps)
{
    std::array<Wide, pairs> wide;
    for (size_t t = 0; t < pairs; ++t)
        wide[t] = Wide {} + taps[t];
    return wide;
}
#endif

/** Upsampling: from each run k of the input, runs 2 k, the filtered one, and 2 k + 1, the
    centre tap alone, which is the input delayed, each through f. All in one pass, every sample
    worked out before any is stored, so that each input sample is loaded once for all the sums
    that need it. */
template <int phases, int pairs>
struct Upsampling
{
    template <Kernel::Kind kind, typename Transform>
    TESSALINE_ALWAYS_INLINE static void run (const float* in, const float* upTaps, const Transform& transform,
                                             float* __restrict out, int count)
    {
        constexpr auto& reaches = Reaches<phases, pairs, phases, 1, 0>::all;
        std::array<float, (size_t) pairs> taps;
        std::copy_n (upTaps, pairs, taps.begin());
        const auto f = transform;

        int m = 0;
       #if TESSALINE_X86_KERNELS
        if constexpr (kind == Kernel::Kind::avx512)
        {
            const auto wide = wideTaps (taps);
            for (; m + 16 <= count; m += 16)
                wideStep (in + m, wide.data(), f, out + m, std::make_index_sequence<(size_t) phases>());
        }
       #endif
        for (; m < count; ++m)
        {
            std::array<float, (size_t) (2 * phases)> samples;
            for (size_t k = 0; k < reaches.size(); ++k)
            {
                samples[2 * k] = f (symmetricSum (in + m, reaches[k], taps.data()));
                samples[2 * k + 1] = f (in[reaches[k].centre + m]);
            }
            for (size_t j = 0; j < samples.size(); ++j)
                out[(int) j * PhaseRuns<2 * phases>::stride + m] = samples[j];
        }
    }

   #if TESSALINE_X86_KERNELS
    template <typename Transform, size_t... k>
    TESSALINE_ALWAYS_INLINE static void wideStep (const float* in, const Wide* taps, const Transform& f, float* out,
                                                  std::index_sequence<k...> runs)
    {
        constexpr auto& reaches = Reaches<phases, pairs, phases, 1, 0>::all;
        constexpr auto allPairs = std::make_index_sequence<(size_t) pairs>();
        constexpr int stride = PhaseRuns<2 * phases>::stride;
        const Wide filtered[] { f (wideSymmetricSum<reaches, k> (in, taps, allPairs))... };
        const Wide centres[] { f (wideAt<reaches[k].centre> (in))... };
        for (size_t i = 0; i < runs.size(); ++i)
        {
            store (out + (int) (2 * i) * stride, filtered[i]);
            store (out + (int) (2 * i + 1) * stride, centres[i]);
        }
    }
   #endif
};

/** Downsampling a signal lag samples late, every run k of the output in one pass as upsampling
    does: the odd samples through the pairs, the even ones through the centre tap. */
template <int phases, int pairs, int lag>
struct Downsampling
{
    template <Kernel::Kind kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* in, const float* downTaps, float* __restrict out, int count)
    {
        constexpr auto& reaches = Reaches<2 * phases, pairs, phases, 2, lag>::all;
        std::array<float, (size_t) pairs> taps;
        std::copy_n (downTaps, pairs, taps.begin());

        int m = 0;
       #if TESSALINE_X86_KERNELS
        if constexpr (kind == Kernel::Kind::avx512)
        {
            const auto wide = wideTaps (taps);
            for (; m + 16 <= count; m += 16)
                wideStep (in + m, wide.data(), out + m, std::make_index_sequence<(size_t) phases>());
        }
       #endif
        for (; m < count; ++m)
        {
            std::array<float, (size_t) phases> samples;
            for (size_t k = 0; k < samples.size(); ++k)
                samples[k] = symmetricSum (in + m, reaches[k], taps.data()) + 0.5f * in[reaches[k].centre + m];
            for (size_t k = 0; k < samples.size(); ++k)
                out[(int) k * PhaseRuns<phases>::stride + m] = samples[k];
        }
    }

   #if TESSALINE_X86_KERNELS
    template <size_t... k>
    TESSALINE_ALWAYS_INLINE static void wideStep (const float* in, const Wide* taps, float* out, std::index_sequence<k...> runs)
    {
        constexpr auto& reaches = Reaches<2 * phases, pairs, phases, 2, lag>::all;
        constexpr auto allPairs = std::make_index_sequence<(size_t) pairs>();
        const Wide samples[] { (wideSymmetricSum<reaches, k> (in, taps, allPairs) + 0.5f * wideAt<reaches[k].centre> (in))... };
        for (size_t i = 0; i < runs.size(); ++i)
            store (out + (int) i * PhaseRuns<phases>::stride, samples[i]);
    }
   #endif
};
} // namespace HalfBandLoops

/** One doubling of the sample rate, up and back down, through a linear-phase half-band low-pass
    with 2 pairs taps beside its centre (HalfBandFilter). The signals are PhaseRuns, each
    direction has its own, so the two can run on different signals. */
template <int pairs>
class HalfBandStage
{
public:
    /** The delay of upsampling and downsampling together, in samples of the doubled rate. */
    static constexpr int delay = 4 * pairs - 3;

    /** Designs the filter flat up to passbandEdge (a fraction of the doubled rate, below a
        quarter). */
    void design (double passbandEdge) { taps.design (passbandEdge); }

    /** Writes count samples of each of out's runs from count of each of in's, each through
        transform. The output lags the input by 2 pairs - 1 samples of the doubled rate. */
    template <int phases, typename Transform = HalfBandLoops::Unchanged>
    void upsample (const PhaseRuns<phases>& in, PhaseRuns<2 * phases>& out, int count, const Transform& transform = {}) const
    {
        Kernel::dispatch<HalfBandLoops::Upsampling<phases, pairs>> (in.samples.data(), taps.up.data(), transform,
                                                                    out.phase (0), count);
    }

    /** Writes count samples of each run of the signal at half in's rate, the runs PhaseRuns'
        stride apart from out (one run: any samples), from count of each of in's, delayed first
        by lag samples of in's rate, removing what would fold into the passband. The output lags
        the input by 2 pairs - 2 samples of in's rate, and lag more. */
    template <int lag = 0, int phases>
    void downsample (const PhaseRuns<phases>& in, float* out, int count) const
    {
        Kernel::dispatch<HalfBandLoops::Downsampling<phases / 2, pairs, lag>> (in.samples.data(), taps.down.data(), out, count);
    }

private:
    HalfBandFilter::Taps<pairs> taps;
};
