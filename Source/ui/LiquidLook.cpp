/*
 * Colours the stock widgets once, in the constructor, then draws menus, combo boxes and knobs as
 * JUCE asks for them. A knob is painted in three layers: track, value arc and body at the bottom,
 * the moving liquid clipped to the body, then the glint, rim and dot on top. drawRotarySlider
 * works out one KnobLayout that both still layers draw from, and keeps those layers per slider in
 * knobImages. The liquid is drawn afresh at each paint from the animation time, so it is the part
 * that costs work on every frame.
 */
#include "ui/LiquidLook.h"

#include "ui/paint/ComponentPaintingCache.h"
#include "ui/Theme.h"

#include <cmath>

// Read with a default of false, so a slider that never sets it has its arc drawn from the start
// angle.
const juce::Identifier LiquidLook::bipolarProperty ("bipolar");

LiquidLook::LiquidLook()
{
    // These are fallbacks that JUCE consults when a component has no colour of its own for the ID,
    // so a colour set directly on a widget still wins.
    setColour (juce::Slider::textBoxTextColourId, Ui::text);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxHighlightColourId, Ui::aqua.withAlpha (0.35f));
    setColour (juce::Label::textColourId, Ui::text);
    setColour (juce::ComboBox::textColourId, Ui::text);
    setColour (juce::ComboBox::arrowColourId, Ui::aqua);
    setColour (juce::PopupMenu::textColourId, Ui::text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Ui::aqua.withAlpha (0.25f));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    setColour (juce::TextEditor::backgroundColourId, Ui::ink);
    setColour (juce::TextEditor::textColourId, Ui::text);
    setColour (juce::TextEditor::highlightColourId, Ui::aqua.withAlpha (0.35f));
    // The editor's outline is invisible until it has the focus, when the aqua of the next ID takes
    // over.
    setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::TextEditor::focusedOutlineColourId, Ui::aqua);
    setColour (juce::CaretComponent::caretColourId, Ui::aqua);
    setColour (juce::TooltipWindow::backgroundColourId, Ui::ink.withAlpha (0.95f));
    setColour (juce::TooltipWindow::textColourId, Ui::text);
    setColour (juce::TooltipWindow::outlineColourId, Ui::aqua.withAlpha (0.4f));
    setColour (juce::AlertWindow::backgroundColourId, Ui::ink);
    setColour (juce::AlertWindow::textColourId, Ui::text);
    setColour (juce::AlertWindow::outlineColourId, Ui::aqua.withAlpha (0.5f));
    setColour (juce::TextButton::buttonColourId, Ui::bodyTop);
    setColour (juce::TextButton::textColourOffId, Ui::text);
    setColour (juce::PopupMenu::headerTextColourId, Ui::aqua);
}

void LiquidLook::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (Ui::ink);
    g.setColour (Ui::aqua.withAlpha (0.3f));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

juce::Font LiquidLook::getPopupMenuFont()
{
    return Ui::font (12.5f, false, 0.0f);
}

