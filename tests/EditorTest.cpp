#include "PluginEditor.h"
#include "TestHelpers.h"
#include "params/ParameterIds.h"
#include "ui/EditorBackdrop.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

struct EditorTest : public ::testing::Test
{
    /** Clicks the tab bar in the middle of the given page, as the user would. */
    void clickTab (int page)
    {
        auto& tabs = editor->tabs;
        const auto x = ((float) page + 0.5f) * (float) tabs.getWidth() / TessalineAudioProcessorEditor::numPages;
        const juce::Point<float> where { x, 10.0f };
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent click { juce::Desktop::getInstance().getMainMouseSource(), where, {}, 0.0f, 0.0f, 0.0f,
                                       0.0f, 0.0f, &tabs, &tabs, now, where, now, 1, false };
        tabs.mouseDown (click);
    }

    void setSync (bool on) { testing_helpers::setParam (processor, ParamIDs::sync, on ? 1.0f : 0.0f); }

    TessalineAudioProcessor processor;
    std::unique_ptr<TessalineAudioProcessorEditor> editor = std::make_unique<TessalineAudioProcessorEditor> (processor);
};

struct KnobCase
{
    Knob* knob;
    juce::String paramID;
    juce::String caption;
    juce::String tooltip;
};

/** Sets the parameter to a few positions and checks the control shows each. */
template <typename ReadControl>
void expectControlFollows (juce::RangedAudioParameter& param, ReadControl readControl, const juce::String& name)
{
    for (const float normalised : { 0.0f, 0.3f, 1.0f })
    {
        param.setValueNotifyingHost (normalised);
        EXPECT_FLOAT_EQ ((float) readControl(), param.convertFrom0to1 (param.getValue())) << name << " at " << normalised;
    }
}
} // namespace

TEST_F (EditorTest, KnobsAreAttachedToTheirParametersWithCaptionAndTooltip)
{
    auto& e = *editor;
    std::vector<KnobCase> cases {
        { e.inGainKnob.get(), "inGain", "INPUT", utf8 ("Niveau avant le banc de filtres") },
        { e.outGainKnob.get(), "outGain", "OUTPUT", utf8 ("Niveau de sortie") },
        { e.mixKnob.get(), "mix", "MIX", utf8 ("Mélange signal sec / filtré") },
        { e.mainKnobs[0], "rate", "RATE", utf8 ("Vitesse de la vague (Hz)") },
        { e.mainKnobs[1], "syncDiv", "RATE", utf8 ("Durée d'un cycle, calée sur le tempo") },
        { e.mainKnobs[2], "multiply", "MULTIPLY", utf8 ("Nombre de vagues sur le spectre") },
        { e.mainKnobs[3], "ripple", "RIPPLE", utf8 ("Contre-vague : rend le mouvement irrégulier, comme de l'eau") },
        { e.mainKnobs[4], "scan", "SCAN", utf8 ("0 = la vague se déplace, 100 % = elle ondule sur place") },
        { e.mainKnobs[5], "offset", "OFFSET", utf8 ("Décale la vague (Rate à 0 = contrôle manuel)") },
        { e.mainKnobs[6], "invert", "INVERT", utf8 ("Profondeur signée : négatif = vague inversée") },
        { e.mainKnobs[7], "gravity", "GRAVITY", utf8 ("Tire la vague vers le bas ou la fait flotter") },
        { e.mainKnobs[8], "depth", "DEPTH", utf8 ("Atténuation maximale des bandes (dB)") },
        { e.advancedKnobs[0], "areaLow", "AREA LO", utf8 ("Début de la zone modulée (aussi à la souris sur l'écran)") },
        { e.advancedKnobs[1], "areaHigh", "AREA HI", utf8 ("Fin de la zone modulée") },
        { e.advancedKnobs[2], "areaGain", "AREA GAIN", utf8 ("Niveau fixe des bandes hors zone") },
        { e.advancedKnobs[3], "areaSlope", "SLOPE", utf8 ("Transition douce aux bords de la zone (octaves)") },
        { e.advancedKnobs[4], "release", "RELEASE", utf8 ("Temps de glissement des bandes") },
        { e.advancedKnobs[5], "width", "WIDTH", utf8 ("Largeur stéréo (0 = mono)") },
        { e.advancedKnobs[6], "resonance", "RESO", utf8 ("Finesse des 64 filtres") },
        { e.advancedKnobs[7], "analog", "ANALOG", utf8 ("Dérive analogique des bandes + saturation douce") },
    };
    for (int n = 1; n <= 3; ++n)
    {
        cases.push_back ({ e.modKnobs[2 * n - 2], "mod" + juce::String (n) + "Rate", "RATE", "Vitesse du modulateur" });
        cases.push_back ({ e.modKnobs[2 * n - 1], "mod" + juce::String (n) + "Depth", "DEPTH",
                           utf8 ("Quantité de modulation") });
    }

    ASSERT_EQ (e.mainKnobs.size() + e.advancedKnobs.size() + e.modKnobs.size() + 3, (int) cases.size());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.paramID.toStdString());
        auto* param = processor.apvts.getParameter (c.paramID);
        ASSERT_NE (param, nullptr);
        EXPECT_EQ (c.knob->label.getText(), c.caption);
        EXPECT_EQ (c.knob->slider.getTooltip(), c.tooltip);
        EXPECT_EQ (c.knob->getParentComponent(), editor.get());

        expectControlFollows (*param, [&] { return c.knob->slider.getValue(); }, c.paramID);

        // And back: the user turning the knob moves the parameter.
        const auto range = c.knob->slider.getRange();
        c.knob->slider.setValue (range.getStart() + range.getLength() * 0.5, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (param->convertFrom0to1 (param->getValue()), (float) c.knob->slider.getValue());
    }

    EXPECT_TRUE ((bool) editor->mainKnobs[6]->slider.getProperties()["bipolar"]);
    EXPECT_FALSE ((bool) editor->mainKnobs[5]->slider.getProperties()["bipolar"]);
}

