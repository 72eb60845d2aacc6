/*
 * Drives a real editor and checks what its components show, where they sit and how they answer.
 * The fixture gives each test its own processor, temporary settings file and editor; tests then
 * change parameters, send mouse events or call the editor directly, and read the outcome through
 * the probe. Two kinds of work do not happen at once and have to be triggered: the swap of the
 * rate knobs and the glide of the tab underline advance with showNextFrame, while menu results and
 * the overlay's close wait for the message loop. Expected positions are written for 100 % and
 * multiplied by the chosen size.
 */
#include "EditorProbe.h"
#include "PluginEditor.h"
#include "TestHelpers.h"
#include "params/ParameterIds.h"
#include "ui/paint/EditorBackdrop.h"
#include "ui/SyntheticMouse.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
struct EditorTest : public ::testing::Test
{
    /** Clicks the tab bar in the middle of the given page, as the user would. */
    void clickTab (int page)
    {
        // Aims at the middle of the tab so that rounding at a border cannot pick a neighbour. With
        // three pages on a bar 300 wide, page 1 gives 1.5 * 300 / 3 = 150.
        auto& tabs = parts.tabs();
        const auto x = ((float) page + 0.5f) * (float) tabs.getWidth() / TessalineAudioProcessorEditor::numPages;
        tabs.mouseDown (testing_helpers::mouseEventAt (tabs, { x, 10.0f }));
    }

    // Changes the parameter as host automation would and shows no frame, so the rate knobs keep
    // their old visibility until the test calls showNextFrame or selects a page.
    void setSync (bool on) { testing_helpers::setParam (processor, ParamIDs::sync, on ? 1.0f : 0.0f); }

    TessalineAudioProcessor processor;
    // Never the user's own settings: a file of this test's.
    juce::TemporaryFile settings { ".settings" };
    // Declared after the processor and the settings file, so it is destroyed before both. It is
    // held by pointer so that a test can close the editor early.
    std::unique_ptr<TessalineAudioProcessorEditor> editor = std::make_unique<TessalineAudioProcessorEditor> (processor, settings.getFile());
    // Bound to this one editor object: after editor.reset() the probe's accessors must not be
    // called.
    EditorProbe parts { *editor };
};

// One row of the expected wiring. The knob pointer is borrowed from the editor, so a row is valid
// only while that editor lives.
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
    // Both ends and a point between them, so a control with the wrong range or a reversed
    // direction cannot pass by agreeing at one position.
    for (const float normalised : { 0.0f, 0.3f, 1.0f })
    {
        param.setValueNotifyingHost (normalised);
        // Compares with the value read back from the parameter rather than with the one sent,
        // since a stepped parameter may snap 0.3 to its nearest legal position. No message loop
        // runs in between, so the control has to follow synchronously.
        EXPECT_FLOAT_EQ ((float) readControl(), param.convertFrom0to1 (param.getValue())) << name << " at " << normalised;
    }
}
} // namespace

