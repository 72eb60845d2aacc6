#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <limits>

/** A button whose face its owner paints: the clickable parts of the preset bar and of the about
    overlay. It acts on the press of any mouse button, and on Return or Space while it has the
    keyboard focus, which Tab brings; a click leaves the focus where it is. Its accessible title
    says what it does.

    A ring shows the focus once the keyboard has brought it, as a browser's focus-visible does:
    JUCE hands the focus to the window's first control whenever the window is activated, even by
    a click, and a ring there would mark a control nobody chose. */
class PaintedButton final : public juce::Button
{
public:
    /** Paints the face into `area`, lit while the mouse is over the button or it is pressed. `g`
        and `area` are in the parent's coordinates: the owner draws the face where it laid the
        button out, from the same numbers as the rest of its drawing. */
    using Painter = std::function<void (juce::Graphics& g, juce::Rectangle<int> area, bool highlighted)>;

    /** The corner size that makes the focus ring a capsule. */
    static constexpr float capsule = std::numeric_limits<float>::max();

    /** A button titled `title` for accessibility clients, painted by `painter`, with a focus ring of
        the given corner size (at most half its height). */
    PaintedButton (const juce::String& title, Painter painter, float ringCornerSize = capsule);

    ~PaintedButton() override;

    /** The owner's face, then the focus ring when it shows. */
    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Return or Space, without modifiers, clicks; any other key goes on to the parents. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Shows the ring when the focus came by Tab. */
    void focusGained (FocusChangeType cause) override;

    /** Hides the ring; a click elsewhere also forgets that the keyboard brought the focus. */
    void focusLost (FocusChangeType cause) override;

private:
    Painter painter;
    const float ringCornerSize;
    bool focusFromKeyboard = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PaintedButton)
};
