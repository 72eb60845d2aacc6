#pragma once

#include "AboutPanel.h"
#include "PluginProcessor.h"
#include "ui/EditorBackdrop.h"
#include "ui/InfoButton.h"
#include "ui/Knob.h"
#include "ui/LiquidLook.h"
#include "ui/LiquidMeter.h"
#include "ui/PillToggle.h"
#include "ui/PresetBar.h"
#include "ui/TabBar.h"
#include "ui/WaveDisplay.h"

#include <array>

/** The plug-in's fixed-size window: three pages of knobs, the always-visible controls, the wave
    display and the preset bar over an animated backdrop, all driven by one 33 ms timer. */
class TessalineAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                            private juce::Timer
{
public:
    static constexpr int editorWidth = 892;
    static constexpr int editorHeight = 292;
    static constexpr int numPages = 3;

    /** Builds and wires every control, shows the MAIN page and starts the animation timer. */
    explicit TessalineAudioProcessorEditor (TessalineAudioProcessor& p);

    /** Stops the timer and clears the look-and-feel before the children go. */
    ~TessalineAudioProcessorEditor() override;

    /** Paints the backdrop, the three glass panels and the header beneath the children. */
    void paint (juce::Graphics& g) override;

    /** Places every control at its fixed position. */
    void resized() override;

    /** One animation step: swaps the rate knobs after "sync" changes, eases the tab underline,
        refreshes the preset bar and repaints everything. */
    void timerCallback() override;

    /** Shows the controls of page 0 (MAIN), 1 (ADVANCED) or 2 (MOD) and hides the others. */
    void showTab (int page);

    /** Opens the about overlay over the whole editor; does nothing while one is open. */
    void openAbout();

    // The parts, in construction order; destroyed in reverse, so attachments go before their
    // controls and every control before the look-and-feel.
    TessalineAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& state;
    LiquidLook lnf;
    juce::TooltipWindow tooltipWindow { this, 600 };
    WaveDisplay waveDisplay;
    PresetBar presetBar;
    PillToggle syncToggle;
    PillToggle reverseToggle;
    PillToggle freezeToggle;
    TabBar tabs;
    std::unique_ptr<Knob> inGainKnob;
    std::unique_ptr<Knob> outGainKnob;
    std::unique_ptr<Knob> mixKnob;
    LiquidMeter inMeter;
    LiquidMeter outMeter;
    juce::OwnedArray<Knob> mainKnobs;
    juce::OwnedArray<Knob> advancedKnobs;
    juce::OwnedArray<Knob> modKnobs;
    Knob* rateKnob = nullptr;
    Knob* syncDivKnob = nullptr;
    std::array<juce::ComboBox, 3> modShapeBoxes;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>, 3> modShapeAttachments;
    std::array<juce::Label, 3> modLabels;
    juce::Rectangle<int> inPanel;
    juce::Rectangle<int> controlPanel;
    juce::Rectangle<int> outPanel;
    EditorBackdrop backdrop;
    InfoButton infoButton;
    std::unique_ptr<AboutPanel> aboutPanel; // last: an open overlay goes before anything else

private:
    Knob* addKnob (juce::OwnedArray<Knob>& list, const juce::String& paramID, const juce::String& labelText,
                   const juce::String& tooltip, bool bipolar);
    bool isSyncOn() const;
    void showRateKnobFor (bool syncOn);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessalineAudioProcessorEditor)
};
