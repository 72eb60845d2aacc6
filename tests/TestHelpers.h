#pragma once

#include "PluginProcessor.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace testing_helpers
{
/** Sets an environment variable, or unsets it when `value` is null, until the end of the scope;
    then puts back what was there. */
class ScopedVariable
{
public:
    ScopedVariable (const char* variableName, const char* value) : name (variableName)
    {
        if (const auto* old = std::getenv (name))
            previous = old;
        set (value);
    }

    ~ScopedVariable() { set (previous.has_value() ? previous->c_str() : nullptr); }

    ScopedVariable (const ScopedVariable&) = delete;
    ScopedVariable& operator= (const ScopedVariable&) = delete;

private:
    void set (const char* value) const
    {
        if (value != nullptr)
            ::setenv (name, value, 1);
        else
            ::unsetenv (name);
    }

    const char* name;
    std::optional<std::string> previous;
};

/** Writes `text` to `file`, making its folders first. */
inline bool writeFile (const juce::File& file, const juce::String& text)
{
    return file.getParentDirectory().createDirectory() && file.replaceWithText (text);
}

/** A fresh empty folder, deleted with everything in it at the end of the scope. */
class TemporaryFolder
{
public:
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    juce::File getChildFile (const char* path) const { return folder.getChildFile (path); }

    const juce::File folder = juce::File::createTempFile ("tessaline-test");
};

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

/** numSamples of a sine at cyclesPerSample (its frequency over the sample rate), `delay` samples late. */
inline std::vector<float> sineSamples (double cyclesPerSample, int numSamples, float amplitude = 1.0f, double delay = 0.0)
{
    std::vector<float> samples ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        samples[(size_t) i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * cyclesPerSample * (i - delay));
    return samples;
}

/** Names a user can type for a preset: digits, exponent-like runs, markup characters, emoji,
    right-to-left text and a long name. */
inline juce::StringArray typedNames()
{
    return { "Scene202406151230",
             "e123456789",
             "Take 1e3905960460",
             "Say \"hi\" & 'bye'",
             "<b>Bold</b> > all",
             juce::String::fromUTF8 ("Vague \xf0\x9f\x8c\x8a d\xc3\xa9" "ferlante"),
             juce::String::fromUTF8 ("\xd9\x85\xd9\x88\xd8\xac\xd8\xa9 \xd8\xa8\xd8\xad\xd8\xb1"),
             juce::String::repeatedString ("Long", 50) };
}

/** The largest absolute sample of one channel. */
inline float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start = 0, int count = -1)
{
    if (count < 0)
        count = buffer.getNumSamples() - start;
    return buffer.getMagnitude (channel, start, count);
}
/** How many pixels differ between two images of the same size. */
inline int countDifferentPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

} // namespace testing_helpers