TEST_F (EditorTest, KnobsAreAttachedToTheirParametersWithCaptionAndTooltip)
{
    // The indices fix the order in which the editor holds its knobs, and the layout test relies on
    // the same order. Main knobs 0 and 1 share the caption RATE: the first is the free speed in
    // Hz, the second the tempo division.
    std::vector<KnobCase> cases {
        { &parts.inGainKnob(), "inGain", "INPUT", Ui::utf8 ("Niveau avant le banc de filtres") },
        { &parts.outGainKnob(), "outGain", "OUTPUT", Ui::utf8 ("Niveau de sortie") },
        { &parts.mixKnob(), "mix", "MIX", Ui::utf8 ("Mélange signal sec / filtré") },
        { parts.mainKnobs()[0], "rate", "RATE", Ui::utf8 ("Vitesse de la vague (Hz)") },
        { parts.mainKnobs()[1], "syncDiv", "RATE", Ui::utf8 ("Durée d'un cycle, calée sur le tempo") },
        { parts.mainKnobs()[2], "multiply", "MULTIPLY", Ui::utf8 ("Nombre de vagues sur le spectre") },
        { parts.mainKnobs()[3], "ripple", "RIPPLE", Ui::utf8 ("Contre-vague : rend le mouvement irrégulier, comme de l'eau") },
        { parts.mainKnobs()[4], "scan", "SCAN", Ui::utf8 ("0 = la vague se déplace, 100 % = elle ondule sur place") },
        { parts.mainKnobs()[5], "offset", "OFFSET", Ui::utf8 ("Décale la vague (Rate à 0 = contrôle manuel)") },
        { parts.mainKnobs()[6], "invert", "INVERT", Ui::utf8 ("Profondeur signée : négatif = vague inversée") },
        { parts.mainKnobs()[7], "gravity", "GRAVITY", Ui::utf8 ("Tire la vague vers le bas ou la fait flotter") },
        { parts.mainKnobs()[8], "depth", "DEPTH", Ui::utf8 ("Atténuation maximale des bandes (dB)") },
        { parts.advancedKnobs()[0], "areaLow", "AREA LO", Ui::utf8 ("Début de la zone modulée (aussi à la souris sur l'écran)") },
        { parts.advancedKnobs()[1], "areaHigh", "AREA HI", Ui::utf8 ("Fin de la zone modulée") },
        { parts.advancedKnobs()[2], "areaGain", "AREA GAIN", Ui::utf8 ("Niveau fixe des bandes hors zone") },
        { parts.advancedKnobs()[3], "areaSlope", "SLOPE", Ui::utf8 ("Transition douce aux bords de la zone (octaves)") },
        { parts.advancedKnobs()[4], "release", "RELEASE", Ui::utf8 ("Temps de glissement des bandes") },
        { parts.advancedKnobs()[5], "width", "WIDTH", Ui::utf8 ("Largeur stéréo (0 = mono)") },
        { parts.advancedKnobs()[6], "resonance", "RESO", Ui::utf8 ("Finesse des 64 filtres") },
        { parts.advancedKnobs()[7], "analog", "ANALOG", Ui::utf8 ("Dérive analogique des bandes + saturation douce") },
    };
    for (int n = 1; n <= 3; ++n)
    {
        // Each modulator owns two neighbouring knobs, rate at the even index and depth at the odd
        // one: n = 1 gives 0 and 1, n = 3 gives 4 and 5.
        cases.push_back ({ parts.modKnobs()[2 * n - 2], "mod" + juce::String (n) + "Rate", "RATE", "Vitesse du modulateur" });
        cases.push_back ({ parts.modKnobs()[2 * n - 1], "mod" + juce::String (n) + "Depth", "DEPTH",
                           Ui::utf8 ("Quantité de modulation") });
    }

    // Makes the table complete: 9 main, 8 advanced and 6 modulator knobs plus the three level
    // knobs make 26 rows. A knob added to one of the arrays without a row here fails the test.
    ASSERT_EQ (parts.mainKnobs().size() + parts.advancedKnobs().size() + parts.modKnobs().size() + 3, (int) cases.size());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.paramID.toStdString());
        auto* param = processor.apvts.getParameter (c.paramID);
        ASSERT_NE (param, nullptr);
        EXPECT_EQ (c.knob->label.getText(), c.caption);
        EXPECT_EQ (c.knob->slider.getTooltip(), c.tooltip);
        EXPECT_TRUE (editor->isParentOf (c.knob));

        expectControlFollows (*param, [&] { return c.knob->slider.getValue(); }, c.paramID);

        // And back: the user turning the knob moves the parameter.
        const auto range = c.knob->slider.getRange();
        // The synchronous notification runs the slider's listeners before setValue returns, so the
        // parameter can be read on the next line.
        c.knob->slider.setValue (range.getStart() + range.getLength() * 0.5, juce::sendNotificationSync);
        // Reads the slider again instead of reusing the midpoint, because a slider with steps may
        // have moved to the nearest one.
        EXPECT_FLOAT_EQ (param->convertFrom0to1 (param->getValue()), (float) c.knob->slider.getValue());
    }

    // Index 6 is INVERT, whose depth is signed, and index 5 is OFFSET, the counterexample. A
    // property that was not set reads as a void var, which converts to false, so OFFSET need not
    // define it.
    EXPECT_TRUE ((bool) parts.mainKnobs()[6]->slider.getProperties()["bipolar"]);
    EXPECT_FALSE ((bool) parts.mainKnobs()[5]->slider.getProperties()["bipolar"]);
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
        { &parts.syncToggle(), "sync", "SYNC", Ui::utf8 ("Vitesse libre (Hz) ou calée sur le tempo du projet"), PillToggle::Icon::sync },
        { &parts.reverseToggle(), "reverse", "REV", Ui::utf8 ("Inverse le sens de déplacement de la vague"), PillToggle::Icon::reverse },
        { &parts.freezeToggle(), "freeze", "FREEZE", Ui::utf8 ("Fige la vague à sa position actuelle"), PillToggle::Icon::freeze },
    };

    for (const auto& c : toggles)
    {
        SCOPED_TRACE (c.paramID.toStdString());
        auto* param = processor.apvts.getParameter (c.paramID);
        EXPECT_EQ (c.toggle->getButtonText(), c.text);
        EXPECT_EQ (c.toggle->getTooltip(), c.tooltip);
        EXPECT_EQ (c.toggle->icon, c.icon);

        // On first, then off: the loop leaves the toggle off, so the setToggleState (true) below
        // is a real change. JUCE sends no notification when the state stays the same, and the
        // parameter would then not be tested.
        for (const float value : { 1.0f, 0.0f })
        {
            param->setValueNotifyingHost (value);
            EXPECT_EQ (c.toggle->getToggleState(), value > 0.5f);
        }
        c.toggle->setToggleState (true, juce::sendNotificationSync);
        EXPECT_GT (param->getValue(), 0.5f);
    }

    // Listed in the order of the parameter's choices, because position is what ties them together:
    // choice index 0 is Sine and 4 is Random.
    const juce::StringArray shapes { "Sine", "Triangle", "Ramp", "Square", "Random" };
    const char* const headings[] { "OFFSET", "INVERT", "GRAVITY" };

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        auto& box = parts.modShapeBox (i);
        // Parameter IDs count modulators from 1 while the boxes count from 0, so box 0 belongs to
        // mod1Shape.
        auto* param = processor.apvts.getParameter ("mod" + juce::String (i + 1) + "Shape");
        EXPECT_EQ (parts.modLabel (i).getText(), headings[i]);
        EXPECT_EQ (box.getTooltip(), "Forme du modulateur");
        ASSERT_EQ (box.getNumItems(), shapes.size());
        for (int item = 0; item < shapes.size(); ++item)
        {
            EXPECT_EQ (box.getItemText (item), shapes[item]);
            // Item IDs are the choice index plus one, as JUCE keeps ID 0 for a box with nothing
            // selected.
            EXPECT_EQ (box.getItemId (item), item + 1);
        }

        // Jumps in both directions and reaches both ends. The last value, index 4, leaves ID 5
        // selected, so choosing ID 2 afterwards is a change that notifies.
        for (const int index : { 3, 0, 4 })
        {
            param->setValueNotifyingHost (param->convertTo0to1 ((float) index));
            EXPECT_EQ (box.getSelectedId(), index + 1);
        }
        // ID 2 is Triangle, so the parameter has to come back as choice index 1.
        box.setSelectedId (2, juce::sendNotificationSync);
        EXPECT_EQ ((int) param->convertFrom0to1 (param->getValue()), 1);
    }
}

