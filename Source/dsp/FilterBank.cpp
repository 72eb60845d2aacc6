#include "dsp/FilterBank.h"
#include "dsp/Kernel.h"
#include "dsp/Lcg.h"
#include "dsp/VectorMath.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double minimumQ = 0.3;
constexpr double changeThreshold = 0.0001;
constexpr double driftStepSeconds = 0.003;
constexpr double driftSmoothingSeconds = 0.35;
constexpr float walkLeak = 0.995f;
constexpr float walkStep = 0.35f;
constexpr float maxPitchDriftOctaves = 0.12f;
constexpr double rightDetune = 0.004;
constexpr float maxCompensation = 4.0f;
constexpr int compensationPoints = 96;

/** Tunes a run of filters from their tangents g = tan (pi fc / sampleRate), as
    BandpassSVF::setFromTangent does, on vector lanes. The first integrator state, which the lanes
    keep multiplied by a1, follows a1 so that the filter's state carries over. */
struct Tuning
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const double* __restrict tangents, double damping, int count,
                                             double* __restrict a1, double* __restrict a2, double* __restrict g,
                                             double* __restrict ic1)
    {
        for (int b = 0; b < count; ++b)
        {
            BandpassSVF filter;
            filter.setFromTangent (tangents[b], damping);
            ic1[b] = juce::exactlyEqual (a1[b], 0.0) ? 0.0 : ic1[b] * (filter.a1 / a1[b]);
            a1[b] = filter.a1;
            a2[b] = filter.a2;
            g[b] = tangents[b];
        }
    }
};

/** One drift step of every band's two random walks and their smoothed drifts, on vector lanes.
    Draws come two a band, pitch then level; gives each band's pitch drift in octaves. */
struct DriftWalks
{
    struct Step
    {
        float noise, decay, pitchRange;
    };

    struct Walks
    {
        float *pitchWalk, *levelWalk, *pitchDrift, *levelDrift, *levelSwing;
    };

    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const float* __restrict draws, const Step& step, const Walks& walks,
                                             double* __restrict octaves, int count)
    {
        const auto [noise, decay, pitchRange] = step;
        auto* __restrict pitchWalk = walks.pitchWalk;
        auto* __restrict levelWalk = walks.levelWalk;
        auto* __restrict pitchDrift = walks.pitchDrift;
        auto* __restrict levelDrift = walks.levelDrift;
        auto* __restrict levelSwing = walks.levelSwing;

        for (int b = 0; b < count; ++b)
        {
            pitchWalk[b] = (pitchWalk[b] + draws[2 * b] * walkStep * noise) * walkLeak;
            levelWalk[b] = (levelWalk[b] + draws[2 * b + 1] * walkStep * noise) * walkLeak;
            pitchDrift[b] = pitchWalk[b] + (pitchDrift[b] - pitchWalk[b]) * decay;
            levelDrift[b] = levelWalk[b] + (levelDrift[b] - levelWalk[b]) * decay;
            levelSwing[b] = std::min (1.0f, std::max (-1.0f, levelDrift[b]));
            octaves[b] = (double) (std::min (1.0f, std::max (-1.0f, pitchDrift[b])) * pitchRange);
        }
    }
};

/** The angles of the drifted filters from their centres and pitch ratios, every left filter's
    first, then every right one's, on vector lanes. */
struct DriftAngles
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const double* __restrict centres, const double* __restrict ratios,
                                             double rightRatio, double sampleRate, int count, double* __restrict angles)
    {
        for (int b = 0; b < count; ++b)
        {
            const double leftFrequency = centres[b] * ratios[b];
            angles[b] = BandpassSVF::angleOf (leftFrequency, sampleRate);
            angles[count + b] = BandpassSVF::angleOf (leftFrequency * rightRatio, sampleRate);
        }
    }
};

using TestFrequencies = std::array<double, compensationPoints>;

/** The frequencies the compensation measures the bank's response at: 80 Hz to 10 kHz, log-spaced. */
const TestFrequencies testFrequencies = []
{
    TestFrequencies frequencies {};
    for (size_t j = 0; j < frequencies.size(); ++j)
        frequencies[j] = 80.0 * std::pow (125.0, (double) j / (double) (compensationPoints - 1));
    return frequencies;
}();

/** The summed response of the bands, weighted by their spread, at every test frequency. With
    a = 1 - x^2 and c = x / Q, a band's response at the ratio x to its centre is
    i c / (a + i c) = (c^2 + i a c) / (a^2 + c^2). The bands add up in order, each into all test
    frequencies at once, so the inner loop runs on vector lanes. */
