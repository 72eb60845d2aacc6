#include "ui/PaintedButton.h"

PaintedButton::PaintedButton (const juce::String& title, Painter painterToUse, float ringCorner)
    : juce::Button (title),
      painter (std::move (painterToUse)),
      ringCornerSize (ringCorner)
{
    setTitle (title);
    // Faces stay inside the bounds. Clipped to them, a shape that ends on the right edge would lose
    // a level in its last column.
    setPaintingIsUnclipped (true);
    setTriggeredOnMouseDown (true);
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

PaintedButton::~PaintedButton() = default;

void PaintedButton::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    {
        // In the parent's coordinates: curves outlined at another offset round differently, by a
        // level or two at their edges.
        const juce::Graphics::ScopedSaveState inParent (g);
        g.setOrigin (-getPosition());
        painter (g, getBounds(), isHighlighted);
    }

    if (! focusFromKeyboard || ! hasKeyboardFocus (false))
        return;

    // Inside the bounds, over the face's own outline.
    const auto ring = getLocalBounds().toFloat().reduced (0.75f);
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (ring, juce::jmin (ringCornerSize, ring.getHeight() / 2.0f), 1.5f);
}

bool PaintedButton::keyPressed (const juce::KeyPress& key)
{
    if (! (key == juce::KeyPress::returnKey || key == juce::KeyPress::spaceKey))
        return false;

    triggerClick();
    return true;
}

void PaintedButton::focusGained (FocusChangeType cause)
{
    // Focus handed over directly (the window's activation, or back after a dialog) keeps what
    // the keyboard did before.
    if (cause == focusChangedByTabKey)
        focusFromKeyboard = true;

    juce::Button::focusGained (cause);
}

void PaintedButton::focusLost (FocusChangeType cause)
{
    if (cause == focusChangedByMouseClick)
        focusFromKeyboard = false;

    juce::Button::focusLost (cause);
}