TEST_F (EditorTest, LaysOutEveryPartAtItsFixedPositionScaledToTheChosenSize)
{
    EXPECT_FALSE (editor->isResizable());

    // The panels are drawn at their layout positions, scaled with everything else.
    EXPECT_EQ (parts.inPanel(), juce::Rectangle<int> (10, 74, 64, 208));
    // The control panel ends at 510 + 300 = 810, and the output panel starts 8 px later at 818.
    // That one ends at 882, which leaves the same 10 px margin in the 892 px width as on the left.
    EXPECT_EQ (parts.controlPanel(), juce::Rectangle<int> (510, 74, 300, 208));
    EXPECT_EQ (parts.outPanel(), juce::Rectangle<int> (818, 74, 64, 208));

    struct Size
    {
        int percent;
        int width;
        int height;
    };
    // The drawn size and one enlarged size: 892 * 1.5 = 1338 and 292 * 1.5 = 438, both whole
    // numbers.
    for (const Size size : { Size { 100, 892, 292 }, Size { 150, 1338, 438 } })
    {
        SCOPED_TRACE (size.percent);
        editor->setEditorSize (size.percent);
        EXPECT_EQ (editor->getEditorSize(), size.percent);
        EXPECT_EQ (editor->getWidth(), size.width);
        EXPECT_EQ (editor->getHeight(), size.height);

        struct Placement
        {
            juce::String what;
            const juce::Component* part;
            juce::Rectangle<int> expected; // at 100 %
        };
        // The two rate knobs are given the same rectangle on purpose, since one replaces the other
        // when sync changes.
        std::vector<Placement> placements {
            { "presetBar", &parts.presetBar(), { 246, 9, 400, 26 } },
            { "infoButton", &parts.infoButton(), { 860, 13, 20, 20 } },
            { "syncToggle", &parts.syncToggle(), { 82, 43, 74, 22 } },
            { "reverseToggle", &parts.reverseToggle(), { 160, 43, 62, 22 } },
            { "freezeToggle", &parts.freezeToggle(), { 226, 43, 86, 22 } },
            { "tabs", &parts.tabs(), { 510, 41, 300, 26 } },
            { "inGainKnob", &parts.inGainKnob(), { 12, 82, 60, 78 } },
            { "inMeter", &parts.inMeter(), { 37, 170, 10, 102 } },
            { "waveDisplay", &parts.waveDisplay(), { 82, 74, 420, 208 } },
            { "rateKnob", &parts.rateKnob(), { 514, 82, 73, 92 } },
            { "syncDivKnob", &parts.syncDivKnob(), { 514, 82, 73, 92 } },
            { "outGainKnob", &parts.outGainKnob(), { 820, 82, 60, 78 } },
            { "mixKnob", &parts.mixKnob(), { 820, 164, 60, 78 } },
            { "outMeter", &parts.outMeter(), { 845, 250, 10, 22 } },
        };

        // Eight cells in two rows of four: columns 73 px apart starting at 514, with the second
        // row 100 px below the first.
        const juce::Rectangle<int> grid[] { { 514, 82, 73, 92 },  { 587, 82, 73, 92 },  { 660, 82, 73, 92 },
                                            { 733, 82, 73, 92 },  { 514, 182, 73, 92 }, { 587, 182, 73, 92 },
                                            { 660, 182, 73, 92 }, { 733, 182, 73, 92 } };
        // Main knobs 0 and 1 are the rate knobs, which both occupy cell 0 and are listed above.
        // The rest therefore sit one cell before their index: knob 2 in cell 1, knob 8 in cell 7.
        for (int i = 2; i < parts.mainKnobs().size(); ++i)
            placements.push_back ({ "mainKnobs[" + juce::String (i) + "]", parts.mainKnobs()[i], grid[i - 1] });
        for (int i = 0; i < parts.advancedKnobs().size(); ++i)
            placements.push_back ({ "advancedKnobs[" + juce::String (i) + "]", parts.advancedKnobs()[i], grid[i] });

        // Modulator columns are 98 px wide. The shape box is inset by 10 on each side (10 + 78 +
        // 10), and the two knobs take 49 px each.
        const int columns[] { 512, 610, 708 };
        for (int i = 0; i < 3; ++i)
        {
            const auto col = juce::String (i);
            const int base = columns[i];
            placements.push_back ({ "modLabels[" + col + "]", &parts.modLabel (i), { base, 84, 98, 14 } });
            placements.push_back ({ "modShapeBoxes[" + col + "]", &parts.modShapeBox (i), { base + 10, 104, 78, 20 } });
            placements.push_back ({ "mod rate " + col, parts.modKnobs()[2 * i], { base, 142, 49, 96 } });
            placements.push_back ({ "mod depth " + col, parts.modKnobs()[2 * i + 1], { base + 49, 142, 49, 96 } });
        }

        // Where each part shows in the editor, so at the chosen size.
        const auto scale = (float) size.percent / 100.0f;
        // The editor is still on MAIN here, so the knobs of the other two pages must already have
        // their positions while hidden.
        for (const auto& p : placements)
        {
            // Converts through the parents' transforms, so this is where the part appears in the
            // editor and not its own unscaled bounds. Floats matter: at 150 % a top of 43 lands on
            // 64.5. Both scales are exact in binary, which allows an exact comparison.
            const auto shown = editor->getLocalArea (p.part, p.part->getLocalBounds().toFloat());
            const auto expected = p.expected.toFloat() * scale;
            EXPECT_EQ (shown, expected) << p.what << ": " << shown.toString() << " instead of " << expected.toString();
        }
    }
}

