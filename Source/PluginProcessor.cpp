#include "PluginProcessor.h"

#include "PluginEditor.h"

#include "dsp/BandTargets.h"
#include "dsp/VectorMath.h"
#include "params/ParameterIds.h"
#include "params/ParameterLayout.h"
#include "state/UntrustedXml.h"

namespace
{
constexpr const char* stateType = "PARAMETERS";
constexpr double rampSeconds = 0.02;
constexpr float meterFall = 0.8f;

bool isOn (const RealtimeParameter& param) { return param.load() > 0.5f; }
int indexOf (const RealtimeParameter& param) { return (int) param.load(); }
float gainOf (const RealtimeParameter& decibels) { return juce::Decibels::decibelsToGain (decibels.load()); }

/** Publishes values[0..count) to the atomics, relaxed: four a step, as the loop's own counting
    would take as long as the plain stores. */
template <size_t size>
void publish (std::array<std::atomic<float>, size>& atomics, const float* values, int count)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    auto i = (size_t) 0;
    for (; i + 4 <= (size_t) count; i += 4)
    {
        atomics[i].store (values[i], relaxed);
        atomics[i + 1].store (values[i + 1], relaxed);
        atomics[i + 2].store (values[i + 2], relaxed);
        atomics[i + 3].store (values[i + 3], relaxed);
    }
    for (; i < (size_t) count; ++i)
        atomics[i].store (values[i], relaxed);
}

/** The ramp's next values, one per sample; a settled ramp fills its target without stepping. */
void nextValues (juce::SmoothedValue<float>& ramp, float* values, int numSamples)
{
    if (! ramp.isSmoothing())
    {
        fillMany (values, ramp.getTargetValue(), numSamples);
        return;
    }

    for (int j = 0; j < numSamples; ++j)
        values[j] = ramp.getNextValue();
}
} // namespace

TessalineAudioProcessor::TessalineAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, stateType, createParameterLayout())
{
    cacheParameterPointers();

    for (auto& delay : dryDelay)
        delay.setDelay (AnalogSaturation::latency);
    setLatencySamples (AnalogSaturation::latency);

    for (auto& level : bandLevels)
        level.store (1.0f);
}

void TessalineAudioProcessor::cacheParameterPointers()
{
    auto raw = [this] (const juce::String& id)
    {
        auto* param = apvts.getParameter (id);
        return RealtimeParameter { apvts.getRawParameterValue (id), param->convertFrom0to1 (param->getDefaultValue()) };
    };

    params.rate = raw (ParamIDs::rate);
    params.sync = raw (ParamIDs::sync);
    params.syncDiv = raw (ParamIDs::syncDiv);
    params.reverse = raw (ParamIDs::reverse);
    params.freeze = raw (ParamIDs::freeze);
    params.multiply = raw (ParamIDs::multiply);
    params.ripple = raw (ParamIDs::ripple);
    params.scan = raw (ParamIDs::scan);
    params.offset = raw (ParamIDs::offset);
    params.invert = raw (ParamIDs::invert);
    params.gravity = raw (ParamIDs::gravity);
    params.depth = raw (ParamIDs::depth);
    params.resonance = raw (ParamIDs::resonance);
    params.analog = raw (ParamIDs::analog);
    params.areaLow = raw (ParamIDs::areaLow);
    params.areaHigh = raw (ParamIDs::areaHigh);
    params.areaGain = raw (ParamIDs::areaGain);
    params.areaSlope = raw (ParamIDs::areaSlope);
    params.release = raw (ParamIDs::release);
    params.width = raw (ParamIDs::width);
    params.inGain = raw (ParamIDs::inGain);
    params.outGain = raw (ParamIDs::outGain);
    params.mix = raw (ParamIDs::mix);

    for (int n = 1; n <= numModulators; ++n)
    {
        const auto i = (size_t) (n - 1);
        params.modShape[i] = raw (ParamIDs::modShape (n));
        params.modRate[i] = raw (ParamIDs::modRate (n));
        params.modDepth[i] = raw (ParamIDs::modDepth (n));
    }
}

const juce::String TessalineAudioProcessor::getName() const { return "Tessaline"; }

