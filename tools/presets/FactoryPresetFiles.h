#pragma once

#include "PluginProcessor.h"

/** Writes the factory presets as the files hosts list in their own preset menus: an LV2
    bundle's presets.ttl (declared in its manifest.ttl) and one .vstpreset per preset. Each file
    carries the state that applying the preset from the plug-in's own menu leaves. */
namespace FactoryPresetFiles
{
/** The state blob of factory preset `index`, as getStateInformation would write it. */
juce::MemoryBlock stateBlob (TessalineAudioProcessor& processor, int index);

/** Writes presets.ttl into the bundle and rewrites its manifest.ttl to declare our presets in
    place of the program presets JUCE lists. Returns false and sets `error` on a failed write. */
bool writeLv2 (TessalineAudioProcessor& processor, const juce::File& bundle, juce::String& error);

/** Writes "<name>.vstpreset" for every factory preset into `folder`, which is created. */
bool writeVst3 (TessalineAudioProcessor& processor, const juce::File& folder, juce::String& error);

/** The LV2 subject of a factory preset: the plug-in's URI, ":preset:" and the name in lower
    case with dashes for spaces ("Still Water" gives ...:preset:still-water). */
juce::String lv2PresetUri (const juce::String& name);
} // namespace FactoryPresetFiles
