/*
 * Sets up a caption and a rotary slider, marks the slider with a property that KnobPainter reads
 * as it paints, binds it to one parameter, and stacks the two within the knob's bounds.
 */
#include "ui/Knob.h"

#include "ui/KnobPainter.h"
#include "ui/paint/ComponentPaintingCache.h"
#include "ui/Theme.h"

Knob::Knob (juce::AudioProcessorValueTreeState& state, const juce::String& paramID, const juce::String& labelText,
            bool bipolar, const juce::String& tooltip)
{
    label.setText (labelText.toUpperCase(), juce::dontSendNotification);
    label.setFont (Ui::font (8.8f, true, 0.12f));
    label.setColour (juce::Label::textColourId, Ui::dim);
    label.setJustificationType (juce::Justification::centred);
    // Clicks on the caption reach the knob below it.
    label.setInterceptsMouseClicks (false, false);
    ComponentPaintingCache::attachTo (label);
    addAndMakeVisible (label);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The sweep is 270 degrees clockwise, from 1.25 pi at the lower left to 2.75 pi at the lower
    // right, so the middle position points straight up at 2 pi.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 70, 14);
    slider.setMouseDragSensitivity (200);
    slider.getProperties().set (KnobPainter::bipolarProperty, bipolar);
    slider.setTooltip (tooltip);
    addAndMakeVisible (slider);

    attachment = std::make_unique<KnobAttachment> (state, paramID, slider);

    // The default comes normalised, so it is converted to the parameter's own range.
    if (auto* param = state.getParameter (paramID))
        slider.setDoubleClickReturnValue (true, param->convertFrom0to1 (param->getDefaultValue()));
}

Knob::~Knob() = default;

void Knob::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Capped so that the slider's height never goes negative: a 10 pixel knob is all caption.
    const auto labelH = juce::jmin (h, 12);

    label.setBounds (0, 0, w, labelH);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, w, 14);
    slider.setBounds (0, labelH, w, h - labelH);
}
