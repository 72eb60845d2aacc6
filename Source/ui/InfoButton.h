#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A small round "i" button that opens the about overlay. */
class InfoButton final : public juce::Button
{
public:
    /** A button whose accessibility title names `pluginName`. */
    explicit InfoButton (const juce::String& pluginName);

    ~InfoButton() override;

    /** Draws the disc and its "i". */
    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoButton)
};
