/*
 * Runs the processor offline over a file or the demo signal and writes the result as WAV. process
 * holds the block loop and knows nothing of files it writes to: it hands the sample rate, the
 * finished blocks and the progress to the callbacks of a Sink, and render supplies callbacks that
 * write to a temporary file. That file takes the target's place only after the last byte has been
 * written without error, so a failed render leaves an existing target as it was. The listing
 * functions at the end print the names, IDs and ranges that the preset and parameter settings
 * accept.
 */
#include "Renderer.h"

#include "DemoSignal.h"
#include "PluginProcessor.h"
#include "params/ParameterLayout.h"
#include "params/ParameterWrite.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
/** The plug-in's parameters without the plug-in: listing them reads no preset and creates no
    folder, as constructing the processor would. */
class ParameterHolder final : public juce::AudioProcessor
{
public:
    // The tree registers the parameters with this processor, which is how getParameters can list
    // them later. The base class is built before the member, so passing *this is possible here.
    ParameterHolder() : state (*this, nullptr, "Parameters", ParameterLayout::create()) {}

    const juce::String getName() const override { return "Tessaline"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    // The overrides are the least that makes the class concrete; no audio passes through it.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    juce::AudioProcessorValueTreeState state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterHolder)
};

/** A transport that plays from a start position at a fixed tempo, advanced by the renderer. */
class TransportPlayHead final : public juce::AudioPlayHead
{
public:
    TransportPlayHead (double bpmToUse, double startPosition, double rate)
        : bpm (bpmToUse), startPpq (startPosition), sampleRate (rate) {}

    // Works everything out from samplesDone. With 120 BPM at 48000 Hz, 24000 samples are 0.5 s and
    // so one quarter note, added to startPpq. The sample and second counts start from 0 whatever
    // startPpq is.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeInSamples (samplesDone);
        info.setTimeInSeconds ((double) samplesDone / sampleRate);
        info.setPpqPosition (startPpq + (double) samplesDone / sampleRate * bpm / 60.0);
        info.setIsPlaying (true);
        return info;
    }

    // process sets this after each block, so during a block it holds the position of the block's
    // first sample.
    juce::int64 samplesDone = 0;

private:
    double bpm, startPpq, sampleRate;
};

/** A file stream that remembers what went wrong: JUCE's readers fill a failed or short read
    with silence and carry on. */
class CheckedFileStream final : public juce::InputStream
{
public:
    explicit CheckedFileStream (const juce::File& file) : stream (file) {}

    bool openedOk() const { return stream.openedOk(); }
    bool failed() const { return stream.getStatus().failed(); }
    bool endedEarly() const { return shortRead; }

    juce::int64 getTotalLength() override { return stream.getTotalLength(); }
    bool isExhausted() override { return stream.isExhausted(); }
    juce::int64 getPosition() override { return stream.getPosition(); }
    bool setPosition (juce::int64 position) override { return stream.setPosition (position); }

    // Passes the bytes through and notes whether fewer came than were asked for. The note is never
    // cleared, so one short read marks the stream for good.
    int read (void* destBuffer, int maxBytesToRead) override
    {
        const int got = stream.read (destBuffer, maxBytesToRead);
        shortRead = shortRead || got < maxBytesToRead;
        return got;
    }

private:
    juce::FileInputStream stream;
    bool shortRead = false;
};

