/*
 * Themes the stock widgets and draws the ones with a look of their own. The constructor stores the
 * colours once; widgets then call the font, layout and drawing methods as they need them. Combo
 * box strokes go through `outlines` and knobs through `knobPainter`, the two members that carry
 * state from one paint to the next. Slider text boxes get a painting cache of their own as they
 * are created.
 */
#include "ui/LiquidLook.h"

#include "ui/paint/ComponentPaintingCache.h"
#include "ui/Theme.h"


LiquidLook::LiquidLook()
{
    // These are defaults: a colour set on a widget itself takes precedence. With outline and
    // background transparent, a slider's text box shows just its text.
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
    // Half a pixel in on each side, so that the 1-pixel rim, centred on its path, covers whole
    // pixels and is not cut at the bounds: an 80 by 20 box gives a 79 by 19 pill with corners of
    // 9.5.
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
    // The label ends at width - 14, where the chevron's left point lies (`cx` - 3): in a box 80
    // wide the text has 8 to 66 and the chevron spans 66 to 72. Change the two together.
    label.setBounds (8, 0, box.getWidth() - 22, box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
}

void LiquidLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                   float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    knobPainter.draw (g, { x, y, width, height }, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);
}

juce::Label* LiquidLook::createSliderTextBox (juce::Slider& slider)
{
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    label->setFont (Ui::font (10.0f, false, 0.0f));
    label->setJustificationType (juce::Justification::centred);
    // Set after the base class has coloured the label from the slider, so the theme's colour wins
    // over a slider's own.
    label->setColour (juce::Label::textColourId, Ui::text);
    // The value changes only when the slider's does, and the label repaints then.
    ComponentPaintingCache::attachTo (*label);
    return label;
}
