#pragma once

#include "ui/PaintedButton.h"
#include "ui/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TessalineAudioProcessor;

/** The preset strip: previous and next arrows, the current name opening the preset menu, SAVE
    and the dice, each a button of its own that Tab reaches. It keeps no preset logic of its own:
    everything goes to the preset manager. Its menu and save dialog close with it. */
class PresetBar final : public juce::Component
{
public:
    // Menu item IDs. User presets take the IDs from userFirstId up to, not including, saveId.
    static constexpr int factoryFirstId = 1;
    static constexpr int userFirstId = 100;
    static constexpr int emptyUserListId = -1;
    static constexpr int saveId = 1000;
    static constexpr int revealId = 1001;
    static constexpr int randomId = 1002;

    /** Shows the processor's current preset name. */
    explicit PresetBar (TessalineAudioProcessor& p);
    ~PresetBar() override;

    /** Places the five parts. */
    void resized() override;

    /** Picks up the current preset name and advances the dice spin; the editor calls it on every frame. */
    void refresh();

    /** The preset menu the name field opens, listing these user preset files. */
    juce::PopupMenu createMenu (const juce::Array<juce::File>& userPresets) const;

    /** What the save dialog does with a confirmed name: saves a user preset under it (nothing when
        no legal file name is left) and refreshes. */
    void saveUnderTypedName (const juce::String& typedName);

    /** The name drawn in the field. */
    const juce::String& getShownName() const noexcept { return shownName; }

    /** The dice spin, from 1 just after a roll down towards 0. */
    float getFlash() const noexcept { return flash; }

    /** The pips on the dice, 1 to 6. */
    int getDiceFace() const noexcept { return diceFace; }

private:
    // Made once, so that the renderer finds the glyphs it laid out on the last frame.
    const juce::Font nameFont = Ui::font (11.5f, true, 0.03f);
    const juce::Font saveFont = Ui::font (9.5f, true, 0.15f);
    // Outlines of what is stroked on every frame, kept while unchanged.
    mutable StrokeOutlineCache outlines { 8 };

    void step (int delta);
    void showMenu();
    void menuItemChosen (int result, const juce::Array<juce::File>& userPresets);
    void askSaveName();
    void rollDice();

    void paintArrow (juce::Graphics& g, juce::Rectangle<int> area, bool pointsLeft, bool hovered) const;
    void paintNameField (juce::Graphics& g, juce::Rectangle<int> area, bool hovered) const;
    void paintSaveButton (juce::Graphics& g, juce::Rectangle<int> area, bool hovered) const;
    void paintDice (juce::Graphics& g, juce::Rectangle<int> area, bool hovered) const;

    TessalineAudioProcessor& processor;
    juce::String shownName;
    float flash = 0.0f;
    int diceFace = 5;
    PaintedButton prevButton, nameButton, nextButton, saveButton, diceButton;

    // The open preset menu's window and save dialog, if any: both wear this bar's look-and-feel
    // and are dismissed when the bar goes.
    juce::Component::SafePointer<juce::Component> menuWindow;
    juce::Component::SafePointer<juce::AlertWindow> saveDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
