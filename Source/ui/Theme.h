#pragma once

#include "ui/paint/StrokeOutlineCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The editor's look: a dark teal theme of liquid and frosted glass. */
namespace Ui
{
const juce::Colour bgTop { 0xFF08202B };
const juce::Colour bgBottom { 0xFF02080C };
const juce::Colour aqua { 0xFF4BE3D6 };
const juce::Colour aquaDeep { 0xFF1A7F99 };
const juce::Colour coral { 0xFFFF8A65 };
const juce::Colour text { 0xFFDCECF1 };
const juce::Colour dim { 0xFF6F8F9B };
const juce::Colour ink { 0xFF04121A };

/** Top and bottom of a knob body; also the text-button and meter-capsule colours. */
const juce::Colour bodyTop { 0xFF0D2530 };
const juce::Colour bodyBottom { 0xFF03090D };

/** A text written in the source as UTF-8, as the French texts with their accents are. */
inline juce::String utf8 (const char* bytes)
{
    return juce::String::fromUTF8 (bytes);
}

/** The default typeface at the given height, plain or bold, with extra letter spacing. */
juce::Font font (float height, bool bold, float extraKerning);

/** A fixed pseudo-random value in [0, 1) per input, the same on every frame: scatters bubbles
    without keeping any state. */
float hash (float v);

/** Seconds on the animation clock shared by everything that moves (wraps every 100000 s). */
double animationTime();

/** While one lives, animationTime() reads `seconds`: a frame is then painted for a chosen moment,
    so that two paintings of it can be compared and a snapshot is the same on every run.
    Message thread only. */
class ScopedAnimationTime final
{
public:
    explicit ScopedAnimationTime (double seconds);
    ~ScopedAnimationTime();

private:
    const double* const previous;
    const double seconds;

    JUCE_DECLARE_NON_COPYABLE (ScopedAnimationTime)
};

/** Fills one layer of liquid: the area from `surface`, points in order of x, down to `bottom`,
    under `gradient`. */
using LiquidLayerFill = std::function<void (const juce::Point<float>* surface, int numPoints, float bottom,
                                            const juce::ColourGradient& gradient)>;

/** Hands the two moving translucent wave layers that fill the lower `level` fraction of `area`
    to `fill`, the lower first. They reach 2 px beyond `area`: the caller clips to the shape it
    wants filled. */
void forEachLiquidLayer (juce::Rectangle<float> area, float level, float time, float seed, juce::Colour topColour,
                         juce::Colour bottomColour, float amplitude, const LiquidLayerFill& fill);

/** Fills a layer of liquid through `g`, as a path. */
LiquidLayerFill fillingThrough (juce::Graphics& g);

/** A frosted glass panel: faint fill, a sheen fading 40 px below the top, a thin rim. */
void drawGlassPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius);

/** A capsule inside `area` (reduced by half a pixel): filled with `fill`, outlined 1 px thick in
    `rim`. Given a cache, the outline is kept there for the next frame. Nothing for an empty area. */
void drawPill (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour rim,
               StrokeOutlineCache* rims = nullptr);

/** A pill button: the capsule of `drawPill` with `label` centred on it. */
void drawPillButton (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour rim,
                     const juce::String& label, const juce::Font& font, juce::Colour textColour,
                     StrokeOutlineCache* rims = nullptr);
} // namespace Ui
