/*
 * Writes the plug-in's factory presets as files that hosts can read, for LV2 and for VST3. Both
 * writers walk the same preset list and take each preset's state from stateBlob. For LV2 the state
 * goes as base64 text into presets.ttl, and the bundle's existing manifest is rewritten to point
 * there; for VST3 each preset becomes a binary file of its own. The writers return false and set
 * the error text when a file or folder cannot be used.
 */
#include "FactoryPresetFiles.h"

namespace
{
const juce::String pluginUri (JucePlugin_LV2URI);

juce::String turtleString (const juce::String& text)
{
    // Backslashes are doubled first; the other way round, those added before the quotes would be
    // doubled too. The text a"b comes out as "a\"b".
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

/** The manifest without any preset statement: JUCE's program preset, or ours from an earlier
    build. Statements are separated by blank lines, as JUCE writes them. */
juce::String withoutPresets (const juce::String& manifest)
{
    juce::StringArray kept;
    // Without this, blank lines in a file with Windows line ends would not be found as "\n\n".
    auto rest = manifest.replace ("\r\n", "\n");
    while (rest.isNotEmpty())
    {
        const auto end = rest.indexOf ("\n\n");
        const auto statement = (end < 0 ? rest : rest.substring (0, end)).trim();
        rest = end < 0 ? juce::String() : rest.substring (end + 2);

        // Must match the spelling writeLv2 uses for its preset statements. That lets it run again
        // on the same bundle without listing presets twice.
        if (statement.isNotEmpty() && ! statement.contains ("a pset:Preset"))
            kept.add (statement);
    }
    return kept.joinIntoString ("\n\n") + "\n";
}

bool writeText (const juce::File& file, const juce::String& text, juce::String& error)
{
    if (file.replaceWithText (text, false, false, "\n"))
        return true;

    error = "cannot write " + file.getFullPathName();
    return false;
}

// One 20-byte entry of the chunk list: a four-character id, then where the chunk starts, counted
// from the beginning of the file, and its length.
void writeChunkEntry (juce::MemoryOutputStream& out, const char* id, juce::int64 offset, juce::int64 size)
{
    out.write (id, 4);
    out.writeInt64 (offset);
    out.writeInt64 (size);
}

/** A .vstpreset: header, the component's state, and the list of chunks. All numbers little-endian. */
juce::MemoryBlock vstPreset (const juce::MemoryBlock& componentState)
{
    // Id, version, class id as text and the offset of the chunk list: 48 bytes. The state follows
    // directly, so a state of 1000 bytes puts the list at 1048.
    constexpr juce::int64 headerSize = 4 + 4 + 32 + 8;
    const auto classId = juce::VST3ClientExtensions::convertJucePluginId (JucePlugin_ManufacturerCode, JucePlugin_PluginCode,
                                                                          juce::VST3ClientExtensions::InterfaceType::component);
    juce::String classIdText;
    // The 16 bytes become the 32 characters the header has room for. Padding keeps the zero of a
    // small byte, as in 0A; without it the text would be too short and the later offsets wrong.
    for (const auto byte : classId)
        classIdText << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();

    const auto listOffset = headerSize + (juce::int64) componentState.getSize();

    juce::MemoryOutputStream out;
    out.write ("VST3", 4);
    out.writeInt (1);
    out.write (classIdText.toRawUTF8(), 32);
    out.writeInt64 (listOffset);
    out.write (componentState.getData(), componentState.getSize());
    out.write ("List", 4);
    // The number of entries that follow; it has to change along with the calls to writeChunkEntry.
    out.writeInt (1);
    writeChunkEntry (out, "Comp", headerSize, (juce::int64) componentState.getSize());
    return out.getMemoryBlock();
}
} // namespace

namespace FactoryPresetFiles
{
juce::MemoryBlock stateBlob (TessalineAudioProcessor& processor, int index)
{
    juce::MemoryBlock blob;
    // If no XML is made, the blob stays empty. Otherwise it holds JUCE's binary form of the XML,
    // which both file formats then carry.
    if (const auto xml = processor.presets.getFactoryPresetState (index).createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);
    return blob;
}

juce::String lv2PresetUri (const juce::String& name)
{
    // "Warm Pad" ends in :preset:warm-pad. Names that differ only in case, or in a space against a
    // hyphen, would share one URI.
    return pluginUri + ":preset:" + name.toLowerCase().replaceCharacter (' ', '-');
}

bool writeLv2 (TessalineAudioProcessor& processor, const juce::File& bundle, juce::String& error)
{
    const auto manifestFile = bundle.getChildFile ("manifest.ttl");
    if (! manifestFile.existsAsFile())
    {
        error = "no manifest.ttl in " + bundle.getFullPathName();
        return false;
    }

    const auto& factory = PresetManager::getFactoryPresets();
    // Old preset statements are dropped before the current ones are added, so renamed or removed
    // presets do not linger.
    juce::String manifest = withoutPresets (manifestFile.loadFileAsString());
    juce::String presets ("@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
                          "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                          "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                          "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                          "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                          "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n");

    // JUCE's LV2 wrapper stores and restores the whole state under this key, as its own base64
    // text; described here so that the presets read as valid LV2 data.
    presets << "\n<" << pluginUri << ":StateString>\n"
            << "\ta rdf:Property ;\n"
            << "\trdfs:label \"state\" ;\n"
            << "\trdfs:comment \"The plug-in's whole state, as JUCE's LV2 wrapper stores it.\" ;\n"
            << "\trdfs:range atom:String .\n";

    for (int i = 0; i < (int) factory.size(); ++i)
    {
        const auto name = juce::String::fromUTF8 (factory[(size_t) i].name);
        const auto subject = "<" + lv2PresetUri (name) + ">\n";

        // The manifest entry is short and leads to presets.ttl for the state; both use the same
        // subject, which ties them together. No prefixes are added here, so the manifest must
        // already declare pset, lv2 and rdfs.
        manifest << "\n" << subject
                 << "\ta pset:Preset ;\n"
                 << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
                 << "\trdfs:label " << turtleString (name) << " ;\n"
                 << "\trdfs:seeAlso <presets.ttl> .\n";
        presets << "\n" << subject
                << "\ta pset:Preset ;\n"
                << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
                << "\trdfs:label " << turtleString (name) << " ;\n"
                << "\tstate:state [\n"
                << "\t\t<" << pluginUri << ":StateString> "
                << turtleString (stateBlob (processor, i).toBase64Encoding()) << "\n"
                << "\t] .\n";
    }

    // presets.ttl goes first, and the manifest is left alone if that fails, so it does not come to
    // point at a file that was never written.
    return writeText (bundle.getChildFile ("presets.ttl"), presets, error)
        && writeText (manifestFile, manifest, error);
}

bool writeVst3 (TessalineAudioProcessor& processor, const juce::File& folder, juce::String& error)
{
    // A folder that already exists counts as success.
    if (! folder.createDirectory())
    {
        error = "cannot create " + folder.getFullPathName();
        return false;
    }

    const auto& factory = PresetManager::getFactoryPresets();
    for (int i = 0; i < (int) factory.size(); ++i)
    {
        // The preset name becomes the file name unchanged, so it may contain only characters a
        // file name allows. An existing file of that name is replaced.
        const auto file = folder.getChildFile (juce::String::fromUTF8 (factory[(size_t) i].name) + ".vstpreset");
        const auto bytes = vstPreset (stateBlob (processor, i));
        // The first failure ends the run; files written before it stay in the folder.
        if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }
    }
    return true;
}
} // namespace FactoryPresetFiles
