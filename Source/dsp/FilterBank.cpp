#include "dsp/FilterBank.h"
#include "dsp/Lcg.h"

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
constexpr int sumLanes = 8;

/** Adds the 64 band contributions in a fixed pairwise order, eight lanes at a time. */
float sumBands (const std::array<float, FilterBank::maxBands>& values) noexcept
{
    std::array<float, sumLanes> lanes {};

    for (size_t b = 0; b < values.size(); b += sumLanes)
        for (size_t lane = 0; lane < sumLanes; ++lane)
            lanes[lane] += values[b + lane];

    return ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3]))
         + ((lanes[4] + lanes[5]) + (lanes[6] + lanes[7]));
}
} // namespace

void FilterBank::FilterLanes::setCoefficients (int band, const BandpassSVF& filter) noexcept
{
    const auto b = (size_t) band;
    a1[b] = filter.a1;
    a2[b] = filter.a2;
    a3[b] = filter.a3;
}

BandpassSVF FilterBank::FilterLanes::get (int band, double damping) const noexcept
{
    const auto b = (size_t) band;
    return { damping, a1[b], a2[b], a3[b], ic1eq[b], ic2eq[b] };
}

BandpassSVF FilterBank::getFilter (int channel, int band) const noexcept
{
    return (channel == 0 ? left : right).get (band, k[(size_t) band]);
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

    for (size_t i = 0; i < (size_t) maxBands; ++i)
    {
        const bool even = (i % 2) == 0;
        spreadL[i] = even ? 1.0f : cross;
        spreadR[i] = even ? cross : 1.0f;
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
    left.setCoefficients (band, filter);

    filter.setCoefficients (rightFrequency, sampleRate, bandDamping);
    right.setCoefficients (band, filter);
    k[(size_t) band] = bandDamping;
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
            sum += (double) spreadL[(size_t) b] * numerator / (std::complex<double> (1.0 - x * x, 0.0) + numerator);
        }

        total += std::abs (sum);
    }

    const double mean = total / compensationPoints;
    const double gainForMean = mean > 0.001 ? 1.0 / mean : 1.0;
    compensation = (float) std::min (gainForMean, (double) maxCompensation);
}

void FilterBank::reset()
{
    for (auto* lanes : { &left, &right })
    {
        lanes->ic1eq.fill (0.0);
        lanes->ic2eq.fill (0.0);
    }
}

FilterBank::StereoSample FilterBank::processSample (float inL, float inR)
{
    if (numBands == 0)
        return {};

    std::array<float, maxBands> bandL, bandR;
    const double xL = inL;
    const double xR = inR;
    const float glide = releaseCoeff;
    const float levelScale = 0.25f * analog;

    for (size_t b = 0; b < (size_t) maxBands; ++b)
    {
        const float g = targetGain[b] + (gain[b] - targetGain[b]) * glide;
        gain[b] = g;
        const float levelFactor = 1.0f + levelScale * std::min (1.0f, std::max (-1.0f, levelDrift[b]));

        const double dL = xL - left.ic2eq[b];
        const double bpL = left.a1[b] * left.ic1eq[b] + left.a2[b] * dL;
        const double lpL = left.ic2eq[b] + left.a2[b] * left.ic1eq[b] + left.a3[b] * dL;
        left.ic1eq[b] = 2.0 * bpL - left.ic1eq[b];
        left.ic2eq[b] = 2.0 * lpL - left.ic2eq[b];

        const double dR = xR - right.ic2eq[b];
        const double bpR = right.a1[b] * right.ic1eq[b] + right.a2[b] * dR;
        const double lpR = right.ic2eq[b] + right.a2[b] * right.ic1eq[b] + right.a3[b] * dR;
        right.ic1eq[b] = 2.0 * bpR - right.ic1eq[b];
        right.ic2eq[b] = 2.0 * lpR - right.ic2eq[b];

        bandL[b] = (float) (k[b] * bpL) * spreadL[b] * g * levelFactor;
        bandR[b] = (float) (k[b] * bpR) * spreadR[b] * g * levelFactor;
    }

    StereoSample wet { sumBands (bandL) * compensation, sumBands (bandR) * compensation };

    // A non-finite input would stay in the integrators for ever: clear them so the bank
    // recovers as soon as the input is finite again.
    if (! std::isfinite (wet.left) || ! std::isfinite (wet.right))
    {
        reset();
        return {};
    }

    if (analog > analogThreshold)
    {
        const float drive = 2.5f * analog + 1.0f;
        wet.left = std::tanh (wet.left * drive) / drive;
        wet.right = std::tanh (wet.right * drive) / drive;
    }

    return wet;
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

            const float octaves = std::min (1.0f, std::max (-1.0f, pitchDrift[b])) * pitchRange;
            const double leftFrequency = centreFreq[b] * std::pow (2.0, (double) octaves);
            tune ((int) b, leftFrequency, leftFrequency * rightRatio, bandDamping);
        }
        return;
    }

    if (! driftActive)
        return;

    pitchDrift.fill (0.0f);
    levelDrift.fill (0.0f);

    if (q > 0.0 && numBands != 0)
    {
        updateCoefficients();
        updateCompensation();
    }

    driftActive = false;
}
