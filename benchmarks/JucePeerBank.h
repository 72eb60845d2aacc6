#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The bank a JUCE developer would build from JUCE's own filters: one stereo
    StateVariableTPTFilter per band at the same centre and Q, band-pass output scaled by 1/Q,
    with the same gain glides, stereo spread and compensation as ours. */
class JucePeerBank
{
public:
    static constexpr int numBands = 64;

    void prepare (double sampleRate, double q, float width, float compensationGain, float releaseCoeff)
    {
        const juce::dsp::ProcessSpec spec { sampleRate, 512, 2 };
        damping = (float) (1.0 / q);
        compensation = compensationGain;
        glide = releaseCoeff;
        const float cross = 1.0f - width;

        for (int b = 0; b < numBands; ++b)
        {
            auto& filter = filters[(size_t) b];
            filter.prepare (spec);
            filter.setType (juce::dsp::StateVariableTPTFilterType::bandpass);
            filter.setCutoffFrequency (std::min (40.0 * std::pow (400.0, b / 63.0), 0.45 * sampleRate));
            filter.setResonance (q);
            spreadL[(size_t) b] = b % 2 == 0 ? 1.0f : cross;
            spreadR[(size_t) b] = b % 2 == 0 ? cross : 1.0f;
        }
        gain.fill (1.0f);
        targetGain.fill (1.0f);
    }

    std::pair<float, float> processSample (float inL, float inR)
    {
        float sumL = 0.0f, sumR = 0.0f;
        for (size_t b = 0; b < (size_t) numBands; ++b)
        {
            gain[b] = targetGain[b] + (gain[b] - targetGain[b]) * glide;
            const auto vL = (float) (damping * filters[b].processSample (0, (double) inL));
            const auto vR = (float) (damping * filters[b].processSample (1, (double) inR));
            sumL += vL * spreadL[b] * gain[b];
            sumR += vR * spreadR[b] * gain[b];
        }
        return { sumL * compensation, sumR * compensation };
    }

    std::array<float, numBands> targetGain {};

private:
    std::array<juce::dsp::StateVariableTPTFilter<double>, numBands> filters;
    std::array<float, numBands> gain {}, spreadL {}, spreadR {};
    float damping = 1.0f, compensation = 1.0f, glide = 0.99f;
};
