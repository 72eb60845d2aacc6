/*
 * Measures the CPU time of the filter bank, the whole processor, the analog stage and the wave
 * levels, then prints how the times compare with their goals. The benchmarks registered at load
 * run on the current kernel; main() has registerOtherKernels() add some of them again for the
 * other kernels this CPU runs. RecordingReporter stores the times by benchmark name during the
 * run, and printRatios() looks them up by name afterwards, so the name constants have to match the
 * registered names.
 */
#include "JucePeerBank.h"
#include "PluginProcessor.h"
#include "dsp/AnalogSaturation.h"
#include "dsp/BandWave.h"
#include "dsp/FilterBank.h"
#include "dsp/Kernel.h"
#include "dsp/WaveShape.h"
#include "params/ParameterIds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>

namespace
{
// A multiple of processorBlockSize: 4096 / 512 = 8 blocks, so `position` wraps from 3584 to 0 and
// no copy runs past the signal. BM_Bank_TessalineBlocks needs FilterBank::maxBlockSize to divide
// it as well, since its last block is read in full.
constexpr int benchSamples = 4096;
constexpr int processorBlockSize = 512;

/** The same stereo noise for every benchmark. */
const juce::AudioBuffer<float>& testSignal()
{
    // Built once, on the first call. The fixed seed repeats the same samples from run to run, and
    // subtracting 0.5 centres them on zero, within ±0.5.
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
    // Level 1 gives 0 dB, a gain of 1; level 0.5 gives -15 dB, about 0.18; level 0 gives -30 dB,
    // about 0.03.
    for (size_t i = 0; i < targets.size(); ++i)
        targets[i] = juce::Decibels::decibelsToGain (-30.0f * (1.0f - shape.levelAt ((double) i / 63.0)));
    return targets;
}

// A left and right pair counts as one sample. 4096 of them at 48 kHz are about 85.3 ms of audio,
// so an iteration that takes 1 ms of CPU time shows an x_realtime of about 85.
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
        // Summing gives DoNotOptimize one value that depends on the output of the whole pass, so
        // the compiler can't drop the calls. The bank is not reset between iterations: its state
        // carries on from pass to pass.
        for (int i = 0; i < benchSamples; ++i)
            sum += processSample (inL[i], inR[i]);
        benchmark::DoNotOptimize (sum);
    }
    countAudio (state, 48000.0, benchSamples);
}

