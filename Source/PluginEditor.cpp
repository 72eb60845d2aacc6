/*
 * Builds the plug-in's window, keeps its controls in a fixed layout and drives its animation. The
 * constructor creates every control inside one component, whose transform does the scaling, so
 * positions and repaint areas are written in unscaled layout pixels. Each display refresh may
 * start a frame: showNextFrame() updates the controls and repaintWhatMoves() invalidates only the
 * areas that change. The paint that follows takes over drawing for the display, meters and knobs
 * in paint(), and paintOverChildren() gives it back. The two halves share layerTimeAskedFor and
 * wholeFrameDue, through which a paint can make the next frame cover the whole window.
 */
#include "PluginEditor.h"

#include "params/ParameterIds.h"
#include "ui/paint/ComponentPaintingCache.h"
#include "ui/Theme.h"

#include <cmath>

namespace
{
/** One knob of a page: its parameter, caption and tooltip (UTF-8). */
struct KnobRow
{
    const char* paramID;
    const char* caption;
    const char* tooltip;
    bool bipolar;
};

// Entries 0 and 1 share the first slot: the free rate while "sync" is off, the division while on.
const KnobRow mainPage[] {
    { ParamIDs::rate, "Rate", "Vitesse de la vague (Hz)", false },
    { ParamIDs::syncDiv, "Rate", "Durée d'un cycle, calée sur le tempo", false },
    { ParamIDs::multiply, "Multiply", "Nombre de vagues sur le spectre", false },
    { ParamIDs::ripple, "Ripple", "Contre-vague : rend le mouvement irrégulier, comme de l'eau", false },
    { ParamIDs::scan, "Scan", "0 = la vague se déplace, 100 % = elle ondule sur place", false },
    { ParamIDs::offset, "Offset", "Décale la vague (Rate à 0 = contrôle manuel)", false },
    { ParamIDs::invert, "Invert", "Profondeur signée : négatif = vague inversée", true },
    { ParamIDs::gravity, "Gravity", "Tire la vague vers le bas ou la fait flotter", false },
    { ParamIDs::depth, "Depth", "Atténuation maximale des bandes (dB)", false },
};

// The position in this table is the position in the grid: resized() puts entry i in slot i, so
// these eight entries fill the 4 × 2 grid and a ninth would land in a third row, below the panel.
const KnobRow advancedPage[] {
    { ParamIDs::areaLow, "Area Lo", "Début de la zone modulée (aussi à la souris sur l'écran)", false },
    { ParamIDs::areaHigh, "Area Hi", "Fin de la zone modulée", false },
    { ParamIDs::areaGain, "Area Gain", "Niveau fixe des bandes hors zone", false },
    { ParamIDs::areaSlope, "Slope", "Transition douce aux bords de la zone (octaves)", false },
    { ParamIDs::release, "Release", "Temps de glissement des bandes", false },
    { ParamIDs::width, "Width", "Largeur stéréo (0 = mono)", false },
    { ParamIDs::resonance, "Reso", "Finesse des 64 filtres", false },
    { ParamIDs::analog, "Analog", "Dérive analogique des bandes + saturation douce", false },
};

// The wave parameter each modulator drives, heading its column on the MOD page.
const char* const modTargets[] { "OFFSET", "INVERT", "GRAVITY" };

/** Bounds of slot s in the 4 × 2 knob grid of the MAIN and ADVANCED pages. */
juce::Rectangle<int> gridSlot (juce::Rectangle<int> controlPanel, int s)
{
    // The slot number runs along the rows: with the panel at x = 510, slot 5 is column 1 of row 1,
    // so it starts at x = 510 + 4 + 73 = 587 and y = 82 + 100 = 182. Four columns end 296 pixels
    // into the 300-pixel panel. The y values are absolute, so moving the panel vertically does not
    // move the slots.
    return { controlPanel.getX() + 4 + 73 * (s % 4), 82 + 100 * (s / 4), 73, 92 };
}
} // namespace

