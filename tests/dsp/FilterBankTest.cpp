/*
 * Checks a stereo bank of 64 band-pass filters per side: its tuning, level compensation, spread
 * over left and right, gain release, random drift and recovery from non-finite input. A test
 * usually takes a bank from preparedBank, changes settings or target gains, runs samples through
 * it and compares the outputs or coefficients with formulas worked out here. Tests of the drift,
 * the compensation and the sample loop run once per kernel, two of them against plain reference
 * code. Calls follow the order the bank is used in: prepare, then settings, then drift updates and
 * targets between runs of samples.
 */
#include "EachKernel.h"
#include "dsp/FilterBank.h"
#include "dsp/Lcg.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <complex>
#include <limits>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

// Prepares before setting Q and width, because the compensation stays at 1 on a bank that is not
// prepared. The gains start at 1, so every band is open without waiting for a release.
FilterBank preparedBank (double sampleRate, double q = 4.5, float width = 1.0f)
{
    FilterBank bank;
    bank.prepare (sampleRate);
    bank.setQ (q);
    bank.setWidth (width);
    bank.setAllGains (1.0f);
    return bank;
}

/** The a2 coefficient a filter tuned to frequency has: g / (1 + g (g + k)). */
double expectedA2 (double frequency, double sampleRate, double k)
{
    // For 1 kHz at 48 kHz and k = 1 / 4.5, g is about 0.0655 and a2 about 0.0643.
    const double g = std::tan (pi * frequency / sampleRate);
    return g / (1.0 + g * (g + k));
}

/** Peak of the left and right outputs over the last half of a sine run through the bank. */
std::pair<float, float> sinePeaks (FilterBank& bank, double frequency, double sampleRate,
                                   float amplitude = 0.25f, int numSamples = 24000)
{
    float peakL = 0.0f, peakR = 0.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = amplitude * (float) std::sin (2.0 * pi * frequency * i / sampleRate);
        const auto out = bank.processSample (x, x);
        // The first half is left out so that the filters' start-up transient does not count as a
        // peak.
        if (i >= numSamples / 2)
        {
            peakL = std::max (peakL, std::abs (out.left));
            peakR = std::max (peakR, std::abs (out.right));
        }
    }
    return { peakL, peakR };
}

class FilterBankOnEachKernel : public EachKernel
{
};
} // namespace

TESSALINE_ON_EACH_KERNEL (FilterBankOnEachKernel);

TEST (FilterBank, CentreFrequenciesAndNyquistClamp)
{
    // The highest clampedBands bands lie above the tuning limit and are all tuned to clampedTo
    // instead of their own centre.
    struct Case
    {
        double sampleRate;
        int clampedBands;
        double clampedTo;
    };

    // The limit is 0.45 of the sample rate: at 32 kHz it is 14400 Hz, which bands 62 (14548.5 Hz)
    // and 63 (16000 Hz) exceed. At 44.1 kHz it is 19845 Hz, above the whole bank.
    const Case cases[] { { 44100.0, 0, 0.0 }, { 48000.0, 0, 0.0 }, { 32000.0, 2, 14400.0 }, { 22050.0, 6, 9922.5 } };

    for (const auto& c : cases)
    {
        auto bank = preparedBank (c.sampleRate);
        ASSERT_EQ (bank.getNumBands(), 64);
        EXPECT_NEAR (bank.getCentreFrequency (0), 40.0, 1e-9);
        EXPECT_NEAR (bank.getCentreFrequency (1), 43.99, 0.01);
        EXPECT_NEAR (bank.getCentreFrequency (62), 14548.5, 0.1);
        // The reported centre stays nominal even at 22.05 kHz, where the filter itself is tuned
        // lower; only the coefficients show the clamp.
        EXPECT_NEAR (bank.getCentreFrequency (63), 16000.0, 1e-6);

        const double k = 1.0 / 4.5;
        for (int b = 0; b < 64; ++b)
        {
            const bool clamped = b >= 64 - c.clampedBands;
            const double tunedTo = clamped ? c.clampedTo : bank.getCentreFrequency (b);
            for (int channel : { 0, 1 })
                EXPECT_NEAR (bank.getFilter (channel, b).a2, expectedA2 (tunedTo, c.sampleRate, k), 1e-12)
                    << c.sampleRate << " Hz, band " << b;
        }
    }
}

