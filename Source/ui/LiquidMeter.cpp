/*
 * Smooths a published peak level into a fill height and draws it as liquid between a still capsule
 * and a still rim. A frame takes one of two routes: paint() does it all at once, or handOver()
 * fixes the level, time and transform for a later drawHandedOver(). Both advance `display` through
 * step(), and share the geometry and liquid layers, so the routes match.
 */
#include "ui/LiquidMeter.h"

#include "ui/paint/DeviceCanvas.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
float decibelsOf (float level)
{
    // Silence gives -60 rather than minus infinity.
    return juce::Decibels::gainToDecibels (level, -60.0f);
}
} // namespace

LiquidMeter::LiquidMeter (const std::atomic<float>& level) : source (&level)
{
}

LiquidMeter::~LiquidMeter() = default;

float LiquidMeter::targetFor (float level)
{
    // The range spans 66 dB: a level of 1.0 is 0 dB and fills 60 / 66, about 0.91.
    return juce::jlimit (0.0f, 1.0f, (decibelsOf (level) + 60.0f) / 66.0f);
}

juce::Colour LiquidMeter::surfaceColourFor (float level)
{
    return (decibelsOf (level) > 0.0f ? Ui::coral : Ui::aqua).withAlpha (0.9f);
}

LiquidMeter::Shape LiquidMeter::shape() const
{
    Shape s;
    s.rim = { 0.5f, 0.5f, (float) juce::jmax (getWidth() - 1, 0), (float) juce::jmax (getHeight() - 1, 0) };
    s.corner = s.rim.getWidth() * 0.5f;
    // Leaves 1.5 pixels to the rim's path on each side: a meter 12 wide has its rim from 0.5 to
    // 11.5 and liquid from 2 to 10. Sizes stop at zero for an empty component.
    s.inner = { 2.0f, 2.0f, juce::jmax (s.rim.getWidth() - 3.0f, 0.0f), juce::jmax (s.rim.getHeight() - 3.0f, 0.0f) };
    s.innerCorner = juce::jmax (s.corner - 1.5f, 0.0f);
    return s;
}

float LiquidMeter::step()
{
    const auto level = source->load();
    // From 0 towards 1 the fill goes 0.6, 0.84; from 1 towards 0 it goes 0.85, 0.72.
    const auto target = targetFor (level);
    // Fast attack, slow release, per repaint.
    display += (target - display) * (target > display ? 0.6f : 0.15f);
    return level;
}

void LiquidMeter::forEachLiquidLayer (const Shape& s, float level, double time, const Ui::LiquidLayerFill& fill) const
{
    Ui::forEachLiquidLayer (s.inner, display, (float) time, 0.5f, surfaceColourFor (level), Ui::aquaDeep.withAlpha (0.4f),
                            1.0f, fill);
}

void LiquidMeter::paint (juce::Graphics& g)
{
    // Returns before step(), as handOver() has already advanced the fill.
    if (handedOver)
        return;

    const auto level = step();
    const auto s = shape();

    capsule.draw (g, *this, getLocalBounds(), [this] (juce::Graphics& still) { paintCapsule (still); });
    {
        // Ends the clip before the rim, which lies outside it, is drawn.
        const juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addRoundedRectangle (s.inner, s.innerCorner);
        g.reduceClipRegion (clip);
        forEachLiquidLayer (s, level, Ui::animationTime(), Ui::fillingThrough (g));
    }

    rim.draw (g, *this, getLocalBounds(), [this] (juce::Graphics& still) { paintRim (still); });
}

void LiquidMeter::paintCapsule (juce::Graphics& g) const
{
    const auto s = shape();
    g.setColour (Ui::bodyBottom);
    g.fillRoundedRectangle (s.rim, s.corner);
}

void LiquidMeter::paintRim (juce::Graphics& g) const
{
    const auto s = shape();
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawRoundedRectangle (s.rim, s.corner, 1.0f);
}

void LiquidMeter::handOver (const juce::Graphics& g, double time)
{
    if (! isVisible()) // a hidden meter shows nothing
        return;

    handedOver = true;
    // Kept because the colour depends on the raw level, which may change before drawHandedOver().
    handedOverLevel = step();
    handedOverTime = time;

    // Made here, while there is a context to make them for.
    capsule.prepare (g, *this, getLocalBounds(), [this] (juce::Graphics& still) { paintCapsule (still); });
    rim.prepare (g, *this, getLocalBounds(), [this] (juce::Graphics& still) { paintRim (still); });

    toDevice = StillDrawingCache::deviceTransformOf (*this, g);

}

void LiquidMeter::drawHandedOver (juce::Image& deviceImage)
{
    if (! handedOver)
        return;

    capsule.compositeOnto (deviceImage);
    const auto s = shape();
    juce::Path inner;
    inner.addRoundedRectangle (s.inner, s.innerCorner);
    const auto& clip = liquidClip.of (inner, toDevice);
    DeviceCanvas canvas (deviceImage, toDevice, deviceImage.getBounds());
    forEachLiquidLayer (s, handedOverLevel, handedOverTime,
                        [&clip, &canvas] (const juce::Point<float>* surface, int numPoints, float bottom,
                                          const juce::ColourGradient& gradient)
                        {
                            canvas.fillBelowWithin (clip, surface, numPoints, bottom, gradient);
                        });
    rim.compositeOnto (deviceImage);
}

void LiquidMeter::reclaim()
{
    handedOver = false;
}
