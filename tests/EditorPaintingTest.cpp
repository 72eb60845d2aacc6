// The editor's frames, painted with its kept images and its half-resolution backdrop, against
// the same frames with every layer painted in full at the device's resolution.
#include "EditorProbe.h"
#include "PluginEditor.h"
#include "TestHelpers.h"
#include "ui/paint/EditorBackdrop.h"
#include "ui/LiquidMeter.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
constexpr int width = TessalineAudioProcessorEditor::editorWidth;
constexpr int height = TessalineAudioProcessorEditor::editorHeight;

/** A second of a 440 Hz tone, so that the meters, the bars and the wave show a real level. */
void playTone (TessalineAudioProcessor& processor)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < (int) sampleRate; start += blockSize)
    {
        testing_helpers::fillSine (buffer, 440.0, sampleRate, 0.5f, start);
        processor.processBlock (buffer, midi);
    }
}

void forEachDescendant (juce::Component& parent, const std::function<void (juce::Component&)>& visit)
{
    for (auto* child : parent.getChildren())
    {
        visit (*child);
        forEachDescendant (*child, visit);
    }
}

/** Lets both meters' smoothing reach the level they show, so that one more paint moves nothing. */
void settleMeters (TessalineAudioProcessorEditor& editor)
{
    juce::Image scratch (juce::Image::ARGB, 16, 128, true);
    forEachDescendant (editor, [&scratch] (juce::Component& c)
    {
        if (auto* meter = dynamic_cast<LiquidMeter*> (&c))
            for (int i = 0; i < 300; ++i)
            {
                juce::Graphics g (scratch);
                meter->paint (g);
            }
    });
}

juce::Image blankFrame (float scale)
{
    return { juce::Image::ARGB, juce::roundToInt ((float) width * scale), juce::roundToInt ((float) height * scale), true,
             juce::SoftwareImageType() };
}

juce::Image paintFrame (TessalineAudioProcessorEditor& editor, float scale, double time)
{
    const Ui::ScopedAnimationTime moment (time);
    auto frame = blankFrame (scale);
    juce::Graphics g (frame);
    g.addTransform (juce::AffineTransform::scale (scale));
    editor.paintEntireComponent (g, true);
    return frame;
}

/** The frame as the editor's layers describe it, each painted in full at the device's resolution
    on every frame: the backdrop, the three glass panels, the logo and the header's texts, then every
    visible child without a kept image. */
juce::Image paintEveryLayer (TessalineAudioProcessorEditor& editor, float scale, double time)
{
    forEachDescendant (editor, [] (juce::Component& c) { c.setCachedComponentImage (nullptr); });

    const Ui::ScopedAnimationTime moment (time);
    auto frame = blankFrame (scale);
    juce::Graphics g (frame);
    g.addTransform (juce::AffineTransform::scale (scale));

    EditorBackdrop::paintSmoothLayers (g, width, height, time);
    EditorBackdrop::paintBubbles (g, width, height, time);
    const EditorProbe parts { editor };
    for (const auto panel : { parts.inPanel(), parts.controlPanel(), parts.outPanel() })
        Ui::drawGlassPanel (g, panel.toFloat(), 8.0f);
    EditorBackdrop::paintLogo (g, time);
    const EditorBackdrop header;
    header.paintHeaderTexts (g);

    for (auto* child : editor.getChildren())
    {
        if (! child->isVisible())
            continue;
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (child->getTransform());
        if (g.reduceClipRegion (child->getBounds()))
        {
            g.setOrigin (child->getPosition());
            child->paintEntireComponent (g, false);
        }
    }
    return frame;
}

struct Difference
{
    double mean = 0.0; // over every channel of every pixel
    int largest = 0;
    juce::Point<int> where;
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    double sum = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            for (const int diff : { std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                    std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) })
            {
                sum += diff;
                if (diff > d.largest)
                {
                    d.largest = diff;
                    d.where = { x, y };
                }
            }
        }
    d.mean = sum / (4.0 * a.getWidth() * a.getHeight());
    return d;
}
} // namespace

