#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Strokes paths as Graphics::strokePath does, keeping the outlines it makes.

    Stroking outlines the path, then fills the outline. A path stroked again with the same stroke
    at the same pixel scale has the same outline, so filling the kept one draws exactly the same
    pixels without outlining again. Meant for paths drawn on every frame that seldom change. */
class StrokeOutlineCache final
{
public:
    /** A cache that keeps the outlines of the `capacity` paths used last. */
    explicit StrokeOutlineCache (size_t capacity);

    /** Draws what g.strokePath (path, type) draws. */
    void strokePath (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& type);

    /** Draws what g.drawRoundedRectangle (area, cornerSize, lineThickness) draws. */
    void drawRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float lineThickness);

private:
    struct Outline
    {
        juce::Path path;
        juce::PathStrokeType type { 1.0f };
        float scale = 0.0f;
        juce::Path outline;
        juce::uint64 lastUse = 0;
    };

    const juce::Path& outlineOf (const juce::Path& path, const juce::PathStrokeType& type, float scale);

    std::vector<Outline> outlines;
    size_t capacity;
    juce::uint64 uses = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StrokeOutlineCache)
};
