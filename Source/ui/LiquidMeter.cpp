/*
 * Reads a peak level at each paint, eases the fill towards it on a decibel scale and draws it as
 * liquid clipped to a capsule, so the animation advances only as often as the meter is repainted.
 */
#include "ui/LiquidMeter.h"

#include "ui/Theme.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
float decibelsOf (float level)
{
    // Silence gives -60 rather than minus infinity, which keeps the sums below finite.
    return juce::Decibels::gainToDecibels (level, -60.0f);
}
} // namespace

LiquidMeter::LiquidMeter (const std::atomic<float>& level) : source (&level)
{
}

LiquidMeter::~LiquidMeter() = default;

float LiquidMeter::targetFor (float level)
{
    // The 66 dB from -60 to +6 map linearly: a level of 1.0 is 0 dB and gives 60 / 66, about 0.91.
    return juce::jlimit (0.0f, 1.0f, (decibelsOf (level) + 60.0f) / 66.0f);
}

juce::Colour LiquidMeter::surfaceColourFor (float level)
{
    return (decibelsOf (level) > 0.0f ? Ui::coral : Ui::aqua).withAlpha (0.9f);
}

void LiquidMeter::paint (juce::Graphics& g)
{
    // Loaded once, so that fill and colour agree even if the level changes during the paint.
    const auto level = source->load();
    const auto target = targetFor (level);
    // Fast attack, slow release, per repaint.
    display += (target - display) * (target > display ? 0.6f : 0.15f);

    // The maxima keep an unsized meter from giving a negative width or height.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) juce::jmax (getWidth() - 1, 0),
                                    (float) juce::jmax (getHeight() - 1, 0));
    const auto corner = r.getWidth() * 0.5f;

    g.setColour (Ui::bodyBottom);
    g.fillRoundedRectangle (r, corner);

    {
        const juce::Graphics::ScopedSaveState saved (g);
        const juce::Rectangle<float> inner (2.0f, 2.0f, juce::jmax (r.getWidth() - 3.0f, 0.0f),
                                            juce::jmax (r.getHeight() - 3.0f, 0.0f));
        juce::Path clip;
        clip.addRoundedRectangle (inner, juce::jmax (corner - 1.5f, 0.0f));
        g.reduceClipRegion (clip);
        Ui::drawLiquid (g, inner, display, (float) Ui::animationTime(), 0.5f, surfaceColourFor (level),
                        Ui::aquaDeep.withAlpha (0.4f), 1.0f);
    }

    g.setColour (juce::Colours::white.withAlpha (0.1f));
    rimOutline.drawRoundedRectangle (g, r, corner, 1.0f);
}