TessalineAudioProcessorEditor::TessalineAudioProcessorEditor (TessalineAudioProcessor& p, const juce::File& settingsFile)
    : juce::AudioProcessorEditor (p),
      audioProcessor (p),
      state (p.apvts),
      sync (RealtimeParameter::of (p.apvts, ParamIDs::sync)),
      settings (settingsFile),
      waveDisplay (p),
      presetBar (p),
      syncToggle (state, ParamIDs::sync, "SYNC", PillToggle::Icon::sync),
      reverseToggle (state, ParamIDs::reverse, "REV", PillToggle::Icon::reverse),
      freezeToggle (state, ParamIDs::freeze, "FREEZE", PillToggle::Icon::freeze),
      tabs ({ "MAIN", "ADVANCED", "MOD" }),
      inMeter (p.display.inputLevel),
      outMeter (p.display.outputLevel),
      infoButton (p.getName())
{
    setLookAndFeel (&lnf);

    // Clicks on the backdrop fall through to the editor, which owns the header's menu.
    content.setInterceptsMouseClicks (false, true);
    addAndMakeVisible (content);

    // Every control must exist before applySize() below: it sets the window's size, which runs
    // resized(), and that method uses the knob pointers and list entries without checking them.
    addHeaderAndWave();
    addLevelControls();
    addPageKnobs();
    addModulatorColumns();
    keepStillPartsAsImages();

    // The backdrop covers every pixel: nothing behind the editor needs painting.
    setOpaque (true);
    // The size comes straight from the settings and is applied without being written back, unlike
    // in setEditorSize().
    applySize (settings.getEditorSize());
    // The page controls were added hidden, so this call is what makes the first page appear.
    showTab (0);

    // Frames are stepped at the display's refresh, where the window's peer asks its listeners for
    // their changes and paints them straight after, once the server has shown the last frame. A
    // host that runs the message loop only from its own idle calls (jalv and other suil hosts, 30
    // a second) refreshes once per call, so nearly every call shows a frame.
    refreshes = juce::VBlankAttachment (this, [this] (double timestampSeconds)
    {
        // The refresh timestamp is in seconds and the pacer is asked in milliseconds. Refreshes
        // that are not due do nothing, so a faster display does not speed up the animation.
        if (pacer.isFrameDue (timestampSeconds * 1000.0))
        {
            showNextFrame (pacer.getElapsedSeconds());
            frameFlusher.flushAfterThisPaint();
        }
    });
}

void TessalineAudioProcessorEditor::addHeaderAndWave()
{
    waveDisplay.setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
    content.addAndMakeVisible (waveDisplay);
    content.addAndMakeVisible (presetBar);

    syncToggle.setTooltip (Ui::utf8 ("Vitesse libre (Hz) ou calée sur le tempo du projet"));
    reverseToggle.setTooltip (Ui::utf8 ("Inverse le sens de déplacement de la vague"));
    freezeToggle.setTooltip (Ui::utf8 ("Fige la vague à sa position actuelle"));
    for (auto* toggle : { &syncToggle, &reverseToggle, &freezeToggle })
        content.addAndMakeVisible (toggle);

    // A click on a tab arrives here, while selectPage() calls showTab() itself.
    tabs.onChange = [this] (int page) { showTab (page); };
    content.addAndMakeVisible (tabs);

    infoButton.onClick = [this] { openAbout(); };
    content.addAndMakeVisible (infoButton);
}

void TessalineAudioProcessorEditor::addLevelControls()
{
    inGainKnob = std::make_unique<Knob> (state, ParamIDs::inGain, "Input", false, Ui::utf8 ("Niveau avant le banc de filtres"));
    outGainKnob = std::make_unique<Knob> (state, ParamIDs::outGain, "Output", false, Ui::utf8 ("Niveau de sortie"));
    mixKnob = std::make_unique<Knob> (state, ParamIDs::mix, "Mix", false, Ui::utf8 ("Mélange signal sec / filtré"));
    // These three stay visible on every page, so they are kept out of the page lists that
    // showTab() shows and hides.
    for (auto* knob : { inGainKnob.get(), outGainKnob.get(), mixKnob.get() })
        content.addAndMakeVisible (knob);
    content.addAndMakeVisible (inMeter);
    content.addAndMakeVisible (outMeter);
}

