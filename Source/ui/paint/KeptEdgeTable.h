#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** The renderer's edge table of a path that is clipped to on every frame, made again only when
    the path or where it lands on the device's pixels changes. */
class KeptEdgeTable final
{
public:
    KeptEdgeTable() = default;

    /** The edge table of `path` under `toDevice`, as the renderer would make it to clip to the path. */
    const juce::EdgeTable& of (const juce::Path& path, const juce::AffineTransform& toDevice);

private:
    std::optional<juce::EdgeTable> table;
    juce::Path keptPath;
    juce::AffineTransform keptTransform;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeptEdgeTable)
};
