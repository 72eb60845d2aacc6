/*
 * Splits the width evenly between page names and slides an underline towards the selected one.
 * Mouse positions become tab indices through `tabAt`; a click changes the selection at once, while
 * the underline lags behind until `stepUnderline` has been called often enough to bring it there.
 */
#include "ui/TabBar.h"

#include "ui/Theme.h"

#include <cmath>

TabBar::TabBar (juce::StringArray names) : tabs (std::move (names))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

TabBar::~TabBar() = default;

float TabBar::tabWidth() const
{
    return tabs.isEmpty() ? 0.0f : (float) getWidth() / (float) tabs.size();
}

int TabBar::tabAt (int x) const
{
    // Truncates towards zero, so a point just left of the bar still counts as the first tab.
    const auto tw = tabWidth();
    // With three tabs over 300 px, x = 250 gives 2 and x = 300 gives 3, one past the last; -1
    // means no tabs or no width.
    return tw > 0.0f ? (int) ((float) x / tw) : -1;
}

void TabBar::mouseMove (const juce::MouseEvent& e)
{
    // Not clamped: the index is only ever compared with tab indices.
    const auto index = tabAt (e.x);
    if (index != hovered)
    {
        hovered = index;
        repaint();
    }
}

void TabBar::mouseExit (const juce::MouseEvent&)
{
    hovered = -1;
    repaint();
}

void TabBar::mouseDown (const juce::MouseEvent& e)
{
    if (tabs.isEmpty())
        return;

    // The clamp needs at least one tab, hence the early return above.
    const auto index = juce::jlimit (0, tabs.size() - 1, tabAt (e.x));
    if (index == selected)
        return;

    selected = index;
    repaint();
    if (onChange)
        onChange (index);
}

void TabBar::select (int page)
{
    selected = page;
    indicator = (float) page;
    repaint();
}

void TabBar::stepUnderline (double seconds)
{
    const auto target = (float) selected;
    if (std::abs (indicator - target) > 0.001f)
    {
        // Time-based, so the frame rate does not matter: two steps of 1/60 s leave the same 70 %
        // of the way as one of 1/30 s.
        indicator += (target - indicator) * (float) (1.0 - std::pow (0.7, seconds * 30.0));
        repaint();
    }
}

void TabBar::paint (juce::Graphics& g)
{
    const auto tw = tabWidth();
    const auto h = (float) getHeight();

    g.setFont (tabFont);
    for (int i = 0; i < tabs.size(); ++i)
    {
        g.setColour (i == selected ? juce::Colours::white : i == hovered ? Ui::text : Ui::dim);
        g.drawText (tabs[i], juce::Rectangle<float> ((float) i * tw, 0.0f, tw, h - 4.0f),
                    juce::Justification::centred, true);
    }

    const auto ux = indicator * tw + 0.2f * tw;
    const auto uy = h - 3.0f;
    const auto uw = 0.6f * tw;
    g.setColour (Ui::aqua.withAlpha (0.25f));
    g.fillRoundedRectangle ({ ux - 2.0f, uy - 2.0f, juce::jmax (uw + 4.0f, 0.0f), 6.0f }, 3.0f);
    g.setColour (Ui::aqua);
    g.fillRoundedRectangle ({ ux, uy, uw, 2.0f }, 1.0f);
}