void TessalineAudioProcessorEditor::addPageKnobs()
{
    // Captions become strings directly and so must stay plain ASCII; tooltips contain accented
    // letters and have to be decoded as UTF-8.
    for (const auto& row : mainPage)
        addKnob (mainKnobs, row.paramID, row.caption, Ui::utf8 (row.tooltip), row.bipolar);
    // These two pointers rely on the first two rows of mainPage being the rate and the division.
    // They do not own the knobs, which belong to mainKnobs. Reordering the table without changing
    // these lines would make the sync switch hide the wrong knobs.
    rateKnob = mainKnobs[0];
    syncDivKnob = mainKnobs[1];

    for (const auto& row : advancedPage)
        addKnob (advancedKnobs, row.paramID, row.caption, Ui::utf8 (row.tooltip), row.bipolar);
}

void TessalineAudioProcessorEditor::addModulatorColumns()
{
    // The target names, labels, shape boxes and attachments are arrays of three, so numModulators
    // may not exceed 3 unless they grow with it.
    for (int i = 0; i < ParamIDs::numModulators; ++i)
    {
        // Parameter IDs count modulators from 1, the arrays from 0: column 0 uses modShape (1),
        // modRate (1) and modDepth (1).
        const int n = i + 1;
        auto& label = modLabels[(size_t) i];
        label.setText (modTargets[i], juce::dontSendNotification);
        label.setFont (Ui::font (9.5f, true, 0.18f));
        label.setColour (juce::Label::textColourId, Ui::aqua);
        label.setJustificationType (juce::Justification::centred);
        content.addChildComponent (label);

        auto& box = modShapeBoxes[(size_t) i];
        // The items must be in place before the attachment is made: it selects one from the
        // parameter's current value at once and works out which from the number of items. IDs
        // start at 1 because a combo box keeps 0 for "nothing selected".
        box.addItemList ({ "Sine", "Triangle", "Ramp", "Square", "Random" }, 1);
        box.setTooltip ("Forme du modulateur");
        content.addChildComponent (box);
        modShapeAttachments[(size_t) i] =
            std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, ParamIDs::modShape (n), box);

        // Rate is added before depth for each modulator, so modulator i has its rate at modKnobs[2
        // * i] and its depth at modKnobs[2 * i + 1]; resized() depends on this order.
        addKnob (modKnobs, ParamIDs::modRate (n), "Rate", "Vitesse du modulateur", false);
        addKnob (modKnobs, ParamIDs::modDepth (n), "Depth", Ui::utf8 ("Quantité de modulation"), false);
    }
}

void TessalineAudioProcessorEditor::keepStillPartsAsImages()
{
    // Still between their own repaints: kept as images, blitted on every frame.
    for (juce::Component* still : { (juce::Component*) &presetBar, (juce::Component*) &tabs, (juce::Component*) &infoButton })
        ComponentPaintingCache::attachTo (*still);
    for (auto& label : modLabels)
        ComponentPaintingCache::attachTo (label);
}

TessalineAudioProcessorEditor::~TessalineAudioProcessorEditor()
{
    // The look-and-feel is a member and is destroyed before the base component that refers to it,
    // so the editor has to let go of it first.
    setLookAndFeel (nullptr);
}

Knob* TessalineAudioProcessorEditor::addKnob (juce::OwnedArray<Knob>& list, const juce::String& paramID,
                                              const juce::String& labelText, const juce::String& tooltip, bool bipolar)
{
    // The list owns the knob; the returned pointer is only valid as long as the knob stays in the
    // list.
    auto* knob = list.add (std::make_unique<Knob> (state, paramID, labelText, bipolar, tooltip));
    // Added without being shown: showTab() decides which page's knobs are visible.
    content.addChildComponent (knob);
    return knob;
}

