/*
 * Binds sixteen parameters to their live values once, then copies the current values into plain
 * structs for the clock, the wave and the band targets. of() looks parameters up by string and
 * belongs in setup; the other methods only load atomics. Those loads are separate, so a host write
 * in between can mix old and new values in one struct.
 */
#include "params/WaveParameters.h"

#include "params/ParameterIds.h"

WaveParameters WaveParameters::of (juce::AudioProcessorValueTreeState& tree)
{
    // Each result points at an atomic owned by the tree, so the tree must outlive the returned
    // WaveParameters.
    const auto read = [&tree] (const char* id) { return RealtimeParameter::of (tree, id); };

    WaveParameters p;
    p.rate = read (ParamIDs::rate);
    p.sync = read (ParamIDs::sync);
    p.syncDiv = read (ParamIDs::syncDiv);
    p.reverse = read (ParamIDs::reverse);
    p.freeze = read (ParamIDs::freeze);
    p.multiply = read (ParamIDs::multiply);
    p.ripple = read (ParamIDs::ripple);
    p.scan = read (ParamIDs::scan);
    p.offset = read (ParamIDs::offset);
    p.invert = read (ParamIDs::invert);
    p.gravity = read (ParamIDs::gravity);
    p.depth = read (ParamIDs::depth);
    p.areaLow = read (ParamIDs::areaLow);
    p.areaHigh = read (ParamIDs::areaHigh);
    p.areaGain = read (ParamIDs::areaGain);
    p.areaSlope = read (ParamIDs::areaSlope);
    return p;
}

WaveClock::Settings WaveParameters::clockSettings() const
{
    WaveClock::Settings settings;
    settings.sync = sync.isOn();
    settings.frozen = freeze.isOn();
    settings.reverse = reverse.isOn();
    // load() limits the value to the parameter's range, so the index stays within the ten
    // divisions whatever a host wrote.
    settings.quarters = WaveClock::quartersOfDivision (syncDiv.index());
    settings.freeRateHz = rate.load();
    return settings;
}

WaveShape WaveParameters::shapeInputs() const
{
    WaveShape shape;
    shape.multiply = multiply.load();
    // Percentages arrive as fractions: a Ripple shown as "30 %" is 0.3 here.
    shape.ripple = ripple.load();
    shape.scan = scan.load();
    shape.offset = offset.load();
    shape.invert = invert.load();
    shape.gravity = gravity.load();
    return shape;
}

BandTargets::Area WaveParameters::area() const
{
    BandTargets::Area result;
    result.depthDb = depth.load();
    result.lowHz = areaLow.load();
    result.highHz = areaHigh.load();
    result.gainDb = areaGain.load();
    result.slopeOctaves = areaSlope.load();
    return result;
}
