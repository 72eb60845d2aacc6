// Writes what an in-process TessalineAudioProcessor reports, for the hosting tests to compare the
// loaded bundles against: every parameter's name, default and value texts, and a signal rendered
// with fixed settings. Usage: TessalineReferenceRender <output folder>
#include "HostingReference.h"
#include "PluginProcessor.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace
{
/** Settings away from the defaults, with the modulators and the analog stage working. Sync stays
    off so that the result does not depend on the host's transport. Unstepped values are ones
    that survive LV2's trip through real units exactly (-0.5 on -1..1, not -0.3). */
const std::pair<const char*, float> renderSettings[] {
    { "rate", 1.5f },       { "multiply", 2.5f },   { "ripple", 0.6f },     { "scan", 0.3f },
    { "offset", 0.2f },     { "invert", -0.5f },    { "gravity", 0.7f },    { "depth", 40.0f },
    { "resonance", 8.0f },  { "analog", 1.0f },     { "areaLow", 100.0f },  { "areaHigh", 8000.0f },
    { "areaGain", -3.0f },  { "areaSlope", 1.0f },  { "release", 30.0f },   { "width", 0.8f },
    { "inGain", 3.0f },     { "outGain", -2.0f },   { "mix", 0.85f },       { "mod1Shape", 0.0f },
    { "mod1Rate", 0.7f },   { "mod1Depth", 0.5f },  { "mod2Shape", 1.0f },  { "mod2Rate", 2.0f },
    { "mod2Depth", 0.8f },  { "mod3Shape", 4.0f },  { "mod3Rate", 5.0f },   { "mod3Depth", 0.3f },
};

juce::var describeParameters (TessalineAudioProcessor& processor)
{
    juce::Array<juce::var> list;

    for (auto* param : processor.getParameters())
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("name", param->getName (1024));
        entry->setProperty ("default", param->getDefaultValue());
        entry->setProperty ("defaultText", param->getText (param->getDefaultValue(), 1024));
        entry->setProperty ("numSteps", param->getNumSteps());
        entry->setProperty ("discrete", param->isDiscrete());
        entry->setProperty ("boolean", param->isBoolean());

        // Formats that carry real values (LV2) need the range to relate them to the above.
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
        {
            const auto& range = ranged->getNormalisableRange();
            entry->setProperty ("min", range.start);
            entry->setProperty ("max", range.end);
            entry->setProperty ("realDefault", ranged->convertFrom0to1 (param->getDefaultValue()));
        }

        juce::Array<juce::var> texts;
        for (const float value : hosting_reference::probeValues)
            texts.add (param->getText (value, 1024));
        entry->setProperty ("texts", texts);

        list.add (juce::var (entry));
    }

    return list;
}

/** The normalised value of every parameter in the render, in parameter order. */
juce::Array<juce::var> renderValues (TessalineAudioProcessor& processor)
{
    juce::Array<juce::var> values;

    for (auto* param : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
        float value = param->getDefaultValue();

        for (const auto& [id, real] : renderSettings)
            if (ranged != nullptr && ranged->getParameterID() == id)
                value = ranged->convertTo0to1 (real);

        values.add (value);
    }

    return values;
}

/** A legal value away from the default for every parameter, normalised or real: what the
    plug-in stores is exactly what was set, so a restored value must match it exactly. */
juce::Array<juce::var> stateValues (bool real)
{
    TessalineAudioProcessor processor;
    juce::Array<juce::var> values;
    int index = 0;

    for (auto* param : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
        const float start = param->getDefaultValue() + 0.013f * (float) index++;

        // Switches and short lists snap back onto the default for some shifts: take the first that does not.
        for (const float shift : { 0.37f, 0.5f, 0.63f })
        {
            const float legal = ranged->convertFrom0to1 (std::fmod (start + shift, 1.0f));
            const float normalised = ranged->convertTo0to1 (legal);

            if (std::abs (normalised - param->getDefaultValue()) > 1.0e-3f)
            {
                values.add (real ? legal : normalised);
                break;
            }
        }
    }

    return values;
}

/** Every factory preset as the plug-in's own preset menu applies it, from the state values on:
    its name, and each parameter's value normalised and real, in parameter order. */