// The button state and the arrow box JUCE passes are ignored: the chevron is placed from the width
// alone, so positionComboBoxText must keep the same space free.
void LiquidLook::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                               juce::ComboBox& box)
{
    // Half a pixel in on each side, so that the one-pixel rim, centred on this edge, stays whole
    // within the bounds.
    const auto r = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height).reduced (0.5f);
    const auto corner = r.getHeight() * 0.5f;

    g.setColour (juce::Colours::white.withAlpha (box.isMouseOver (false) ? 0.09f : 0.05f));
    g.fillRoundedRectangle (r, corner);
    g.setColour (Ui::aqua.withAlpha (0.35f));
    outlines.drawRoundedRectangle (g, r, corner, 1.0f);

    const auto cx = (float) width - 11.0f;
    const auto cy = (float) height * 0.5f;
    juce::Path chevron;
    chevron.startNewSubPath (cx - 3.0f, cy - 1.5f);
    chevron.lineTo (cx, cy + 1.5f);
    chevron.lineTo (cx + 3.0f, cy - 1.5f);
    g.setColour (Ui::aqua);
    outlines.strokePath (g, chevron, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Font LiquidLook::getComboBoxFont (juce::ComboBox&)
{
    return Ui::font (10.5f, true, 0.0f);
}

void LiquidLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text ends at 8 + width - 22, 14 pixels short of the right edge, which is where the
    // chevron begins (its centre is 11 pixels in, 3 to each side). Move one and the other must
    // follow.
    label.setBounds (8, 0, box.getWidth() - 22, box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
}

namespace
{
/** Where a knob's parts lie, worked out once per paint. */
struct KnobLayout
{
    float cx, cy, radius;         // centre, and the radius of the value arc
    float r;                      // the body's radius
    juce::Rectangle<float> body;
    float start, end, angle, origin; // the arc's ends, the value's angle and where its arc starts
};

/** The track, the value arc and the body: everything under the liquid. */
void drawUnderLiquid (juce::Graphics& g, const KnobLayout& k, bool hover)
{
    const juce::PathStrokeType arcStroke (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    juce::Path track;
    track.addCentredArc (k.cx, k.cy, k.radius, k.radius, 0.0f, k.start, k.end, true);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.strokePath (track, arcStroke);

    // With the value at its origin, such as a bipolar knob at 0.5, there is no arc to draw.
    if (std::abs (k.angle - k.origin) > 0.001f)
    {
        juce::Path value;
        // The smaller angle goes first because a bipolar value may lie on either side of its
        // origin.
        value.addCentredArc (k.cx, k.cy, k.radius, k.radius, 0.0f, juce::jmin (k.angle, k.origin), juce::jmax (k.angle, k.origin), true);
        g.setColour (Ui::aqua.withAlpha (hover ? 0.28f : 0.16f));
        // The wide translucent stroke is a halo, so it has to come before the crisp arc that
        // covers its middle.
        g.strokePath (value, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (Ui::aqua);
        g.strokePath (value, arcStroke);
    }

    g.setGradientFill ({ Ui::bodyTop, k.cx, k.cy - k.r, Ui::bodyBottom, k.cx, k.cy + k.r, false });
    g.fillEllipse (k.body);
}

/** The centre line of a bipolar knob, the glass and the value dot: everything over the liquid. */
void drawOverLiquid (juce::Graphics& g, const KnobLayout& k, bool bipolar)
{
    if (bipolar)
    {
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        // The line takes a whole pixel row, so a centre at 23.5 draws on row 23; it stops 2 pixels
        // short of the body at both ends.
        g.drawHorizontalLine ((int) k.cy, k.body.getX() + 2.0f, k.body.getRight() - 2.0f);
    }

    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.fillEllipse (k.body.getX() + 0.35f * k.r, k.body.getY() + 0.22f * k.r, 0.55f * k.r, 0.28f * k.r);
    g.drawEllipse (k.body, 1.0f);

    // Angles run clockwise from twelve o'clock, hence sine for x and minus cosine for y: 0 puts
    // the dot at the top, a quarter turn puts it on the right.
    const juce::Point<float> dot (k.cx + k.radius * std::sin (k.angle), k.cy - k.radius * std::cos (k.angle));
    g.setColour (Ui::aqua.withAlpha (0.35f));
    g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (dot));
    g.setColour (juce::Colours::white);
    g.fillEllipse (juce::Rectangle<float> (4.5f, 4.5f).withCentre (dot));
}
} // namespace

void LiquidLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                   float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // Larger bounds only add space around the knob. At the full 46 the arc's radius is 46 / 2 - 3
    // = 20 and the body's is 14.5, leaving a ring between them.
    const auto size = juce::jmin (width, height, 46);
    const auto bipolar = (bool) slider.getProperties().getWithDefault (bipolarProperty, false);
    const auto hover = slider.isMouseOverOrDragging (false);

    KnobLayout k;
    k.cx = (float) x + (float) width * 0.5f;
    k.cy = (float) y + (float) height * 0.5f;
    k.radius = (float) size * 0.5f - 3.0f;
    k.r = k.radius - 5.5f;
    k.body = { k.cx - k.r, k.cy - k.r, 2.0f * k.r, 2.0f * k.r };
    k.start = rotaryStartAngle;
    k.end = rotaryEndAngle;
    k.angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    // A bipolar arc grows from the middle of the sweep in either direction, any other from its
    // start.
    k.origin = bipolar ? (rotaryStartAngle + rotaryEndAngle) * 0.5f : rotaryStartAngle;

    // Only the liquid moves: what lies under and over it is kept until the value, the hover or
    // the knob's place change.
    const Knob shown { sliderPos, hover, bipolar, { x, y, width, height } };
    // The first paint of a slider creates its entry, whose position of -1 no slider reports, so
    // the comparison below fails and both layers are drawn. Anything new that either layer depends
    // on must join Knob, or a stale image stays on screen.
    auto& kept = knobImages[&slider];
    if (! (kept.shown == shown))
    {
        kept.shown = shown;
        kept.under.invalidate();
        kept.over.invalidate();
    }
    // The cached images must hold all that is drawn into them. At size 46 this reaches 25 pixels
    // from the centre, and the dot's halo reaches 20 + 4.5 = 24.5; rounding outwards keeps that
    // true for a fractional centre.
    const auto area = juce::Rectangle<float> ((float) size + 4.0f, (float) size + 4.0f).withCentre ({ k.cx, k.cy })
                          .getSmallestIntegerContainer();

    kept.under.draw (g, slider, area, [&] (juce::Graphics& still) { drawUnderLiquid (still, k, hover); });

    {
        // The clip is for the liquid alone and must be undone before the top layer, whose dot lies
        // outside the body.
        const juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addEllipse (k.body);
        g.reduceClipRegion (clip);
        // The address keeps each knob's waves out of step with the others for its whole life.
        const auto seed = (float) (reinterpret_cast<juce::pointer_sized_uint> (&slider) % 997) * 0.37f;
        // The fill runs from 0.06 to 0.96 rather than 0 to 1, so the lowest value still passes
        // some liquid and the highest stops short of full.
        Ui::drawLiquid (g, k.body, sliderPos * 0.9f + 0.06f, (float) Ui::animationTime(), seed,
                        Ui::aqua.withAlpha (0.75f), Ui::aquaDeep.withAlpha (0.35f), hover ? 2.2f : 1.2f);
    }

    kept.over.draw (g, slider, area, [&] (juce::Graphics& still) { drawOverLiquid (still, k, bipolar); });
}

juce::Label* LiquidLook::createSliderTextBox (juce::Slider& slider)
{
    // The base class builds and colours the label, so the theme's settings have to come after it.
    // The slider takes ownership of what is returned.
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    label->setFont (Ui::font (10.0f, false, 0.0f));
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, Ui::text);
    // The value changes only when the slider's does, and the label repaints then.
    ComponentPaintingCache::attachTo (*label);
    return label;
}
