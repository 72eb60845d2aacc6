/*
 * Keeps the outlines of recent strokes in a short list, so that a repeated stroke costs a search
 * and a fill instead of a fresh outlining. Both drawing methods hand the plain JUCE call to
 * renderers other than the software one; otherwise they go through outlineOf(), which finds a kept
 * outline or overwrites the least recently used.
 */
#include "ui/paint/StrokeOutlineCache.h"

#include <algorithm>

// At least one slot, as outlineOf() dereferences the least recently used entry and needs the list
// not to be empty.
StrokeOutlineCache::StrokeOutlineCache (size_t maximumOutlines)
    : capacity (juce::jmax ((size_t) 1, maximumOutlines))
{
    outlines.reserve (capacity);
}

namespace
{
/** The software renderer strokes by outlining at its pixel scale and filling the outline;
    other renderers stroke in their own way. */
bool outlinesItsStrokes (juce::Graphics& g)
{
    return dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()) != nullptr;
}
} // namespace

void StrokeOutlineCache::strokePath (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& type)
{
    if (! outlinesItsStrokes (g))
    {
        g.strokePath (path, type);
        return;
    }

    g.fillPath (outlineOf (path, type, g.getInternalContext().getPhysicalPixelScaleFactor()));
}

void StrokeOutlineCache::drawRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                                        float lineThickness)
{
    if (! outlinesItsStrokes (g))
    {
        g.drawRoundedRectangle (area, cornerSize, lineThickness);
        return;
    }

    // As the renderer draws it: the rounded rectangle's path, stroked plainly.
    juce::Path outline;
    outline.addRoundedRectangle (area, cornerSize);
    strokePath (g, outline, juce::PathStrokeType (lineThickness));
}

// The reference points into a slot that a later call may overwrite, so it has to be used before
// the next call.
const juce::Path& StrokeOutlineCache::outlineOf (const juce::Path& path, const juce::PathStrokeType& type, float scale)
{
    ++uses;

    for (auto& kept : outlines)
    {
        if (juce::exactlyEqual (kept.scale, scale) && kept.type == type && kept.path == path)
        {
            kept.lastUse = uses;
            return kept.outline;
        }
    }

    if (outlines.size() < capacity)
        outlines.emplace_back();

    // A slot just added has lastUse 0, below the used ones, whose counts start at 1, so it is
    // taken first. In a full list with last uses 7, 4 and 9, the slot with 4 is replaced.
    auto& slot = *std::min_element (outlines.begin(), outlines.end(),
                                    [] (const Outline& a, const Outline& b) { return a.lastUse < b.lastUse; });
    slot.path = path;
    slot.type = type;
    slot.scale = scale;
    slot.outline.clear();
    type.createStrokedPath (slot.outline, path, {}, scale);
    slot.lastUse = uses;
    return slot.outline;
}
