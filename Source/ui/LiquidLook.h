#pragma once

#include "ui/KnobPainter.h"
#include "ui/paint/StrokeOutlineCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's look-and-feel: themes the stock widgets and draws knobs, combo boxes and menus. */
class LiquidLook final : public juce::LookAndFeel_V4
{
public:
    /** Sets the theme's colours on the stock widgets. */
    LiquidLook();

    /** Fills a popup menu with ink and a faint aqua outline. */
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;

    /** The font of popup menu items. */
    juce::Font getPopupMenuFont() override;

    /** Draws a combo box as a translucent pill with a chevron. */
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;

    /** The font of combo box texts. */
    juce::Font getComboBoxFont (juce::ComboBox& box) override;

    /** Places a combo box's text left of its chevron. */
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    /** Draws a knob: track, value arc, liquid-filled body and indicator dot (by knobs()). */
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** The value box below a knob, in the theme's font. */
    juce::Label* createSliderTextBox (juce::Slider& slider) override;

    /** What draws the knobs, and takes a knob's body over for the editor's backdrop. */
    KnobPainter& knobs() noexcept { return knobPainter; }

private:
    // Combo box rims and chevrons never change: their outlines are kept from frame to frame.
    StrokeOutlineCache outlines { 8 };
    KnobPainter knobPainter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiquidLook)
};
