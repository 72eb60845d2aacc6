// tessaline-logo: draws Tessaline's wave mark, the logo of the about overlay, into a PNG file;
// with --icon, the square desktop icon: the same tile, bands and wave without the words.
#include "ui/Theme.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr int imageWidth = 474;
constexpr int imageHeight = 443;

/** The header's wave drawn large: the same 0.42 rad per step over 24 steps, 1.6 periods. */
juce::Path wavePath (float left, float right, float centreY, float amplitude)
{
    juce::Path wave;
    // Finer than the 24 steps the curve is defined over: each segment advances j by 0.2, or 0.084
    // rad, so the straight pieces look like a curve.
    constexpr int steps = 120;
    for (int i = 0; i <= steps; ++i)
    {
        const auto j = 24.0f * (float) i / (float) steps;
        const auto x = left + (right - left) * (float) i / (float) steps;
        // y grows downwards, so the wave is at its highest where the sine is -1.
        const auto y = centreY + amplitude * std::sin (0.42f * j + 1.2f);
        if (i == 0)
            wave.startNewSubPath (x, y);
        else
            wave.lineTo (x, y);
    }
    return wave;
}

void drawTile (juce::Graphics& g, juce::Rectangle<float> tile)
{
    g.setGradientFill (juce::ColourGradient::vertical (Ui::bgTop, tile.getY(), Ui::bgBottom, tile.getBottom()));
    g.fillRoundedRectangle (tile, 44.0f);

    // A radial glow centred 110 units below the tile's top, fading to nothing at a radius of 250.
    // It fills the same rounded shape, so it cannot spill over the corners.
    g.setGradientFill (juce::ColourGradient (Ui::aqua.withAlpha (0.14f), tile.getCentreX(), tile.getY() + 110.0f,
                                             Ui::aqua.withAlpha (0.0f), tile.getCentreX() + 250.0f,
                                             tile.getY() + 110.0f, true));
    g.fillRoundedRectangle (tile, 44.0f);

    g.setColour (Ui::aqua.withAlpha (0.45f));
    // The line is 2 wide and centred on its path; moving the path in by 1 keeps the whole line
    // within the tile.
    g.drawRoundedRectangle (tile.reduced (1.0f), 44.0f, 2.0f);
}

/** The band bars under the wave: each as tall as the wave is high above it. */
void drawBands (juce::Graphics& g, float left, float right, float baseline)
{
    constexpr int bands = 32;
    const auto pitch = (right - left) / (float) bands;
    for (int b = 0; b < bands; ++b)
    {
        // Takes the wave at the middle of the bar, on the same 0 to 24 range as wavePath. Both
        // formulas must keep the same step and phase, or the bars no longer follow the wave.
        const auto j = 24.0f * ((float) b + 0.5f) / (float) bands;
        // Turns the sine over into 0 to 1, with 1 at a crest. Bar 0 has j = 0.375 and a level of
        // about 0.01, so it is about 19 high; a full bar is 96.
        const auto level = 0.5f - 0.5f * std::sin (0.42f * j + 1.2f);
        const auto barHeight = 18.0f + 78.0f * level;
        g.setColour (Ui::aqua.withAlpha (0.08f + 0.14f * level));
        // Leaves 2 units free on each side of a bar, so neighbours stand 4 apart. In the wave mark
        // the pitch is 362 / 32 = 11.3 and a bar is 7.3 wide.
        g.fillRoundedRectangle (left + (float) b * pitch + 2.0f, baseline - barHeight, pitch - 4.0f, barHeight, 2.5f);
    }
}

