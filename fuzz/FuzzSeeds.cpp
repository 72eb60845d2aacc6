// Writes the fuzzers' starting points from a real processor, so the corpus follows the current
// state format instead of being committed: the default settings, every factory preset and a
// setting with every parameter moved. Usage: TessalineFuzzSeeds state|preset <folder>
#include "PluginProcessor.h"

#include <cstdlib>
#include <iostream>

namespace
{
/** The settings the seeds are made of: applied one after another to the same processor. */
std::vector<std::function<void (TessalineAudioProcessor&)>> seedSettings()
{
    std::vector<std::function<void (TessalineAudioProcessor&)>> settings;
    settings.emplace_back ([] (TessalineAudioProcessor&) {});

    for (int i = 0; i < (int) PresetManager::getFactoryPresets().size(); ++i)
        settings.emplace_back ([i] (TessalineAudioProcessor& p) { p.presets.loadFactoryPreset (i); });

    settings.emplace_back ([] (TessalineAudioProcessor& p)
    {
        for (auto* param : p.getParameters())
            param->setValueNotifyingHost (std::fmod (param->getDefaultValue() + 0.61f, 1.0f));
    });

    return settings;
}

bool writeSeeds (const juce::String& kind, const juce::File& folder)
{
    TessalineAudioProcessor processor;
    int index = 0;

    for (const auto& apply : seedSettings())
    {
        apply (processor);
        const auto name = kind + "-" + juce::String (index++);

        if (kind == "state")
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            if (! folder.getChildFile (name).replaceWithData (state.getData(), state.getSize()))
                return false;
        }
        else
        {
            // Through the real save path, so the seed is exactly what a user's file holds.
            if (! processor.presets.saveUserPreset (name))
                return false;
            const auto saved = PresetManager::getUserFolder().getChildFile (name + PresetManager::fileExtension);
            if (! saved.copyFileTo (folder.getChildFile (name)))
                return false;
        }
    }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::String kind = argc == 3 ? argv[1] : "";
    if (kind != "state" && kind != "preset")
    {
        std::cerr << "usage: TessalineFuzzSeeds state|preset <folder>\n";
        return 2;
    }

    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("tessaline-seed-home", {}, false);
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    bool written = false;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
        written = folder.createDirectory() && writeSeeds (kind, folder);
    }

    home.deleteRecursively();
    if (! written)
        std::cerr << "TessalineFuzzSeeds: could not write the seeds into " << argv[2] << "\n";
    return written ? 0 : 1;
}