bool TessalineAudioProcessorEditor::isSyncOn() const
{
    return sync.isOn();
}

juce::Array<Knob*> TessalineAudioProcessorEditor::shownKnobs() const
{
    // The level knobs come first without a visibility test; the page knobs are filtered by their
    // own visible flag, which also leaves out whichever of the rate and division knobs is hidden.
    juce::Array<Knob*> shown { inGainKnob.get(), outGainKnob.get(), mixKnob.get() };
    for (auto* page : { &mainKnobs, &advancedKnobs, &modKnobs })
        for (auto* knob : *page)
            if (knob->isVisible())
                shown.add (knob);
    return shown;
}

void TessalineAudioProcessorEditor::showRateKnobFor (bool syncOn)
{
    // Both knobs have the same bounds, so exactly one of them may be visible while the first page
    // is shown.
    rateKnob->setVisible (! syncOn);
    syncDivKnob->setVisible (syncOn);
}

void TessalineAudioProcessorEditor::paint (juce::Graphics& g)
{
    // One time value serves the whole paint, so the handed-over parts and the backdrop show the
    // same instant, and the step compared further down is the one that was drawn.
    const double time = Ui::animationTime();

    // Drawn at the layout's size, scaled as the controls are.
    g.addTransform (content.getTransform());
    waveDisplay.handOverLayers (g, time);
    // Collects, in layout pixels, the areas whose drawing has been taken over, for the backdrop to
    // receive along with the callback that draws them.
    juce::RectangleList<int> handedOver (waveDisplay.getBounds());
    for (auto* meter : { &inMeter, &outMeter })
    {
        meter->handOver (g, time);
        handedOver.add (meter->getBounds());
    }
    for (auto* knob : shownKnobs())
    {
        // The painter returns an area in the slider's own coordinates; it is converted to the
        // layout's before joining the others.
        handedOver.add (content.getLocalArea (&knob->slider, lnf.knobs().handOver (g, knob->slider, time)));
    }

    // The hand-overs above have to come first: the callback draws what they set aside, into the
    // device image the backdrop passes it.
    backdrop.paintBackground (g, *this, editorWidth, editorHeight, time, handedOver, [this] (juce::Image& deviceImage)
    {
        waveDisplay.drawHandedOverLayers (deviceImage);
        for (auto* meter : { &inMeter, &outMeter })
            meter->drawHandedOver (deviceImage);
        lnf.knobs().drawHandedOver (deviceImage);
    });

    // A paint that met the backdrop's next step before the frame asked for it: the next frame
    // shows that step over the whole window.
    if (! juce::exactlyEqual (EditorBackdrop::layerTimeOf (time), layerTimeAskedFor))
        wholeFrameDue = true;
    backdrop.paintHeader (g, *this, time);
}

void TessalineAudioProcessorEditor::paintOverChildren (juce::Graphics&)
{
    // The display's layers, the meters and the knobs were handed over for this paint only.
    waveDisplay.reclaimLayers();
    for (auto* meter : { &inMeter, &outMeter })
        meter->reclaim();
    lnf.knobs().reclaim();
}

