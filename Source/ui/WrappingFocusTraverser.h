#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Keyboard focus traversal that stays inside one component, as an overlay wants: Tab and
    shift-Tab go round the focusable components inside it, in JUCE's usual order, wrapping at
    both ends; from the component itself, or from anything outside it, they go to the first or
    the last. */
class WrappingFocusTraverser final : public juce::ComponentTraverser
{
public:
    /** Goes round the focusable components inside `container`. */
    explicit WrappingFocusTraverser (juce::Component& container);

    ~WrappingFocusTraverser() override;

    juce::Component* getDefaultComponent (juce::Component* parentComponent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;
    std::vector<juce::Component*> getAllComponents (juce::Component* parentComponent) override;

private:
    juce::Component* step (const juce::Component* current, bool forwards);

    juce::Component& container;
    juce::KeyboardFocusTraverser order;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrappingFocusTraverser)
};
