#include "dsp/FilterBank.h"
#include "dsp/Lcg.h"
#include "dsp/VectorMath.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
constexpr double minimumQ = 0.3;
constexpr double changeThreshold = 0.0001;
constexpr float analogThreshold = 0.0001f;
constexpr double driftStepSeconds = 0.003;
constexpr double driftSmoothingSeconds = 0.35;
constexpr float walkLeak = 0.995f;
constexpr float walkStep = 0.35f;
constexpr float maxPitchDriftOctaves = 0.12f;
constexpr double rightDetune = 0.004;
constexpr float maxCompensation = 4.0f;
constexpr int compensationPoints = 96;

} // namespace

BandpassSVF FilterBank::getFilter (int channel, int band) const noexcept
{
    const auto& l = lanes;
    if (channel == 0)
        return { l.k[band], l.a1L[band], l.a2L[band], l.a3L[band], l.ic1L[band], l.ic2L[band] };

    return { l.k[band], l.a1R[band], l.a2R[band], l.a3R[band], l.ic1R[band], l.ic2R[band] };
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

void FilterBank::tune (int band, double leftFrequency, double rightFrequency, double bandDamping)
{
    BandpassSVF filter;
    filter.setCoefficients (leftFrequency, sampleRate, bandDamping);
    lanes.a1L[band] = filter.a1;
    lanes.a2L[band] = filter.a2;
    lanes.a3L[band] = filter.a3;

    filter.setCoefficients (rightFrequency, sampleRate, bandDamping);
    lanes.a1R[band] = filter.a1;
    lanes.a2R[band] = filter.a2;
    lanes.a3R[band] = filter.a3;
    lanes.k[band] = bandDamping;
}

void FilterBank::updateCoefficients()
{
    const double bandDamping = damping();

    for (int b = 0; b < numBands; ++b)
        tune (b, centreFreq[(size_t) b], centreFreq[(size_t) b], bandDamping);
}

void FilterBank::updateCompensation()
{
    if (q <= 0.0 || numBands == 0)
        return;

    const double qc = std::max (minimumQ, q);
    double total = 0.0;

    for (int j = 0; j < compensationPoints; ++j)
    {
        const double ft = 80.0 * std::pow (125.0, (double) j / (double) (compensationPoints - 1));
        std::complex<double> sum;

        for (int b = 0; b < numBands; ++b)
        {
            const double x = ft / centreFreq[(size_t) b];
            const std::complex<double> numerator (0.0, x / qc);
            sum += (double) lanes.spreadL[b] * numerator / (std::complex<double> (1.0 - x * x, 0.0) + numerator);
        }

        total += std::abs (sum);
    }

    const double mean = total / compensationPoints;
    const double gainForMean = mean > 0.001 ? 1.0 / mean : 1.0;
    compensation = (float) std::min (gainForMean, (double) maxCompensation);
}

void FilterBank::reset()
{
    for (auto* state : { lanes.ic1L, lanes.ic2L, lanes.ic1R, lanes.ic2R })
        std::fill (state, state + maxBands, 0.0);
}

void FilterBank::finish (float* wetL, float* wetR, int numSamples)
{
    float probe = 0.0f;
    for (int j = 0; j < numSamples; ++j)
    {
        wetL[j] *= compensation;
        wetR[j] *= compensation;
        probe += (wetL[j] + wetR[j]) * 0.0f;
    }

    // A non-finite value would stay in the integrators and the gliding gains for ever: clear
    // them and keep the bad output, and what was computed from it, out of the signal.
    if (! std::isfinite (probe))
    {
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

    if (analog > analogThreshold)
    {
        const float drive = 2.5f * analog + 1.0f;
        for (auto* wet : { wetL, wetR })
        {
            for (int j = 0; j < numSamples; ++j)
                wet[j] *= drive;
            tanhMany (wet, wet, numSamples);
            for (int j = 0; j < numSamples; ++j)
                wet[j] /= drive;
        }
    }
}

FilterBank::StereoSample FilterBank::processSample (float inL, float inR)
{
    StereoSample wet;
    processBlock (&inL, &inR, &wet.left, &wet.right, 1);
    return wet;
}

void FilterBank::processBlock (const float* inL, const float* inR, float* wetL, float* wetR, int numSamples)
{
    jassert (numSamples <= maxBlockSize);

    if (numBands == 0)
    {
        std::fill (wetL, wetL + numSamples, 0.0f);
        std::fill (wetR, wetR + numSamples, 0.0f);
        return;
    }

    // Infinity times zero is NaN: one test finds any non-finite input sample. Such a block runs
    // sample by sample, so the bank recovers right after the bad sample.
    float probe = 0.0f;
    for (int j = 0; j < numSamples; ++j)
        probe += (inL[j] + inR[j]) * 0.0f;

    if (numSamples > 1 && ! std::isfinite (probe))
    {
        for (int j = 0; j < numSamples; ++j)
            processBlock (inL + j, inR + j, wetL + j, wetR + j, 1);
        return;
    }

    const BandKernel::Run run { inL, inR, numSamples, gain.data(), targetGain.data(), releaseCoeff, 0.25f * analog, wetL, wetR };
    BandKernel::process (lanes, run);
    finish (wetL, wetR, numSamples);
}

void FilterBank::updateDrift (float analogAmount, double dt)
{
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
        const double bandDamping = damping();

        for (size_t b = 0; b < (size_t) numBands; ++b)
        {
            const float u1 = nextLcgValue (driftSeed);
            const float u2 = nextLcgValue (driftSeed);
            pitchWalk[b] = (pitchWalk[b] + u1 * walkStep * noise) * walkLeak;
            levelWalk[b] = (levelWalk[b] + u2 * walkStep * noise) * walkLeak;
            pitchDrift[b] = pitchWalk[b] + (pitchDrift[b] - pitchWalk[b]) * decay;
            levelDrift[b] = levelWalk[b] + (levelDrift[b] - levelWalk[b]) * decay;
            lanes.levelSwing[b] = std::min (1.0f, std::max (-1.0f, levelDrift[b]));

            const float octaves = std::min (1.0f, std::max (-1.0f, pitchDrift[b])) * pitchRange;
            const double leftFrequency = centreFreq[b] * std::exp2 ((double) octaves);
            tune ((int) b, leftFrequency, leftFrequency * rightRatio, bandDamping);
        }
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