void TessalineAudioProcessorEditor::resized()
{
    // The bounds stay at the layout's size whatever the window's size; the transform set by
    // applySize() does the enlarging. All the positions below are therefore independent of the
    // chosen percentage.
    content.setBounds (0, 0, editorWidth, editorHeight);

    inPanel = { 10, 74, 64, 208 };
    controlPanel = { 510, 74, 300, 208 };
    outPanel = { 818, 74, 64, 208 };
    backdrop.setPanels ({ inPanel, controlPanel, outPanel });

    presetBar.setBounds (246, 9, 400, 26);
    infoButton.setBounds (860, 13, 20, 20);
    syncToggle.setBounds (82, 43, 74, 22);
    reverseToggle.setBounds (160, 43, 62, 22);
    freezeToggle.setBounds (226, 43, 86, 22);
    tabs.setBounds (controlPanel.getX(), 41, controlPanel.getWidth(), 26);

    inGainKnob->setBounds (inPanel.getX() + 2, 82, 60, 78);
    inMeter.setBounds (inPanel.getX() + inPanel.getWidth() / 2 - 5, 170, 10, 102);
    waveDisplay.setBounds (82, 74, 420, 208);

    // The rate and division knobs share slot 0.
    for (int i = 0; i < mainKnobs.size(); ++i)
        mainKnobs[i]->setBounds (gridSlot (controlPanel, juce::jmax (0, i - 1)));
    for (int i = 0; i < advancedKnobs.size(); ++i)
        advancedKnobs[i]->setBounds (gridSlot (controlPanel, i));

    for (int i = 0; i < ParamIDs::numModulators; ++i)
    {
        // Columns are 98 pixels wide, each holding two 49-pixel knobs: with the panel at x = 510
        // they start at 512, 610 and 708, and the last ends at 806, inside the panel's right edge
        // at 810.
        const int base = controlPanel.getX() + 2 + 98 * i;
        modLabels[(size_t) i].setBounds (base, 84, 98, 14);
        modShapeBoxes[(size_t) i].setBounds (base + 10, 104, 78, 20);
        modKnobs[2 * i]->setBounds (base, 142, 49, 96);
        modKnobs[2 * i + 1]->setBounds (base + 49, 142, 49, 96);
    }

    outGainKnob->setBounds (outPanel.getX() + 2, 82, 60, 78);
    mixKnob->setBounds (outPanel.getX() + 2, 164, 60, 78);
    outMeter.setBounds (outPanel.getX() + outPanel.getWidth() / 2 - 5, 250, 10, 22);

    if (aboutPanel != nullptr)
        aboutPanel->setBounds (content.getLocalBounds());
}

void TessalineAudioProcessorEditor::applySize (int percent)
{
    // Kept for the header's hit test and the tick in the size menu, which both need the size in
    // use. At 150 percent the window becomes 1338 x 438.
    sizePercent = percent;
    const auto scale = (float) percent / 100.0f;
    content.setTransform (juce::AffineTransform::scale (scale));
    setSize (juce::roundToInt ((float) editorWidth * scale), juce::roundToInt ((float) editorHeight * scale));
}

void TessalineAudioProcessorEditor::setEditorSize (int percent)
{
    // Also covers a menu closed without a choice, which reports 0: nothing is stored or resized.
    if (! UserSettings::isEditorSize (percent))
        return;

    settings.setEditorSize (percent);
    applySize (percent);
}

juce::PopupMenu TessalineAudioProcessorEditor::createSizeMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader (Ui::utf8 ("Taille de la fenêtre"));

    // Each item's ID is its size in percent.
    for (const auto percent : UserSettings::editorSizes)
        menu.addItem (percent, juce::String (percent) + " %", true, percent == sizePercent);

    return menu;
}

void TessalineAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // The event is in the editor's coordinates, which are scaled, while headerHeight is in layout
    // pixels. Multiplying both sides by 100 avoids a division: at 150 percent the limit is 40 *
    // 150 = 6000, so clicks with y below 60 count as in the header.
    if (! e.mods.isPopupMenu() || e.position.y * 100.0f >= (float) (headerHeight * sizePercent))
        return;

    auto menu = createSizeMenu();
    menu.setLookAndFeel (&lnf);
    // The menu returns at once and answers later, when the host may already have closed the
    // editor, hence the safe pointer in the callback.
    menu.showMenuAsync (juce::PopupMenu::Options().withMousePosition(),
                        [safeThis = juce::Component::SafePointer<TessalineAudioProcessorEditor> (this)] (int result)
                        {
                            if (safeThis != nullptr)
                                safeThis->setEditorSize (result);
                        });
}