TEST (FilterBank, SmallQAndWidthChangesAreIgnoredAndNonPositiveQKeepsCoefficients)
{
    auto bank = preparedBank (48000.0, 4.5, 0.5f);
    const auto before = bank.getFilter (0, 10);
    const float compensationBefore = bank.getCompensation();

    // A change of 0.00009 is dropped whole: the getter still returns the old value, so nothing is
    // recomputed for it.
    bank.setQ (4.50009);
    EXPECT_EQ (bank.getQ(), 4.5);
    bank.setWidth (0.50009f);
    EXPECT_EQ (bank.getWidth(), 0.5f);

    bank.setQ (-2.0);
    // The value is stored although no coefficient follows from it, so getQ and the filters
    // disagree until a positive Q arrives.
    EXPECT_EQ (bank.getQ(), -2.0);
    EXPECT_EQ (bank.getFilter (0, 10).a1, before.a1);
    EXPECT_EQ (bank.getCompensation(), compensationBefore);

    bank.setQ (10.0);
    EXPECT_NEAR (bank.getFilter (0, 10).k, 0.1, 1e-12);
    bank.setQ (0.1); // the damping never exceeds 1 / 0.3
    EXPECT_NEAR (bank.getFilter (1, 10).k, 1.0 / 0.3, 1e-12);
}

TEST (FilterBank, CompensationKeepsTheLevelIndependentOfQAndWidth)
{
    struct Case
    {
        double q;
        float width;
        float expected;
    };

    // Width 1 sends each band to one side only, which halves the sum on a side and so doubles the
    // compensation, 0.289 to 0.577. A low Q makes the bands overlap more and needs a smaller
    // factor.
    const Case cases[] { { 4.5, 0.0f, 0.289f }, { 4.5, 1.0f, 0.577f }, { 0.7, 0.0f, 0.061f }, { 20.0, 1.0f, 2.00f } };

    for (const auto& c : cases)
    {
        auto bank = preparedBank (48000.0, c.q, c.width);
        EXPECT_NEAR (bank.getCompensation(), c.expected, c.expected * 0.01f) << "Q " << c.q << ", width " << c.width;
    }

    // Without prepare, the setters leave the compensation at 1 and a full-scale sample comes out
    // as 0.
    FilterBank unprepared;
    unprepared.setQ (4.5);
    unprepared.setWidth (1.0f);
    EXPECT_EQ (unprepared.getCompensation(), 1.0f);
    EXPECT_EQ (unprepared.processSample (1.0f, 1.0f).left, 0.0f);
}

TEST (FilterBank, WidthSendsEvenBandsLeftAndOddBandsRight)
{
    auto wide = preparedBank (48000.0, 4.5, 1.0f);
    for (int b = 0; b < 64; ++b)
    {
        EXPECT_EQ (wide.getSpreadLeft (b), b % 2 == 0 ? 1.0f : 0.0f) << b;
        EXPECT_EQ (wide.getSpreadRight (b), b % 2 == 0 ? 0.0f : 1.0f) << b;
    }

    // With only the even bands open, the right side is silent and the left is not.
    for (size_t b = 1; b < 64; b += 2)
        wide.setBandGain ((int) b, 0.0f);
    // Each term of the right sum has a zero factor, the spread for even bands and the gain for odd
    // ones, so silence is expected exactly and not within a tolerance.
    const auto [evenL, evenR] = sinePeaks (wide, 1000.0, 48000.0);
    EXPECT_GT (evenL, 0.05f);
    EXPECT_EQ (evenR, 0.0f);

    // At width 0 both sides run the same filters, spreads and gains on the same input, so they
    // must agree to the last bit.
    auto mono = preparedBank (48000.0, 4.5, 0.0f);
    for (int i = 0; i < 2000; ++i)
    {
        const auto x = (float) std::sin (0.01 * i) * 0.3f + (float) std::sin (0.37 * i) * 0.2f;
        const auto out = mono.processSample (x, x);
        ASSERT_EQ (out.left, out.right) << i;
    }
}

