/*
 * Runs the command line renderer as a separate process and judges it by its exit code, its printed
 * text and the files it leaves. Most tests go through runTool; those that need a shell or another
 * environment start the process themselves. The fixture gives each test a folder of its own, where
 * inputs are written and renders are read back. Several tests count the entries in that folder to
 * catch leftover temporaries, so a file added to their setup changes the expected count.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
struct Result
{
    // Stays -1, with no output, when the process cannot be started. That also counts as non-zero,
    // so a test that expects failure has to check the message as well.
    int exitCode = -1;
    juce::String output;
};

/** Runs tessaline-render with the arguments; stdout and stderr come back together. */
Result runTool (const juce::StringArray& args)
{
    // The arguments are passed as a list without a shell, so a preset name with spaces arrives as
    // one argument.
    juce::StringArray command { TESSALINE_RENDER_PATH };
    command.addArray (args);

    juce::ChildProcess process;
    if (! process.start (command))
        return {};

    Result result;
    // Reading comes before waiting: a tool that prints more than the pipe holds would block until
    // someone reads, and the wait would run out. The read ends when the output is closed, and the
    // wait of up to 60 seconds then lets the exit code settle.
    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    result.exitCode = (int) process.getExitCode();
    return result;
}

struct RenderToolTest : public ::testing::Test
{
    // createTempFile only picks an unused name, so the folder has to be made here before a test
    // writes into it.
    RenderToolTest() { folder.createDirectory(); }
    ~RenderToolTest() override { folder.deleteRecursively(); }

    juce::String path (const juce::String& name) const { return folder.getChildFile (name).getFullPathName(); }

    /** Writes a float WAV of the given channels and length with a deterministic noise signal. */
    juce::File writeInput (const juce::String& name, int channels, int numSamples, double sampleRate = 44100.0)
    {
        juce::AudioBuffer<float> buffer (channels, numSamples);
        // The fixed seed gives the same samples on each run. They lie between -0.25 and 0.25, far
        // from full scale.
        juce::Random random (3);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, 0.5f * (random.nextFloat() - 0.5f));

        const auto file = folder.getChildFile (name);
        // FileOutputStream appends to a file that exists, so a second input under the same name
        // would otherwise land behind the first.
        file.deleteFile();
        juce::WavAudioFormat wav;
        // At 32 bits JUCE's WAV writer stores floats. The writer owns the stream and is destroyed
        // on return, which completes the header, so the caller gets a finished file.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, (unsigned int) channels, 32, {}, 0));
        writer->writeFromAudioSampleBuffer (buffer, 0, numSamples);
        return file;
    }

    /** Samples at or beyond full scale, where a fixed-point file clips. */
    static int fullScaleSamples (const juce::AudioBuffer<float>& audio)
    {
        // The threshold is a little under 1 because the largest positive 24-bit sample is 8388607
        // / 8388608, about 0.9999999. Comparing with 1.0 could miss positive clipping.
        int count = 0;
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                count += std::abs (audio.getSample (ch, i)) >= 0.99999f ? 1 : 0;
        return count;
    }

    // Returns null when the file cannot be read as WAV. The reader takes over the stream, and the
    // true argument has the stream deleted if opening fails.
    static std::unique_ptr<juce::AudioFormatReader> read (const juce::String& file)
    {
        juce::WavAudioFormat wav;
        return std::unique_ptr<juce::AudioFormatReader> (
            wav.createReaderFor (new juce::FileInputStream (juce::File (file)), true));
    }

    // Initialised before the constructor's body runs, although it is declared last.
    const juce::File folder = juce::File::createTempFile ("render-test");
};
} // namespace

TEST_F (RenderToolTest, FindsTheUsersPresetsByName)
{
    TessalineAudioProcessor processor;
    // Takes a normalised value from 0 to 1, so 0 is the lowest end of the parameter's range.
    processor.apvts.getParameter ("mix")->setValueNotifyingHost (0.0f);
    ASSERT_TRUE (processor.presets.saveUserPreset ("Zz Render Test"));
    const auto file = PresetManager::getUserFolder().getChildFile ("Zz Render Test.tslpreset");

    // Without trimEnd the last newline would add an empty line, and the check on the last entry
    // would look at that.
    const auto listed = juce::StringArray::fromLines (runTool ({ "--list-presets" }).output.trimEnd());
    EXPECT_EQ (listed[0], "Still Water");
    EXPECT_EQ (listed[listed.size() - 1], "Zz Render Test\t(user preset)");

    // The name is typed in lower case on purpose: presets are found whatever the case.
    const auto result = runTool ({ path ("user.wav"), "--preset", "zz render test" });
    EXPECT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (folder.getChildFile ("user.wav").existsAsFile());
    // The preset lies in the user's folder, outside the fixture's, so the destructor does not
    // remove it.
    file.deleteFile();
}