/** Where the samples come from: an audio file read block by block, or the demo signal. */
class Source
{
public:
    // Must return true before read is called or the fields below are used. It leaves reader empty
    // for the demo signal, and that is how read tells the two sources apart.
    bool open (const juce::File& file, juce::String& error)
    {
        if (file == juce::File())
        {
            demo = DemoSignal::generate();
            numChannels = 2;
            length = demo.getNumSamples();
            sampleRate = DemoSignal::sampleRate;
            return true;
        }

        if (! file.existsAsFile())
        {
            error = "cannot read '" + file.getFullPathName() + "': no such file";
            return false;
        }

        formats.registerBasicFormats();
        auto stream = std::make_unique<CheckedFileStream> (file);
        if (! stream->openedOk())
        {
            error = "cannot read '" + file.getFullPathName() + "': permission denied or not a file";
            return false;
        }
        // Taken before the move because the reader owns the stream from then on; the pointer is
        // good only as long as the reader lives.
        checkedStream = stream.get();
        reader.reset (formats.createReaderFor (std::move (stream)));
        if (reader == nullptr)
        {
            error = "cannot read '" + file.getFullPathName() + "': not a WAV, AIFF or FLAC file";
            return false;
        }

        numChannels = (int) reader->numChannels;
        length = reader->lengthInSamples;
        sampleRate = reader->sampleRate;

        // Checked before any block is read, because read fills at most the two channels of the
        // processing buffer.
        if (numChannels < 1 || numChannels > 2)
        {
            error = "'" + file.getFullPathName() + "' has " + juce::String (numChannels)
                  + " channels; Tessaline takes mono or stereo";
            return false;
        }
        // Keeps later divisions by the sample rate and by the total length away from zero.
        if (length <= 0 || sampleRate <= 0.0)
        {
            error = "'" + file.getFullPathName() + "' holds no audio";
            return false;
        }
        return true;
    }

    /** Fills the first channels of buffer with numSamples samples from position; false when the
        file could not be read or ends before its header says it does. */
    bool read (juce::AudioBuffer<float>& buffer, juce::int64 position, int numSamples)
    {
        // No reader means the demo signal, whose length fits an int, so the cast of position loses
        // nothing.
        if (reader == nullptr)
        {
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, demo, ch, (int) position, numSamples);
            return true;
        }

        // WAV and AIFF readers ask for exactly the bytes their header promises, so a short read
        // means a truncated file; compressed readers read ahead and legitimately meet the end.
        const bool readsExactly = reader->getFormatName() != "FLAC file";
        // The stream's flags are tested after the read, since the reader itself may report success
        // over silence it filled in. The last argument asks for the right channel only when the
        // file has one.
        return reader->read (&buffer, 0, numSamples, position, true, numChannels > 1)
            && ! checkedStream->failed() && ! (readsExactly && checkedStream->endedEarly());
    }

    int numChannels = 0;
    juce::int64 length = 0;
    double sampleRate = 0.0;

private:
    juce::AudioFormatManager formats;
    std::unique_ptr<juce::AudioFormatReader> reader;
    CheckedFileStream* checkedStream = nullptr; // owned by reader
    juce::AudioBuffer<float> demo;
};

juce::String number (double value)
{
    return juce::String (value, 0); // JUCE's general form: 4, 0.25, 20000
}

// Tries the name as a factory preset, then as a path to a preset file, then as the name of a user
// preset. A factory preset therefore wins over a user preset of the same name.
bool applyPreset (TessalineAudioProcessor& processor, const juce::String& preset, juce::String& error)
{
    const auto& factory = PresetManager::getFactoryPresets();
    for (int i = 0; i < (int) factory.size(); ++i)
    {
        if (preset.equalsIgnoreCase (factory[(size_t) i].name))
        {
            processor.presets.loadFactoryPreset (i);
            return true;
        }
    }

    auto file = juce::File::getCurrentWorkingDirectory().getChildFile (preset);
    // User presets are searched only when the path is not an existing preset file. The loop does
    // not stop at a match, so the last of several equal names counts.
    if (! (file.hasFileExtension (PresetManager::fileExtension) && file.existsAsFile()))
        for (const auto& userPreset : PresetManager::getUserPresets())
            if (preset.equalsIgnoreCase (userPreset.getFileNameWithoutExtension()))
                file = userPreset;

    // Tested again because file may now be either the path as typed or a user preset found by
    // name.
    if (file.hasFileExtension (PresetManager::fileExtension) && file.existsAsFile())
    {
        if (processor.presets.loadUserPreset (file))
            return true;

        error = "'" + file.getFullPathName() + "' is not a Tessaline preset";
        return false;
    }

    error = "unknown preset '" + preset + "' (see --list-presets, or give a .tslpreset file)";
    return false;
}