void drawWave (juce::Graphics& g, const juce::Path& wave)
{
    const auto stroke = [&g, &wave] (float thickness, juce::Colour colour)
    {
        g.setColour (colour);
        g.strokePath (wave, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    // From wide and faint to narrow and solid: the later strokes lie on top, so the first two
    // remain visible as a glow around the line.
    stroke (26.0f, Ui::aqua.withAlpha (0.08f));
    stroke (14.0f, Ui::aqua.withAlpha (0.22f));
    stroke (7.0f, Ui::aqua);
}

/** "tessa" large, "LINE" in spaced capitals beside its top, the label under the capitals. */
void drawWordmark (juce::Graphics& g, float centreX, float top)
{
    const auto bigFont = Ui::font (80.0f, true, -0.02f);
    const auto capsFont = Ui::font (34.0f, true, 0.45f);
    const auto labelFont = Ui::font (12.5f, true, 0.3f);
    const juce::String big ("tessa"), caps ("LINE"), label ("KORVANE RECORDS");

    const auto bigWidth = juce::GlyphArrangement::getStringWidth (bigFont, big);
    // Capitals and label share one column, as wide as the wider of the two, so that the wordmark
    // is centred by its full width.
    const auto capsWidth = juce::jmax (juce::GlyphArrangement::getStringWidth (capsFont, caps),
                                       juce::GlyphArrangement::getStringWidth (labelFont, label));
    const auto gap = 8.0f;
    const auto left = centreX - (bigWidth + gap + capsWidth) / 2.0f;

    g.setColour (juce::Colours::white);
    g.setFont (bigFont);
    // The boxes are a little wider than the measured text, and the final false turns off
    // shortening with an ellipsis.
    g.drawText (big, juce::Rectangle<float> (left, top, bigWidth + 4.0f, 100.0f), juce::Justification::centredLeft, false);

    const auto capsLeft = left + bigWidth + gap;
    g.setColour (Ui::aqua);
    g.setFont (capsFont);
    g.drawText (caps, juce::Rectangle<float> (capsLeft, top + 20.0f, capsWidth + 20.0f, 38.0f),
                juce::Justification::centredLeft, false);

    g.setColour (Ui::dim);
    g.setFont (labelFont);
    g.drawText (label, juce::Rectangle<float> (capsLeft + 2.0f, top + 56.0f, capsWidth + 20.0f, 18.0f),
                juce::Justification::centredLeft, false);
}

juce::Image drawWaveMark()
{
    juce::Image image (juce::Image::ARGB, imageWidth, imageHeight, true);
    juce::Graphics g (image);

    const auto tile = juce::Rectangle<float> (0.0f, 0.0f, (float) imageWidth, (float) imageHeight).reduced (4.0f);
    drawTile (g, tile);

    const auto left = tile.getX() + 52.0f;
    const auto right = tile.getRight() - 52.0f;
    // The bars stand on 262 and the words start at 292, so the two stay apart; the wave swings
    // between 88 and 212.
    drawBands (g, left, right, 262.0f);
    drawWave (g, wavePath (left, right, 150.0f, 62.0f));
    drawWordmark (g, tile.getCentreX(), 292.0f);
    return image;
}

/** Drawn at twice its size and scaled down, so the strokes keep the wave mark's proportions. */
juce::Image drawIcon()
{
    constexpr int size = 256;
    constexpr float drawn = 2.0f * size;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    // Everything below is laid out on a 512 square and lands on 256 pixels: the 7-unit wave line
    // becomes 3.5 pixels and the corner radius of 44 becomes 22.
    g.addTransform (juce::AffineTransform::scale (0.5f));

    const auto tile = juce::Rectangle<float> (0.0f, 0.0f, drawn, drawn).reduced (8.0f);
    drawTile (g, tile);

    const auto left = tile.getX() + 52.0f;
    const auto right = tile.getRight() - 52.0f;
    drawBands (g, left, right, 430.0f);
    drawWave (g, wavePath (left, right, 236.0f, 96.0f));
    return image;
}
} // namespace

int main (int argc, char* argv[])
{
    // The option counts only as the first of exactly two arguments; the output path is the last
    // argument in both forms.
    const bool icon = argc == 3 && juce::String (argv[1]) == "--icon";
    if (argc != 2 && ! icon)
    {
        std::fprintf (stderr, "usage: tessaline-logo [--icon] OUTPUT.png\n");
        return 2;
    }

    // Keeps JUCE set up until main returns, so it must come before any drawing. It shares its name
    // with the namespace, but a name before :: is never looked up as a variable, so juce:: still
    // works below.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto image = icon ? drawIcon() : drawWaveMark();

    // A relative path is taken from the working directory; an absolute one is used as it is.
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[argc - 1]));
    // FileOutputStream appends to an existing file, so an old image has to go first or the new PNG
    // would follow its bytes.
    output.deleteFile();
    juce::FileOutputStream stream (output);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
    {
        std::fprintf (stderr, "tessaline-logo: cannot write %s\n", output.getFullPathName().toRawUTF8());
        return 1;
    }
    return 0;
}
