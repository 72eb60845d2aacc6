#pragma once

#include "StillDrawingCache.h"

/** Keeps a still component's painting in a StillDrawingCache, so that the editor's repaint of every frame
    blits it instead of painting it again. JUCE drops the image whenever the component or one of
    its children repaints, as each does when its state, value, text or hover changes.

    JUCE's own setBufferedToImage resamples its image where a component starts between device
    pixels, which blurs text at scales such as 1.5; this one keeps the pixels of a direct painting. */
class ComponentPaintingCache final : public juce::CachedComponentImage
{
public:
    /** Gives `component` such an image, which the component then owns. */
    static void attachTo (juce::Component& component);

    explicit ComponentPaintingCache (juce::Component& owner);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    juce::Component& owner;
    StillDrawingCache image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentPaintingCache)
};