TEST (FilterBank, SineAtABandCentreComesOutAtTheCompensatedLevel)
{
    // At width 0 every band feeds both sides; the bank's summed response at a band centre,
    // times the compensation, is close to unity in the bank's mid range.
    auto bank = preparedBank (48000.0, 4.5, 0.0f);
    const auto [left, right] = sinePeaks (bank, bank.getCentreFrequency (30), 48000.0, 0.5f);
    EXPECT_NEAR (left / 0.5f, 1.0f, 0.15f);
    EXPECT_EQ (left, right);
}

TEST (FilterBank, ReleaseCoefficientAndFadeTowardAZeroTarget)
{
    auto bank = preparedBank (48000.0);
    bank.setRelease (5.0f);
    // The coefficient is exp (-1 / samples in the release time): 5 ms at 48 kHz is 240 samples.
    EXPECT_NEAR (bank.getReleaseCoeff(), std::exp (-1.0 / 240.0), 1e-7);
    EXPECT_NEAR (bank.getReleaseCoeff(), 0.99584f, 1e-5f);

    bank.setRelease (0.2f); // clamped to 1 ms
    EXPECT_NEAR (bank.getReleaseCoeff(), std::exp (-1.0 / 48.0), 1e-7);

    bank.setRelease (60.0f);
    // Writes the targets, not the gains themselves: the gains are still 1 and approach 0 by the
    // release coefficient on each sample. After one time constant they stand at 1 / e, about
    // 0.368.
    std::fill_n (bank.getTargetGains(), FilterBank::maxBands, 0.0f);
    for (int i = 0; i < 2880; ++i) // one time constant: 60 ms at 48 kHz
        bank.processSample (0.0f, 0.0f);

    for (int b : { 0, 20, 63 })
        EXPECT_NEAR (bank.getGain ((int) b), std::exp (-1.0f), 1e-3f) << b;
}

TEST (FilterBank, NonFiniteInputClearsTheFiltersAndTheOutputRecovers)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        auto bank = preparedBank (48000.0);
        for (int i = 0; i < 100; ++i)
            bank.processSample (0.5f, -0.5f);

        // The output for the bad sample itself must already be finite, not just those after it.
        const auto poisoned = bank.processSample (bad, 0.1f);
        EXPECT_TRUE (std::isfinite (poisoned.left) && std::isfinite (poisoned.right));

        float peak = 0.0f;
        for (int i = 0; i < 4800; ++i)
        {
            const auto x = 0.5f * (float) std::sin (2.0 * pi * 1000.0 * i / 48000.0);
            const auto out = bank.processSample (x, x);
            ASSERT_TRUE (std::isfinite (out.left) && std::isfinite (out.right)) << i;
            // Finite output alone would also be met by a bank stuck at zero, so the level is
            // measured too.
            peak = std::max (peak, std::abs (out.left) + std::abs (out.right));
        }
        EXPECT_GT (peak, 0.05f) << "the bank fell silent after " << bad;
    }
}