void TessalineAudioProcessorEditor::openAbout()
{
    // The pointer is reset when the overlay closes, so a null pointer means that a new one may be
    // opened.
    if (aboutPanel != nullptr)
        return;

    // The overlay asks to close from inside its own mouse or key handler: it is destroyed later,
    // and only if this editor still exists then.
    juce::Component::SafePointer<TessalineAudioProcessorEditor> editor (this);
    aboutPanel = std::make_unique<AboutPanel> (audioProcessor.getName(), JucePlugin_VersionString, [editor]
    {
        juce::MessageManager::callAsync ([editor]
        {
            if (editor != nullptr)
                editor->aboutPanel.reset();
        });
    });

    aboutPanel->setVisible (true);
    content.addAndMakeVisible (*aboutPanel);
    // Opening the overlay does not resize the editor, so it has to be placed here; resized() only
    // looks after one that is already open.
    aboutPanel->setBounds (content.getLocalBounds());
}

void TessalineAudioProcessorEditor::showNextFrame (double seconds)
{
    // Only checked on the first page, since swapping the knobs on another page would make one of
    // them appear there.
    if (tabs.getSelected() == 0)
    {
        const bool syncOn = isSyncOn();
        // Equal values mean the wrong knob is showing: with sync on, the rate knob should be
        // hidden. When they differ nothing is touched, so an unchanged switch costs no visibility
        // change.
        if (rateKnob->isVisible() == syncOn)
            showRateKnobFor (syncOn);
    }

    tabs.stepUnderline (seconds);

    presetBar.refresh();
    repaintWhatMoves();
}

void TessalineAudioProcessorEditor::repaintWhatMoves()
{
    const double time = Ui::animationTime();
    const double layerTime = EditorBackdrop::layerTimeOf (time);

    const auto whole = content.getLocalBounds();
    // The flag is read here before it is cleared below; clearing it first would lose the full
    // repaint that paint() requested.
    const auto layerChanges = wholeFrameDue ? whole : backdrop.layerChangesAt (editorWidth, editorHeight, time);
    layerTimeAskedFor = layerTime;
    wholeFrameDue = false;

    // The list is rebuilt on each frame and then kept, so getFrameArea() describes the latest
    // frame until the next one.
    frameArea.clear();
    if (layerChanges == whole)
    {
        frameArea.add (whole);
    }
    else
    {
        // What the backdrop's layers change at a step, and what moves on every frame: the rest of
        // the window stays as it is.
        if (! layerChanges.isEmpty())
        {
            // This assignment replaces the whole list, so it has to come before the areas added
            // below.
            frameArea = EditorBackdrop::bubbleAreas (editorWidth, editorHeight, time);
            frameArea.add (layerChanges);
        }
        frameArea.add (EditorBackdrop::logoArea());
        frameArea.add (waveDisplay.getBounds());
        for (auto* meter : { &inMeter, &outMeter })
            frameArea.add (meter->getBounds());
        for (auto* knob : shownKnobs())
            frameArea.add (content.getLocalArea (&knob->slider, KnobPainter::areaOf (knob->slider)));
    }

    // Areas are invalidated one by one rather than as one bounding box, which would take in the
    // still parts between them.
    for (const auto& area : frameArea)
        content.repaint (area);
}

void TessalineAudioProcessorEditor::selectPage (int page)
{
    tabs.select (page);
    showTab (page);
}

void TessalineAudioProcessorEditor::showTab (int page)
{
    // On the first page this briefly makes both the rate and the division knob visible; the call
    // to showRateKnobFor() below must come after it to hide one of them.
    for (auto* knob : mainKnobs)
        knob->setVisible (page == 0);
    for (auto* knob : advancedKnobs)
        knob->setVisible (page == 1);
    for (auto* knob : modKnobs)
        knob->setVisible (page == 2);
    for (auto& box : modShapeBoxes)
        box.setVisible (page == 2);
    for (auto& label : modLabels)
        label.setVisible (page == 2);

    if (page == 0)
        showRateKnobFor (isSyncOn());

    repaint();
}