// The one set-up behind the bank benchmarks, ours and the peer's, so that their times can be
// compared.
FilterBank preparedBank()
{
    FilterBank bank;
    bank.prepare (48000.0);
    bank.setQ (4.5);
    bank.setWidth (1.0f);
    bank.setRelease (60.0f);
    bank.setAllGains (1.0f);
    const auto targets = waveTargets();
    std::copy (targets.begin(), targets.end(), bank.getTargetGains());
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

/** Runs the engine on another kernel than the chosen one while it exists. */
class KernelInUse
{
public:
    explicit KernelInUse (Kernel::Kind kind) { Kernel::use (kind); }
    ~KernelInUse() { Kernel::use (previous); }

private:
    // Initialised before the constructor's body runs, so it holds the kernel in use before the
    // switch, and the destructor can put it back.
    const Kernel::Kind previous = Kernel::current();
};

void BM_Bank_JucePeer (benchmark::State& state)
{
    const auto reference = preparedBank();
    JucePeerBank bank;
    // The compensation and release coefficient come from our own prepared bank, so the peer works
    // with the same values. prepare() fills targetGain with 1, so the wave targets have to be set
    // after it.
    bank.prepare (48000.0, 4.5, 1.0f, reference.getCompensation(), reference.getReleaseCoeff());
    bank.targetGain = waveTargets();

    runBank (state, [&bank] (float inL, float inR)
    {
        const auto [left, right] = bank.processSample (inL, inR);
        return left + right;
    });
}

/** The processor in blocks of processorBlockSize with default parameters but "analog"; when
    automated, "multiply" and "resonance" take a new value every block, as a host's automation
    curve gives them. */
void runProcessor (benchmark::State& state, double sampleRate, float analog, bool automated)
{
    constexpr int blockSize = processorBlockSize;

    TessalineAudioProcessor processor;
    auto* analogParam = processor.apvts.getParameter ("analog");
    analogParam->setValueNotifyingHost (analogParam->convertTo0to1 (analog));
    processor.prepareToPlay (sampleRate, blockSize);

    auto* multiply = processor.apvts.getParameter (ParamIDs::multiply);
    auto* resonance = processor.apvts.getParameter (ParamIDs::resonance);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto& signal = testSignal();
    int position = 0;
    int block = 0;

    for (auto _ : state)
    {
        if (automated)
        {
            // A slow sweep up and down over 200 blocks (about two seconds).
            const float sweep = (float) std::abs ((block++ % 200) - 100) / 100.0f;
            // `sweep` is 1 at block 0, 0 at block 100 and back at 1 at block 200, so the
            // normalised "multiply" goes from 0.6 to 0.2 and back, and "resonance" from 0.7 to 0.3
            // and back.
            multiply->setValueNotifyingHost (0.2f + 0.4f * sweep);
            resonance->setValueNotifyingHost (0.3f + 0.4f * sweep);
        }

        // processBlock works in place, so the input is copied in again before each call; otherwise
        // the processor would be fed its own output. The copy counts in the measured time.
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, signal, ch, position, blockSize);
        position = (position + blockSize) % benchSamples;
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    countAudio (state, sampleRate, blockSize);
}

void BM_Processor (benchmark::State& state)
{
    runProcessor (state, (double) state.range (0), (float) state.range (1), false);
}

// Runs at analog 0, so that set against BM_Processor at analog 0 it shows what the changing
// parameters cost.
void BM_ProcessorAutomated (benchmark::State& state)
{
    runProcessor (state, (double) state.range (0), 0.0f, true);
}

/** The analog stage alone at full analog in the processor's blocks: what "analog" costs the
    processor but for the drift of the bands. */
void BM_AnalogSaturation (benchmark::State& state)
{
    AnalogSaturation stage;
    const auto& signal = testSignal();
    std::array<float, processorBlockSize> left {}, right {};
    int position = 0;

    for (auto _ : state)
    {
        std::copy_n (signal.getReadPointer (0, position), processorBlockSize, left.begin());
        std::copy_n (signal.getReadPointer (1, position), processorBlockSize, right.begin());
        position = (position + processorBlockSize) % benchSamples;
        stage.process (left.data(), right.data(), processorBlockSize, 1.0f);
        benchmark::DoNotOptimize (left.data());
    }
    countAudio (state, 48000.0, processorBlockSize);
}

// Asks for the 64 levels one by one, where BM_BandWave64 gets them in a single call. Both advance
// the phase by 0.001 and update the shape inside the timed loop, so their items per second can be
// compared.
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

/** Prints the table as usual and remembers each benchmark's CPU time per iteration; with
    --benchmark_repetitions, the median of the repetitions, which a busy machine disturbs less. */
class RecordingReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        // Repetitions share one run name and overwrite each other; the median is reported after
        // them, so it is the value that stays. Other aggregates, such as the mean, are passed
        // over.
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                cpuTimes[run.run_name.str()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns (runs);
    }

    std::map<std::string, double> cpuTimes;
};
} // namespace

BENCHMARK (BM_Bank_Tessaline);
BENCHMARK (BM_Bank_TessalineBlocks);
BENCHMARK (BM_Bank_JucePeer);
// The argument names and values become part of the benchmark's name, as in
// "BM_Processor/rate:48000/analog:0", which the constants below repeat: change them together.
BENCHMARK (BM_Processor)->ArgNames ({ "rate", "analog" })->Args ({ 48000, 0 })->Args ({ 48000, 1 })->Args ({ 96000, 0 });
BENCHMARK (BM_ProcessorAutomated)->ArgNames ({ "rate" })->Arg (48000);
BENCHMARK (BM_AnalogSaturation);
BENCHMARK (BM_WaveLevels64);
BENCHMARK (BM_BandWave64);

