#pragma once

#include "dsp/BandTargets.h"
#include "dsp/WaveClock.h"
#include "dsp/WaveShape.h"
#include "params/RealtimeParameter.h"

/** The parameters that drive the wave and the bands' targets, read the one way every thread
    reads a parameter. The processor reads them once per block; the editor's idle display reads
    them once per frame. */
struct WaveParameters
{
    RealtimeParameter rate, sync, syncDiv, reverse, freeze;
    RealtimeParameter multiply, ripple, scan, offset, invert, gravity;
    RealtimeParameter depth, areaLow, areaHigh, areaGain, areaSlope;

    /** Looks every one up in the tree, once. */
    static WaveParameters of (juce::AudioProcessorValueTreeState& tree);

    /** What the clock is asked to do. */
    WaveClock::Settings clockSettings() const;

    /** The wave's six inputs, before the modulators move them. */
    WaveShape shapeInputs() const;

    /** The depth and the frequency area. */
    BandTargets::Area area() const;
};