TEST_F (EditorTest, PagesShowTheirControlsAndTheUnderlineFollows)
{
    auto visibleCount = [] (const juce::OwnedArray<Knob>& knobs)
    {
        // Reads each knob's own visible flag, which does not depend on the editor being on screen.
        return (int) std::count_if (knobs.begin(), knobs.end(), [] (const Knob* k) { return k->isVisible(); });
    };

    // A new editor starts on MAIN with the underline there; the rate knob shares its slot.
    EXPECT_EQ (parts.tabs().getSelected(), 0);
    EXPECT_EQ (parts.tabs().getUnderline(), 0.0f);

    // MAIN comes twice, so that returning to it is checked as well as leaving it.
    for (const int page : { 0, 1, 2, 0 })
    {
        SCOPED_TRACE (page);
        clickTab (page);
        EXPECT_EQ (parts.tabs().getSelected(), page);
        // One fewer than the array holds, because one of the two rate knobs is hidden whatever the
        // state of sync.
        EXPECT_EQ (visibleCount (parts.mainKnobs()), page == 0 ? parts.mainKnobs().size() - 1 : 0);
        EXPECT_EQ (visibleCount (parts.advancedKnobs()), page == 1 ? parts.advancedKnobs().size() : 0);
        EXPECT_EQ (visibleCount (parts.modKnobs()), page == 2 ? parts.modKnobs().size() : 0);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (parts.modShapeBox (i).isVisible(), page == 2);
            EXPECT_EQ (parts.modLabel (i).isVisible(), page == 2);
        }
        for (const juce::Component* always : { (juce::Component*) &parts.waveDisplay(), (juce::Component*) &parts.presetBar(),
                                               (juce::Component*) &parts.syncToggle(), (juce::Component*) &parts.tabs(),
                                               (juce::Component*) &parts.inGainKnob(), (juce::Component*) &parts.mixKnob(),
                                               (juce::Component*) &parts.outMeter(), (juce::Component*) &parts.infoButton() })
            EXPECT_TRUE (always->isVisible());
    }

    // The underline glides to the page: never back, never past it, there within half a second.
    clickTab (2);
    float previous = parts.tabs().getUnderline();
    // No frame has been shown since the clicks above, so the underline should still be near its
    // start. Without this distance left to travel, the checks in the loop would say little about
    // the glide.
    ASSERT_LT (previous, 1.0f);
    // Fifteen ticks are half a second at thirty frames a second.
    for (int tick = 0; tick < 15; ++tick)
    {
        editor->showNextFrame();
        const auto now = parts.tabs().getUnderline();
        // Strictly greater on each tick: a glide that jumped onto 2.0 early and rested there would
        // fail, as would one that moved back.
        EXPECT_GT (now, previous) << tick;
        EXPECT_LE (now, 2.0f) << tick;
        previous = now;
    }
    EXPECT_NEAR (parts.tabs().getUnderline(), 2.0f, 0.01f);
}

