/*
 * Runs the audio engine and ties it to the host: parameters, saved state, bus layouts and the
 * editor. A block is cut into chunks, over which gains and mix ramp per sample, and each chunk
 * into sub-blocks, before each of which the wave phase, the modulators and the band gains move on.
 * The gained input is kept as the dry signal while the filter bank and the saturation make the wet
 * one; both are lined up in time, mixed and written back. Levels and the wave are published in
 * `display` for the editor.
 */
#include "PluginProcessor.h"

#include "PluginEditor.h"

#include "dsp/VectorMath.h"
#include "params/ParameterIds.h"
#include "params/ParameterLayout.h"
#include "state/UntrustedXml.h"

namespace
{
// Names the parameter tree and is the tag setStateInformation insists on. Changing it would make
// sessions already saved be refused.
constexpr const char* stateType = "PARAMETERS";
// Gain and mix changes spread over 20 ms, about 960 samples at 48 kHz, to avoid clicks.
constexpr double rampSeconds = 0.02;
// Applied once per processBlock call. After a peak of 1.0, silent blocks leave 0.8, 0.64, then
// 0.512.
constexpr float meterFall = 0.8f;

// 0 dB gives 1 and -6 dB about 0.5; JUCE's default floor turns -100 dB and below into 0.
float gainOf (const RealtimeParameter& decibels) { return juce::Decibels::decibelsToGain (decibels.load()); }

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
    // Possible only now that apvts has been built with its full layout.
    cacheParameterPointers();

    for (auto& delay : dryDelay)
        delay.setDelay (AnalogSaturation::latency);
    // The dry delay, the saturation's own delay and the figure reported to the host must agree, or
    // dry and wet would comb-filter when mixed and the track would sit off the beat. The dry path
    // is delayed whatever the analog amount, so the latency never changes during playback.
    setLatencySamples (AnalogSaturation::latency);
}

// Looks each parameter up by its text ID once, so that the audio thread does no string searches.
void TessalineAudioProcessor::cacheParameterPointers()
{
    auto raw = [this] (const juce::String& id) { return RealtimeParameter::of (apvts, id); };

    params.wave = WaveParameters::of (apvts);
    params.resonance = raw (ParamIDs::resonance);
    params.analog = raw (ParamIDs::analog);
    params.release = raw (ParamIDs::release);
    params.width = raw (ParamIDs::width);
    params.inGain = raw (ParamIDs::inGain);
    params.outGain = raw (ParamIDs::outGain);
    params.mix = raw (ParamIDs::mix);

    for (int n = 1; n <= numModulators; ++n)
    {
        // IDs run from 1 to 3, array slots from 0 to 2.
        const auto i = (size_t) (n - 1);
        params.modShape[i] = raw (ParamIDs::modShape (n));
        params.modRate[i] = raw (ParamIDs::modRate (n));
        params.modDepth[i] = raw (ParamIDs::modDepth (n));
    }
}

const juce::String TessalineAudioProcessor::getName() const { return "Tessaline"; }

// The announced block size is ignored: processing works through fixed-size chunks, so a block of
// any length fits the existing buffers.
void TessalineAudioProcessor::prepareToPlay (double sampleRate, int)
{
    currentSampleRate = sampleRate;

    bank.prepare (sampleRate);
    // Starting values only. processBlock sets resonance and width from the parameters before any
    // audio runs.
    bank.setQ (3.0);
    bank.setWidth (1.0f);
    bank.setAllGains (1.0f);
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
    // Jumps straight to the current settings; otherwise playback would open with a fade from the
    // old values.
    inGainSmoothed.setCurrentAndTargetValue (gainOf (params.inGain));
    outGainSmoothed.setCurrentAndTargetValue (gainOf (params.outGain));
    mixSmoothed.setCurrentAndTargetValue (params.mix.load());
}

void TessalineAudioProcessor::releaseResources() {}

void TessalineAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    // Returning early on an empty block also keeps the meters from falling for a call that carried
    // no audio.
    if (numSamples == 0 || buffer.getNumChannels() < 2)
        return;

    // With a mono input only channel 0 holds signal, so it is copied to the right before stereo
    // processing. A buffer flagged as cleared is already silent in both channels.
    if (getTotalNumInputChannels() == 1 && ! buffer.hasBeenCleared())
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    bank.setQ ((double) params.resonance.load());
    bank.setWidth (params.width.load());
    bank.setRelease (params.release.load());

    // Only the targets move here; the ramps advance in processChunk, one step per sample.
    inGainSmoothed.setTargetValue (gainOf (params.inGain));
    outGainSmoothed.setTargetValue (gainOf (params.outGain));
    mixSmoothed.setTargetValue (params.mix.load());

    // Made once per block because the host's position refers to the block's first sample.
    // processChunk adds its own offset to find later ones.
    const auto clock = makeWaveClock();
    const float analogAmount = params.analog.load();

    const auto blockInputs = params.wave.shapeInputs();

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;

    // A block of 1200 samples runs as chunks of 512, 512 and 176. Both peaks are passed by
    // reference and build up across them.
    for (int offset = 0; offset < numSamples; offset += maxChunk)
        processChunk (left + offset, right + offset, offset, std::min (maxChunk, numSamples - offset), clock,
                      blockInputs, analogAmount, inputPeak, outputPeak);

    // A louder block lifts the meter at once, while a quieter one lets it fall gradually.
    display.inputLevel.store (std::max (display.inputLevel.load() * meterFall, inputPeak));
    display.outputLevel.store (std::max (display.outputLevel.load() * meterFall, outputPeak));
}