struct BankResponse
{
    template <Kernel::Kind>
    TESSALINE_ALWAYS_INLINE static void run (const double* centres, const float* spread, int numBands, double q,
                                             double* real, double* imaginary)
    {
        std::fill (real, real + compensationPoints, 0.0);
        std::fill (imaginary, imaginary + compensationPoints, 0.0);

        for (int b = 0; b < numBands; ++b)
        {
            const double weight = spread[b];
            if (juce::exactlyEqual (weight, 0.0)) // adds nothing: half the bands at width 1
                continue;

            const double centre = centres[b];
            for (size_t j = 0; j < (size_t) compensationPoints; ++j)
            {
                const double x = testFrequencies[j] / centre;
                const double a = 1.0 - x * x;
                const double c = x / q;
                const double scale = weight / (a * a + c * c);
                real[j] += scale * c * c;
                imaginary[j] += scale * a * c;
            }
        }
    }
};
} // namespace

BandpassSVF FilterBank::getFilter (int channel, int band) const noexcept
{
    // The lanes keep the first state times a1, and no a3: it is g a2, as setFromTangent derives it.
    const auto& l = lanes;
    const auto filter = [&l, band] (const double* a1, const double* a2, const double* g, const double* ic1,
                                    const double* ic2) -> BandpassSVF
    {
        const double state = juce::exactlyEqual (a1[band], 0.0) ? 0.0 : ic1[band] / a1[band];
        return { l.k[band], a1[band], a2[band], g[band] * a2[band], state, ic2[band] };
    };

    return channel == 0 ? filter (l.a1L, l.a2L, l.gL, l.ic1L, l.ic2L) : filter (l.a1R, l.a2R, l.gR, l.ic1R, l.ic2R);
}

void FilterBank::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    q = -1.0;
    width = -1.0f;
    numBands = maxBands;

    for (size_t i = 0; i < centreFreq.size(); ++i)
        centreFreq[i] = lowestCentre * std::pow (centreSpan, (double) i / (double) (maxBands - 1));

    reset();
    computeSpread();

    if (q > 0.0)
    {
        updateCoefficients();
        updateCompensation();
    }
}

void FilterBank::setQ (double newQ)
{
    if (std::abs (newQ - q) < changeThreshold)
        return;

    q = newQ;

    if (q > 0.0 && numBands != 0)
    {
        updateCoefficients();
        updateCompensation();
    }
}

void FilterBank::setWidth (float newWidth)
{
    if (std::abs (newWidth - width) < (float) changeThreshold)
        return;

    width = newWidth;
    computeSpread();
    updateCompensation();
}

void FilterBank::computeSpread()
{
    const float cross = width < 0.0f ? 0.0f : 1.0f - width;

    for (int i = 0; i < maxBands; ++i)
    {
        const bool even = (i % 2) == 0;
        lanes.spreadL[i] = even ? 1.0f : cross;
        lanes.spreadR[i] = even ? cross : 1.0f;
    }
}

void FilterBank::setRelease (float milliseconds)
{
    releaseCoeff = (float) std::exp (-1.0 / (std::max (1.0, (double) milliseconds) * 0.001 * sampleRate));
}

double FilterBank::damping() const noexcept
{
    return 1.0 / std::max (minimumQ, q);
}

void FilterBank::tune (const double* leftTangents, const double* rightTangents)
{
    const double bandDamping = damping();
    auto& l = lanes;
    std::fill (l.k, l.k + numBands, bandDamping);
    Kernel::dispatch<Tuning> (leftTangents, bandDamping, numBands, l.a1L, l.a2L, l.gL, l.ic1L);
    Kernel::dispatch<Tuning> (rightTangents, bandDamping, numBands, l.a1R, l.a2R, l.gR, l.ic1R);
}

void FilterBank::updateCoefficients()
{
    // Both channels share the nominal tuning: one tan per band.
    alignas (64) double tangents[maxBands];
    for (int b = 0; b < numBands; ++b)
        tangents[b] = std::tan (BandpassSVF::angleOf (centreFreq[(size_t) b], sampleRate));

    tune (tangents, tangents);
}

void FilterBank::updateCompensation()
{
    if (q <= 0.0 || numBands == 0)
        return;

    alignas (64) double real[compensationPoints], imaginary[compensationPoints];
    Kernel::dispatch<BankResponse> (centreFreq.data(), lanes.spreadL, numBands, std::max (minimumQ, q), real, imaginary);

    double total = 0.0;
    for (size_t j = 0; j < (size_t) compensationPoints; ++j)
        total += std::hypot (real[j], imaginary[j]);

    const double mean = total / compensationPoints;
    const double gainForMean = mean > 0.001 ? 1.0 / mean : 1.0;
    compensation = (float) std::min (gainForMean, (double) maxCompensation);
}

void FilterBank::reset()
{
    for (auto* state : { lanes.ic1L, lanes.ic2L, lanes.ic1R, lanes.ic2R })
        std::fill (state, state + maxBands, 0.0);
}

