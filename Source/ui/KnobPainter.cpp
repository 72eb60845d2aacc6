/*
 * Draws a rotary knob as three layers: a still drawing under the liquid, the moving liquid, and a
 * still drawing over it. draw() and handOver() both reduce the slider to a Face and look up its
 * entry in `knobs`, which holds the two still drawings and the face they belong to. draw() paints
 * all three layers through the Graphics. After handOver() it paints nothing for that slider, and
 * drawHandedOver() puts the layers onto a device image instead, until reclaim() gives the painting
 * back to draw().
 */
#include "ui/KnobPainter.h"

#include "ui/paint/DeviceCanvas.h"

#include <cmath>

const juce::Identifier KnobPainter::bipolarProperty ("bipolar");

// Works out the geometry that all layers share. A 60 by 50 area gives size 46, an arc radius of 20
// and a body radius of 14.5; a larger area only moves the centre.
KnobPainter::Face KnobPainter::faceOf (const juce::Slider& slider, juce::Rectangle<int> area, float sliderPos,
                                       float startAngle, float endAngle)
{
    const auto size = juce::jmin (area.getWidth(), area.getHeight(), 46);
    const auto bipolar = (bool) slider.getProperties().getWithDefault (bipolarProperty, false);

    Face k;
    k.cx = (float) area.getX() + (float) area.getWidth() * 0.5f;
    k.cy = (float) area.getY() + (float) area.getHeight() * 0.5f;
    k.radius = (float) size * 0.5f - 3.0f;
    k.r = k.radius - 5.5f;
    k.body = { k.cx - k.r, k.cy - k.r, 2.0f * k.r, 2.0f * k.r };
    k.start = startAngle;
    k.end = endAngle;
    k.angle = startAngle + sliderPos * (endAngle - startAngle);
    // The value arc grows from here: the middle of the sweep when bipolar, else its start.
    k.origin = bipolar ? (startAngle + endAngle) * 0.5f : startAngle;
    k.position = sliderPos;
    // False leaves out child components, so the mouse over the value box does not light the knob.
    k.hover = slider.isMouseOverOrDragging (false);
    k.bipolar = bipolar;
    k.area = area;
    // The dot's halo reaches furthest, 4.5 beyond the arc radius, which is size / 2 + 1.5; the 2
    // pixels added on each side contain it.
    k.drawn = juce::Rectangle<float> ((float) size + 4.0f, (float) size + 4.0f).withCentre ({ k.cx, k.cy })
                  .getSmallestIntegerContainer();
    return k;
}

KnobPainter::Kept& KnobPainter::keptFor (const juce::Slider& slider, const Face& face)
{
    // Only the liquid moves: what lies under and over it is kept until the value, the hover or
    // the knob's place change.
    auto& kept = knobs[&slider];
    const auto& shown = kept.shown;
    if (! juce::exactlyEqual (shown.position, face.position) || shown.hover != face.hover
        || shown.bipolar != face.bipolar || shown.area != face.area)
    {
        kept.under.invalidate();
        kept.over.invalidate();
    }
    kept.shown = face;
    return kept;
}

