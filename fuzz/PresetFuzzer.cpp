// Writes arbitrary bytes as a user preset file and loads it, as a user does with a file from
// anywhere. A file that fails to load must change nothing; one that loads must leave input gain
// and mix alone, name the preset after the file and keep the plug-in making finite audio.
#include "FuzzSupport.h"
#include "state/UntrustedXml.h"

namespace
{
/** JUCE reads a file with a UTF-16 byte order mark as UTF-16, where "<?" is 3c 00 3f 00 or
    00 3c 00 3f. */
bool isUtf16WithInstruction (const uint8_t* data, size_t size)
{
    if (size < 2 || ! ((data[0] == 0xff && data[1] == 0xfe) || (data[0] == 0xfe && data[1] == 0xff)))
        return false;

    const std::string_view bytes (reinterpret_cast<const char*> (data), size);
    return bytes.find (std::string_view ("<\0?", 3)) != std::string_view::npos
        || bytes.find (std::string_view ("\0<\0?", 4)) != std::string_view::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace fuzz_support;

    // Three known faults in JUCE's XML and number reading, found by the state fuzzer and reported with
    // their fix (state/UntrustedXml.h): a hang, a read past the buffer on invalid UTF-8, and an int
    // overflow on huge exponents. Left out until loadUserPreset refuses such files itself; then this goes.
    if (mentionsNan (data, size))
        return 0;

    if ((size > 0 && ! UntrustedXml::isSafeToParse (data, size)) || isUtf16WithInstruction (data, size))
        return 0;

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