TEST_P (FilterBankOnEachKernel, DriftStepsEvery3msFromSeed12345)
{
    struct Case
    {
        double sampleRate;
        int subBlocksPerStep;
    };

    for (const auto& c : { Case { 48000.0, 5 }, Case { 44100.0, 5 } })
    {
        auto bank = preparedBank (c.sampleRate);
        const double dt = 32.0 / c.sampleRate;

        for (int i = 1; i < c.subBlocksPerStep; ++i)
        {
            bank.updateDrift (1.0f, dt);
            EXPECT_NEAR (bank.getDriftElapsed(), i * dt, 1e-12);
            // An unchanged seed shows that waiting calls draw no random numbers.
            EXPECT_EQ (bank.getDriftSeed(), 12345u);
        }

        bank.updateDrift (1.0f, dt);
        // The elapsed time restarts at 0 and carries no remainder over; the step below is sized by
        // the full time gathered, overshoot included.
        EXPECT_EQ (bank.getDriftElapsed(), 0.0);
        EXPECT_TRUE (bank.isDriftActive());

        // Two draws per band in band order, pitch then level: band 0's are -0.9591946 and
        // -0.96690428 (seeds 87628868 and 71072467).
        const double elapsed = c.subBlocksPerStep * dt;
        // At 48 kHz, noise is about 0.258 and decay about 0.9905, so a drift value moves about
        // 0.95 % of the way to its walk in this step.
        const float noise = (float) std::sqrt (20.0 * elapsed);
        const float decay = (float) std::exp (-elapsed / 0.35);
        uint32_t seed = 12345;
        for (int b = 0; b < 64; ++b)
        {
            // Each call advances the seed, so pitch must be drawn before level. For band 0 at 48
            // kHz the pitch walk is about -0.0862 and the drift after smoothing about -0.00082.
            const float pitchWalk = (nextLcgValue (seed) * 0.35f * noise) * 0.995f;
            const float levelWalk = (nextLcgValue (seed) * 0.35f * noise) * 0.995f;
            ASSERT_NEAR (bank.getPitchDrift (b), pitchWalk * (1.0f - decay), 1e-6f) << b;
            ASSERT_NEAR (bank.getLevelDrift (b), levelWalk * (1.0f - decay), 1e-6f) << b;

            // A pitch drift of 1 is 0.12 octave at full amount. The right filters sit a further
            // factor of 1.004 higher, about 7 cents.
            const double leftFreq = bank.getCentreFrequency (b) * std::pow (2.0, (double) (bank.getPitchDrift (b) * 0.12f));
            ASSERT_NEAR (bank.getFilter (0, b).a2, expectedA2 (leftFreq, c.sampleRate, 1.0 / 4.5), 1e-12) << b;
            ASSERT_NEAR (bank.getFilter (1, b).a2, expectedA2 (leftFreq * 1.004, c.sampleRate, 1.0 / 4.5), 1e-12) << b;
        }
        EXPECT_NEAR (bank.getPitchDrift (0), -0.9591946f * 0.35f * noise * 0.995f * (1.0f - decay), 1e-6f);
        // The seeds match only if the step drew exactly 128 values, two for each band.
        EXPECT_EQ (bank.getDriftSeed(), seed);
    }
}

TEST (FilterBank, SwitchingAnalogOffRestoresTheNominalBankAtTheCurrentQ)
{
    auto bank = preparedBank (48000.0);
    for (int i = 0; i < 50; ++i)
        bank.updateDrift (0.8f, 0.004);
    // Left and right have equal coefficients in the nominal bank, so a difference proves that the
    // drift is acting.
    ASSERT_NE (bank.getFilter (1, 5).a2, bank.getFilter (0, 5).a2);

    // Q changes while the drift is on, so a restore from coefficients saved earlier at Q 4.5 would
    // fail the comparison below.
    bank.setQ (8.0);
    for (int i = 0; i < 5; ++i)
        bank.updateDrift (0.8f, 0.004);
    ASSERT_NE (bank.getFilter (1, 5).a2, bank.getFilter (0, 5).a2);

    bank.updateDrift (0.0001f, 0.004); // counts as off: restores at the current Q

    EXPECT_FALSE (bank.isDriftActive());
    // This bank has never drifted; exact equality with it means that no trace of the drift
    // remains.
    const auto reference = preparedBank (48000.0, 8.0);
    for (int b = 0; b < 64; ++b)
    {
        EXPECT_EQ (bank.getPitchDrift (b), 0.0f);
        EXPECT_EQ (bank.getLevelDrift (b), 0.0f);
        EXPECT_EQ (bank.getFilter (0, b).a2, reference.getFilter (0, b).a2) << b;
        EXPECT_EQ (bank.getFilter (1, b).a2, reference.getFilter (1, b).a2) << b;
    }
    EXPECT_EQ (bank.getCompensation(), reference.getCompensation());

    FilterBank unprepared;
    // Though 4 ms is enough for a step, an unprepared bank neither gathers time nor draws numbers.
    unprepared.updateDrift (1.0f, 0.004);
    EXPECT_EQ (unprepared.getDriftElapsed(), 0.0);
    EXPECT_EQ (unprepared.getDriftSeed(), 12345u);
}

