#include "JucePeerBank.h"
#include "PluginProcessor.h"
#include "dsp/BandWave.h"
#include "dsp/FilterBank.h"
#include "dsp/WaveShape.h"

#include <benchmark/benchmark.h>

#include <map>

namespace
{
constexpr int benchSamples = 4096;

/** The same stereo noise for every benchmark. */
const juce::AudioBuffer<float>& testSignal()
{
    static const juce::AudioBuffer<float> signal = []
    {
        juce::AudioBuffer<float> buffer (2, benchSamples);
        juce::Random random (42);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < benchSamples; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);
        return buffer;
    }();
    return signal;
}

/** Band targets from the default wave, so the glides have work to do. */
std::array<float, FilterBank::maxBands> waveTargets()
{
    WaveShape shape;
    shape.update (0.3);
    std::array<float, FilterBank::maxBands> targets {};
    for (size_t i = 0; i < targets.size(); ++i)
        targets[i] = juce::Decibels::decibelsToGain (-30.0f * (1.0f - shape.levelAt ((double) i / 63.0)));
    return targets;
}

void countAudio (benchmark::State& state, double sampleRate, int samplesPerIteration)
{
    state.SetItemsProcessed ((int64_t) state.iterations() * samplesPerIteration);
    state.counters["x_realtime"] = benchmark::Counter (samplesPerIteration / sampleRate,
                                                       benchmark::Counter::kIsIterationInvariantRate);
}

/** Runs a bank over the test signal; processSample returns a pair-like left and right. */
template <typename ProcessSample>
void runBank (benchmark::State& state, ProcessSample&& processSample)
{
    const auto& signal = testSignal();
    const float* inL = signal.getReadPointer (0);
    const float* inR = signal.getReadPointer (1);

    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < benchSamples; ++i)
            sum += processSample (inL[i], inR[i]);
        benchmark::DoNotOptimize (sum);
    }
    countAudio (state, 48000.0, benchSamples);
}

FilterBank preparedBank()
{
    FilterBank bank;
    bank.prepare (48000.0);
    bank.setQ (4.5);
    bank.setWidth (1.0f);
    bank.setRelease (60.0f);
    bank.gain.fill (1.0f);
    bank.targetGain = waveTargets();
    return bank;
}

void BM_Bank_Tessaline (benchmark::State& state)
{
    auto bank = preparedBank();
    runBank (state, [&bank] (float inL, float inR)
    {
        const auto out = bank.processSample (inL, inR);
        return out.left + out.right;
    });
}

void BM_Bank_TessalineBlocks (benchmark::State& state)
{
    auto bank = preparedBank();
    const auto& signal = testSignal();
    std::array<float, FilterBank::maxBlockSize> wetL {}, wetR {};

    for (auto _ : state)
    {
        for (int i = 0; i < benchSamples; i += FilterBank::maxBlockSize)
            bank.processBlock (signal.getReadPointer (0, i), signal.getReadPointer (1, i), wetL.data(), wetR.data(),
                               FilterBank::maxBlockSize);
        benchmark::DoNotOptimize (wetL.data());
    }
    countAudio (state, 48000.0, benchSamples);
}

void BM_Bank_JucePeer (benchmark::State& state)
{
    const auto reference = preparedBank();
    JucePeerBank bank;
    bank.prepare (48000.0, 4.5, 1.0f, reference.getCompensation(), reference.getReleaseCoeff());
    bank.targetGain = waveTargets();

    runBank (state, [&bank] (float inL, float inR)
    {
        const auto [left, right] = bank.processSample (inL, inR);
        return left + right;
    });
}

void BM_Processor (benchmark::State& state)
{
    const double sampleRate = (double) state.range (0);
    const float analog = (float) state.range (1);
    constexpr int blockSize = 512;

    TessalineAudioProcessor processor;
    auto* analogParam = processor.apvts.getParameter ("analog");
    analogParam->setValueNotifyingHost (analogParam->convertTo0to1 (analog));
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto& signal = testSignal();
    int position = 0;

    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, signal, ch, position, blockSize);
        position = (position + blockSize) % benchSamples;
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    countAudio (state, sampleRate, blockSize);
}

void BM_WaveLevels64 (benchmark::State& state)
{
    WaveShape shape;
    double phase = 0.0;
    std::array<float, 64> levels {};

    for (auto _ : state)
    {
        phase += 0.001;
        shape.update (phase);
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = shape.levelAt ((float) i / 63.0f);
        benchmark::DoNotOptimize (levels.data());
    }
    state.SetItemsProcessed ((int64_t) state.iterations() * 64);
}

void BM_BandWave64 (benchmark::State& state)
{
    WaveShape shape;
    BandWave bandWave;
    double phase = 0.0;
    std::array<float, 64> levels {};

    for (auto _ : state)
    {
        phase += 0.001;
        shape.update (phase);
        bandWave.levels (shape, 64, levels.data());
        benchmark::DoNotOptimize (levels.data());
    }
    state.SetItemsProcessed ((int64_t) state.iterations() * 64);
}

/** Prints the table as usual and remembers each benchmark's CPU time per iteration. */
class RecordingReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns (runs);
    }

    std::map<std::string, double> cpuTimes;
};
} // namespace

BENCHMARK (BM_Bank_Tessaline);
BENCHMARK (BM_Bank_TessalineBlocks);
BENCHMARK (BM_Bank_JucePeer);
BENCHMARK (BM_Processor)->ArgNames ({ "rate", "analog" })->Args ({ 48000, 0 })->Args ({ 48000, 1 })->Args ({ 96000, 0 });
BENCHMARK (BM_WaveLevels64);
BENCHMARK (BM_BandWave64);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();

    const auto ours = reporter.cpuTimes.find ("BM_Bank_Tessaline");
    const auto peer = reporter.cpuTimes.find ("BM_Bank_JucePeer");
    const auto blocks = reporter.cpuTimes.find ("BM_Bank_TessalineBlocks");
    const auto found = [&] (auto it) { return it != reporter.cpuTimes.end() && it->second > 0.0; };

    if (found (ours) && found (peer))
        std::printf ("\nFilter bank, sample by sample: the JUCE peer takes %.1f times as long as ours\n",
                     peer->second / ours->second);
    if (found (blocks) && found (peer))
        std::printf ("Filter bank, in 32-sample blocks as the processor runs it: the JUCE peer takes %.1f times as long\n",
                     peer->second / blocks->second);

    return 0;
}