void FilterBank::recover (float* wetL, float* wetR, int numSamples)
{
    // A non-finite value would stay in the integrators and the gliding gains for ever: clear
    // them and keep the bad output, and what was computed from it, out of the signal.
    int bad = 0;
    while (bad < numSamples && std::isfinite (wetL[bad]) && std::isfinite (wetR[bad]))
        ++bad;

    reset();
    for (size_t b = 0; b < gain.size(); ++b)
        if (! std::isfinite (gain[b]))
            gain[b] = std::isfinite (targetGain[b]) ? targetGain[b] : 1.0f;
    std::fill (wetL + bad, wetL + numSamples, 0.0f);
    std::fill (wetR + bad, wetR + numSamples, 0.0f);
}

FilterBank::StereoSample FilterBank::processSample (float inL, float inR)
{
    StereoSample wet;
    processBlock (&inL, &inR, &wet.left, &wet.right, 1);
    return wet;
}

void FilterBank::processBlock (const float* inL, const float* inR, float* wetL, float* wetR, int numSamples)
{
    if (numSamples <= 0) // the kernel reads the first and the last sample
        return;

    // The kernel keeps a block in fixed arrays: a longer one is run in pieces.
    if (numSamples > maxBlockSize)
    {
        for (int start = 0; start < numSamples; start += maxBlockSize)
            processBlock (inL + start, inR + start, wetL + start, wetR + start, std::min (maxBlockSize, numSamples - start));
        return;
    }

    if (numBands == 0)
    {
        std::fill (wetL, wetL + numSamples, 0.0f);
        std::fill (wetR, wetR + numSamples, 0.0f);
        return;
    }

    // A block with a non-finite input sample runs sample by sample, so the bank recovers right
    // after the bad sample.
    const BandKernel::Run run { inL, inR, numSamples, gain.data(), targetGain.data(), releaseCoeff, 0.25f * analog,
                                compensation, wetL, wetR, numSamples > 1 };

    switch (BandKernel::process (lanes, run))
    {
        case BandKernel::Outcome::nonFiniteInput:
            for (int j = 0; j < numSamples; ++j)
                processBlock (inL + j, inR + j, wetL + j, wetR + j, 1);
            return;

        case BandKernel::Outcome::nonFiniteSum:
            recover (wetL, wetR, numSamples);
            break;

        case BandKernel::Outcome::finite:
            break;
    }
}

void FilterBank::setAllGains (float value)
{
    gain.fill (value);
    targetGain.fill (value);
}

void FilterBank::setBandGain (int band, float value)
{
    gain[(size_t) band] = value;
    targetGain[(size_t) band] = value;
}

void FilterBank::updateDrift (float analogAmount, double dt)
{
    analog = analogAmount;
    if (analogAmount > analogThreshold)
    {
        driftActive = true;
        driftElapsed += dt;

        if (driftElapsed < driftStepSeconds)
            return;

        const double elapsed = driftElapsed;
        driftElapsed = 0.0;

        const auto decay = (float) std::exp (-elapsed / driftSmoothingSeconds);
        const auto noise = (float) std::sqrt (20.0 * elapsed);
        const float pitchRange = maxPitchDriftOctaves * analogAmount;
        const double rightRatio = 1.0 + rightDetune * (double) analogAmount;
        const auto n = (size_t) numBands;

        // The generator's draws, two a band in band order; then the walks, the frequencies and
        // their tangents on vector lanes: every left filter's first, then every right one's.
        alignas (64) double octaves[maxBands], ratios[maxBands], angles[2 * maxBands], tangents[2 * maxBands];
        alignas (64) float draws[2 * maxBands];
        nextLcgValues (driftSeed, draws, 2 * numBands);

        const DriftWalks::Step step { noise, decay, pitchRange };
        const DriftWalks::Walks walks { pitchWalk.data(), levelWalk.data(), pitchDrift.data(), levelDrift.data(),
                                        lanes.levelSwing };
        Kernel::dispatch<DriftWalks> (draws, step, walks, octaves, numBands);
        exp2Many (octaves, ratios, numBands);
        Kernel::dispatch<DriftAngles> (centreFreq.data(), ratios, rightRatio, sampleRate, numBands, angles);

        tanMany (angles, tangents, 2 * numBands);
        tune (tangents, tangents + n);
        return;
    }

    if (! driftActive)
        return;

    pitchDrift.fill (0.0f);
    levelDrift.fill (0.0f);
    std::fill (std::begin (lanes.levelSwing), std::end (lanes.levelSwing), 0.0f);

    if (q > 0.0 && numBands != 0)
    {
        updateCoefficients();
        updateCompensation();
    }

    driftActive = false;
}