TEST (EditorPainting, LooksTheSameAsPaintingEveryLayerInFull)
{
    TessalineAudioProcessor processor;
    playTone (processor);

    // Moments with the glow at either end of its drift and in between, and the waves and the
    // liquid at unrelated phases.
    for (int page = 0; page < TessalineAudioProcessorEditor::numPages; ++page)
    for (const float scale : { 1.0f, 1.5f, 2.0f })
    for (const double time : { 22.44, 67.3, 1234.567 })
    {
        SCOPED_TRACE ("page " + std::to_string (page) + " at scale " + std::to_string (scale) + ", "
                      + std::to_string (time) + " s");
        const juce::TemporaryFile settings (".settings"); // the default size, 100 %
        TessalineAudioProcessorEditor editor (processor, settings.getFile());
        editor.selectPage (page);
        settleMeters (editor);

        // A frame a little earlier first, so that what is kept comes from another moment.
        paintFrame (editor, scale, time - 1.0 / 30.0);
        const auto kept = paintFrame (editor, scale, time);
        const auto full = paintEveryLayer (editor, scale, time);

        const auto difference = compare (kept, full);
        EXPECT_LE (difference.mean, 1.0);
        EXPECT_LE (difference.largest, 8) << "at " << difference.where.toString();
    }
}

TEST (EditorPainting, BackdropStretchedFromHalfResolutionKeepsItsDetail)
{
    // Against the backdrop painted in full, a stretch that lost the waves' edges or shifted the
    // layers by a pixel would be off by more than a level on average.
    for (const float scale : { 1.0f, 1.5f, 2.0f })
    for (const double time : { 0.0, 44.9, 9876.5 })
    {
        SCOPED_TRACE (std::to_string (scale) + " at " + std::to_string (time));
        auto stretched = blankFrame (scale);
        auto full = blankFrame (scale);
        EditorBackdrop backdrop;
        const juce::Component editorStandIn;
        {
            juce::Graphics g (stretched);
            g.addTransform (juce::AffineTransform::scale (scale));
            backdrop.paintBackground (g, editorStandIn, width, height, time);
        }
        {
            juce::Graphics g (full);
            g.addTransform (juce::AffineTransform::scale (scale));
            EditorBackdrop::paintSmoothLayers (g, width, height, time);
            EditorBackdrop::paintBubbles (g, width, height, time);
        }

        const auto difference = compare (stretched, full);
        EXPECT_LE (difference.mean, 0.5);
        EXPECT_LE (difference.largest, 8) << "at " << difference.where.toString();
    }
}

TEST (EditorPainting, AStepOfTheLayersChangesTheBackdropOnlyWithinTheAreaItNames)
{
    // A backdrop that drew only what a step names against one made to stretch all of its layers
    // again at that step: the two must match to the bit, with the waves anywhere in their course.
    const std::array<juce::Rectangle<int>, 3> panels { { { 10, 74, 64, 208 }, { 510, 74, 300, 208 }, { 818, 74, 64, 208 } } };
    const juce::Component editorStandIn;
    int stepsInPart = 0;
    for (const float scale : { 1.0f, 1.5f, 2.0f })
    for (int moment = 0; moment < 40; ++moment)
    {
        const double before = 17.0 + 251.3 * moment;
        const double after = before + 1.0 / EditorBackdrop::layerStepsPerSecond;
        SCOPED_TRACE ("scale " + std::to_string (scale) + ", " + std::to_string (after) + " s");

        EditorBackdrop stepped, stretchedAgain;
        auto steppedImage = blankFrame (scale), stretchedImage = blankFrame (scale);
        for (auto* backdrop : { &stepped, &stretchedAgain })
        {
            backdrop->setPanels (panels);
            juce::Graphics g (backdrop == &stepped ? steppedImage : stretchedImage);
            g.addTransform (juce::AffineTransform::scale (scale));
            backdrop->paintBackground (g, editorStandIn, width, height, before);
        }

        const auto changes = stepped.layerChangesAt (width, height, after);
        if (! changes.isEmpty() && changes != juce::Rectangle<int> (width, height))
            ++stepsInPart;
        stretchedAgain.setPanels (panels); // nothing kept: everything is stretched again

        for (auto* backdrop : { &stepped, &stretchedAgain })
        {
            juce::Graphics g (backdrop == &stepped ? steppedImage : stretchedImage);
            g.addTransform (juce::AffineTransform::scale (scale));
            backdrop->paintBackground (g, editorStandIn, width, height, after);
        }
        EXPECT_EQ (compare (steppedImage, stretchedImage).largest, 0);
    }
    // Most steps leave the glow where it is, and change only the waves' band.
    EXPECT_GE (stepsInPart, 60);
}

