/*
 * Supplies the drawing helpers and the clock that the editor's parts share. The painters keep
 * nothing between calls, apart from the outline cache a caller may pass in. The clock normally
 * follows the system's millisecond counter, but reads a fixed value while a `ScopedAnimationTime`
 * is alive, so whatever takes its time from `animationTime` stands still together.
 */
#include "ui/Theme.h"

#include <cmath>

namespace Ui
{
juce::Font font (float height, bool bold, float extraKerning)
{
    return juce::Font (juce::FontOptions (height, bold ? juce::Font::bold : juce::Font::plain))
        .withExtraKerningFactor (extraKerning);
}

// Keeps the fractional part of a large multiple of a sine, so that close inputs give unrelated
// results. Subtracting the floor keeps it non-negative for negative products too: -2.3 becomes
// 0.7.
float hash (float v)
{
    const float a = std::sin (v * 12.9898f) * 43758.546875f;
    return a - std::floor (a);
}

namespace
{
const double* stoppedTime = nullptr;
} // namespace

double animationTime()
{
    if (stoppedTime != nullptr)
        return *stoppedTime;

    // Painters narrow the time to float, whose steps just below 100000 are about 0.008 s; without
    // the wrap they would grow with the machine's uptime and motion would turn jerky.
    return std::fmod (juce::Time::getMillisecondCounterHiRes() * 0.001, 100000.0);
}

// Points the clock at this object's own member and remembers the pointer it replaces, so scopes
// can nest. They must end in reverse order, or the clock could be left pointing into a destroyed
// object.
ScopedAnimationTime::ScopedAnimationTime (double secondsToShow)
    : previous (stoppedTime), seconds (secondsToShow)
{
    stoppedTime = &seconds;
}

ScopedAnimationTime::~ScopedAnimationTime()
{
    stoppedTime = previous;
}

namespace
{
void fillLiquidLayer (juce::Graphics& g, juce::Rectangle<float> area, float surface, float amplitude,
                      float spatialFrequency, float phase, const juce::ColourGradient& gradient)
{
    const auto x = area.getX();
    const auto right = area.getRight();
    const auto bottom = area.getBottom();

    juce::Path layer;
    layer.startNewSubPath (x - 2.0f, bottom + 2.0f);
    // One point every 2 px, starting and ending outside the area, so that the shape's vertical
    // sides fall beyond the caller's clip.
    for (auto px = x - 2.0f; px <= right + 2.0f; px += 2.0f)
        layer.lineTo (px, surface + amplitude * std::sin ((px - x) * spatialFrequency + phase));
    layer.lineTo (right + 2.0f, bottom + 2.0f);
    layer.closeSubPath();

    g.setGradientFill (gradient);
    g.fillPath (layer);
}
} // namespace

void drawLiquid (juce::Graphics& g, juce::Rectangle<float> area, float level, float time, float seed,
                 juce::Colour topColour, juce::Colour bottomColour, float amplitude)
{
    if (level <= 0.001f)
        return;

    const auto bottom = area.getBottom();
    // Y grows downwards: an area from 0 to 100 at level 0.25 has its surface at 75.
    const auto surface = bottom - level * area.getHeight();

    // The phases run in opposite directions, so this layer drifts left and the fainter one right,
    // and the surface does not look like one rigid wave.
    fillLiquidLayer (g, area, surface, amplitude, 0.21f, 3.1f * time + seed,
                     { topColour, 0.0f, surface, bottomColour, 0.0f, bottom, false });
    fillLiquidLayer (g, area, surface, amplitude, 0.29f, -2.3f * time + seed + 1.7f,
                     { topColour.withMultipliedAlpha (0.45f), 0.0f, surface,
                       bottomColour.withMultipliedAlpha (0.45f), 0.0f, bottom, false });
}

void drawGlassPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius)
{
    constexpr float sheenHeight = 40.0f;

    juce::Path panel;
    panel.addRoundedRectangle (area, cornerRadius);
    g.setColour (juce::Colours::white.withAlpha (0.035f));
    g.fillPath (panel);

    {
        // Below its last row the sheen is fully transparent: filling there would change nothing.
        // Only rows are left out; the columns stay those of the clip, as the edges' coverage
        // depends on them.
        const juce::Graphics::ScopedSaveState sheenRows (g);
        const auto clip = g.getClipBounds();
        g.reduceClipRegion (clip.withTop ((int) std::floor (area.getY()) - 1)
                                .withBottom ((int) std::ceil (area.getY() + sheenHeight) + 1));
        g.setGradientFill ({ juce::Colours::white.withAlpha (0.04f), 0.0f, area.getY(),
                             juce::Colours::transparentWhite, 0.0f, area.getY() + sheenHeight, false });
        g.fillPath (panel);
    }

    // The half-pixel inset puts the whole 1 px stroke inside the area.
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRoundedRectangle (area.reduced (0.5f), cornerRadius, 1.0f);
}

void drawPill (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour rim, StrokeOutlineCache* rims)
{
    if (area.isEmpty())
        return;

    const auto pill = area.reduced (0.5f);
    // Taken after the inset, so the ends are true half circles: a 20 px high area gives a 19 px
    // pill with a 9.5 px corner.
    const auto corner = pill.getHeight() / 2.0f;

    g.setColour (fill);
    g.fillRoundedRectangle (pill, corner);
    g.setColour (rim);
    if (rims != nullptr)
        rims->drawRoundedRectangle (g, pill, corner, 1.0f);
    else
        g.drawRoundedRectangle (pill, corner, 1.0f);
}

void drawPillButton (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour rim,
                     const juce::String& label, const juce::Font& font, juce::Colour textColour, StrokeOutlineCache* rims)
{
    if (area.isEmpty())
        return;

    drawPill (g, area, fill, rim, rims);
    g.setColour (textColour);
    g.setFont (font);
    g.drawText (label, area, juce::Justification::centred, true);
}
} // namespace Ui
