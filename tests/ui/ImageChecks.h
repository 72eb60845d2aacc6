#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace testing_helpers
{
/** Fills `image` with opaque pixels that differ from their neighbours in every channel, so that
    any blend over them shows. */
inline void fillWithPattern (juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 7), (juce::uint8) (y * 5), (juce::uint8) (x * y), (juce::uint8) 255));
}

/** The largest difference in any colour channel between two images of the same size, and where. */
struct ImageDifference
{
    int largest = 0;
    juce::Point<int> where;
};

inline ImageDifference largestDifference (const juce::Image& a, const juce::Image& b)
{
    ImageDifference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const int diff : { std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                    std::abs (p.getBlue() - q.getBlue()) })
                if (diff > d.largest)
                    d = { diff, { x, y } };
        }
    return d;
}

/** Expects `after` to differ from `before`, two paintings of the same component, somewhere inside
    `area` and nowhere else. */
inline void expectChangedOnlyInside (const juce::Image& before, const juce::Image& after, juce::Rectangle<int> area)
{
    int inside = 0, outside = 0;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
                ++(area.contains (x, y) ? inside : outside);

    EXPECT_GT (inside, 0) << area.toString();
    EXPECT_EQ (outside, 0) << area.toString();
}
} // namespace testing_helpers
