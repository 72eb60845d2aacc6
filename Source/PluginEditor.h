#pragma once

#include "PluginProcessor.h"
#include "state/UserSettings.h"
#include "ui/AboutPanel.h"
#include "ui/paint/EditorBackdrop.h"
#include "ui/FrameFlusher.h"
#include "ui/FramePacer.h"
#include "ui/InfoButton.h"
#include "ui/Knob.h"
#include "ui/LiquidLook.h"
#include "ui/LiquidMeter.h"
#include "ui/PillToggle.h"
#include "ui/PresetBar.h"
#include "ui/TabBar.h"
#include "ui/WaveDisplay.h"

#include <array>

/** The plug-in's window: three pages of knobs, the always-visible controls, the wave display and
    the preset bar over an animated backdrop, all moved on by one frame pacer, 30 frames a second.
    Everything is laid out at 892 x 292 and shown at the size the user chose, 100 to 200 %, times
    the host's own scale. */
class TessalineAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    static constexpr int editorWidth = 892;
    static constexpr int editorHeight = 292;
    static constexpr int numPages = 3;

    /** Builds and wires every control, opens at the size remembered in `settingsFile`, shows the
        MAIN page and starts the animation on the display's refresh. */
    explicit TessalineAudioProcessorEditor (TessalineAudioProcessor& p,
                                            const juce::File& settingsFile = UserSettings::defaultFile());

    /** Clears the look-and-feel before the children go. */
    ~TessalineAudioProcessorEditor() override;

    /** Paints the backdrop, the three glass panels, what the wave display draws beneath its
        wave's strokes, the meters, the bodies of the knobs shown and the header beneath the
        children. */
    void paint (juce::Graphics& g) override;

    /** Gives the wave display its layers, the meters themselves and the knobs their bodies back
        once the children are painted. */
    void paintOverChildren (juce::Graphics& g) override;

    /** Places every control at its fixed position. */
    void resized() override;

    /** A right-click on the header opens the menu of window sizes. */
    void mouseDown (const juce::MouseEvent& e) override;

    /** One animation frame, `seconds` after the last: swaps the rate knobs after "sync" changes,
        eases the tab underline, refreshes the preset bar and repaints what moves: the liquid, the
        meters, the display, the logo and the bubbles, and what the backdrop's layers change when
        they take a step (everything when the glow moves). */
    void showNextFrame (double seconds = FramePacer::framePeriodMs * 0.001);

    /** Shows the controls of page 0 (MAIN), 1 (ADVANCED) or 2 (MOD) and hides the others. */
    void showTab (int page);

    /** Selects a page as a click on its tab does, with the underline already under it. */
    void selectPage (int page);

    /** Opens the about overlay over the whole editor; does nothing while one is open. */
    void openAbout();

    /** Shows the window at one of `UserSettings::editorSizes` percent and remembers that size for
        every editor opened later; any other value changes nothing. */
    void setEditorSize (int percent);

    /** What the last frame asked the window to repaint, in the layout's pixels. */
    const juce::RectangleList<int>& getFrameArea() const noexcept { return frameArea; }

    /** The size shown, in percent. */
    int getEditorSize() const noexcept { return sizePercent; }

private:
    friend struct EditorProbe; // the tests' view of the parts

    static constexpr int headerHeight = 40; // the band above the toggles and tabs

    // The construction, part by part.
    void addHeaderAndWave();
    void addLevelControls();
    void addPageKnobs();
    void addModulatorColumns();
    void keepStillPartsAsImages();

    Knob* addKnob (juce::OwnedArray<Knob>& list, const juce::String& paramID, const juce::String& labelText,
                   const juce::String& tooltip, bool bipolar);
    bool isSyncOn() const;
    juce::Array<Knob*> shownKnobs() const; // the level knobs and the page's
    void showRateKnobFor (bool syncOn);
    void applySize (int percent);
    void repaintWhatMoves();
    juce::PopupMenu createSizeMenu() const;

    // The parts, in construction order; destroyed in reverse, so attachments go before their
    // controls and every control before the look-and-feel.
    TessalineAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& state;
    const RealtimeParameter sync;
    UserSettings settings;
    FramePacer pacer;
    // The backdrop's step the last frame asked the window to show, and what it repainted (in the
    // layout's pixels).
    double layerTimeAskedFor = -1.0;
    bool wholeFrameDue = true;
    juce::RectangleList<int> frameArea;
    int sizePercent = 100;
    LiquidLook lnf;
    // Holds every control at the drawn size; its transform scales them all, tooltips included,
    // to the chosen size.
    juce::Component content;
    juce::TooltipWindow tooltipWindow { &content, 600 };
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
    std::unique_ptr<AboutPanel> aboutPanel; // an open overlay goes before anything else

    FrameFlusher frameFlusher;

    // Asks at each refresh of the display whether the next frame is due; first to go, so that no
    // frame is started while the parts are being destroyed.
    juce::VBlankAttachment refreshes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessalineAudioProcessorEditor)
};