TEST_F (EditorTest, SyncSwapsTheRateKnobsOnMainOnly)
{
    auto shows = [this] (bool rate, bool division)
    {
        EXPECT_EQ (parts.rateKnob().isVisible(), rate);
        EXPECT_EQ (parts.syncDivKnob().isVisible(), division);
    };

    shows (true, false);

    // Host automation on MAIN: the next tick swaps the knobs.
    setSync (true);
    // The parameter has changed but no frame has been shown, so the old knob must still be
    // visible.
    shows (true, false);
    editor->showNextFrame();
    shows (false, true);

    // Automation while another page is shown leaves both hidden there...
    clickTab (1);
    setSync (false);
    editor->showNextFrame();
    shows (false, false);

    // ...and returning to MAIN shows the right one at once.
    clickTab (0);
    shows (true, false);

    // The same again in the other direction: sync goes on while the third page is shown, and MAIN
    // must then open with the division knob.
    clickTab (2);
    setSync (true);
    editor->showNextFrame();
    shows (false, false);
    clickTab (0);
    shows (false, true);

    // The user's own click on the toggle reaches the same knobs.
    parts.syncToggle().setToggleState (false, juce::sendNotificationSync);
    editor->showNextFrame();
    shows (true, false);
}

TEST_F (EditorTest, AccentedTextsReachTheirComponents)
{
    // Built from bytes, so that the check holds whatever the compiler makes of a source literal.
    const juce::String quantity (juce::CharPointer_UTF8 ("Quantit\xc3\xa9 de modulation"));
    for (int n = 0; n < 3; ++n)
    {
        const auto tooltip = parts.modKnobs()[2 * n + 1]->slider.getTooltip();
        EXPECT_EQ (tooltip, quantity);
        // The text has 22 characters but 23 bytes in UTF-8, since the accented letter takes two.
        // Bytes read one by one as characters would give 23.
        EXPECT_EQ (tooltip.length(), 22);
        EXPECT_TRUE (tooltip.containsChar ((juce::juce_wchar) 0xE9));
    }

    const auto about = parts.infoButton().getTooltip();
    EXPECT_TRUE (about.startsWith (juce::String (juce::CharPointer_UTF8 ("\xc3\x80 propos"))));
    EXPECT_EQ (about[0], (juce::juce_wchar) 0xC0);
}

