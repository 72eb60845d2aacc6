#pragma once

#include <array>

/** One doubling of the sample rate for one channel, up and back down, through a linear-phase
    half-band low-pass: a Kaiser-windowed sinc cut at a quarter of the higher rate.

    A half-band filter's taps at even distances from its centre are zero, but for the centre's
    0.5: only the order + 1 taps at odd distances are stored and multiplied. Upsampling and
    downsampling share the taps; each keeps its own history, so the two directions can run
    on different signals. */
class HalfBandStage
{
public:
    static constexpr int maxOrder = 31;
    /** The most samples one call takes in (upsample) or gives out (downsample). */
    static constexpr int maxCount = 256;

    /** Designs the filter: order is odd (the filter spans 2 order + 1 taps at the higher rate),
        stopbandDb the attenuation the Kaiser window aims at. Clears the histories. */
    void design (int order, double stopbandDb);

    /** Clears both histories, as if silence had been running. */
    void reset();

    /** Writes 2 count samples at the doubled rate from count input samples (count <= maxCount).
        The output lags the input by order samples of the doubled rate. */
    void upsample (const float* in, float* out, int count);

    /** Writes count samples from 2 count input samples at the doubled rate (count <= maxCount),
        removing what would fold into the band below a quarter of the input rate. The output lags
        the input by order - 1 samples of the input's rate. */
    void downsample (const float* in, float* out, int count);

    int getOrder() const noexcept { return order; }

    /** The stored taps, oldest input first: the filter's values at odd distances from its centre. */
    const float* getTaps() const noexcept { return taps.data(); }

private:
    int order = 0;
    int numTaps = 0;          // order + 1
    int centreDelay = 0;      // (order - 1) / 2: where the centre tap falls in the lower-rate history
    std::array<float, maxOrder + 1> taps {};
    std::array<float, maxOrder + 1> upTaps {}; // twice the taps: zero stuffing halves the level

    // Each history holds the last numTaps - 1 (or centreDelay) inputs followed by the call's own.
    std::array<float, maxOrder + maxCount> upHistory {};
    std::array<float, maxOrder + maxCount> oddHistory {};
    std::array<float, maxOrder + maxCount> evenHistory {};
};
