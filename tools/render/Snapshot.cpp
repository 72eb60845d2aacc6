/*
 * Draws the plug-in's editor into an image without opening a window and saves it as a PNG. render
 * runs the audio through a processor first, then write builds an editor on that same processor, so
 * the picture reflects the state the audio left behind. The PNG goes to a temporary file that
 * replaces the target only once it is complete.
 */
#include "Snapshot.h"

#include "PluginEditor.h"
#include "Renderer.h"

namespace
{
/** Lets the meters' ballistics settle on the processed level, as an open window would. */
void settle (TessalineAudioProcessorEditor& editor)
{
    // Left uncleared because these pixels are thrown away; only the effect of painting on the
    // editor matters.
    juce::Image scratch (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), false);
    for (int frame = 0; frame < 20; ++frame)
    {
        editor.showNextFrame();
        juce::Graphics g (scratch);
        editor.paintEntireComponent (g, true);
    }
}
} // namespace

namespace Snapshot
{
bool render (const RenderOptions& options, juce::String& error)
{
    TessalineAudioProcessor processor;
    // The empty sink discards the audio, and && skips the snapshot if processing fails.
    return Renderer::process (options, processor, {}, error) && write (processor, options.snapshot, error);
}

bool write (TessalineAudioProcessor& processor, const RenderOptions::Snapshot& snapshot, juce::String& error)
{
    const auto& target = snapshot.file;
    if (! target.getParentDirectory().isDirectory())
    {
        error = "cannot write '" + target.getFullPathName() + "': its folder does not exist";
        return false;
    }
    if (! refuseFolder (target, error))
        return false;

    // Laid out at the drawn size, whatever size the user chose: the scale is the snapshot's own.
    const juce::TemporaryFile settings (".settings");
    TessalineAudioProcessorEditor editor (processor, settings.getFile());
    editor.selectPage (snapshot.page);
    if (snapshot.about)
        editor.openAbout();
    settle (editor);

    const auto scale = (float) snapshot.scale;
    // Scale 2 turns an 800 by 500 editor into 1600 by 1000 pixels, matching the transform below.
    juce::Image image (juce::Image::ARGB, editor.getWidth() * snapshot.scale, editor.getHeight() * snapshot.scale, true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paintEntireComponent (g, true);
    }

    juce::TemporaryFile temporary (target);
    {
        // This scope closes the stream before the file is moved over the target.
        juce::FileOutputStream stream (temporary.getFile());
        juce::PNGImageFormat png;
        const bool written = ! stream.failedToOpen() && png.writeImageToStream (image, stream);
        // Flushing first lets getStatus report a failure in the last buffered bytes, such as a
        // full disk.
        stream.flush();
        if (! written || stream.getStatus().failed())
        {
            error = "cannot write '" + target.getFullPathName() + "'";
            return false;
        }
    }
    if (! refuseFolder (target, error) || ! temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot replace '" + target.getFullPathName() + "'";
        return false;
    }
    return true;
}
} // namespace Snapshot
