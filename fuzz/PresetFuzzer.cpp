// Writes arbitrary bytes as a user preset file and loads it, as a user does with a file from
// anywhere. A file that fails to load must change nothing; one that loads must leave input gain
// and mix alone, name the preset after the file and keep the plug-in making finite audio.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace fuzz_support;

    auto& processor = fuzz_support::processor();
    const auto before = snapshot (processor);

    const auto file = PresetManager::getUserFolder().getChildFile (juce::String ("Fuzzed") + PresetManager::fileExtension);
    require (file.replaceWithData (data, size), "could not write the preset file");

    if (! processor.presets.loadUserPreset (file))
    {
        require (snapshot (processor) == before, "a preset that failed to load changed the plug-in");
        return 0;
    }

    require (processor.presets.getCurrentName() == "Fuzzed", "a loaded preset is not named after its file");

    const auto after = snapshot (processor);
    const auto& params = processor.getParameters();
    for (int i = 0; i < params.size(); ++i)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]))
            if (ranged->getParameterID() == "inGain" || ranged->getParameterID() == "mix")
                require (juce::exactlyEqual (after.values[(size_t) i], before.values[(size_t) i]), "a preset changed input gain or mix");

    requireSound (processor);
    return 0;
}
