#pragma once

#include "RenderOptions.h"

class TessalineAudioProcessor;

/** The editor painted offscreen into a PNG, so that it can be seen without a host or a display. */
namespace Snapshot
{
/** Processes the input (or the demo signal) with the options' preset and settings, then writes
    the snapshot the options ask for; returns false with a one-line error, writing nothing. */
bool render (const RenderOptions& options, juce::String& error);

/** Paints a new editor of the processor, on the requested page, into the requested PNG file. */
bool write (TessalineAudioProcessor& processor, const RenderOptions::Snapshot& snapshot, juce::String& error);
} // namespace Snapshot