TEST_P (FilterBankOnEachKernel, CompensationIsTheInverseMeanMagnitudeOfTheSummedBandResponses)
{
    // The plain complex arithmetic of the definition: H(x) = (i x / Q) / (1 - x^2 + i x / Q).
    const auto expected = [] (const FilterBank& bank, double q)
    {
        double total = 0.0;
        for (int j = 0; j < 96; ++j)
        {
            // 96 tones spaced evenly in pitch from 80 Hz to 80 * 125 = 10000 Hz.
            const double ft = 80.0 * std::pow (125.0, j / 95.0);
            std::complex<double> sum;
            for (int b = 0; b < 64; ++b)
            {
                const double x = ft / bank.getCentreFrequency (b);
                // Q is floored at 0.3 as in the filters' damping; the Q of 0.1 in the loop below
                // exercises this.
                const std::complex<double> numerator (0.0, x / std::max (0.3, q));
                // The bands are added as complex numbers, so their phases can cancel; the
                // magnitude is taken only of the finished sum. The left spread stands for both
                // sides.
                sum += (double) bank.getSpreadLeft (b) * numerator / (1.0 - x * x + numerator);
            }
            total += std::abs (sum);
        }
        // The factor is capped at 4, which also bounds it when the mean response is very small.
        return std::min (1.0 / (total / 96.0), 4.0);
    };

    for (double q : { 0.1, 0.7, 3.0, 4.5, 12.0, 20.0 })
    {
        for (float width : { 0.0f, 0.35f, 1.0f })
        {
            const auto bank = preparedBank (44100.0, q, width);
            EXPECT_NEAR (bank.getCompensation(), expected (bank, q), 1e-6 * expected (bank, q)) << "Q " << q << ", width " << width;
        }
    }
}

TEST_P (FilterBankOnEachKernel, MatchesAPlainBankOfFiltersOnALongSignal)
{
    // The straightforward bank: 128 filters as separate structs, band by band, summed in order.
    // It takes its tuning from the bank under test, so drift steps reach both.
    struct PlainBank
    {
        // Filter states and gains are kept here and never read from the bank under test, so an
        // error in its own state shows up as a difference.
        std::array<BandpassSVF, 64> left, right;
        std::array<float, 64> gain {};

        FilterBank::StereoSample process (const FilterBank& bank, float inL, float inR)
        {
            float sumL = 0.0f, sumR = 0.0f;
            for (int b = 0; b < 64; ++b)
            {
                const auto i = (size_t) b;
                // Copies the coefficients alone and leaves the filter's state, so a drift step
                // retunes a running filter without resetting it.
                for (auto* filter : { &left[i], &right[i] })
                {
                    const auto tuned = bank.getFilter (filter == &left[i] ? 0 : 1, b);
                    filter->k = tuned.k;
                    filter->a1 = tuned.a1;
                    filter->a2 = tuned.a2;
                    filter->a3 = tuned.a3;
                }
                const auto target = bank.getTargetGains()[i];
                // The gain moves before it is used, so a new target already acts on the sample
                // that follows it.
                gain[i] = target + (gain[i] - target) * bank.getReleaseCoeff();
                // With analog at 0.8 the factor stays between 0.8 and 1.2, however far the level
                // drift wanders.
                const float levelFactor = 1.0f + 0.25f * bank.getAnalog() * std::clamp (bank.getLevelDrift (b), -1.0f, 1.0f);
                const double vL = left[i].process (inL);
                const double vR = right[i].process (inR);
                sumL += (float) (left[i].k * vL) * bank.getSpreadLeft (b) * gain[i] * levelFactor;
                sumR += (float) (right[i].k * vR) * bank.getSpreadRight (b) * gain[i] * levelFactor;
            }

            return { sumL * bank.getCompensation(), sumR * bank.getCompensation() };
        }
    };

    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        auto bank = preparedBank (sampleRate, 6.0, 0.7f);
        bank.setRelease (30.0f);
        constexpr float analog = 0.8f;
        PlainBank plain;
        // Matches the gains of 1 that preparedBank sets; another start would differ until the
        // release had faded.
        plain.gain.fill (1.0f);

        juce::Random random (7);
        double maxError = 0.0, maxLevel = 0.0;
        const int numSamples = (int) sampleRate * 4;

        for (int i = 0; i < numSamples; ++i)
        {
            // Drift and targets change only every 32 samples, before the sample is processed, so
            // both banks see them at the same moment.
            if (i % 32 == 0)
            {
                bank.updateDrift (analog, 32.0 / sampleRate);
                for (size_t b = 0; b < 64; ++b)
                    bank.getTargetGains()[b] = random.nextFloat();
            }

            const auto x = 0.3f * (float) std::sin (2.0 * pi * 220.0 * i / sampleRate) + 0.2f * (random.nextFloat() - 0.5f);
            const auto y = 0.25f * (float) std::sin (2.0 * pi * 3100.0 * i / sampleRate) + 0.2f * (random.nextFloat() - 0.5f);
            const auto expected = plain.process (bank, x, y);
            const auto actual = bank.processSample (x, y);

            maxError = std::max ({ maxError, (double) std::abs (actual.left - expected.left),
                                   (double) std::abs (actual.right - expected.right) });
            maxLevel = std::max ({ maxLevel, (double) std::abs (expected.left), (double) std::abs (expected.right) });
        }

        // Guards the error bound, which two silent banks would also meet.
        EXPECT_GT (maxLevel, 0.05) << sampleRate;
        EXPECT_LT (maxError, 2.0e-6) << sampleRate; // float rounding of a 64-term sum
    }
}

