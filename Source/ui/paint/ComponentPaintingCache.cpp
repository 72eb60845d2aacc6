/*
 * Stands between a component and JUCE's painting, handing the component's whole painting, children
 * included, to the image cache.
 */
#include "ComponentPaintingCache.h"

void ComponentPaintingCache::attachTo (juce::Component& component)
{
    component.setCachedComponentImage (new ComponentPaintingCache (component));
}

ComponentPaintingCache::ComponentPaintingCache (juce::Component& ownerToKeep) : owner (ownerToKeep)
{
}

void ComponentPaintingCache::paint (juce::Graphics& g)
{
    image.draw (g, owner, owner.getLocalBounds(), [this] (juce::Graphics& still) { owner.paintEntireComponent (still, true); });
}

bool ComponentPaintingCache::invalidateAll()
{
    image.invalidate();
    return true;
}

// The area is ignored because the image is dropped whole; returning true lets JUCE carry the
// repaint on to the parent.
bool ComponentPaintingCache::invalidate (const juce::Rectangle<int>&)
{
    image.invalidate();
    return true;
}

void ComponentPaintingCache::releaseResources()
{
    image.release();
}
