/*
 * Supplies the editor's shared drawing helpers and its animation clock. Time comes from one
 * function, which reads the running clock unless a scoped object has pinned it through a
 * file-level pointer without a lock. Liquid is computed as points on a wave and handed to a
 * callback, so the same layers can go through a Graphics context or elsewhere. The panel and pill
 * helpers paint directly and leave the context's colour changed.
 */
#include "ui/Theme.h"

#include "ui/paint/DeviceCanvas.h"

#include <array>
#include <cmath>

namespace Ui
{
juce::Font font (float height, bool bold, float extraKerning)
{
    return juce::Font (juce::FontOptions (height, bold ? juce::Font::bold : juce::Font::plain))
        .withExtraKerningFactor (extraKerning);
}

float hash (float v)
{
    // Scaling the sine by a large factor leaves fractional digits that look random, and
    // subtracting the floor keeps them non-negative: a = -3.25 gives -3.25 + 4 = 0.75.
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

    // The wrap keeps the seconds small enough for callers that narrow them to float: just below
    // 100000 a float still steps by about 0.008 s.
    return std::fmod (juce::Time::getMillisecondCounterHiRes() * 0.001, 100000.0);
}

ScopedAnimationTime::ScopedAnimationTime (double secondsToShow)
    : previous (stoppedTime), seconds (secondsToShow)
{
    // The earlier pointer was saved in the initialiser list, so scopes can nest. They must end in
    // reverse order, as each one restores what it found.
    stoppedTime = &seconds;
}

ScopedAnimationTime::~ScopedAnimationTime()
{
    stoppedTime = previous;
}

namespace
{
/** One layer's surface across `area` and 2 px beyond it on either side, a point every 2 px. */
void fillLiquidLayer (juce::Rectangle<float> area, float surface, float amplitude, float spatialFrequency, float phase,
                      const juce::ColourGradient& gradient, const LiquidLayerFill& fill)
{
    // 64 points 2 px apart suffice for an area narrower than 124 px: the position after the last
    // is x + 126, which must lie past the right edge + 2.
    std::array<juce::Point<float>, 64> points;
    int numPoints = 0;
    const auto x = area.getX();
    const auto end = area.getRight() + 2.0f;
    auto px = x - 2.0f;
    for (; px <= end && numPoints < (int) points.size(); px += 2.0f)
        points[(size_t) numPoints++] = { px, surface + amplitude * std::sin ((px - x) * spatialFrequency + phase) };
    jassert (px > end); // no knob or meter is that wide

    fill (points.data(), numPoints, area.getBottom() + 2.0f, gradient);
}
} // namespace

void forEachLiquidLayer (juce::Rectangle<float> area, float level, float time, float seed, juce::Colour topColour,
                         juce::Colour bottomColour, float amplitude, const LiquidLayerFill& fill)
{
    if (level <= 0.001f)
        return;

    const auto bottom = area.getBottom();
    const auto surface = bottom - level * area.getHeight();

    // Opposite signs on time make the two waves run against each other, this one leftwards and the
    // next rightwards.
    fillLiquidLayer (area, surface, amplitude, 0.21f, 3.1f * time + seed,
                     { topColour, 0.0f, surface, bottomColour, 0.0f, bottom, false }, fill);
    fillLiquidLayer (area, surface, amplitude, 0.29f, -2.3f * time + seed + 1.7f,
                     { topColour.withMultipliedAlpha (0.45f), 0.0f, surface,
                       bottomColour.withMultipliedAlpha (0.45f), 0.0f, bottom, false }, fill);
}

LiquidLayerFill fillingThrough (juce::Graphics& g)
{
    // Holds the context by reference, so the returned function must not outlive it.
    return [&g] (const juce::Point<float>* surface, int numPoints, float bottom, const juce::ColourGradient& gradient)
    {
        g.setGradientFill (gradient);
        g.fillPath (DeviceCanvas::pathBelow (surface, numPoints, bottom));
    };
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
        // The spare rows allow for fractional positions: a panel at y = 10.5 is filled from row 9
        // up to, not including, 52.
        g.reduceClipRegion (clip.withTop ((int) std::floor (area.getY()) - 1)
                                .withBottom ((int) std::ceil (area.getY() + sheenHeight) + 1));
        g.setGradientFill ({ juce::Colours::white.withAlpha (0.04f), 0.0f, area.getY(),
                             juce::Colours::transparentWhite, 0.0f, area.getY() + sheenHeight, false });
        g.fillPath (panel);
    }

    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRoundedRectangle (area.reduced (0.5f), cornerRadius, 1.0f);
}

void drawPill (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour rim, StrokeOutlineCache* rims)
{
    if (area.isEmpty())
        return;

    const auto pill = area.reduced (0.5f);
    // Taken after the reduction, so the ends are half circles: a 20 px high area gives a 19 px
    // pill with 9.5 px corners.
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