bool applySetting (TessalineAudioProcessor& processor, const RenderOptions::Setting& setting, juce::String& error)
{
    auto* param = processor.apvts.getParameter (setting.id);
    if (param == nullptr)
    {
        error = "unknown parameter '" + setting.id + "' (see --list-params)";
        return false;
    }

    // The range is in the parameter's own units, the same that --set takes and --list-params
    // prints.
    const auto range = param->getNormalisableRange();
    const auto value = parseNumber (setting.value);
    if (! value)
    {
        error = "parameter '" + setting.id + "' takes a number, not '" + setting.value + "'";
        return false;
    }
    // Both ends are allowed. A value outside is refused instead of being moved to the nearest end,
    // so a typing mistake does not pass unnoticed.
    if (*value < range.start || *value > range.end)
    {
        error = "parameter '" + setting.id + "' takes values from " + number (range.start) + " to "
              + number (range.end) + ", not " + setting.value;
        return false;
    }

    writeParameter (*param, (float) *value);
    return true;
}

/** The samples beyond full scale in the first numSamples of both channels. */
juce::int64 countClipped (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    // Counts samples per channel, so a moment where both channels are too loud adds 2. Exactly 1.0
    // is not counted.
    juce::int64 clipped = 0;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < numSamples; ++i)
            clipped += std::abs (buffer.getSample (ch, i)) > 1.0f ? 1 : 0;
    return clipped;
}

/** The output writer on a temporary file beside the target, which replaces it at the end.
    stream is set to the file stream, which the writer owns. */
std::unique_ptr<juce::AudioFormatWriter> createWriter (const juce::File& file, double sampleRate, bool floatOutput,
                                                       juce::FileOutputStream*& stream)
{
    auto fileStream = std::make_unique<juce::FileOutputStream> (file);
    // An empty result tells the caller that the file could not be opened; stream is then left
    // unchanged.
    if (fileStream->failedToOpen())
        return {};

    juce::WavAudioFormat wav;
    // The file has two channels even for mono input, because the processor's output is stereo.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (fileStream.get(), sampleRate, 2, floatOutput ? 32 : 24, {}, 0));
    // The unique_ptr gives up the stream only once a writer exists to own it. Releasing it earlier
    // would leak it when no writer is made; not releasing it would delete it twice.
    if (writer != nullptr)
        stream = fileStream.release(); // now owned by the writer
    return writer;
}

/** Writes the WAV header and every buffered byte, and says whether all of it reached the disk:
    the writer's destructor would do the same but swallow any error. */
bool finishWriting (juce::AudioFormatWriter& writer, juce::FileOutputStream& stream)
{
    // The order matters: the writer first puts its header and data into the stream, then the
    // stream empties its own buffer, and only then does its status cover all the bytes.
    if (! writer.flush())
        return false;

    stream.flush();
    return stream.getStatus().wasOk();
}
} // namespace

namespace Renderer
{
// The preset goes first so that the single settings override it. Settings follow in the order
// given, so the last one for an ID stays. The first failure stops the work, and what was applied
// before it remains.
bool applySettings (TessalineAudioProcessor& processor, const RenderOptions& options, juce::String& error)
{
    if (options.preset.isNotEmpty() && ! applyPreset (processor, options.preset, error))
        return false;

    for (const auto& setting : options.settings)
        if (! applySetting (processor, setting, error))
            return false;

    return true;
}

// Opens the source, sets up the processor, then runs the block loop. The bus layout, the settings
// and the play head come before prepareToPlay, and the latency is read after it. Each of the
// sink's callbacks may be empty; false from start or block ends the run with the error they set.
bool process (const RenderOptions& options, TessalineAudioProcessor& processor, const Sink& sink, juce::String& error)
{
    Source source;
    if (! source.open (options.input, error))
        return false;

    // A mono file feeds a mono input bus, while the output stays stereo.
    if (source.numChannels == 1)
    {
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::stereo());
        processor.setBusesLayout (mono);
    }