juce::Array<juce::var> factoryPresets()
{
    juce::Array<juce::var> presets;
    const auto start = stateValues (false);

    for (int index = 0; index < (int) PresetManager::getFactoryPresets().size(); ++index)
    {
        TessalineAudioProcessor processor;
        const auto& params = processor.getParameters();
        for (int i = 0; i < params.size(); ++i)
            params[i]->setValueNotifyingHost ((float) start[i]);

        processor.presets.loadFactoryPreset (index);

        juce::Array<juce::var> values, realValues;
        for (auto* param : params)
        {
            values.add (param->getValue());
            realValues.add (dynamic_cast<juce::RangedAudioParameter*> (param)->convertFrom0to1 (param->getValue()));
        }

        auto* entry = new juce::DynamicObject();
        entry->setProperty ("name", processor.presets.getCurrentName());
        entry->setProperty ("values", values);
        entry->setProperty ("realValues", realValues);
        presets.add (juce::var (entry));
    }

    return presets;
}

/** Two deterministic channels: tones plus noise, different on each side. */
juce::AudioBuffer<float> makeInput()
{
    using namespace hosting_reference;
    juce::AudioBuffer<float> input (2, numBlocks * blockSize);
    juce::Random random (4242);

    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        const auto tone = [t] (double hz) { return (float) std::sin (juce::MathConstants<double>::twoPi * hz * t); };
        input.setSample (0, i, 0.4f * tone (110.0) + 0.1f * tone (2500.0) + 0.1f * (random.nextFloat() - 0.5f));
        input.setSample (1, i, 0.3f * tone (330.0) + 0.2f * tone (7000.0) + 0.1f * (random.nextFloat() - 0.5f));
    }

    return input;
}

/** Plays the host's part: prepare, apply the parameter values, then process block by block. */
juce::AudioBuffer<float> render (const juce::Array<juce::var>& values, const juce::AudioBuffer<float>& input)
{
    using namespace hosting_reference;
    TessalineAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    const auto& params = processor.getParameters();
    for (int i = 0; i < params.size(); ++i)
        params[i]->setValueNotifyingHost ((float) values[i]);

    juce::AudioBuffer<float> output (input);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    for (int b = 0; b < numBlocks; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, input, ch, b * blockSize, blockSize);

        processor.processBlock (block, midi);

        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, b * blockSize, block, ch, 0, blockSize);
    }

    return output;
}

int run (const juce::File& folder)
{
    if (! folder.createDirectory())
        return 1;

    juce::Array<juce::var> values;
    juce::var parameters;
    {
        TessalineAudioProcessor processor;
        parameters = describeParameters (processor);
        values = renderValues (processor);
    }

    const auto input = makeInput();
    const auto output = render (values, input);

    auto* root = new juce::DynamicObject();
    root->setProperty ("parameters", parameters);
    root->setProperty ("renderValues", values);

    juce::Array<juce::var> realValues;
    {
        TessalineAudioProcessor processor;
        const auto& params = processor.getParameters();
        for (int i = 0; i < params.size(); ++i)
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]))
                realValues.add (ranged->convertFrom0to1 ((float) values[i]));
    }
    root->setProperty ("renderRealValues", realValues);
    root->setProperty ("stateValues", stateValues (false));
    root->setProperty ("stateRealValues", stateValues (true));
    root->setProperty ("factoryPresets", factoryPresets());
    const juce::var document (root);

    if (! folder.getChildFile (hosting_reference::parametersFile)
              .replaceWithText (juce::JSON::toString (document)))
        return 1;

    juce::MemoryOutputStream samples;
    for (const auto* buffer : { &input, &output })
        for (int ch = 0; ch < 2; ++ch)
            samples.write (buffer->getReadPointer (ch), sizeof (float) * (size_t) buffer->getNumSamples());

    return folder.getChildFile (hosting_reference::renderFile).replaceWithData (samples.getData(), samples.getDataSize())
               ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: TessalineReferenceRender <output folder>\n";
        return 2;
    }

    // The processor looks for its user preset folder under HOME: keep that out of the real one.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("tessaline-reference-home", {}, false);
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_DATA_HOME", home.getChildFile ("share").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile ("config").getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = run (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    }

    home.deleteRecursively();
    if (result != 0)
        std::cerr << "TessalineReferenceRender: could not write into " << argv[1] << "\n";
    return result;
}