TEST_F (RenderToolTest, RendersTheDemoSignalThroughAFactoryPreset)
{
    const auto out = path ("demo.wav");
    // A single path is taken as the output, and the tool then renders its built-in signal in place
    // of an input file.
    const auto result = runTool ({ out, "--preset", "rain on glass" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.startsWith ("wrote ")) << result.output; // no progress bar on a pipe

    const auto reader = read (out);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->bitsPerSample, 24u);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    // 8 seconds at 48000 Hz, or 384000 samples per channel.
    EXPECT_EQ (reader->lengthInSamples, 8 * 48000);

    juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    // An RMS level of 0.001 is about -60 dB, enough to tell a real render from silence.
    EXPECT_GT (audio.getRMSLevel (0, 0, audio.getNumSamples()), 0.001f);
    EXPECT_EQ (fullScaleSamples (audio), 0) << "a 24-bit file holds clipping as runs of full-scale samples";
    EXPECT_FALSE (result.output.contains ("clipped")) << result.output;
}

TEST_F (RenderToolTest, ClippingIn24BitOutputIsReportedAndFloatKeepsIt)
{
    // The same preset renders without full-scale samples in the test above, so the clipping here
    // comes from outGain. It is reported but is no failure: the exit code stays 0.
    const auto loud = runTool ({ path ("loud.wav"), "--preset", "Rain on Glass", "--set", "outGain=24" });
    ASSERT_EQ (loud.exitCode, 0) << loud.output;
    EXPECT_TRUE (loud.output.contains ("clipped in the 24-bit file; render with --float")) << loud.output;

    const auto reader = read (path ("loud.wav"));
    ASSERT_NE (reader, nullptr);
    juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    EXPECT_GT (fullScaleSamples (audio), 0);

    const auto floating = runTool ({ path ("loud-float.wav"), "--preset", "Rain on Glass", "--set", "outGain=24", "--float" });
    ASSERT_EQ (floating.exitCode, 0) << floating.output;
    EXPECT_FALSE (floating.output.contains ("clipped")) << floating.output;
}

TEST_F (RenderToolTest, KeepsLengthAndRateAndTakesMonoInput)
{
    struct Case
    {
        int channels;
        int numSamples;
        double sampleRate;
    };

    // Neither length is a multiple of the block size of 70: 12345 = 176 x 70 + 25 and 777 = 11 x
    // 70 + 7. The last block is therefore a short one, and the file must still have the exact
    // length. The mono input comes out in stereo.
    for (const auto& c : { Case { 1, 12345, 44100.0 }, Case { 2, 777, 96000.0 } })
    {
        const auto input = writeInput ("in.wav", c.channels, c.numSamples, c.sampleRate);
        const auto out = path ("out.wav");
        const auto result = runTool ({ input.getFullPathName(), out, "--float", "--block-size", "70" });
        ASSERT_EQ (result.exitCode, 0) << result.output;

        const auto reader = read (out);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->bitsPerSample, 32u);
        EXPECT_EQ (reader->sampleRate, c.sampleRate);
        EXPECT_EQ (reader->lengthInSamples, c.numSamples);
    }
}