    if (! applySettings (processor, options, error))
        return false;

    std::unique_ptr<TransportPlayHead> transport;
    // Either option alone is enough for a transport; the other falls back to 120 BPM or position
    // 0. With neither, no play head is set here.
    if (options.tempo || options.startPpq)
    {
        transport = std::make_unique<TransportPlayHead> (options.tempo.value_or (120.0), options.startPpq.value_or (0.0),
                                                         source.sampleRate);
        processor.setPlayHead (transport.get());
    }

    // Called only after the input has opened and the settings were accepted, so a wrong file or
    // parameter name fails before render creates its temporary file.
    if (sink.start != nullptr && ! sink.start (source.sampleRate, error))
        return false;

    processor.setRateAndBufferSizeDetails (source.sampleRate, options.blockSize);
    processor.prepareToPlay (source.sampleRate, options.blockSize);

    juce::AudioBuffer<float> buffer (2, options.blockSize);
    juce::MidiBuffer midi;

    // The plug-in's output lags its input by its latency: run that much silence past the end and
    // leave out as much at the start, so the file lines up with its input, as a host would make it.
    const juce::int64 latency = processor.getLatencySamples();
    // With 1000 samples, a latency of 100 and blocks of 512, the total is 1100 and the blocks are
    // 512, 512 and 76. They read 512, 488 and 0 samples from the source and skip 100, 0 and 0 at
    // the start, so 412 + 512 + 76 = 1000 samples are delivered.
    const juce::int64 total = source.length + latency;

    for (juce::int64 position = 0; position < total;)
    {
        const auto count = (int) std::min<juce::int64> (options.blockSize, total - position);
        // Past the end of the source the difference is negative, and the limit turns it into 0.
        const auto available = (int) juce::jlimit<juce::int64> (0, count, source.length - position);
        // Only the last block can be shorter. The final true keeps the memory already allocated,
        // and the old contents need not survive.
        buffer.setSize (2, count, false, false, true);
        // Needed for each block: the processor has left its output here, and whatever the source
        // does not fill must be silence.
        buffer.clear();
        if (available > 0 && ! source.read (buffer, position, available))
        {
            error = "cannot read '" + options.input.getFullPathName() + "': the file is damaged or shorter than its header says";
            return false;
        }
        processor.processBlock (buffer, midi);

        // Samples of this block that belong to the latency. If it is longer than a block, whole
        // blocks are skipped and the sink is not called for them.
        const auto skipped = (int) juce::jlimit<juce::int64> (0, count, latency - position);
        if (sink.block != nullptr && skipped < count)
        {
            // Refers to the samples in buffer from skipped onwards without copying them, so the
            // sink must use them before it returns.
            juce::AudioBuffer<float> delivered (buffer.getArrayOfWritePointers(), 2, skipped, count - skipped);
            if (! sink.block (delivered, count - skipped, error))
                return false;
        }

        position += count;
        // Moved on only now, so the processor sees the start of each block as its position.
        if (transport != nullptr)
            transport->samplesDone = position;
        // The last call passes exactly 1, since position ends equal to total.
        if (sink.progress != nullptr)
            sink.progress ((double) position / (double) total);
    }

    return true;
}

