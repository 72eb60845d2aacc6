#pragma once

#include "display/DisplayValues.h"
#include "dsp/AnalogSaturation.h"
#include "dsp/FilterBank.h"
#include "dsp/Modulator.h"
#include "dsp/SampleDelay.h"
#include "dsp/WaveClock.h"
#include "dsp/WaveShape.h"
#include "dsp/WaveTargets.h"
#include "params/RealtimeParameter.h"
#include "params/WaveParameters.h"
#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The plug-in instance: owns the parameters, the engine state and the values it publishes
    for the editor. */
class TessalineAudioProcessor final : public juce::AudioProcessor
{
public:
    static constexpr int maxBands = FilterBank::maxBands;
    static constexpr int numModulators = 3;
    static constexpr int maxSubBlock = FilterBank::maxBlockSize;

    TessalineAudioProcessor();
    ~TessalineAudioProcessor() override = default;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The 32 parameters, in the order the host lists them. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::AudioProcessorValueTreeState apvts;
    PresetManager presets { apvts };

    /** What processBlock publishes for the editor. */
    DisplayValues display;

    /** Read-only views of the engine, for tests and tools. */
    const FilterBank& getBank() const noexcept { return bank; }
    const WaveShape& getWaveShape() const noexcept { return waveShape; }
    const Modulator& getModulator (int index) const noexcept { return mods[(size_t) index]; }
    double getWavePhase() const noexcept { return wavePhase; }

private:
    /** The audio thread's view of the parameters, cached once at construction. */
    struct ParameterPointers
    {
        WaveParameters wave;
        RealtimeParameter resonance;
        RealtimeParameter analog;
        RealtimeParameter release;
        RealtimeParameter width;
        RealtimeParameter inGain;
        RealtimeParameter outGain;
        RealtimeParameter mix;
        std::array<RealtimeParameter, numModulators> modShape {};
        std::array<RealtimeParameter, numModulators> modRate {};
        std::array<RealtimeParameter, numModulators> modDepth {};
    };

    void cacheParameterPointers();
    WaveClock makeWaveClock();
    void updateControlRate (const WaveShape& blockInputs, float analogAmount, double dt);
    void processChunk (float* left, float* right, int offset, int numSamples, const WaveClock& clock,
                       const WaveShape& blockInputs, float analogAmount, float& inputPeak, float& outputPeak);

    /** Samples whose gains and mix run in one pass, between the sub-blocks' control-rate work
        and bank runs: per sub-block, those passes cost more in their set-up than in their work. */
    static constexpr int maxChunk = 512;

    /** One chunk's ramp values and signals, per sample. */
    struct ChunkSignals
    {
        std::array<float, maxChunk> gains {}, mix {}, dryL {}, dryR {}, wetL {}, wetR {};
    };

    WaveShape waveShape;
    WaveTargets waveTargets;
    FilterBank bank;
    AnalogSaturation saturation;
    std::array<SampleDelay, 2> dryDelay; // keeps the dry signal in time with the saturation's delay
    std::array<Modulator, numModulators> mods;
    double currentSampleRate = 44100.0;
    double wavePhase = 0.0;
    ParameterPointers params;
    ChunkSignals chunk;

    juce::SmoothedValue<float> inGainSmoothed { 0.0f };
    juce::SmoothedValue<float> outGainSmoothed { 0.0f };
    juce::SmoothedValue<float> mixSmoothed { 0.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessalineAudioProcessor)
};