TEST_F (EditorTest, TogglesAndShapeBoxesAreAttachedToTheirParameters)
{
    struct ToggleCase
    {
        PillToggle* toggle;
        juce::String paramID;
        juce::String text;
        juce::String tooltip;
        PillToggle::Icon icon;
    };
    const ToggleCase toggles[] {
        { &editor->syncToggle, "sync", "SYNC", utf8 ("Vitesse libre (Hz) ou calée sur le tempo du projet"), PillToggle::Icon::sync },
        { &editor->reverseToggle, "reverse", "REV", utf8 ("Inverse le sens de déplacement de la vague"), PillToggle::Icon::reverse },
        { &editor->freezeToggle, "freeze", "FREEZE", utf8 ("Fige la vague à sa position actuelle"), PillToggle::Icon::freeze },
    };

    for (const auto& c : toggles)
    {
        SCOPED_TRACE (c.paramID.toStdString());
        auto* param = processor.apvts.getParameter (c.paramID);
        EXPECT_EQ (c.toggle->getButtonText(), c.text);
        EXPECT_EQ (c.toggle->getTooltip(), c.tooltip);
        EXPECT_EQ (c.toggle->icon, c.icon);

        for (const float value : { 1.0f, 0.0f })
        {
            param->setValueNotifyingHost (value);
            EXPECT_EQ (c.toggle->getToggleState(), value > 0.5f);
        }
        c.toggle->setToggleState (true, juce::sendNotificationSync);
        EXPECT_GT (param->getValue(), 0.5f);
    }

    const juce::StringArray shapes { "Sine", "Triangle", "Ramp", "Square", "Random" };
    const char* const headings[] { "OFFSET", "INVERT", "GRAVITY" };

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        auto& box = editor->modShapeBoxes[(size_t) i];
        auto* param = processor.apvts.getParameter ("mod" + juce::String (i + 1) + "Shape");
        EXPECT_EQ (editor->modLabels[(size_t) i].getText(), headings[i]);
        EXPECT_EQ (box.getTooltip(), "Forme du modulateur");
        ASSERT_EQ (box.getNumItems(), shapes.size());
        for (int item = 0; item < shapes.size(); ++item)
        {
            EXPECT_EQ (box.getItemText (item), shapes[item]);
            EXPECT_EQ (box.getItemId (item), item + 1);
        }

        for (const int index : { 3, 0, 4 })
        {
            param->setValueNotifyingHost (param->convertTo0to1 ((float) index));
            EXPECT_EQ (box.getSelectedId(), index + 1);
        }
        box.setSelectedId (2, juce::sendNotificationSync);
        EXPECT_EQ ((int) param->convertFrom0to1 (param->getValue()), 1);
    }
}