bool render (const RenderOptions& options, const std::function<void (double)>& progress, juce::String& error,
             juce::int64& clippedSamples)
{
    clippedSamples = 0;

    // Refused before anything is opened: at the end the output replaces the file of that name,
    // which here would be the input.
    if (options.input != juce::File() && options.input == options.output)
    {
        error = "the output would overwrite the input '" + options.input.getFullPathName() + "'";
        return false;
    }

    const auto target = options.output;
    // Declared before writer so that it is destroyed after it. On an early return the writer
    // closes its file first, then the TemporaryFile deletes it.
    std::unique_ptr<juce::TemporaryFile> temporary;
    juce::FileOutputStream* stream = nullptr;
    std::unique_ptr<juce::AudioFormatWriter> writer;

    Sink sink;
    sink.progress = progress;
    // Creates the temporary file and the writer once process knows the sample rate. writer and
    // stream are set together here, and the block callback relies on both.
    sink.start = [&] (double sampleRate, juce::String& startError)
    {
        if (! target.getParentDirectory().isDirectory())
        {
            startError = "cannot write '" + target.getFullPathName() + "': its folder does not exist";
            return false;
        }
        if (! refuseFolder (target, startError))
            return false;

        temporary = std::make_unique<juce::TemporaryFile> (target);
        writer = createWriter (temporary->getFile(), sampleRate, options.floatOutput, stream);
        if (writer == nullptr)
            startError = "cannot write '" + target.getFullPathName() + "'";
        return writer != nullptr;
    };
    sink.block = [&] (const juce::AudioBuffer<float>& buffer, int count, juce::String& blockError)
    {
        // Only integer samples are limited to full scale; a float file keeps larger values, so
        // nothing is counted for it.
        if (! options.floatOutput)
            clippedSamples += countClipped (buffer, count);

        // The stream's status is asked as well, so a write error that the writer did not pass on
        // still stops the render at this block.
        if (! writer->writeFromAudioSampleBuffer (buffer, 0, count) || stream->getStatus().failed())
        {
            blockError = "cannot write '" + target.getFullPathName() + "': the disk may be full";
            return false;
        }
        return true;
    };

    TessalineAudioProcessor processor;
    if (! process (options, processor, sink, error))
        return false;

    // Done while writer and stream still exist, because stream belongs to the writer and is gone
    // after the reset below.
    if (! finishWriting (*writer, *stream))
    {
        error = "cannot write '" + target.getFullPathName() + "': the disk may be full";
        return false;
    }
    // Closes the temporary file before it is moved over the target.
    writer.reset();

    // A folder made there while the render ran is not replaced either.
    if (! refuseFolder (target, error))
        return false;

    // The one step that touches the target; until here a file of that name has kept its old
    // contents.
    if (! temporary->overwriteTargetFileWithTemporary())
    {
        error = "cannot replace '" + target.getFullPathName() + "'";
        return false;
    }
    return true;
}

// Factory presets come first, as in applyPreset's search. The names are printed in the form that
// --preset accepts, with user presets marked after a tab.
juce::String listPresets()
{
    juce::String text;
    for (const auto& preset : PresetManager::getFactoryPresets())
        text << preset.name << "\n";
    for (const auto& file : PresetManager::getUserPresets())
        text << file.getFileNameWithoutExtension() << "\t(user preset)\n";
    return text;
}

juce::String listParameters()
{
    ParameterHolder processor;
    juce::String text;

    for (auto* p : processor.getParameters())
    {
        // A parameter without a range of its own has nothing to print here and is passed over.
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (param == nullptr)
            continue;

        const auto range = param->getNormalisableRange();
        // getDefaultValue gives a position from 0 to 1. It is converted to the parameter's own
        // units for printing, whereas getText below takes the position itself.
        const float defaultValue = param->convertFrom0to1 (param->getDefaultValue());
        text << param->getParameterID() << "\t" << param->getName (64) << "\t" << number (range.start) << " to "
             << number (range.end) << "\tdefault " << number (defaultValue) << " ("
             << param->getText (param->getDefaultValue(), 64) << ")";

        // Choices are listed with their index because applySetting accepts only numbers: the
        // index, not the name, goes after the equals sign in --set.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (param))
        {
            juce::StringArray items;
            for (int i = 0; i < choice->choices.size(); ++i)
                items.add (juce::String (i) + " = " + choice->choices[i]);
            text << "\t" << items.joinIntoString (", ");
        }
        text << "\n";
    }
    return text;
}
} // namespace Renderer
