/*
 * Keeps one drawing as an image lined up with device pixels and puts it on screen in two ways.
 * Both draw() and a direct caller go through prepare(), which works out where the area lands and
 * calls the paint function only when the kept image no longer fits. draw() then blits through a
 * Graphics, while compositeOnto() blends rows straight into a device image at the position
 * prepare() last stored, so it needs a prepare() first.
 */
#include "StillDrawingCache.h"

#include "ui/paint/PixelRows.h"

#include <cmath>

juce::Point<float> StillDrawingCache::devicePositionOf (const juce::Component& component, juce::Point<float> point,
                                                      float physicalScale)
{
    const auto* top = component.getTopLevelComponent();
    constexpr float unit = 1024.0f;
    // Measures the transforms on the way up by how wide a square becomes. physicalScale already
    // includes them, so they are divided out: under a 2x transform on a 1.5 device it is 3, the
    // square measures 2048, and positions are multiplied by 3 / 2 = 1.5.
    const auto inTop = top->getLocalArea (&component, juce::Rectangle<float> (point.x, point.y, unit, unit));
    const float transformScale = inTop.getWidth() / unit;
    return inTop.getPosition() * (physicalScale / transformScale);
}

juce::AffineTransform StillDrawingCache::deviceTransformOf (const juce::Component& component, const juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    return juce::AffineTransform::scale (scale).translated (devicePositionOf (component, {}, scale));
}

void StillDrawingCache::draw (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area,
                              const std::function<void (juce::Graphics&)>& paint)
{
    if (area.isEmpty())
        return;

    prepare (g, component, area, paint);

    // Image pixel q lands on device pixel q + floor (origin): a whole-pixel blit.
    const juce::Graphics::ScopedSaveState saved (g);
    // Images are drawn at the context's current opacity, which would otherwise fade the blit.
    g.setOpacity (1.0f);
    g.drawImageTransformed (image, juce::AffineTransform::translation (-offset.x, -offset.y)
                                       .scaled (1.0f / scale)
                                       .translated (area.getPosition().toFloat()));
}

void StillDrawingCache::prepare (const juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area,
                                 const std::function<void (juce::Graphics&)>& paint)
{
    if (area.isEmpty())
        return;

    const float deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto origin = devicePositionOf (component, area.getPosition().toFloat(), deviceScale);
    const juce::Point<float> fraction (origin.x - std::floor (origin.x), origin.y - std::floor (origin.y));
    // The fraction can cost one more pixel: 100 wide at scale 1.5 starting at 10.5 needs ceil
    // (150.5) = 151.
    const int width = juce::jmax (1, (int) std::ceil ((float) area.getWidth() * deviceScale + fraction.x));
    const int height = juce::jmax (1, (int) std::ceil ((float) area.getHeight() * deviceScale + fraction.y));
    // Set before the early return, so a move by whole device pixels reuses the image at its new
    // place.
    devicePosition = { (int) std::floor (origin.x), (int) std::floor (origin.y) };

    if (image.isValid() && image.getWidth() == width && image.getHeight() == height
        && juce::exactlyEqual (scale, deviceScale) && offset == fraction)
        return;

    image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    scale = deviceScale;
    offset = fraction;

    juce::Graphics still (image);
    // Puts the area's corner at the fraction inside the first pixel, so edges are antialiased as
    // in a direct drawing.
    still.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY())
                            .scaled (deviceScale)
                            .translated (fraction));
    // As the renderer clips a child component to its bounds.
    still.reduceClipRegion (area);
    paint (still);
}

void StillDrawingCache::compositeOnto (juce::Image& deviceImage, std::optional<juce::Rectangle<int>> area) const
{
    if (image.isNull())
        return;

    const auto landing = image.getBounds() + devicePosition;
    // Clipping to both images keeps the row pointers below inside their pixels.
    const auto overlap = landing.getIntersection (area.value_or (deviceImage.getBounds()).getIntersection (deviceImage.getBounds()));
    if (overlap.isEmpty())
        return;

    auto kept = image; // shares the pixels; reading them needs a non-const handle
    const juce::Image::BitmapData from (kept, overlap.getX() - landing.getX(), overlap.getY() - landing.getY(),
                                        overlap.getWidth(), overlap.getHeight(), juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (deviceImage, overlap.getX(), overlap.getY(), overlap.getWidth(),
                                      overlap.getHeight(), juce::Image::BitmapData::readWrite);
    jassert (to.pixelStride == 4);
    for (int y = 0; y < overlap.getHeight(); ++y)
        PixelRows::blendOver (from.getLinePointer (y), to.getLinePointer (y), overlap.getWidth());
}

void StillDrawingCache::invalidate()
{
    // No device scale is zero, so prepare() redraws; until then compositeOnto() still blends the
    // old pixels.
    scale = 0.0f;
}

void StillDrawingCache::release()
{
    image = {};
    scale = 0.0f;
}