TEST_F (EditorTest, LaysOutEveryPartAtItsFixedPosition)
{
    auto& e = *editor;
    EXPECT_EQ (e.getWidth(), 892);
    EXPECT_EQ (e.getHeight(), 292);
    EXPECT_FALSE (e.isResizable());

    struct Placement
    {
        juce::String what;
        juce::Rectangle<int> bounds;
        juce::Rectangle<int> expected;
    };
    std::vector<Placement> placements {
        { "inPanel", e.inPanel, { 10, 74, 64, 208 } },
        { "controlPanel", e.controlPanel, { 510, 74, 300, 208 } },
        { "outPanel", e.outPanel, { 818, 74, 64, 208 } },
        { "presetBar", e.presetBar.getBounds(), { 246, 9, 400, 26 } },
        { "infoButton", e.infoButton.getBounds(), { 860, 13, 20, 20 } },
        { "syncToggle", e.syncToggle.getBounds(), { 82, 43, 74, 22 } },
        { "reverseToggle", e.reverseToggle.getBounds(), { 160, 43, 62, 22 } },
        { "freezeToggle", e.freezeToggle.getBounds(), { 226, 43, 86, 22 } },
        { "tabs", e.tabs.getBounds(), { 510, 41, 300, 26 } },
        { "inGainKnob", e.inGainKnob->getBounds(), { 12, 82, 60, 78 } },
        { "inMeter", e.inMeter.getBounds(), { 37, 170, 10, 102 } },
        { "waveDisplay", e.waveDisplay.getBounds(), { 82, 74, 420, 208 } },
        { "rateKnob", e.rateKnob->getBounds(), { 514, 82, 73, 92 } },
        { "syncDivKnob", e.syncDivKnob->getBounds(), { 514, 82, 73, 92 } },
        { "outGainKnob", e.outGainKnob->getBounds(), { 820, 82, 60, 78 } },
        { "mixKnob", e.mixKnob->getBounds(), { 820, 164, 60, 78 } },
        { "outMeter", e.outMeter.getBounds(), { 845, 250, 10, 22 } },
    };

    const juce::Rectangle<int> grid[] { { 514, 82, 73, 92 },  { 587, 82, 73, 92 },  { 660, 82, 73, 92 },
                                        { 733, 82, 73, 92 },  { 514, 182, 73, 92 }, { 587, 182, 73, 92 },
                                        { 660, 182, 73, 92 }, { 733, 182, 73, 92 } };
    for (int i = 2; i < e.mainKnobs.size(); ++i)
        placements.push_back ({ "mainKnobs[" + juce::String (i) + "]", e.mainKnobs[i]->getBounds(), grid[i - 1] });
    for (int i = 0; i < e.advancedKnobs.size(); ++i)
        placements.push_back ({ "advancedKnobs[" + juce::String (i) + "]", e.advancedKnobs[i]->getBounds(), grid[i] });

    const int columns[] { 512, 610, 708 };
    for (int i = 0; i < 3; ++i)
    {
        const auto col = juce::String (i);
        const int base = columns[i];
        placements.push_back ({ "modLabels[" + col + "]", e.modLabels[(size_t) i].getBounds(), { base, 84, 98, 14 } });
        placements.push_back ({ "modShapeBoxes[" + col + "]", e.modShapeBoxes[(size_t) i].getBounds(), { base + 10, 104, 78, 20 } });
        placements.push_back ({ "mod rate " + col, e.modKnobs[2 * i]->getBounds(), { base, 142, 49, 96 } });
        placements.push_back ({ "mod depth " + col, e.modKnobs[2 * i + 1]->getBounds(), { base + 49, 142, 49, 96 } });
    }

    for (const auto& p : placements)
        EXPECT_EQ (p.bounds, p.expected) << p.what << ": " << p.bounds.toString() << " instead of " << p.expected.toString();
}