TEST_F (EditorTest, VersionTextEndsSixPixelsLeftOfTheAboutButton)
{
    juce::Image header (juce::Image::ARGB, TessalineAudioProcessorEditor::editorWidth,
                        TessalineAudioProcessorEditor::editorHeight, true);
    {
        // The scope ends the Graphics object, and with it any drawing still pending, before the
        // pixels are read.
        juce::Graphics g (header);
        parts.backdrop().paintHeaderTexts (g);
    }

    // The rightmost inked column of the header's right half is the end of the version text.
    int lastColumn = -1;
    // Starting at the middle keeps the texts on the left out of the search. The image began fully
    // transparent, so any alpha is ink, and as x only grows the last hit is the rightmost column.
    for (int x = header.getWidth() / 2; x < header.getWidth(); ++x)
        for (int y = 0; y < 40; ++y)
            if (header.getPixelAt (x, y).getAlpha() > 0)
                lastColumn = x;

    // The button starts at 860, so the text's rectangle ends at 854. That edge is exclusive:
    // columns 851 to 853 pass, which leaves room for the blank space at the side of the last
    // glyph.
    const int limit = parts.infoButton().getX() - 6;
    EXPECT_LT (lastColumn, limit);
    EXPECT_GE (lastColumn, limit - 3) << "the version text is not right-aligned on its rectangle";
}

TEST_F (EditorTest, PaintsItsWholeAreaOpaqueAsItDeclaresAtEverySize)
{
    // JUCE does not paint what lies behind a component that declares itself opaque, so a pixel
    // left unpainted here would show stale content.
    ASSERT_TRUE (editor->isOpaque());

    // At a larger size the backdrop must grow with the controls, to the last row and column.
    for (const int percent : { 100, 150, 175 })
    {
        SCOPED_TRACE (percent);
        editor->setEditorSize (percent);
        // Cleared to transparent first, so a pixel that the editor misses or covers partly keeps
        // an alpha below 0xFF.
        juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics g (frame);
            editor->paintEntireComponent (g, true);
        }
        const auto right = frame.getWidth() - 1;
        const auto bottom = frame.getHeight() - 1;
        for (int y = 0; y <= bottom; y += 7)
            for (const int x : { 0, right / 3, right / 2, right })
                ASSERT_EQ (frame.getPixelAt (x, y).getAlpha(), 0xFF) << x << ", " << y;
        // The first loop can stop short of the last row: at 100 % it ends at 287 while the bottom
        // row is 291. This one names the bottom row outright, and the first names the right
        // column.
        for (int x = 0; x <= right; x += 7)
            for (const int y : { 0, bottom / 2, bottom })
                ASSERT_EQ (frame.getPixelAt (x, y).getAlpha(), 0xFF) << x << ", " << y;
    }
}