TEST_F (RenderToolTest, DryMixWritesTheInputBackUnchanged)
{
    const auto input = writeInput ("in.wav", 2, 5000);
    const auto out = path ("dry.wav");
    // Float output is needed for an exact comparison, as 24 bits would round the samples. Depth is
    // at its maximum of 60, so any trace of the effect in the dry signal would show.
    const auto result = runTool ({ input.getFullPathName(), out, "--float", "--set", "mix=0", "--set", "depth=60" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto original = read (input.getFullPathName());
    const auto rendered = read (out);
    juce::AudioBuffer<float> a (2, 5000), b (2, 5000);
    original->read (&a, 0, 5000, 0, true, true);
    rendered->read (&b, 0, 5000, 0, true, true);
    // Samples are compared at equal positions, so a render that was merely delayed would fail too.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << ch << ", " << i;
}

TEST_F (RenderToolTest, TransportPositionMovesASyncedWave)
{
    const auto input = writeInput ("in.wav", 2, 20000);
    // Returns the whole file as bytes, header included, so equal results mean identical files. The
    // input lasts 20000 / 44100 = 0.45 seconds, about 0.73 of a quarter note at tempo 97.
    auto renderAt = [&] (const juce::String& ppq, const juce::String& name)
    {
        const auto out = path (name);
        const auto result = runTool ({ input.getFullPathName(), out, "--float", "--tempo", "97", "--start-ppq", ppq,
                                       "--set", "sync=1", "--set", "syncDiv=0", "--set", "depth=60" });
        // An ASSERT cannot be used here, since it returns without a value and the lambda has to
        // return one.
        EXPECT_EQ (result.exitCode, 0) << result.output;
        juce::MemoryBlock data;
        juce::File (out).loadFileAsData (data);
        return data;
    };

    const auto first = renderAt ("0", "a.wav");
    EXPECT_EQ (renderAt ("0", "b.wav"), first);      // the same transport renders the same audio
    EXPECT_NE (renderAt ("0.125", "c.wav"), first);  // an eighth of a cycle later it does not
}

TEST_F (RenderToolTest, BadInputFailsWithOneLineAndLeavesTheOutputAlone)
{
    const auto good = writeInput ("good.wav", 2, 1000).getFullPathName();
    folder.getChildFile ("empty.wav").create();
    folder.getChildFile ("text.wav").replaceWithText ("not audio at all");
    // A proper WAV header with no samples behind it, unlike empty.wav, which has no bytes at all.
    const auto silent = writeInput ("none.wav", 2, 0).getFullPathName();
    const auto truncated = writeInput ("truncated.wav", 2, 20000);
    juce::MemoryBlock whole;
    ASSERT_TRUE (truncated.loadFileAsData (whole));
    // Keeps the first half of the bytes, so the header still promises 20000 samples that are no
    // longer there.
    ASSERT_TRUE (truncated.replaceWithData (whole.getData(), whole.getSize() / 2));

    struct Case
    {
        juce::StringArray args;
        // Needs to be just a part of the printed line.
        const char* message;
    };

    // Each row holds the input first and then the options; the loop puts the output path between
    // them. Values out of range are refused, not clamped: depth=75 fails against a maximum of 60.
    const Case cases[] {
        { { path ("missing.wav") }, "no such file" },
        { { path ("empty.wav") }, "not a WAV, AIFF or FLAC file" },
        { { path ("text.wav") }, "not a WAV, AIFF or FLAC file" },
        { { silent }, "holds no audio" },
        { { truncated.getFullPathName() }, "shorter than its header says" },
        { { good, "--preset", "Nope" }, "unknown preset 'Nope'" },
        { { good, "--set", "volume=3" }, "unknown parameter 'volume'" },
        { { good, "--set", "depth=loud" }, "takes a number, not 'loud'" },
        { { good, "--set", "depth=75" }, "takes values from 0 to 60, not 75" },
        { { good, "--set", "areaLow=5" }, "takes values from 20 to 20000, not 5" },
        { { good, "--set", "depth" }, "--set takes ID=VALUE" },
        { { good, "--tempo", "fast" }, "--tempo takes a number" },
        { { good, "--block-size", "0" }, "--block-size takes a whole number from 1 to 65536" },
        { { good, "--frobnicate" }, "unknown option --frobnicate" },
    };

    const auto out = folder.getChildFile ("out.wav");
    for (const auto& c : cases)
    {
        // Written anew for each case, so a tool that emptied or replaced the output before
        // noticing the error would be caught.
        out.replaceWithText ("previous render");
        auto args = c.args;
        args.insert (1, out.getFullPathName());
        const auto result = runTool (args);

        EXPECT_NE (result.exitCode, 0) << c.message;
        EXPECT_TRUE (result.output.startsWith ("tessaline-render: ")) << result.output;
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        // With the trailing newline trimmed, any newline left means a second line.
        EXPECT_EQ (result.output.trimEnd().indexOfChar ('\n'), -1) << result.output;
        EXPECT_EQ (out.loadFileAsString(), "previous render") << c.message;
        // Six files: good, empty, text, none, truncated and out. missing.wav is not created.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 6) << c.message; // no stray files
    }

    const auto self = runTool ({ good, good });
    EXPECT_NE (self.exitCode, 0);
    EXPECT_TRUE (self.output.contains ("would overwrite the input")) << self.output;
}

TEST_F (RenderToolTest, AFullDiskFailsAndLeavesTheOutputAlone)
{
    // A file size limit stands in for a full disk: writes past it fail with EFBIG.
    const auto out = folder.getChildFile ("out.wav");
    // In bash the limit counts units of 1024 bytes. Eight seconds of stereo float at 48000 Hz take
    // 3072000 bytes, or 3000 KiB, so the limits stop the render at the first byte, early on and
    // about a fifth of the way through.
    for (const auto* limitKiB : { "0", "40", "600" })
    {
        out.replaceWithText ("previous render");
        juce::ChildProcess process;
        // Going over the limit raises SIGXFSZ, which would kill the tool; ignoring it, which exec
        // passes on, turns it into a failed write. After -c the first argument becomes $0, here
        // the tool's path, and the rest become $@. Because exec replaces the shell, the exit code
        // read below is the tool's own.
        ASSERT_TRUE (process.start (juce::StringArray { "/bin/bash", "-c",
                                                        juce::String ("trap '' XFSZ; ulimit -f ") + limitKiB + "; exec \"$0\" \"$@\"",
                                                        TESSALINE_RENDER_PATH, out.getFullPathName(), "--float" }));
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);

        EXPECT_NE (process.getExitCode(), 0u) << limitKiB;
        EXPECT_TRUE (output.startsWith ("tessaline-render: cannot write")) << output;
        EXPECT_EQ (output.trimEnd().indexOfChar ('\n'), -1) << output;
        EXPECT_EQ (out.loadFileAsString(), "previous render") << limitKiB;
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << limitKiB; // no temporary left
    }
}

TEST_F (RenderToolTest, AFolderIsRefusedAsTheOutputAndLeftAlone)
{
    const auto input = writeInput ("in.wav", 2, 1000).getFullPathName();
    const auto empty = folder.getChildFile ("empty");
    const auto full = folder.getChildFile ("full");
    ASSERT_TRUE (empty.createDirectory());
    ASSERT_TRUE (full.createDirectory());
    ASSERT_TRUE (full.getChildFile ("keep.txt").replaceWithText ("kept"));

    for (const auto& target : { empty, full })
    {
        // Puts the folder in the output's place with and without an input and with options before
        // it, since each form reaches the check through different arguments.
        const juce::StringArray cases[] {
            { input, target.getFullPathName() },
            { target.getFullPathName() },
            { input, "--float", target.getFullPathName() },
            { input, "--snapshot", target.getFullPathName() },
            { "--snapshot", target.getFullPathName() },
        };

        for (const auto& args : cases)
        {
            const auto result = runTool (args);
            const auto which = args.joinIntoString (" ");

            EXPECT_NE (result.exitCode, 0) << which;
            EXPECT_TRUE (result.output.startsWith ("tessaline-render: ")) << result.output;
            EXPECT_TRUE (result.output.contains ("is a folder")) << result.output;
            EXPECT_EQ (result.output.trimEnd().indexOfChar ('\n'), -1) << result.output;
            EXPECT_TRUE (target.isDirectory()) << which;
        }
    }

    EXPECT_EQ (empty.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (full.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (full.getChildFile ("keep.txt").loadFileAsString(), "kept");
    // The input and the two folders.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3); // no temporary left
}

TEST_F (RenderToolTest, ArgumentsThatAreNotUtf8AreRefused)
{
    juce::ChildProcess process;
    // The shell's printf makes the byte 0xFF, which does not occur in UTF-8, because a
    // juce::String holds Unicode text and cannot carry it. Arguments are counted from 1, after the
    // program's name.
    ASSERT_TRUE (process.start (juce::StringArray { "/bin/bash", "-c", "exec \"$0\" \"$(printf 'in\\377.wav')\" out.wav",
                                                    TESSALINE_RENDER_PATH }));
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    EXPECT_NE (process.getExitCode(), 0u);
    EXPECT_TRUE (output.startsWith ("tessaline-render: argument 1 is not valid UTF-8")) << output;
}

TEST_F (RenderToolTest, ListingCreatesNoFolder)
{
    // A home of its own, empty: listing must leave it so.
    const auto home = folder.getChildFile ("home");
    ASSERT_TRUE (home.createDirectory());

    for (const auto* list : { "--list-params", "--list-presets" })
    {
        juce::ChildProcess process;
        // env changes HOME for the child alone; the test's own process keeps its home.
        ASSERT_TRUE (process.start (juce::StringArray { "env", "HOME=" + home.getFullPathName(), TESSALINE_RENDER_PATH, list }));
        // The text is not needed, but reading it keeps the child from blocking on a full pipe.
        process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        EXPECT_EQ (process.getExitCode(), 0u) << list;
        EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << list;
    }
}

TEST_F (RenderToolTest, ListsPresetsAndParameters)
{
    const auto presets = runTool ({ "--list-presets" });
    ASSERT_EQ (presets.exitCode, 0);
    // Ten factory presets plus whatever the user's folder holds at this moment, so presets left
    // there do not upset the count.
    EXPECT_EQ (juce::StringArray::fromLines (presets.output.trimEnd()).size(), 10 + PresetManager::getUserPresets().size());
    EXPECT_TRUE (presets.output.startsWith ("Still Water\n"));

    const auto params = runTool ({ "--list-params" });
    ASSERT_EQ (params.exitCode, 0);
    const auto lines = juce::StringArray::fromLines (params.output.trimEnd());
    // The count and the indices below follow the order of the parameters: adding, removing or
    // moving one means changing them here.
    ASSERT_EQ (lines.size(), 32);
    // The fields are separated by tabs: ID, name, range and default, with the default also shown
    // as display text.
    EXPECT_EQ (lines[11], "depth\tDepth\t0 to 60\tdefault 30 (30.0 dB)");
    EXPECT_TRUE (lines[31].startsWith ("mod3Depth\tGravity Mod Depth\t"));
}