void KnobPainter::drawUnderLiquid (juce::Graphics& g, const Face& k)
{
    const juce::PathStrokeType arcStroke (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    juce::Path track;
    track.addCentredArc (k.cx, k.cy, k.radius, k.radius, 0.0f, k.start, k.end, true);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.strokePath (track, arcStroke);

    // At the origin there is no arc to show. Below it the ends swap: a bipolar knob at 0.25 of a
    // sweep from 1.25 pi to 2.75 pi fills from 1.625 pi up to 2 pi.
    if (std::abs (k.angle - k.origin) > 0.001f)
    {
        juce::Path value;
        value.addCentredArc (k.cx, k.cy, k.radius, k.radius, 0.0f, juce::jmin (k.angle, k.origin), juce::jmax (k.angle, k.origin), true);
        g.setColour (Ui::aqua.withAlpha (k.hover ? 0.28f : 0.16f));
        g.strokePath (value, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (Ui::aqua);
        g.strokePath (value, arcStroke);
    }

    g.setGradientFill ({ Ui::bodyTop, k.cx, k.cy - k.r, Ui::bodyBottom, k.cx, k.cy + k.r, false });
    g.fillEllipse (k.body);
}

void KnobPainter::drawOverLiquid (juce::Graphics& g, const Face& k)
{
    if (k.bipolar)
    {
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        g.drawHorizontalLine ((int) k.cy, k.body.getX() + 2.0f, k.body.getRight() - 2.0f);
    }

    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.fillEllipse (k.body.getX() + 0.35f * k.r, k.body.getY() + 0.22f * k.r, 0.55f * k.r, 0.28f * k.r);
    g.drawEllipse (k.body, 1.0f);

    // Angles run clockwise from the top while y grows downwards, hence sine for x and minus cosine
    // for y: at 2 pi the dot sits straight above the centre.
    const juce::Point<float> dot (k.cx + k.radius * std::sin (k.angle), k.cy - k.radius * std::cos (k.angle));
    g.setColour (Ui::aqua.withAlpha (0.35f));
    g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (dot));
    g.setColour (juce::Colours::white);
    g.fillEllipse (juce::Rectangle<float> (4.5f, 4.5f).withCentre (dot));
}

void KnobPainter::forEachLiquidLayer (const juce::Slider& slider, const Face& k, double time, const Ui::LiquidLayerFill& fill)
{
    // The address keeps each knob's waves out of step with the others for its whole life.
    const auto seed = (float) (reinterpret_cast<juce::pointer_sized_uint> (&slider) % 997) * 0.37f;
    Ui::forEachLiquidLayer (k.body, k.position * 0.9f + 0.06f, (float) time, seed, Ui::aqua.withAlpha (0.75f),
                            Ui::aquaDeep.withAlpha (0.35f), k.hover ? 2.2f : 1.2f, fill);
}

void KnobPainter::draw (juce::Graphics& g, juce::Rectangle<int> area, float sliderPos, float startAngle, float endAngle,
                        juce::Slider& slider)
{
    const auto k = faceOf (slider, area, sliderPos, startAngle, endAngle);
    // Runs for a handed-over slider too, so a changed face still drops its outdated drawings.
    auto& kept = keptFor (slider, k);
    if (kept.handedOver)
        return;

    kept.under.draw (g, slider, k.drawn, [&k] (juce::Graphics& still) { drawUnderLiquid (still, k); });
    {
        // The clip to the body has to end before the upper drawing, whose dot lies on the arc, 5.5
        // pixels outside the body.
        const juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addEllipse (k.body);
        g.reduceClipRegion (clip);
        forEachLiquidLayer (slider, k, Ui::animationTime(), Ui::fillingThrough (g));
    }
    kept.over.draw (g, slider, k.drawn, [&k] (juce::Graphics& still) { drawOverLiquid (still, k); });
}

KnobPainter::Face KnobPainter::faceNow (juce::Slider& slider)
{
    // Where and what the slider's own paint draws.
    const auto rotary = slider.getRotaryParameters();
    return faceOf (slider, slider.getLookAndFeel().getSliderLayout (slider).sliderBounds,
                   (float) slider.valueToProportionOfLength (slider.getValue()), rotary.startAngleRadians,
                   rotary.endAngleRadians);
}

juce::Rectangle<int> KnobPainter::areaOf (juce::Slider& slider)
{
    return faceNow (slider).drawn;
}

juce::Rectangle<int> KnobPainter::handOver (const juce::Graphics& g, juce::Slider& slider, double time)
{
    const auto k = faceNow (slider);
    auto& kept = keptFor (slider, k);
    kept.handedOver = true;
    // drawHandedOver() gets neither a time nor a Graphics, so the time and, further down, the
    // device transform are stored for it.
    kept.time = time;

    kept.under.prepare (g, slider, k.drawn, [&k] (juce::Graphics& still) { drawUnderLiquid (still, k); });
    kept.over.prepare (g, slider, k.drawn, [&k] (juce::Graphics& still) { drawOverLiquid (still, k); });

    kept.toDevice = StillDrawingCache::deviceTransformOf (slider, g);
    return k.drawn;
}

void KnobPainter::drawHandedOver (juce::Image& deviceImage)
{
    for (auto& entry : knobs)
    {
        auto& kept = entry.second;
        if (! kept.handedOver)
            continue;

        kept.under.compositeOnto (deviceImage);
        juce::Path body;
        body.addEllipse (kept.shown.body);
        const auto& clip = kept.bodyClip.of (body, kept.toDevice);
        DeviceCanvas canvas (deviceImage, kept.toDevice, deviceImage.getBounds());
        // Only the slider's address is used, for the same seed as in draw(), so the waves keep
        // their phase when the painting changes hands.
        forEachLiquidLayer (*entry.first, kept.shown, kept.time,
                            [&clip, &canvas] (const juce::Point<float>* surface, int numPoints, float bottom,
                                              const juce::ColourGradient& gradient)
                            {
                                canvas.fillBelowWithin (clip, surface, numPoints, bottom, gradient);
                            });
        kept.over.compositeOnto (deviceImage);
    }
}

// Clears only the flags; the still drawings stay, so draw() can go on using them while the face is
// unchanged.
void KnobPainter::reclaim()
{
    for (auto& entry : knobs)
        entry.second.handedOver = false;
}
