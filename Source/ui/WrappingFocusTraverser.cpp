/*
 * Moves focus in a ring by listing the container's focusable components afresh on each step,
 * finding the current one and taking its neighbour; the default component and the full list come
 * from JUCE's traverser for whichever parent the caller names.
 */
#include "ui/WrappingFocusTraverser.h"

#include <algorithm>

WrappingFocusTraverser::WrappingFocusTraverser (juce::Component& containerToGoRound) : container (containerToGoRound)
{
}

WrappingFocusTraverser::~WrappingFocusTraverser() = default;

juce::Component* WrappingFocusTraverser::getDefaultComponent (juce::Component* parentComponent)
{
    return order.getDefaultComponent (parentComponent);
}

juce::Component* WrappingFocusTraverser::getNextComponent (juce::Component* current)
{
    return step (current, true);
}

juce::Component* WrappingFocusTraverser::getPreviousComponent (juce::Component* current)
{
    return step (current, false);
}

std::vector<juce::Component*> WrappingFocusTraverser::getAllComponents (juce::Component* parentComponent)
{
    return order.getAllComponents (parentComponent);
}

juce::Component* WrappingFocusTraverser::step (const juce::Component* current, bool forwards)
{
    const auto parts = order.getAllComponents (&container);
    if (parts.empty())
        return nullptr;

    const auto found = std::find (parts.begin(), parts.end(), current);
    if (found == parts.end())
        return forwards ? parts.front() : parts.back();

    const auto count = (int) parts.size();
    // Going back adds count - 1 instead of subtracting 1, since a negative index would stay
    // negative under %: with three parts, index 0 goes to 2 % 3 = 2, the last.
    const auto index = (int) std::distance (parts.begin(), found) + (forwards ? 1 : count - 1);
    return parts[(size_t) (index % count)];
}