TEST (EditorLifecycle, ProcessorCreatesThisEditorAndEveryChildUsesItsLook)
{
    TessalineAudioProcessor processor;
    // createEditorIfNeeded hands ownership to the caller. The processor is declared first so that
    // the editor is deleted before it.
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditorIfNeeded());
    auto* editor = dynamic_cast<TessalineAudioProcessorEditor*> (created.get());
    ASSERT_NE (editor, nullptr);
    const EditorProbe parts { *editor };
    const juce::LookAndFeel* look = &parts.look();

    // Compares addresses, not types: the children have to inherit the editor's own look object,
    // and a second LiquidLook would not do.
    EXPECT_EQ (&editor->getLookAndFeel(), look);
    EXPECT_EQ (&parts.mainKnobs()[0]->slider.getLookAndFeel(), look);
    EXPECT_EQ (&parts.modShapeBox (0).getLookAndFeel(), look);
}

namespace
{
/** Lets the message thread run what was posted to it, such as the overlay's deferred close. */
void runPostedMessages()
{
    // Runs the message loop for 50 ms and returns, which also lets timers due in that time fire.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

bool pressEscape (AboutPanel& panel)
{
    // Calls the handler directly, so no keyboard focus is needed. The result says whether the
    // panel consumed the key.
    return panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
}
} // namespace

TEST_F (EditorTest, AboutOverlayOpensOnceAndAFreshOneAfterItCloses)
{
    // Checked first because calling an empty std::function throws.
    ASSERT_TRUE (parts.infoButton().onClick != nullptr);
    parts.infoButton().onClick();
    auto* first = parts.aboutPanel();
    ASSERT_NE (first, nullptr);
    auto& content = parts.content();
    EXPECT_EQ (first->getParentComponent(), &content);
    EXPECT_EQ (editor->getLocalArea (first, first->getLocalBounds()), editor->getLocalBounds());
    for (auto* child : content.getChildren())
    {
        // A higher child index is drawn later, so the overlay must come after each control. The
        // tooltip window is left out, as it may lie above the overlay.
        if (child != first && child != &parts.tooltipWindow())
        {
            EXPECT_LT (content.getIndexOfChildComponent (child), content.getIndexOfChildComponent (first)) << "on top of every control";
        }
    }

    editor->openAbout();
    EXPECT_EQ (parts.aboutPanel(), first) << "opening while open does nothing";

    EXPECT_TRUE (pressEscape (*first));
    EXPECT_NE (parts.aboutPanel(), nullptr) << "destroyed only after the key handler has returned";
    // The deferred close deletes the panel here, so first dangles from now on and the checks go
    // back to the probe.
    runPostedMessages();
    EXPECT_EQ (parts.aboutPanel(), nullptr);

    editor->openAbout();
    EXPECT_NE (parts.aboutPanel(), nullptr);
    EXPECT_TRUE (parts.aboutPanel()->isVisible());
}

TEST_F (EditorTest, ClosingTheEditorWhileTheOverlayClosesTouchesNothing)
{
    editor->openAbout();
    ASSERT_TRUE (pressEscape (*parts.aboutPanel()));

    // Becomes null by itself when the component is deleted, so the overlay's end can be seen
    // without touching its memory.
    juce::Component::SafePointer<juce::Component> overlay (parts.aboutPanel());
    editor.reset(); // the host closes the window before the deferred close has run
    EXPECT_EQ (overlay, nullptr) << "the overlay goes with the editor";
    runPostedMessages(); // under AddressSanitizer, a touch of the freed editor would be reported
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}

namespace
{
const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);
} // namespace

TEST_F (EditorTest, HeaderMenuOffersEverySizeAndTicksTheShownOne)
{
    // A size other than the default, so that a tick stuck on 100 % would be noticed.
    editor->setEditorSize (125);

    std::vector<juce::String> texts;
    std::vector<int> ticked;
    // Kept in a variable because the iterator walks the menu it was given and must not outlive it.
    const auto menu = parts.sizeMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        texts.push_back (item.text);
        if (item.isTicked)
            ticked.push_back (item.itemID);
    }

    const std::vector<juce::String> expected { Ui::utf8 ("Taille de la fenêtre"), "100 %", "125 %", "150 %", "175 %", "200 %" };
    EXPECT_EQ (texts, expected);
    // An item's ID is its percentage, which is why a test can choose a size by ending the menu
    // with that number.
    EXPECT_EQ (ticked, std::vector<int> { 125 });
}

