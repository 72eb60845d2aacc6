/*
 * Paints a component with its children through a kept image, which every invalidation marks stale
 * as a whole.
 */
#include "StillComponentImage.h"

void StillComponentImage::attachTo (juce::Component& component)
{
    component.setCachedComponentImage (new StillComponentImage (component));
}

StillComponentImage::StillComponentImage (juce::Component& ownerToKeep) : owner (ownerToKeep)
{
}

void StillComponentImage::paint (juce::Graphics& g)
{
    image.draw (g, owner, owner.getLocalBounds(), [this] (juce::Graphics& still) { owner.paintEntireComponent (still, true); });
}

bool StillComponentImage::invalidateAll()
{
    image.invalidate();
    return true;
}

// The rectangle is ignored: a change in one corner invalidates the whole image, as there is no
// partial redraw.
bool StillComponentImage::invalidate (const juce::Rectangle<int>&)
{
    image.invalidate();
    return true;
}

void StillComponentImage::releaseResources()
{
    image.release();
}
