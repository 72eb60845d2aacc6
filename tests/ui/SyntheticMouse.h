#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace testing_helpers
{
/** A mouse event at `position` (component coordinates) on `component` with `buttons` held, the
    left one unless said otherwise, for calling its handlers directly. A drag gives the press's
    position as `downPosition`; a double click gives 2 `clicks`. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier,
                                      std::optional<juce::Point<float>> downPosition = {}, int clicks = 1)
{
    const auto down = downPosition.value_or (position);
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             buttons,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             down,
             now,
             clicks,
             position != down };
}

/** Presses `buttons` at `position` in `parent` (a visible component, its own coordinates) where
    the mouse would: on the deepest component there, in that one's coordinates. */
inline void pressAt (juce::Component& parent, juce::Point<float> position,
                     juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
{
    if (auto* target = parent.getComponentAt (position))
        target->mouseDown (mouseEventAt (*target, target->getLocalPoint (&parent, position), buttons));
}

/** Clicks `buttons` at `position` in `window`, a component on the desktop, through its peer as the
    system reports a click: JUCE then routes it, focus changes included. The mouse arrives there
    with no button held, whatever an earlier window left pressed. */
inline void clickThroughPeer (juce::Component& window, juce::Point<float> position,
                              juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
{
    for (const auto held : { juce::ModifierKeys(), buttons, juce::ModifierKeys() })
        window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, held,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}
} // namespace testing_helpers
