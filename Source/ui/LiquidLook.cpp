#include "ui/LiquidLook.h"

#include "ui/StillComponentImage.h"
#include "ui/Theme.h"

#include <cmath>

const juce::Identifier LiquidLook::bipolarProperty ("bipolar");

LiquidLook::LiquidLook()
{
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

void LiquidLook::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                               juce::ComboBox& box)
{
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
    label.setBounds (8, 0, box.getWidth() - 22, box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
}

void LiquidLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                   float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto size = juce::jmin (width, height, 46);
    const auto cx = (float) x + (float) width * 0.5f;
    const auto cy = (float) y + (float) height * 0.5f;
    const auto radius = (float) size * 0.5f - 3.0f;

    const auto bipolar = (bool) slider.getProperties().getWithDefault (bipolarProperty, false);
    const auto hover = slider.isMouseOverOrDragging (false);

    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto origin = bipolar ? (rotaryStartAngle + rotaryEndAngle) * 0.5f : rotaryStartAngle;
    const auto r = radius - 5.5f;
    const juce::Rectangle<float> body (cx - r, cy - r, 2.0f * r, 2.0f * r);

    // Only the liquid moves: what lies under and over it is kept until the value, the hover or
    // the knob's place change.
    const Knob shown { sliderPos, hover, bipolar, { x, y, width, height } };
    auto& kept = knobImages[&slider];
    if (! (kept.shown == shown))
    {
        kept.shown = shown;
        kept.under.invalidate();
        kept.over.invalidate();
    }
    const auto area = juce::Rectangle<float> ((float) size + 4.0f, (float) size + 4.0f).withCentre ({ cx, cy })
                          .getSmallestIntegerContainer();

    kept.under.draw (g, slider, area, [&] (juce::Graphics& still)
    {
        const juce::PathStrokeType arcStroke (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        juce::Path track;
        track.addCentredArc (cx, cy, radius, radius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
        still.setColour (juce::Colours::white.withAlpha (0.08f));
        still.strokePath (track, arcStroke);

        if (std::abs (angle - origin) > 0.001f)
        {
            juce::Path value;
            value.addCentredArc (cx, cy, radius, radius, 0.0f, juce::jmin (angle, origin), juce::jmax (angle, origin), true);
            still.setColour (Ui::aqua.withAlpha (hover ? 0.28f : 0.16f));
            still.strokePath (value, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            still.setColour (Ui::aqua);
            still.strokePath (value, arcStroke);
        }

        still.setGradientFill ({ Ui::bodyTop, cx, cy - r, Ui::bodyBottom, cx, cy + r, false });
        still.fillEllipse (body);
    });

    {
        const juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addEllipse (body);
        g.reduceClipRegion (clip);
        // The address keeps each knob's waves out of step with the others for its whole life.
        const auto seed = (float) (reinterpret_cast<juce::pointer_sized_uint> (&slider) % 997) * 0.37f;
        Ui::drawLiquid (g, body, sliderPos * 0.9f + 0.06f, (float) Ui::animationTime(), seed,
                        Ui::aqua.withAlpha (0.75f), Ui::aquaDeep.withAlpha (0.35f), hover ? 2.2f : 1.2f);
    }

    kept.over.draw (g, slider, area, [&] (juce::Graphics& still)
    {
        if (bipolar)
        {
            still.setColour (juce::Colours::white.withAlpha (0.25f));
            still.drawHorizontalLine ((int) cy, body.getX() + 2.0f, body.getRight() - 2.0f);
        }

        still.setColour (juce::Colours::white.withAlpha (0.1f));
        still.fillEllipse (body.getX() + 0.35f * r, body.getY() + 0.22f * r, 0.55f * r, 0.28f * r);
        still.drawEllipse (body, 1.0f);

        const juce::Point<float> dot (cx + radius * std::sin (angle), cy - radius * std::cos (angle));
        still.setColour (Ui::aqua.withAlpha (0.35f));
        still.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (dot));
        still.setColour (juce::Colours::white);
        still.fillEllipse (juce::Rectangle<float> (4.5f, 4.5f).withCentre (dot));
    });
}

juce::Label* LiquidLook::createSliderTextBox (juce::Slider& slider)
{
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    label->setFont (Ui::font (10.0f, false, 0.0f));
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, Ui::text);
    // The value changes only when the slider's does, and the label repaints then.
    StillComponentImage::attachTo (*label);
    return label;
}