TEST_F (EditorTest, PagesShowTheirControlsAndTheUnderlineFollows)
{
    auto visibleCount = [] (const juce::OwnedArray<Knob>& knobs)
    {
        return (int) std::count_if (knobs.begin(), knobs.end(), [] (const Knob* k) { return k->isVisible(); });
    };

    // A new editor starts on MAIN with the underline there; the rate knob shares its slot.
    EXPECT_EQ (editor->tabs.selected, 0);
    EXPECT_EQ (editor->tabs.indicator, 0.0f);

    for (const int page : { 0, 1, 2, 0 })
    {
        SCOPED_TRACE (page);
        clickTab (page);
        EXPECT_EQ (editor->tabs.selected, page);
        EXPECT_EQ (visibleCount (editor->mainKnobs), page == 0 ? editor->mainKnobs.size() - 1 : 0);
        EXPECT_EQ (visibleCount (editor->advancedKnobs), page == 1 ? editor->advancedKnobs.size() : 0);
        EXPECT_EQ (visibleCount (editor->modKnobs), page == 2 ? editor->modKnobs.size() : 0);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (editor->modShapeBoxes[(size_t) i].isVisible(), page == 2);
            EXPECT_EQ (editor->modLabels[(size_t) i].isVisible(), page == 2);
        }
        for (const juce::Component* always : { (juce::Component*) &editor->waveDisplay, (juce::Component*) &editor->presetBar,
                                               (juce::Component*) &editor->syncToggle, (juce::Component*) &editor->tabs,
                                               (juce::Component*) editor->inGainKnob.get(), (juce::Component*) editor->mixKnob.get(),
                                               (juce::Component*) &editor->outMeter, (juce::Component*) &editor->infoButton })
            EXPECT_TRUE (always->isVisible());
    }

    // The underline covers 30 % of the remaining distance per tick and settles on the page.
    clickTab (2);
    const float start = editor->tabs.indicator;
    editor->timerCallback();
    EXPECT_NEAR (editor->tabs.indicator, start + (2.0f - start) * 0.3f, 1.0e-5f);
    for (int tick = 0; tick < 60; ++tick)
        editor->timerCallback();
    EXPECT_NEAR (editor->tabs.indicator, 2.0f, 0.001f);
}

TEST_F (EditorTest, SyncSwapsTheRateKnobsOnMainOnly)
{
    auto shows = [this] (bool rate, bool division)
    {
        EXPECT_EQ (editor->rateKnob->isVisible(), rate);
        EXPECT_EQ (editor->syncDivKnob->isVisible(), division);
    };

    shows (true, false);

    // Host automation on MAIN: the next tick swaps the knobs.
    setSync (true);
    shows (true, false);
    editor->timerCallback();
    shows (false, true);

    // Automation while another page is shown leaves both hidden there...
    clickTab (1);
    setSync (false);
    editor->timerCallback();
    shows (false, false);

    // ...and returning to MAIN shows the right one at once.
    clickTab (0);
    shows (true, false);

    clickTab (2);
    setSync (true);
    editor->timerCallback();
    shows (false, false);
    clickTab (0);
    shows (false, true);

    // The user's own click on the toggle reaches the same knobs.
    editor->syncToggle.setToggleState (false, juce::sendNotificationSync);
    editor->timerCallback();
    shows (true, false);
}

TEST_F (EditorTest, AccentedTextsReachTheirComponents)
{
    // Built from bytes, so that the check holds whatever the compiler makes of a source literal.
    const juce::String quantity (juce::CharPointer_UTF8 ("Quantit\xc3\xa9 de modulation"));
    for (int n = 0; n < 3; ++n)
    {
        const auto tooltip = editor->modKnobs[2 * n + 1]->slider.getTooltip();
        EXPECT_EQ (tooltip, quantity);
        EXPECT_EQ (tooltip.length(), 22);
        EXPECT_TRUE (tooltip.containsChar ((juce::juce_wchar) 0xE9));
    }

    const auto about = editor->infoButton.getTooltip();
    EXPECT_TRUE (about.startsWith (juce::String (juce::CharPointer_UTF8 ("\xc3\x80 propos"))));
    EXPECT_EQ (about[0], (juce::juce_wchar) 0xC0);
}