void TessalineAudioProcessor::prepareToPlay (double sampleRate, int)
{
    currentSampleRate = sampleRate;

    bank.prepare (sampleRate);
    bank.setQ (3.0);
    bank.setWidth (1.0f);
    bank.gain.fill (1.0f);
    bank.targetGain.fill (1.0f);
    bank.reset();
    saturation.reset();
    for (auto& delay : dryDelay)
        delay.reset();

    for (auto& mod : mods)
    {
        mod.phase = 0.0;
        mod.heldValue = 0.0f;
    }

    wavePhase = 0.0;

    inGainSmoothed.reset (sampleRate, rampSeconds);
    outGainSmoothed.reset (sampleRate, rampSeconds);
    mixSmoothed.reset (sampleRate, rampSeconds);
    inGainSmoothed.setCurrentAndTargetValue (gainOf (params.inGain));
    outGainSmoothed.setCurrentAndTargetValue (gainOf (params.outGain));
    mixSmoothed.setCurrentAndTargetValue (params.mix.load());
}

void TessalineAudioProcessor::releaseResources() {}

void TessalineAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    if (numSamples == 0 || buffer.getNumChannels() < 2)
        return;

    if (getTotalNumInputChannels() == 1 && ! buffer.hasBeenCleared())
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    bank.setQ ((double) params.resonance.load());
    bank.setWidth (params.width.load());
    bank.setRelease (params.release.load());

    inGainSmoothed.setTargetValue (gainOf (params.inGain));
    outGainSmoothed.setTargetValue (gainOf (params.outGain));
    mixSmoothed.setTargetValue (params.mix.load());

    const auto clock = makeWaveClock();
    const float analogAmount = params.analog.load();

    WaveShape blockInputs;
    blockInputs.multiply = params.multiply.load();
    blockInputs.ripple = params.ripple.load();
    blockInputs.scan = params.scan.load();
    blockInputs.offset = params.offset.load();
    blockInputs.invert = params.invert.load();
    blockInputs.gravity = params.gravity.load();

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;

    for (int offset = 0; offset < numSamples; offset += maxChunk)
        processChunk (left + offset, right + offset, offset, std::min (maxChunk, numSamples - offset), clock,
                      blockInputs, analogAmount, inputPeak, outputPeak);

    inputLevel.store (std::max (inputLevel.load() * meterFall, inputPeak));
    outputLevel.store (std::max (outputLevel.load() * meterFall, outputPeak));
}

WaveClock TessalineAudioProcessor::makeWaveClock()
{
    WaveClock::Settings settings;
    settings.sync = isOn (params.sync);
    settings.frozen = isOn (params.freeze);
    settings.reverse = isOn (params.reverse);
    settings.quarters = syncDivisionInQuarters (indexOf (params.syncDiv));
    settings.freeRateHz = params.rate.load();

    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    if (auto* host = getPlayHead())
        position = host->getPosition();

    return WaveClock::forBlock (settings, position);
}

void TessalineAudioProcessor::updateControlRate (const WaveShape& blockInputs, float analogAmount, double dt)
{
    std::array<float, numModulators> modulation {};

    // A modulator at depth 0 still runs, but its shape need not be evaluated.
    for (size_t i = 0; i < mods.size(); ++i)
    {
        mods[i].step (dt, params.modRate[i].load());
        const float depth = params.modDepth[i].load();
        if (depth > 0.0f)
            modulation[i] = mods[i].valueOf (indexOf (params.modShape[i])) * depth;
    }

    bank.analog = analogAmount;
    bank.updateDrift (analogAmount, dt);

    waveShape.multiply = blockInputs.multiply;
    waveShape.ripple = blockInputs.ripple;
    waveShape.scan = blockInputs.scan;
    waveShape.offset = blockInputs.offset + 0.5f * modulation[0];
    waveShape.invert = juce::jlimit (-1.0f, 1.0f, blockInputs.invert + modulation[1]);
    waveShape.gravity = juce::jlimit (-1.0f, 1.0f, blockInputs.gravity + 0.5f * modulation[2]);
    waveShape.update (wavePhase);

    constexpr auto relaxed = std::memory_order_relaxed;
    displayPhase.store (wavePhase, relaxed);
    displayMultiply.store (waveShape.multiply, relaxed);
    displayRipple.store (waveShape.ripple, relaxed);
    displayScan.store (waveShape.scan, relaxed);
    displayOffset.store (waveShape.offset, relaxed);
    displayInvert.store (waveShape.invert, relaxed);
    displayGravity.store (waveShape.gravity, relaxed);

    BandTargets::Area area;
    area.depthDb = params.depth.load();
    area.lowHz = params.areaLow.load();
    area.highHz = params.areaHigh.load();
    area.gainDb = params.areaGain.load();
    area.slopeOctaves = params.areaSlope.load();
    const int numBands = bank.getNumBands();
    std::array<float, maxBands> levels;
    bandWave.levels (waveShape, numBands, levels.data());
    BandTargets::compute (levels.data(), area, bank, bank.targetGain.data());

    publish (bandLevels, bank.targetGain.data(), numBands);

    displayBandCount.store (numBands, relaxed);
    displayUpdates.fetch_add (1, relaxed);
}

