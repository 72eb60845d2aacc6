/*
 * Checks that GradientFill gives exactly the pixels JUCE's renderer gives for the same gradient.
 * Each comparison starts from two copies of one noise image, paints the first through
 * juce::Graphics and the second through GradientFill, and counts the pixels that differ; zero is
 * the only accepted answer. Passing a path selects the vertical fill inside it, passing none
 * selects the radial fill of the whole image. The cases run on ARGB and RGB images alike.
 */
#include "TestHelpers.h"
#include "ui/GradientFill.h"

#include <gtest/gtest.h>

namespace
{
/** Pixels of every colour (and in ARGB of every alpha), so that any slip in the blending
    arithmetic shows. */
juce::Image noisyImage (int width, int height, juce::Image::PixelFormat format)
{
    // SoftwareImageType makes Graphics draw with JUCE's software renderer, where a native image
    // could go through the system's own and give other pixels on each platform.
    juce::Image image (format, width, height, false, juce::SoftwareImageType());
    // The fixed seed gives the same noise on each run, so a failing case can be repeated.
    juce::Random random (1234);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()));
    return image;
}

juce::Path wavyShape (float width, float height)
{
    juce::Path path;
    path.startNewSubPath (-10.0f, height + 5.0f);
    // The wave starts 10 px left of the image and ends past its right side, so the shape's upright
    // edges stay out of view. At height 61 its crest lies between about y 15 and 33.
    for (float x = -10.0f; x <= width + 10.0f; x += 7.0f)
        path.lineTo (x, height * 0.4f + 9.0f * std::sin (x * 0.05f));
    path.lineTo (width + 10.0f, height + 5.0f);
    path.closeSubPath();
    return path;
}

constexpr int width = 173;
constexpr int height = 61;

/** How many pixels GradientFill draws otherwise than the renderer, over the same noise: a radial
    gradient over the whole image, or a vertical one inside the path. */
int differencesFromRenderer (juce::Image::PixelFormat format, const juce::ColourGradient& gradient,
                             const juce::Path* path = nullptr)
{
    auto expected = noisyImage (width, height, format);
    // Copying a juce::Image shares its pixels, so only createCopy gives the second fill an
    // untouched background.
    auto actual = expected.createCopy();
    {
        juce::Graphics g (expected);
        g.setGradientFill (gradient);
        if (path != nullptr)
            g.fillPath (*path);
        else
            g.fillRect (0, 0, width, height);
    }

    if (path != nullptr)
        GradientFill::fillPathVertically (actual, *path, gradient);
    else
        GradientFill::fillImageRadially (actual, gradient);

    return testing_helpers::countDifferentPixels (expected, actual);
}

constexpr juce::Image::PixelFormat formats[] { juce::Image::ARGB, juce::Image::RGB };
} // namespace

TEST (GradientFillTest, RadialFillDrawsTheRenderersOwnPixels)
{
    const auto aqua = juce::Colour (0x1a3fe0d0);
    // The radius is 160 - 86 = 74 px, which puts the blue stop 37 px from the centre and red at
    // both ends.
    juce::ColourGradient ring (juce::Colours::red, 86.0f, 30.0f, juce::Colours::red, 160.0f, 30.0f, true);
    ring.addColour (0.5, juce::Colours::blue.withAlpha (0.5f));

    const struct
    {
        const char* name;
        juce::ColourGradient gradient;
    } cases[] {
        { "centre inside, reaching past the edges", { aqua, 80.3f, -12.0f, aqua.withAlpha (0.0f), 300.0f, 90.0f, true } },
        { "centre left of the image", { aqua, -40.0f, 20.0f, juce::Colours::transparentBlack, 60.0f, 20.0f, true } },
        { "centre right of the image", { aqua, 230.5f, 30.0f, juce::Colours::transparentBlack, 130.0f, 0.0f, true } },
        { "centre on a pixel boundary", { aqua, 86.5f, 30.5f, juce::Colours::transparentBlack, 126.5f, 30.5f, true } },
        { "centre far outside", { aqua, -3.0e6f, 20.0f, juce::Colours::transparentBlack, 4.0e6f, 20.0f, true } },
        { "a few pixels across", { juce::Colours::white, 20.0f, 20.0f, juce::Colours::black, 23.0f, 20.0f, true } },
        { "opaque to translucent of another colour", { juce::Colours::coral, 90.0f, 40.0f, juce::Colours::navy.withAlpha (0.3f), 20.0f, 0.0f, true } },
        { "colours that come back along the radius: one colour, two runs", ring },
    };

    for (const auto format : formats)
        for (const auto& c : cases)
            EXPECT_EQ (differencesFromRenderer (format, c.gradient), 0) << c.name << " in format " << (int) format;
}

TEST (GradientFillTest, VerticalFillOfAPathDrawsTheRenderersOwnPixels)
{
    const auto w = (float) width;
    const auto h = (float) height;
    juce::Path square;
    // The fractional edges leave partly covered pixels: the left column is covered by three
    // quarters, the top row by half, the right column and bottom row by a quarter.
    square.addRectangle (20.25f, 10.5f, 40.0f, 30.75f);
    juce::Path ellipse;
    ellipse.addEllipse (-20.0f, -20.0f, 90.0f, 60.0f);

    const struct
    {
        const char* name;
        juce::Path path;
        juce::ColourGradient gradient;
    } cases[] {
        { "wave over the full width, fading downwards", wavyShape (w, h),
          { juce::Colour (0x0b3fe0d0), 0.0f, 10.0f, juce::Colour (0x001a6070), 0.0f, h, false } },
        { "fading upwards", wavyShape (w, h), { juce::Colours::coral, 5.0f, h, juce::Colours::transparentWhite, 5.0f, 0.0f, false } },
        { "gradient shorter than the shape", square, { juce::Colours::white, 0.0f, 20.0f, juce::Colours::black, 0.0f, 24.0f, false } },
        { "shape outside the top left corner", ellipse, { juce::Colours::lime.withAlpha (0.6f), 3.0f, -20.0f, juce::Colours::blue, 3.0f, 40.0f, false } },
    };

    for (const auto format : formats)
        for (const auto& c : cases)
            EXPECT_EQ (differencesFromRenderer (format, c.gradient, &c.path), 0) << c.name << " in format " << (int) format;

    // Nothing to draw: an empty path, and one wholly below the image, leave it untouched.
    auto below = wavyShape (w, h);
    // Moved down by 122 px, the wave's highest point lies near y 137, well below the last row at
    // 60.
    below.applyTransform (juce::AffineTransform::translation (0.0f, 2.0f * h));
    for (const auto& path : { juce::Path(), below })
    {
        auto image = noisyImage (width, height, juce::Image::ARGB);
        const auto before = image.createCopy();
        GradientFill::fillPathVertically (image, path, { juce::Colours::white, 0.0f, 0.0f, juce::Colours::black, 0.0f, h, false });
        EXPECT_EQ (testing_helpers::countDifferentPixels (before, image), 0);
    }
}