TEST_F (EditorTest, VersionTextEndsSixPixelsLeftOfTheAboutButton)
{
    juce::Image header (juce::Image::ARGB, TessalineAudioProcessorEditor::editorWidth,
                        TessalineAudioProcessorEditor::editorHeight, true);
    {
        juce::Graphics g (header);
        editor->backdrop.paintHeaderTexts (g);
    }

    // The rightmost inked column of the header's right half is the end of the version text.
    int lastColumn = -1;
    for (int x = header.getWidth() / 2; x < header.getWidth(); ++x)
        for (int y = 0; y < 40; ++y)
            if (header.getPixelAt (x, y).getAlpha() > 0)
                lastColumn = x;

    const int limit = editor->infoButton.getX() - 6;
    EXPECT_LT (lastColumn, limit);
    EXPECT_GE (lastColumn, limit - 3) << "the version text is not right-aligned on its rectangle";
}

TEST_F (EditorTest, PaintsItsWholeAreaOpaqueAsItDeclares)
{
    ASSERT_TRUE (editor->isOpaque());
    juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (frame);
        editor->paintEntireComponent (g, true);
    }
    for (int y = 0; y < frame.getHeight(); y += 7)
        for (int x = 0; x < frame.getWidth(); x += 7)
            ASSERT_EQ (frame.getPixelAt (x, y).getAlpha(), 0xFF) << x << ", " << y;
}

TEST (EditorLifecycle, ProcessorCreatesThisEditorAndEveryChildUsesItsLook)
{
    TessalineAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditorIfNeeded());
    auto* editor = dynamic_cast<TessalineAudioProcessorEditor*> (created.get());
    ASSERT_NE (editor, nullptr);

    EXPECT_EQ (&editor->getLookAndFeel(), &editor->lnf);
    EXPECT_EQ (&editor->mainKnobs[0]->slider.getLookAndFeel(), &editor->lnf);
    EXPECT_EQ (&editor->modShapeBoxes[0].getLookAndFeel(), &editor->lnf);
}

namespace
{
/** Lets the message thread run what was posted to it, such as the overlay's deferred close. */
void runPostedMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

bool pressEscape (AboutPanel& panel)
{
    return panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
}
} // namespace

TEST_F (EditorTest, AboutOverlayOpensOnceAndAFreshOneAfterItCloses)
{
    ASSERT_TRUE (editor->infoButton.onClick != nullptr);
    editor->infoButton.onClick();
    auto* first = editor->aboutPanel.get();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getParentComponent(), editor.get());
    EXPECT_EQ (first->getBounds(), editor->getLocalBounds());
    for (auto* child : editor->getChildren())
    {
        if (child != first && child != &editor->tooltipWindow)
        {
            EXPECT_LT (editor->getIndexOfChildComponent (child), editor->getIndexOfChildComponent (first)) << "on top of every control";
        }
    }

    editor->openAbout();
    EXPECT_EQ (editor->aboutPanel.get(), first) << "opening while open does nothing";

    EXPECT_TRUE (pressEscape (*first));
    EXPECT_NE (editor->aboutPanel, nullptr) << "destroyed only after the key handler has returned";
    runPostedMessages();
    EXPECT_EQ (editor->aboutPanel, nullptr);

    editor->openAbout();
    EXPECT_NE (editor->aboutPanel, nullptr);
    EXPECT_TRUE (editor->aboutPanel->isVisible());
}

TEST_F (EditorTest, ClosingTheEditorWhileTheOverlayClosesTouchesNothing)
{
    editor->openAbout();
    ASSERT_TRUE (pressEscape (*editor->aboutPanel));

    editor.reset(); // the host closes the window before the deferred close has run
    runPostedMessages(); // under AddressSanitizer, a touch of the freed editor would be reported
    SUCCEED();
}
