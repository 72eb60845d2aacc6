#pragma once

#include "ui/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A strip of page names with a sliding underline under the selected one. */
class TabBar final : public juce::Component
{
public:
    /** A bar showing `names` left to right, the first one selected. */
    explicit TabBar (juce::StringArray names);

    ~TabBar() override;

    /** Tracks the page under the mouse. */
    void mouseMove (const juce::MouseEvent& e) override;

    /** Clears the hovered page. */
    void mouseExit (const juce::MouseEvent& e) override;

    /** Selects the clicked page and reports it through `onChange`. */
    void mouseDown (const juce::MouseEvent& e) override;

    /** Draws the names and the underline where it stands. */
    void paint (juce::Graphics& g) override;

    /** Selects a page with the underline at once under it, without reporting it. */
    void select (int page);

    /** Moves the underline towards the selected page for `seconds` of animation: it covers 30 %
        of the remaining way every thirtieth of a second, and settles on the page. */
    void stepUnderline (double seconds);

    const juce::StringArray& getNames() const noexcept { return tabs; }
    int getSelected() const noexcept { return selected; }
    int getHovered() const noexcept { return hovered; }

    /** Where the underline stands, in pages from the first. */
    float getUnderline() const noexcept { return indicator; }

    std::function<void (int)> onChange;

private:
    juce::StringArray tabs;
    int selected = 0;
    int hovered = -1;
    float indicator = 0.0f;

    // Made once, so that the renderer finds the glyphs it laid out on the last frame.
    const juce::Font tabFont = Ui::font (10.0f, true, 0.18f);

    float tabWidth() const;
    int tabAt (int x) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabBar)
};
