#pragma once

#include "PluginProcessor.h"

#include <cmath>

namespace testing_helpers
{
/** The parameter's value in its own units. */
inline float valueOf (TessalineAudioProcessor& processor, const juce::String& id)
{
    auto* param = processor.apvts.getParameter (id);
    return param->convertFrom0to1 (param->getValue());
}

/** Sets a parameter in its own units, as the host would. */
inline void setParam (TessalineAudioProcessor& processor, const juce::String& id, float value)
{
    auto* param = processor.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

/** A transport the tests control: tempo, position and whether it plays. */
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        return info;
    }

    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = true;
};

/** Fills both channels with a sine of the given frequency and amplitude. */
inline void fillSine (juce::AudioBuffer<float>& buffer, double frequency, double sampleRate,
                      float amplitude, int startSample = 0)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi
                                                                    * frequency * (startSample + i) / sampleRate));
}

/** The largest absolute sample of one channel. */
inline float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start = 0, int count = -1)
{
    if (count < 0)
        count = buffer.getNumSamples() - start;
    return buffer.getMagnitude (channel, start, count);
}
} // namespace testing_helpers
