/*
 * Compares path and transform by value with kept copies, so the returned reference holds until a
 * call with different ones.
 */
#include "ui/paint/KeptEdgeTable.h"

const juce::EdgeTable& KeptEdgeTable::of (const juce::Path& path, const juce::AffineTransform& toDevice)
{
    if (! table.has_value() || keptPath != path || ! (keptTransform == toDevice))
    {
        table.emplace (path.getBoundsTransformed (toDevice).getSmallestIntegerContainer().expanded (1), path, toDevice);
        keptPath = path;
        keptTransform = toDevice;
    }
    return *table;
}
