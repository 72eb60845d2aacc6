/*
 * Gives tests direct access to an editor's child components, layout rectangles and backdrop, with
 * each call reading the live editor it refers to, so nothing here holds state of its own.
 */
#pragma once

#include "PluginEditor.h"

/** The tests' view of an editor's parts, so that each can be checked for what it shows and where. */
struct EditorProbe
{
    /* Must outlive the probe. A const probe still hands out mutable parts, because its constness
       does not reach through a reference. */
    TessalineAudioProcessorEditor& editor;

    juce::Component& content() const { return editor.content; }
    const LiquidLook& look() const { return editor.lnf; }
    juce::TooltipWindow& tooltipWindow() const { return editor.tooltipWindow; }
    WaveDisplay& waveDisplay() const { return editor.waveDisplay; }
    PresetBar& presetBar() const { return editor.presetBar; }
    PillToggle& syncToggle() const { return editor.syncToggle; }
    PillToggle& reverseToggle() const { return editor.reverseToggle; }
    PillToggle& freezeToggle() const { return editor.freezeToggle; }
    TabBar& tabs() const { return editor.tabs; }
    /* Dereferenced without a check, so the editor must already have created this knob. */
    Knob& inGainKnob() const { return *editor.inGainKnob; }
    Knob& outGainKnob() const { return *editor.outGainKnob; }
    Knob& mixKnob() const { return *editor.mixKnob; }
    LiquidMeter& inMeter() const { return editor.inMeter; }
    LiquidMeter& outMeter() const { return editor.outMeter; }
    const juce::OwnedArray<Knob>& mainKnobs() const { return editor.mainKnobs; }
    const juce::OwnedArray<Knob>& advancedKnobs() const { return editor.advancedKnobs; }
    const juce::OwnedArray<Knob>& modKnobs() const { return editor.modKnobs; }
    Knob& rateKnob() const { return *editor.rateKnob; }
    Knob& syncDivKnob() const { return *editor.syncDivKnob; }
    juce::ComboBox& modShapeBox (int i) const { return editor.modShapeBoxes[(size_t) i]; }
    juce::Label& modLabel (int i) const { return editor.modLabels[(size_t) i]; }
    /* A copy in the editor's unscaled coordinates: paintEveryLayer draws it under a scale
       transform, so at 1.5 an edge at x = 10 lands on pixel 15. */
    juce::Rectangle<int> inPanel() const { return editor.inPanel; }
    juce::Rectangle<int> controlPanel() const { return editor.controlPanel; }
    juce::Rectangle<int> outPanel() const { return editor.outPanel; }
    const EditorBackdrop& backdrop() const { return editor.backdrop; }
    InfoButton& infoButton() const { return editor.infoButton; }
    /* Null while the editor holds no panel; the editor keeps ownership, so callers must not delete
       it. */
    AboutPanel* aboutPanel() const { return editor.aboutPanel.get(); }
    juce::PopupMenu sizeMenu() const { return editor.createSizeMenu(); }
};