void TessalineAudioProcessor::processChunk (float* left, float* right, int offset, int numSamples,
                                            const WaveClock& clock, const WaveShape& blockInputs, float analogAmount,
                                            float& inputPeak, float& outputPeak)
{
    auto& c = chunk;
    nextValues (inGainSmoothed, c.gains.data(), numSamples);
    inputPeak = std::max (inputPeak, applyGains (left, right, c.gains.data(), c.dryL.data(), c.dryR.data(), numSamples));

    for (int start = 0; start < numSamples; start += maxSubBlock)
    {
        const int count = std::min (maxSubBlock, numSamples - start);
        const double dt = count / currentSampleRate;

        wavePhase = clock.advance (wavePhase, offset + start, dt, currentSampleRate);
        if (! std::isfinite (wavePhase)) // a position so far out that the arithmetic overflowed
            wavePhase = 0.0;
        updateControlRate (blockInputs, analogAmount, dt);

        const auto at = (size_t) start;
        bank.processBlock (&c.dryL[at], &c.dryR[at], &c.wetL[at], &c.wetR[at], count);
    }

    saturation.process (c.wetL.data(), c.wetR.data(), numSamples, analogAmount);
    dryDelay[0].process (c.dryL.data(), numSamples);
    dryDelay[1].process (c.dryR.data(), numSamples);

    nextValues (mixSmoothed, c.mix.data(), numSamples);
    nextValues (outGainSmoothed, c.gains.data(), numSamples);
    outputPeak = std::max (outputPeak, mixAndApplyGains (c.dryL.data(), c.dryR.data(), c.wetL.data(), c.wetR.data(),
                                                         c.mix.data(), c.gains.data(), left, right, numSamples));
}

double TessalineAudioProcessor::syncDivisionInQuarters (int index)
{
    static constexpr double quarters[] { 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0 };
    return quarters[juce::jlimit (0, (int) std::size (quarters) - 1, index)];
}

double TessalineAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TessalineAudioProcessor::acceptsMidi() const { return false; }
bool TessalineAudioProcessor::producesMidi() const { return false; }
bool TessalineAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* TessalineAudioProcessor::createEditor()
{
    return new TessalineAudioProcessorEditor (*this);
}

bool TessalineAudioProcessor::hasEditor() const { return true; }

int TessalineAudioProcessor::getNumPrograms() { return 1; }
int TessalineAudioProcessor::getCurrentProgram() { return 0; }
void TessalineAudioProcessor::setCurrentProgram (int) {}
// The one program carries the product's name: hosts list a nameless program as a fault.
const juce::String TessalineAudioProcessor::getProgramName (int) { return getName(); }
void TessalineAudioProcessor::changeProgramName (int, const juce::String&) {}

void TessalineAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The preset manager copies the tree under the lock its name is written with: hosts save
    // from threads of their own.
    const auto state = presets.copyState();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TessalineAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A host hands back whatever it stored: read it as getXmlFromBinary would, but refuse text
    // that JUCE's XML reader cannot cope with, and values that are not numbers.
    const auto xml = UntrustedXml::fromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (stateType) || UntrustedXml::hasUnreadableValue (*xml))
        return;

    presets.replaceState (juce::ValueTree::fromXml (*xml));
}

bool TessalineAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.getMainOutputChannelSet() != juce::AudioChannelSet::stereo())
        return false;

    const auto input = layouts.getMainInputChannelSet();
    return input == juce::AudioChannelSet::stereo() || input == juce::AudioChannelSet::mono();
}

juce::AudioProcessorValueTreeState::ParameterLayout TessalineAudioProcessor::createParameterLayout()
{
    return ParameterLayout::create();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TessalineAudioProcessor();
}