TEST (EditorPainting, ASecondOfMotionLooksTheSameAsPaintingEveryLayerInFull)
{
    // Thirty frames in a row, as the window shows them: what is kept from one frame to the next
    // (the glow, redrawn only once it has drifted a few pixels) must never show.
    TessalineAudioProcessor processor;
    playTone (processor);

    for (const float scale : { 1.0f, 1.5f, 2.0f })
    {
        const juce::TemporaryFile settings (".settings");
        TessalineAudioProcessorEditor editor (processor, settings.getFile());
        settleMeters (editor);

        const auto timeOf = [] (int frame) { return 67.3 + frame / 30.0; };
        std::vector<juce::Image> shown;
        for (int frame = 0; frame < 30; ++frame)
            shown.push_back (paintFrame (editor, scale, timeOf (frame)));

        for (int frame = 0; frame < 30; ++frame)
        {
            SCOPED_TRACE ("scale " + std::to_string (scale) + ", frame " + std::to_string (frame));
            const auto difference = compare (shown[(size_t) frame], paintEveryLayer (editor, scale, timeOf (frame)));
            EXPECT_LE (difference.mean, 1.0);
            EXPECT_LE (difference.largest, 8) << "at " << difference.where.toString();
        }
    }
}

TEST (EditorPainting, FramesThatRepaintOnlyWhatMovesShowWhatWholeFramesShow)
{
    // The window keeps what a frame does not repaint. Over a second of frames, each repainting
    // only the area the editor asks for, on whole device pixels as the window does, the window
    // must show what a frame painted in full shows at the same moment.
    TessalineAudioProcessor processor;
    playTone (processor);

    const struct { int page; float scale; } cases[] { { 0, 1.0f }, { 0, 2.0f }, { 1, 1.5f }, { 2, 1.5f } };
    for (const auto& c : cases)
    {
        const juce::TemporaryFile settings (".settings");
        TessalineAudioProcessorEditor editor (processor, settings.getFile());
        editor.selectPage (c.page);
        settleMeters (editor);

        auto window = blankFrame (c.scale);
        int framesInPart = 0;
        for (int frame = 0; frame < 30; ++frame)
        {
            SCOPED_TRACE ("page " + std::to_string (c.page) + " at scale " + std::to_string (c.scale) + ", frame "
                          + std::to_string (frame));
            const double time = 67.3 + frame / 30.0;
            {
                const Ui::ScopedAnimationTime moment (time);
                editor.showNextFrame();

                juce::RectangleList<int> devicePixels;
                for (const auto& area : editor.getFrameArea())
                    devicePixels.add ((area.toFloat() * c.scale).getSmallestIntegerContainer());
                if (! devicePixels.containsRectangle (window.getBounds()))
                    ++framesInPart;

                juce::Graphics g (window);
                g.reduceClipRegion (devicePixels);
                g.addTransform (juce::AffineTransform::scale (c.scale));
                editor.paintEntireComponent (g, true);
            }

            // The renderer's coverage of a shape cut by a clip's edge may differ from the shape's own by a
            // level or two; anything left from an earlier moment, or not drawn again, differs by far more.
            const auto difference = compare (window, paintFrame (editor, c.scale, time));
            EXPECT_LE (difference.largest, 3) << "at " << difference.where.toString();
        }
        // Every other frame, between two steps of the backdrop's layers.
        EXPECT_GE (framesInPart, 14);
    }
}

TEST (EditorPainting, AKnobNoLongerShownLeavesNothingBehind)
{
    // The knobs of the page shown are drawn into the backdrop's own image; after a switch of page
    // between two steps of its layers, nothing of the page before may stay there.
    TessalineAudioProcessor processor;
    playTone (processor);

    for (const int page : { 1, 2 })
    {
        SCOPED_TRACE ("page " + std::to_string (page));
        const juce::TemporaryFile settings (".settings");
        TessalineAudioProcessorEditor editor (processor, settings.getFile());
        settleMeters (editor);

        // Both moments lie within one step of the layers.
        const double before = 67.302, after = 67.32;
        ASSERT_EQ (EditorBackdrop::layerTimeOf (before), EditorBackdrop::layerTimeOf (after));
        paintFrame (editor, 1.0f, before);
        editor.selectPage (page);
        const auto shown = paintFrame (editor, 1.0f, after);

        const auto difference = compare (shown, paintEveryLayer (editor, 1.0f, after));
        EXPECT_LE (difference.largest, 8) << "at " << difference.where.toString();
    }
}
