#pragma once

#include "dsp/BandKernel.h"
#include "dsp/BandpassSVF.h"

#include <array>
#include <cstddef>
#include <cstdint>

/** A stereo bank of 64 log-spaced band-pass bands with gliding band gains, alternating stereo
    spread, level compensation and analog drift. The analog saturation of its sum is a stage of
    its own (AnalogSaturation), run at a higher rate.

    The per-band data is stored one array per coefficient and per state variable, so that the
    loop over bands, the innermost loop, runs on independent lanes. */
class FilterBank
{
public:
    static constexpr int maxBands = BandKernel::numBands;
    static constexpr int maxBlockSize = BandKernel::maxSamples;
    static constexpr double lowestCentre = 40.0;
    static constexpr double centreSpan = 400.0; // highest centre / lowest centre
    /** The "analog" amount counts as on above this. */
    static constexpr float analogThreshold = 0.0001f;

    struct StereoSample
    {
        float left = 0.0f;
        float right = 0.0f;
    };

    /** Sets the rate, the 64 centre frequencies and clears the filters; Q and width become unset. */
    void prepare (double newSampleRate);

    /** Sets Q; recomputes the coefficients and the compensation when it changes by 0.0001 or more. */
    void setQ (double newQ);

    /** Sets the stereo width (0 = every band in both channels, 1 = even bands left, odd right). */
    void setWidth (float newWidth);

    /** Sets the glide time of the band gains, in milliseconds. */
    void setRelease (float milliseconds);

    /** Tunes both filters of every band to its nominal centre with k = 1 / max(0.3, Q). */
    void updateCoefficients();

    /** Recomputes the output gain that keeps the level roughly independent of Q and width. */
    void updateCompensation();

    /** Clears the memories of all 128 filters; coefficients and gains are kept. */
    void reset();

    /** Runs one stereo sample through every band and returns the wet output. */
    StereoSample processSample (float inL, float inR);

    /** Runs numSamples stereo samples through every band, exactly as that many calls of
        processSample would, into wetL and wetR (in pieces of maxBlockSize). */
    void processBlock (const float* inL, const float* inR, float* wetL, float* wetR, int numSamples);

    /** Takes the "analog" amount (0..1) for the next samples and advances the analog drift by dt
        seconds, retuning the filters every 3 ms while analog is on and restoring the nominal
        tuning once when it is switched off. */
    void updateDrift (float analogAmount, double dt);

    /** Sets every band's gain and its target to `value` at once, as on prepare. */
    void setAllGains (float value);

    /** Sets one band's gain and its target to `value` at once. */
    void setBandGain (int band, float value);

    /** The targets the band gains glide to, one per band: written every sub-block. */
    float* getTargetGains() noexcept { return targetGain.data(); }
    const float* getTargetGains() const noexcept { return targetGain.data(); }

    float getGain (int band) const noexcept { return gain[(size_t) band]; }
    float getAnalog() const noexcept { return analog; }

    double getSampleRate() const noexcept { return sampleRate; }
    int getNumBands() const noexcept { return numBands; }
    double getQ() const noexcept { return q; }
    float getWidth() const noexcept { return width; }
    float getReleaseCoeff() const noexcept { return releaseCoeff; }
    float getCompensation() const noexcept { return compensation; }
    double getCentreFrequency (int band) const noexcept { return centreFreq[(size_t) band]; }
    float getSpreadLeft (int band) const noexcept { return lanes.spreadL[band]; }
    float getSpreadRight (int band) const noexcept { return lanes.spreadR[band]; }
    float getPitchDrift (int band) const noexcept { return pitchDrift[(size_t) band]; }
    float getLevelDrift (int band) const noexcept { return levelDrift[(size_t) band]; }
    double getDriftElapsed() const noexcept { return driftElapsed; }
    bool isDriftActive() const noexcept { return driftActive; }
    uint32_t getDriftSeed() const noexcept { return driftSeed; }

    /** A copy of one band's filter for channel 0 (left) or 1 (right), coefficients and state. */
    BandpassSVF getFilter (int channel, int band) const noexcept;

private:
    alignas (64) std::array<float, maxBands> gain {};
    alignas (64) std::array<float, maxBands> targetGain {};
    float analog = 0.0f;

    using Floats = std::array<float, maxBands>;

    /** Clears what an infinite or NaN sum left behind, and the outputs from the first bad one. */
    void recover (float* wetL, float* wetR, int numSamples);
    void tune (const double* leftTangents, const double* rightTangents); // tan (pi fc / sampleRate) per band
    void computeSpread();
    double damping() const noexcept;

    double sampleRate = 44100.0;
    int numBands = 0;
    double q = -1.0;
    float width = -1.0f;
    float releaseCoeff = 0.99f;
    float compensation = 1.0f;
    std::array<double, maxBands> centreFreq {};
    BandKernel::Lanes lanes; // coefficients, filter states, spread and level drift of every band
    Floats pitchDrift {}, levelDrift {}, pitchWalk {}, levelWalk {};
    double driftElapsed = 0.0;
    bool driftActive = false;
    uint32_t driftSeed = 12345;
};
