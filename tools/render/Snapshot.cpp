#include "Snapshot.h"

#include "DemoSignal.h"
#include "PluginEditor.h"
#include "Renderer.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>

namespace
{
/** The whole input as one stereo buffer (a mono file on both channels), or the demo signal. */
bool readInput (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate, juce::String& error)
{
    if (file == juce::File())
    {
        audio = DemoSignal::generate();
        sampleRate = DemoSignal::sampleRate;
        return true;
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->sampleRate <= 0.0
        || reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = "cannot read '" + file.getFullPathName() + "' as WAV, AIFF or FLAC audio";
        return false;
    }

    const auto length = (int) reader->lengthInSamples;
    audio.setSize (2, length);
    audio.clear();
    if (! reader->read (&audio, 0, length, 0, true, true))
    {
        error = "cannot read '" + file.getFullPathName() + "'";
        return false;
    }
    if (reader->numChannels == 1)
        audio.copyFrom (1, 0, audio, 0, 0, length);

    sampleRate = reader->sampleRate;
    return true;
}

/** Lets the meters' ballistics settle on the processed level, as an open window would. */
void settle (TessalineAudioProcessorEditor& editor)
{
    juce::Image scratch (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), false);
    for (int frame = 0; frame < 20; ++frame)
    {
        editor.timerCallback();
        juce::Graphics g (scratch);
        editor.paintEntireComponent (g, true);
    }
}
} // namespace

namespace Snapshot
{
bool render (const RenderOptions& options, juce::String& error)
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
    if (! readInput (options.input, audio, sampleRate, error))
        return false;

    TessalineAudioProcessor processor;
    if (! Renderer::applySettings (processor, options, error))
        return false;

    processor.setRateAndBufferSizeDetails (sampleRate, options.blockSize);
    processor.prepareToPlay (sampleRate, options.blockSize);

    juce::AudioBuffer<float> block (2, options.blockSize);
    juce::MidiBuffer midi;
    for (int position = 0; position < audio.getNumSamples(); position += options.blockSize)
    {
        const int count = juce::jmin (options.blockSize, audio.getNumSamples() - position);
        block.setSize (2, count, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, audio, ch, position, count);
        processor.processBlock (block, midi);
    }

    return write (processor, options.snapshot, error);
}

bool write (TessalineAudioProcessor& processor, const RenderOptions::Snapshot& snapshot, juce::String& error)
{
    const auto& target = snapshot.file;
    if (! target.getParentDirectory().isDirectory())
    {
        error = "cannot write '" + target.getFullPathName() + "': its folder does not exist";
        return false;
    }

    TessalineAudioProcessorEditor editor (processor);
    // What a click on the page's tab does, with the underline already slid there.
    editor.tabs.selected = snapshot.page;
    editor.tabs.indicator = (float) snapshot.page;
    editor.showTab (snapshot.page);
    if (snapshot.about)
        editor.openAbout();
    settle (editor);

    const auto scale = (float) snapshot.scale;
    juce::Image image (juce::Image::ARGB, editor.getWidth() * snapshot.scale, editor.getHeight() * snapshot.scale, true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paintEntireComponent (g, true);
    }

    juce::TemporaryFile temporary (target);
    {
        juce::FileOutputStream stream (temporary.getFile());
        juce::PNGImageFormat png;
        const bool written = ! stream.failedToOpen() && png.writeImageToStream (image, stream);
        stream.flush();
        if (! written || stream.getStatus().failed())
        {
            error = "cannot write '" + target.getFullPathName() + "'";
            return false;
        }
    }
    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot replace '" + target.getFullPathName() + "'";
        return false;
    }
    return true;
}
} // namespace Snapshot