TEST_P (FilterBankOnEachKernel, AnEmptyBlockChangesNothing)
{
    auto bank = preparedBank (48000.0);
    for (int i = 0; i < 40; ++i)
        bank.processSample (0.3f, -0.2f);
    // The copy includes the filter states, so the sample compared at the end reveals any state the
    // empty block touched.
    auto untouched = bank;

    // The 7s are markers: they must survive, as a length of 0 may write no output.
    float in = 0.5f, outL = 7.0f, outR = 7.0f;
    bank.processBlock (&in, &in, &outL, &outR, 0);
    EXPECT_EQ (outL, 7.0f);
    EXPECT_EQ (outR, 7.0f);

    const auto next = bank.processSample (0.1f, 0.1f), expected = untouched.processSample (0.1f, 0.1f);
    EXPECT_EQ (next.left, expected.left);
    EXPECT_EQ (next.right, expected.right);
}

TEST_P (FilterBankOnEachKernel, BlocksGiveExactlyWhatSingleSamplesGive)
{
    auto blocks = preparedBank (44100.0, 7.0, 0.3f);
    auto single = blocks;
    // Passes the drift amount with no time added. Both banks must get the same drift calls, or
    // their coefficients part.
    blocks.updateDrift (0.6f, 0.0);
    single.updateDrift (0.6f, 0.0);

    juce::Random random (5);
    std::array<float, 100> inL {}, inR {}, outL {}, outR {};

    // Every length up to the kernel's block, then longer blocks that the bank must split.
    for (int block = 0; block < 60; ++block)
    {
        // Blocks 0 to 31 take lengths 1 to 32, and the last ten go from 33 up to 33 + 7 * 9 = 96,
        // which fits the arrays of 100.
        const int n = block < 50 ? 1 + block % 32 : 33 + 7 * (block - 50);
        for (int j = 0; j < n; ++j)
        {
            inL[(size_t) j] = random.nextFloat() - 0.5f;
            inR[(size_t) j] = random.nextFloat() - 0.5f;
        }
        // Now and then an infinite or NaN sample, after which both must recover alike.
        if (block % 9 == 4)
            inL[(size_t) (block % n)] = block % 2 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                                     : std::numeric_limits<float>::infinity();
        for (size_t b = 0; b < 64; ++b)
            blocks.getTargetGains()[b] = single.getTargetGains()[b] = random.nextFloat();
        // One call per block on each bank, before any of its samples, since a step in the middle
        // would retune one bank but not the other.
        blocks.updateDrift (0.6f, n / 44100.0);
        single.updateDrift (0.6f, n / 44100.0);

        blocks.processBlock (inL.data(), inR.data(), outL.data(), outR.data(), n);
        for (int j = 0; j < n; ++j)
        {
            const auto expected = single.processSample (inL[(size_t) j], inR[(size_t) j]);
            // Equality is exact, so a split block must carry states and gains across the seam, and
            // a bad sample must clear the filters at the same position in both.
            ASSERT_EQ (outL[(size_t) j], expected.left) << block << ", " << j;
            ASSERT_EQ (outR[(size_t) j], expected.right) << block << ", " << j;
        }
    }
}