namespace
{
const char* const bankName = "BM_Bank_TessalineBlocks";
const char* const processorName = "BM_Processor/rate:48000/analog:0";
const char* const analogName = "BM_Processor/rate:48000/analog:1";
const char* const automatedName = "BM_ProcessorAutomated/rate:48000";

// Registration and look-up both build the name here, so the two agree.
std::string onKernel (const char* name, Kernel::Kind kind)
{
    return std::string (name) + "/kernel:" + Kernel::getName (kind);
}

/** The benchmarks the ratios need, again on every other kernel this processor runs. */
void registerOtherKernels()
{
    const auto chosen = Kernel::current();

    for (auto kind : Kernel::allKinds)
    {
        if (kind == chosen || ! Kernel::canRun (kind, Kernel::thisCpu()))
            continue;

        // The lambda runs later, from RunSpecifiedBenchmarks(), when this loop is over, hence the
        // capture by value. KernelInUse is made before the benchmark prepares its bank and
        // outlives it, so the whole benchmark runs on `kind`.
        benchmark::RegisterBenchmark (onKernel (bankName, kind).c_str(), [kind] (benchmark::State& state)
        {
            const KernelInUse inUse (kind);
            BM_Bank_TessalineBlocks (state);
        });

        const struct { const char* name; float analog; bool automated; } processors[] {
            { processorName, 0.0f, false }, { analogName, 1.0f, false }, { automatedName, 0.0f, true }
        };

        for (const auto& p : processors)
        {
            benchmark::RegisterBenchmark (onKernel (p.name, kind).c_str(), [kind, p] (benchmark::State& state)
            {
                const KernelInUse inUse (kind);
                runProcessor (state, 48000.0, p.analog, p.automated);
            });
        }
    }
}

/** Prints one kernel's four ratios against their goals; names are the chosen kernel's. */
void printRatios (const std::map<std::string, double>& cpuTimes, Kernel::Kind kind, const char* title,
                  const std::function<std::string (const char*)>& nameOf)
{
    const auto timeOf = [&] (const std::string& name)
    {
        // A benchmark left out by a command-line filter gives 0, and `line` then prints nothing
        // instead of dividing by zero.
        const auto it = cpuTimes.find (name);
        return it != cpuTimes.end() ? it->second : 0.0;
    };

    const double bank = timeOf (nameOf (bankName));
    // The peer runs JUCE's own filters, which Kernel::use() does not switch, so its one time
    // serves whichever kernel is printed.
    const double peer = timeOf ("BM_Bank_JucePeer");
    const double processor = timeOf (nameOf (processorName));
    const double analog = timeOf (nameOf (analogName));
    const double automated = timeOf (nameOf (automatedName));

    std::printf ("\n%s\n", title);
    const auto line = [] (const char* what, double numerator, double denominator, const char* goal)
    {
        if (numerator > 0.0 && denominator > 0.0)
            std::printf ("  %-62s %6.2f   (goal: %s)\n", what, numerator / denominator, goal);
    };

    line ("JUCE peer bank / our bank in 32-sample blocks", peer, bank, "at least 20");
    // The two iterations differ in length, 512 samples against 4096, so both times are brought to
    // one sample first: 12800 ns / 512 = 25 and 81920 ns / 4096 = 20 give 1.25. The other ratios
    // compare iterations of equal length.
    line ("whole processor / bank alone, per sample, 48 kHz defaults", processor / processorBlockSize,
          bank / benchSamples, "at most 1.25");
    line ("analog 1 / analog 0", analog, processor, kind == Kernel::Kind::baseline ? "at most 1.5" : "at most 1.3");
    line ("\"multiply\" and \"resonance\" automated every block / static", automated, processor, "at most 1.5");
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    // Has to come before the run, and while the kernel chosen at load is still current, since that
    // one is skipped as already registered.
    registerOtherKernels();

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

    // KernelInUse has put the earlier kernel back after each benchmark, so this is again the one
    // chosen at load.
    const auto chosen = Kernel::current();
    printRatios (reporter.cpuTimes, chosen, (std::string ("Ratios on the ") + Kernel::getName (chosen) + " kernel, the one chosen at load:").c_str(),
                 [] (const char* name) { return std::string (name); });

    // The same test as in registerOtherKernels(), so that ratios are looked up for the kernels
    // registered there.
    for (auto kind : Kernel::allKinds)
        if (kind != chosen && Kernel::canRun (kind, Kernel::thisCpu()))
            printRatios (reporter.cpuTimes, kind, (std::string ("Ratios on the ") + Kernel::getName (kind) + " kernel:").c_str(),
                         [kind] (const char* name) { return onKernel (name, kind); });

    return 0;
}