WaveClock TessalineAudioProcessor::makeWaveClock()
{
    const auto settings = params.wave.clockSettings();

    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    // A host may offer no play head, or one without a position; the clock then receives an empty
    // Optional. JUCE allows this query only during processBlock.
    if (auto* host = getPlayHead())
        position = host->getPosition();

    return WaveClock::forBlock (settings, position);
}

// Runs before the bank processes each sub-block, so the gains computed here apply to the samples
// about to be filtered.
void TessalineAudioProcessor::updateControlRate (const WaveShape& blockInputs, float analogAmount, double dt)
{
    // Zeroed, so a modulator at depth 0 adds nothing to its target.
    std::array<float, numModulators> modulation {};

    // A modulator at depth 0 still runs, but its shape need not be evaluated.
    for (size_t i = 0; i < mods.size(); ++i)
    {
        mods[i].step (dt, params.modRate[i].load());
        const float depth = params.modDepth[i].load();
        if (depth > 0.0f)
            modulation[i] = mods[i].valueOf (params.modShape[i].index()) * depth;
    }

    bank.updateDrift (analogAmount, dt);

    // Same order as the MOD page's columns: offset, invert, gravity. A modulator value of 1 at
    // full depth 1 moves them by 0.5, 1 and 0.5.
    const WaveTargets::Modulation moved { 0.5f * modulation[0], modulation[1], 0.5f * modulation[2] };
    // Writes the band gains straight into the bank's own target array and the shape into
    // waveShape; publishWave must follow to show this sub-block's values.
    waveTargets.compute (blockInputs, moved, wavePhase, params.wave.area(), bank, waveShape, bank.getTargetGains());
    display.publishWave (wavePhase, waveShape, bank.getTargetGains(), bank.getNumBands());
}

void TessalineAudioProcessor::processChunk (float* left, float* right, int offset, int numSamples,
                                            const WaveClock& clock, const WaveShape& blockInputs, float analogAmount,
                                            float& inputPeak, float& outputPeak)
{
    auto& c = chunk;
    // Each ramp may be read just once per chunk, since reading advances it. `gains` holds the
    // input gain here and is reused for the output gain below, once applyGains is done with it.
    nextValues (inGainSmoothed, c.gains.data(), numSamples);
    inputPeak = std::max (inputPeak, applyGains (left, right, c.gains.data(), c.dryL.data(), c.dryR.data(), numSamples));

    for (int start = 0; start < numSamples; start += maxSubBlock)
    {
        const int count = std::min (maxSubBlock, numSamples - start);
        // The sub-block's length in seconds: 48 samples at 48 kHz make 0.001. The double sample
        // rate keeps this from being an integer division.
        const double dt = count / currentSampleRate;

        wavePhase = clock.advance (wavePhase, offset + start, dt, currentSampleRate);
        // The phase feeds the next advance, so a NaN left in place would persist through every
        // later sub-block.
        if (! std::isfinite (wavePhase)) // a position so far out that the arithmetic overflowed
            wavePhase = 0.0;
        updateControlRate (blockInputs, analogAmount, dt);

        const auto at = (size_t) start;
        // Reads the dry signal and leaves it intact for the mix.
        bank.processBlock (&c.dryL[at], &c.dryR[at], &c.wetL[at], &c.wetR[at], count);
    }

    saturation.process (c.wetL.data(), c.wetR.data(), numSamples, analogAmount);
    // Delayed only after the bank has read it. Earlier, the filters would receive late input and
    // the wet signal would lag by the same amount again.
    dryDelay[0].process (c.dryL.data(), numSamples);
    dryDelay[1].process (c.dryR.data(), numSamples);

    nextValues (mixSmoothed, c.mix.data(), numSamples);
    nextValues (outGainSmoothed, c.gains.data(), numSamples);
    // The host's buffer is overwritten here for the first time in this chunk; until now it still
    // held the input.
    outputPeak = std::max (outputPeak, mixAndApplyGains (c.dryL.data(), c.dryR.data(), c.wetL.data(), c.wetR.data(),
                                                         c.mix.data(), c.gains.data(), left, right, numSamples));
}

double TessalineAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TessalineAudioProcessor::acceptsMidi() const { return false; }
bool TessalineAudioProcessor::producesMidi() const { return false; }
bool TessalineAudioProcessor::isMidiEffect() const { return false; }

// The caller takes ownership of the new editor, which reads its size from the default settings
// file.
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

    // An invalid tree yields no XML, and destData is then left as the host passed it.
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TessalineAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A host hands back whatever it stored: read it as getXmlFromBinary would, but refuse text
    // that JUCE's XML reader cannot cope with, and values that are not numbers.
    const auto xml = UntrustedXml::fromBinary (data, sizeInBytes);

    // Any refusal returns before the state is touched, so the current settings survive a bad or
    // foreign block of data.
    if (xml == nullptr || ! xml->hasTagName (stateType) || UntrustedXml::hasUnreadableValue (*xml))
        return;

    presets.replaceState (juce::ValueTree::fromXml (*xml));
}

bool TessalineAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Output must be stereo, as processBlock leaves buffers with fewer than two channels
    // unprocessed. Mono input is accepted because it is copied to the second channel there.
    if (layouts.getMainOutputChannelSet() != juce::AudioChannelSet::stereo())
        return false;

    const auto input = layouts.getMainInputChannelSet();
    return input == juce::AudioChannelSet::stereo() || input == juce::AudioChannelSet::mono();
}

// Static, so the constructor can call it while apvts is still being initialised.
juce::AudioProcessorValueTreeState::ParameterLayout TessalineAudioProcessor::createParameterLayout()
{
    return ParameterLayout::create();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TessalineAudioProcessor();
}