TEST_F (EditorTest, RightClickOnTheHeaderChoosesTheSizeAndEveryLaterEditorOpensAtIt)
{
    // Only a right-click, and only on the header, opens the menu.
    editor->mouseDown (testing_helpers::mouseEventAt (*editor, { 400.0f, 60.0f }, rightButton));
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr) << "below the header";
    editor->mouseDown (testing_helpers::mouseEventAt (*editor, { 400.0f, 20.0f }));
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr) << "a left click";

    editor->mouseDown (testing_helpers::mouseEventAt (*editor, { 400.0f, 20.0f }, rightButton));
    // The open menu is the current modal component, so the test can reach it without knowing its
    // class.
    auto* menu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (menu, nullptr);
    // The result arrives through a posted callback, so the size changes only once the messages
    // below have run.
    menu->exitModalState (150); // "150 %"
    runPostedMessages();

    EXPECT_EQ (editor->getWidth(), 1338);
    EXPECT_EQ (editor->getHeight(), 438);

    // Another instance's editor, and this one's once reopened, open at the chosen size.
    TessalineAudioProcessor other;
    // Built on a different processor with the same settings file, so the size can only have
    // travelled through the file.
    TessalineAudioProcessorEditor later (other, settings.getFile());
    EXPECT_EQ (later.getEditorSize(), 150);
    EXPECT_EQ (later.getWidth(), 1338);
    EXPECT_EQ (later.getHeight(), 438);

    // At 150 % the header reaches further down: a right-click at 50 px is still on it.
    editor->mouseDown (testing_helpers::mouseEventAt (*editor, { 400.0f, 50.0f }, rightButton));
    // At 150 % the press at 50 px falls on 50 / 1.5 = 33.3 in layout units.
    menu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (menu, nullptr);
    // Zero is the result JUCE gives when a menu closes with nothing chosen, so it must not be
    // taken for a size.
    menu->exitModalState (0); // dismissed: nothing changes
    runPostedMessages();
    EXPECT_EQ (editor->getEditorSize(), 150);
}

TEST_F (EditorTest, UnreadableSettingsOpenTheEditorAtItsDrawnSize)
{
    // Stores a size other than 100, so an editor that reopens at 100 shows that the damaged text
    // was refused.
    editor->setEditorSize (200);
    const auto stored = settings.getFile().loadFileAsString();
    // The replacements below look for this text. Without it they would change nothing and the
    // cases would test an intact file.
    ASSERT_TRUE (stored.contains ("200"));

    // These fail in different ways: not a number, a number the menu does not offer, another
    // notation for 200, a file cut in half, text of another kind and an empty file.
    const juce::String damaged[] { stored.replace ("200", "abc"), stored.replace ("200", "120"),
                                   stored.replace ("200", "2e2"), stored.substring (0, stored.length() / 2),
                                   "not a settings file", {} };
    for (const auto& text : damaged)
    {
        SCOPED_TRACE (text.toStdString());
        ASSERT_TRUE (settings.getFile().replaceWithText (text));
        TessalineAudioProcessorEditor reopened (processor, settings.getFile());
        EXPECT_EQ (reopened.getEditorSize(), 100);
        EXPECT_EQ (reopened.getWidth(), 892);
        EXPECT_EQ (reopened.getHeight(), 292);
    }
}

TEST_F (EditorTest, HostScaleMultipliesTheChosenSize)
{
    editor->setScaleFactor (2.0f);
    // Set after the host's factor, so choosing a size must keep that factor: 892 * 1.5 * 2 = 2676
    // and 292 * 1.5 * 2 = 876.
    editor->setEditorSize (150);

    // The host's window holds the editor at its own scale times the user's.
    EXPECT_EQ (editor->getBoundsInParent(), juce::Rectangle<int> (0, 0, 2676, 876));
    // getLocalArea yields the position at the user's 150 %, and the editor's own transform adds
    // the host's factor: the left edge goes from 82 to 123, then to 246.
    const auto wave = parts.waveDisplay().getLocalBounds().toFloat();
    EXPECT_EQ (editor->getLocalArea (&parts.waveDisplay(), wave).transformedBy (editor->getTransform()),
               juce::Rectangle<float> (246.0f, 222.0f, 1260.0f, 624.0f));
}
