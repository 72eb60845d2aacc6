// tessaline-presets: writes the factory presets as host preset files, at build time.
//   tessaline-presets --lv2 BUNDLE_FOLDER
//   tessaline-presets --vst3 PRESET_FOLDER
#include "FactoryPresetFiles.h"

#include <cstdio>

int main (int argc, char** argv)
{
    // Stays alive until main returns: the processor below is declared later, so it is destroyed
    // before JUCE shuts down.
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc != 3 || (juce::String (argv[1]) != "--lv2" && juce::String (argv[1]) != "--vst3"))
    {
        std::fprintf (stderr, "usage: tessaline-presets --lv2 BUNDLE_FOLDER | --vst3 PRESET_FOLDER\n");
        // Status 2 marks a wrong command line; a failed write returns 1.
        return 2;
    }

    TessalineAudioProcessor processor;
    // A relative folder is resolved against the current directory, while getChildFile keeps an
    // absolute path as it is.
    const juce::File target (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[2])));
    juce::String error;
    const bool written = juce::String (argv[1]) == "--lv2" ? FactoryPresetFiles::writeLv2 (processor, target, error)
                                                           : FactoryPresetFiles::writeVst3 (processor, target, error);
    if (! written)
    {
        std::fprintf (stderr, "tessaline-presets: %s\n", error.toRawUTF8());
        return 1;
    }
    return 0;
}
