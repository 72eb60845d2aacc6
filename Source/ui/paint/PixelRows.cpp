/*
 * Blends and resamples rows of pixels, four bytes each, in integer arithmetic with weights out of
 * 256. Each public function passes its arguments unchanged through Kernel::dispatch to the `run`
 * of a matching struct, which holds the loop. The three blends share `over`, so they round and
 * clamp alike; the other two mix samples and blend nothing. No state is kept between calls, and
 * the row pointers are __restrict, so an output row must not overlap an input row.
 */
#include "PixelRows.h"

#include "dsp/Kernel.h"

#include <algorithm>

namespace
{
/** One channel of a premultiplied pixel laid over another with the renderer's own arithmetic:
    source + destination × keep / 256, clamped, where keep is 256 less the source's alpha. In
    16-bit lanes: destination × keep never exceeds 255 × 256. */
TESSALINE_ALWAYS_INLINE juce::uint8 over (juce::uint16 source, juce::uint8 destination, juce::uint16 keep)
{
    const auto sum = (juce::uint16) (source + (juce::uint16) ((juce::uint16) (destination * keep) >> 8));
    // The clamp matters only where a channel exceeds its own alpha; with valid premultiplied input
    // the sum stays within 255.
    return (juce::uint8) (sum > 255 ? 255 : sum);
}

struct BlendOver
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const juce::uint8* __restrict source, juce::uint8* __restrict destination,
                                             int count)
    {
        for (int i = 0; i < 4 * count; i += 4)
        {
            // Alpha is the fourth byte. At 0, keep is 256 and the destination stays exactly as it
            // was; at 255, keep is 1 and 255 × 1 >> 8 is 0, so the source replaces it.
            const auto keep = (juce::uint16) (256 - source[i + 3]);
            for (int c = 0; c < 4; ++c)
                destination[i + c] = over (source[i + c], destination[i + c], keep);
        }
    }
};

struct FillOver
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (juce::uint32 colour, juce::uint8* __restrict destination, int count)
    {
        juce::uint16 channels[4];
        for (int c = 0; c < 4; ++c)
            channels[c] = (juce::uint16) ((colour >> (8 * c)) & 0xff);
        const auto keep = (juce::uint16) (256 - channels[3]);

        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c)
                destination[4 * i + c] = over (channels[c], destination[4 * i + c], keep);
    }
};

struct CoverBelow
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (juce::uint32 colour, const float* __restrict edges, float rowBottom,
                                             juce::uint8* __restrict destination, int count)
    {
        juce::uint16 channels[4];
        for (int c = 0; c < 4; ++c)
            channels[c] = (juce::uint16) ((colour >> (8 * c)) & 0xff);

        for (int i = 0; i < count; ++i)
        {
            // The colour scaled by the pixel's coverage, 0 to 256, then laid over it.
            const float covered = std::clamp (rowBottom - edges[i], 0.0f, 1.0f);
            // Rows grow downwards: an edge at 10.25 in a row ending at 11 covers 0.75, giving 192.
            // An alpha of 128 then becomes 96, and keep 160. Full coverage gives 256 rather than
            // 255, so that such pixels match FillOver exactly.
            const auto coverage = (juce::uint16) (covered * 256.0f + 0.5f);
            const auto keep = (juce::uint16) (256 - ((juce::uint16) (channels[3] * coverage) >> 8));
            for (int c = 0; c < 4; ++c)
                destination[4 * i + c] = over ((juce::uint16) ((juce::uint16) (channels[c] * coverage) >> 8),
                                               destination[4 * i + c], keep);
        }
    }
};

struct MixRows
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const juce::uint8* __restrict upper, const juce::uint8* __restrict lower,
                                             juce::uint8* __restrict out, int count, int weight)
    {
        const auto upperWeight = (juce::uint16) (256 - weight);
        const auto lowerWeight = (juce::uint16) weight;
        // Here count is in bytes, not pixels. The 128 rounds to nearest: 10 and 20 at weight 64
        // give 3328 >> 8 = 13. Weight must stay within 0 to 256, whose ends return one row
        // unchanged.
        for (int i = 0; i < count; ++i)
            out[i] = (juce::uint8) ((juce::uint16) (upper[i] * upperWeight + lower[i] * lowerWeight + 128) >> 8);
    }
};

struct Widen
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const juce::uint32* __restrict line, const PixelRows::Tap* __restrict taps,
                                             int count, int next, juce::uint32* __restrict out)
    {
        // Two channels share each multiply, in 16-bit lanes that the weighted sums never overflow.
        constexpr juce::uint32 evenBytes = 0x00ff00ff, half = 0x00800080, opaque = 0xff000000;
        for (int i = 0; i < count; ++i)
        {
            const auto first = line[taps[i].index];
            // Read even when the weight is 0, so index + next must lie within the line for every
            // tap.
            const auto second = line[taps[i].index + next];
            const auto weight = (juce::uint32) taps[i].weight;
            const auto firstWeight = 256 - weight;
            // Each lane peaks at 255 × 256 + 128 = 65408, so nothing carries into its neighbour;
            // the final mask removes the upper lane's fraction bits, which the shift moves into
            // the lower lane.
            const auto redBlue = (((first & evenBytes) * firstWeight + (second & evenBytes) * weight + half) >> 8) & evenBytes;
            const auto alphaGreen = ((((first >> 8) & evenBytes) * firstWeight + ((second >> 8) & evenBytes) * weight + half) >> 8)
                                    & evenBytes;
            // The mixed alpha is overridden with 255, whatever the input held.
            out[i] = redBlue | (alphaGreen << 8) | opaque;
        }
    }
};
} // namespace

void PixelRows::blendOver (const juce::uint8* source, juce::uint8* destination, int count)
{
    Kernel::dispatch<BlendOver> (source, destination, count);
}

void PixelRows::fillOver (juce::uint32 colour, juce::uint8* destination, int count)
{
    Kernel::dispatch<FillOver> (colour, destination, count);
}

void PixelRows::coverBelow (juce::uint32 colour, const float* edges, float rowBottom, juce::uint8* destination, int count)
{
    Kernel::dispatch<CoverBelow> (colour, edges, rowBottom, destination, count);
}

void PixelRows::mixRows (const juce::uint8* upper, const juce::uint8* lower, juce::uint8* out, int count, int weight)
{
    Kernel::dispatch<MixRows> (upper, lower, out, count, weight);
}

void PixelRows::widen (const juce::uint32* line, const Tap* taps, int count, int next, juce::uint32* out)
{
    Kernel::dispatch<Widen> (line, taps, count, next, out);
}
