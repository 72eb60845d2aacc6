/*
 * Wraps JUCE's slider attachment and listens to the slider as well, to know whether a drag is open
 * at destruction.
 */
#include "ui/KnobAttachment.h"

KnobAttachment::KnobAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& paramID,
                                juce::Slider& s)
    : slider (s), parameter (state.getParameter (paramID))
{
    if (parameter == nullptr)
        return;

    attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, slider, state.undoManager);
    slider.addListener (this);
}

KnobAttachment::~KnobAttachment()
{
    if (parameter == nullptr)
        return;

    slider.removeListener (this);
    attachment.reset();

    // The attachment began this gesture at the drag's start; the drag's end will never come.
    if (dragging)
        parameter->endChangeGesture();
}

// The flag tells the destructor whether a gesture is open; without it, closing outside a drag
// would send an end with no matching begin.
void KnobAttachment::sliderDragStarted (juce::Slider*) { dragging = true; }
void KnobAttachment::sliderDragEnded (juce::Slider*) { dragging = false; }
