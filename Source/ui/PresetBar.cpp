/*
 * Shows the current preset's name and lets the user step through presets, pick one from a menu,
 * save the settings or roll random ones. Five child buttons take the input: each calls back here
 * to paint its face, in the bar's coordinates, and to act on a click. Actions go to the
 * processor's preset manager, and refresh then copies its current name into shownName, which is
 * what gets painted. The menu and the save dialog are asynchronous, so their callbacks hold a
 * SafePointer to the bar and may run long after the click that opened them.
 */
#include "ui/PresetBar.h"

#include "PluginProcessor.h"
#include "ui/Theme.h"

namespace
{
// Pip positions per dice face, in units of the pip spacing; unused slots hold (0, 0).
constexpr float pips[7][6][2] {
    {},
    { { 0, 0 } },
    { { -1, -1 }, { 1, 1 } },
    { { -1, -1 }, { 0, 0 }, { 1, 1 } },
    { { -1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } },
    { { -1, -1 }, { 1, -1 }, { 0, 0 }, { -1, 1 }, { 1, 1 } },
    { { -1, -1 }, { 1, -1 }, { -1, 0 }, { 1, 0 }, { -1, 1 }, { 1, 1 } },
};

const juce::String saveText ("SAVE");

juce::String nameFieldTitle (const juce::String& presetName)
{
    return "Preset actuel : " + presetName;
}
} // namespace

// Members are initialised in the order they are declared, so shownName has to be declared before
// nameButton, whose title is made from it. The painters capture this, which holds because the
// buttons are members and cannot outlive the bar.
PresetBar::PresetBar (TessalineAudioProcessor& p)
    : processor (p),
      shownName (p.presets.getCurrentName()),
      prevButton (Ui::utf8 ("Preset précédent"),
                  [this] (juce::Graphics& g, juce::Rectangle<int> area, bool lit) { paintArrow (g, area, true, lit); }),
      nameButton (nameFieldTitle (shownName),
                  [this] (juce::Graphics& g, juce::Rectangle<int> area, bool lit) { paintNameField (g, area, lit); }, 5.0f),
      nextButton ("Preset suivant",
                  [this] (juce::Graphics& g, juce::Rectangle<int> area, bool lit) { paintArrow (g, area, false, lit); }),
      saveButton ("Enregistrer le preset",
                  [this] (juce::Graphics& g, juce::Rectangle<int> area, bool lit) { paintSaveButton (g, area, lit); }),
      diceButton ("Preset au hasard",
                  [this] (juce::Graphics& g, juce::Rectangle<int> area, bool lit) { paintDice (g, area, lit); }, 5.0f)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    nameButton.setDescription ("Ouvre la liste des presets");

    prevButton.onClick = [this] { step (-1); };
    nameButton.onClick = [this] { showMenu(); };
    nextButton.onClick = [this] { step (+1); };
    saveButton.onClick = [this] { askSaveName(); };
    diceButton.onClick = [this] { rollDice(); };

    for (auto* part : { &prevButton, &nameButton, &nextButton, &saveButton, &diceButton })
        addAndMakeVisible (part);
}

PresetBar::~PresetBar()
{
    // The menu and the dialog go with the bar: they wear the editor's look-and-feel, which goes
    // next, and a dialog left modal would block the next editor. The modal manager deletes each
    // after its callback, which then finds the bar gone and does nothing.
    for (auto* window : { static_cast<juce::Component*> (menuWindow.getComponent()),
                          static_cast<juce::Component*> (saveDialog.getComponent()) })
    {
        // Both are safe pointers, null if the window was never opened or has already been deleted.
        if (window == nullptr)
            continue;

        // The manager deletes the window later, from the message loop, so it must let go of the
        // look-and-feel now and be hidden at once. Ending with 0 counts as a dismissal, so nothing
        // is loaded or saved.
        window->setLookAndFeel (nullptr);
        window->setVisible (false);
        window->exitModalState (0);
    }
}

void PresetBar::resized()
{
    // Each call cuts a slice off what is left, so the order sets the layout, and the name field
    // gets the remainder. For a 300 by 24 bar: dice 272 to 300, save 212 to 266, next 180 to 204,
    // previous 0 to 24, name 27 to 177.
    auto r = getLocalBounds();
    const auto h = r.getHeight();

    diceButton.setBounds (r.removeFromRight (h + 4));
    r.removeFromRight (6);
    saveButton.setBounds (r.removeFromRight (54));
    r.removeFromRight (8);
    prevButton.setBounds (r.removeFromLeft (h));
    nextButton.setBounds (r.removeFromRight (h));
    nameButton.setBounds (r.reduced (3, 0));
}

void PresetBar::refresh()
{
    const auto current = processor.presets.getCurrentName();
    // Comparing first avoids setting the title and repainting the field on calls where the name
    // has not moved.
    if (current != shownName)
    {
        shownName = current;
        nameButton.setTitle (nameFieldTitle (shownName));
        nameButton.repaint();
    }

    // Each call is one step of the dice's spin, which stands still if refresh is not called. From
    // 1 the value drops below the threshold after 35 steps, and the turn left over by then is
    // under 0.36 degrees.
    if (flash > 0.001f)
    {
        flash *= 0.82f;
        diceButton.repaint();
    }
}

void PresetBar::step (int delta)
{
    processor.presets.step (delta);
    refresh();
}

// The item IDs carry the choice back to menuItemChosen: an offset from factoryFirstId or
// userFirstId is an index into the matching list, and the commands have IDs of their own. The
// factory presets must therefore fit between factoryFirstId and userFirstId.
juce::PopupMenu PresetBar::createMenu (const juce::Array<juce::File>& userPresets) const
{
    const auto& presets = processor.presets;
    const auto& factory = PresetManager::getFactoryPresets();

    juce::PopupMenu menu;
    menu.addSectionHeader ("PRESETS D'USINE");

    for (int i = 0; i < (int) factory.size(); ++i)
        menu.addItem (factoryFirstId + i, juce::String::fromUTF8 (factory[(size_t) i].name), true,
                      i == presets.getCurrentIndex());

    menu.addSectionHeader ("MES PRESETS");

    // A disabled line stands in for the empty list; it cannot be chosen, so its ID needs no case
    // in menuItemChosen.
    if (userPresets.isEmpty())
        menu.addItem (emptyUserListId, "(aucun pour l'instant, clique sur SAVE)", false, false);

    // Only as many user presets as there are IDs below the commands; the rest are reached by stepping.
    const auto numShown = juce::jmin (userPresets.size(), saveId - userFirstId);
    for (int i = 0; i < numShown; ++i)
    {
        const auto presetName = userPresets[i].getFileNameWithoutExtension();
        // User presets are matched by name, and only while the current index is negative, so one
        // that shares its name with the selected factory preset is not ticked as well.
        menu.addItem (userFirstId + i, presetName, true,
                      presets.getCurrentIndex() < 0 && presetName == presets.getCurrentName());
    }

    menu.addSeparator();
    menu.addItem (saveId, juce::String::fromUTF8 ("Enregistrer les réglages actuels..."));
    menu.addItem (randomId, "Random (tout au hasard)");
    menu.addItem (revealId, "Ouvrir le dossier des presets");
    return menu;
}

void PresetBar::showMenu()
{
    // The callback keeps its own copy of this list, so the chosen index still refers to the file
    // the menu showed even if the folder changes while it is open.
    const auto users = processor.presets.getUserPresetList();
    auto menu = createMenu (users);
    menu.setLookAndFeel (&getLookAndFeel());

    // Noted beforehand, so that a component that was already modal is not taken for the menu if no
    // menu opens.
    auto* modalBefore = juce::Component::getCurrentlyModalComponent();
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMinimumWidth (nameButton.getWidth()),
                        [safeThis = juce::Component::SafePointer<PresetBar> (this), users] (int result)
                        {
                            if (safeThis != nullptr)
                                safeThis->menuItemChosen (result, users);
                        });

    // The menu's window is the modal component it has just entered, kept so that the bar can
    // close this menu, and only this one, when it goes.
    if (auto* shown = juce::Component::getCurrentlyModalComponent(); shown != modalBefore)
        menuWindow = shown;
}

void PresetBar::menuItemChosen (int result, const juce::Array<juce::File>& userPresets)
{
    // A menu dismissed without a choice reports 0.
    if (result <= 0)
        return;

    auto& presets = processor.presets;

    // The ranges are tested in ascending order, so each test relies on the one before: userFirstId
    // + 2 fails the first, passes the second and loads userPresets[2]. All command IDs must be at
    // least saveId, or they would be taken for presets.
    if (result < userFirstId)
        presets.loadFactoryPreset (result - factoryFirstId);
    else if (result < saveId)
        presets.loadUserPreset (userPresets[result - userFirstId]);
    else if (result == randomId)
        rollDice();
    else if (result == revealId)
        PresetManager::getUserFolder().revealToUser();
    else if (result == saveId)
        askSaveName();

    // After the save command the dialog is only just open, so this finds nothing new;
    // saveUnderTypedName refreshes again once the name is in.
    refresh();
}

void PresetBar::askSaveName()
{
    auto dialog = std::make_unique<juce::AlertWindow> ("Enregistrer le preset", "Nom du preset :",
                                                       juce::MessageBoxIconType::NoIcon, this);
    dialog->setLookAndFeel (&getLookAndFeel());

    const auto current = processor.presets.getCurrentName();
    // A current name that begins with "Random" is not proposed: the field starts empty and the
    // user has to think of one.
    dialog->addTextEditor ("name", current.startsWith ("Random") ? juce::String() : current, {});
    dialog->addButton ("Enregistrer", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Annuler", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    saveDialog = dialog.get();

    // The modal manager owns the window from here and deletes it after the callback.
    auto* window = dialog.release();
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [safeThis = juce::Component::SafePointer<PresetBar> (this),
                                  safeWindow = juce::Component::SafePointer<juce::AlertWindow> (window)] (int result)
                                 {
                                     // The button's 1 is the only result that saves; Escape and
                                     // the bar's destructor both give 0. The text can still be
                                     // read here because the window is deleted after this
                                     // callback.
                                     if (result == 1 && safeThis != nullptr && safeWindow != nullptr)
                                         safeThis->saveUnderTypedName (safeWindow->getTextEditorContents ("name"));
                                 }),
                             true);
}

void PresetBar::saveUnderTypedName (const juce::String& typedName)
{
    // The text is passed on as typed, an empty one included, and the bar then shows whatever name
    // the manager reports.
    processor.presets.saveUserPreset (typedName);
    refresh();
}

void PresetBar::rollDice()
{
    processor.presets.applyRandomPreset();

    // The face is for show only: it comes from the shared generator, not from the preset's draw.
    flash = 1.0f;
    // nextInt (6) gives 0 to 5, so the face is 1 to 6, always a valid row of pips.
    diceFace = 1 + juce::Random::getSystemRandom().nextInt (6);
    refresh();
}

void PresetBar::paintArrow (juce::Graphics& g, juce::Rectangle<int> area, bool pointsLeft, bool hovered) const
{
    // The casts select the overload that takes alpha as a byte, where 0x17 is 23 of 255, about 9
    // percent; a float there would be read as 0 to 1.
    Ui::drawPill (g, area.toFloat(), juce::Colours::white.withAlpha ((juce::uint8) (hovered ? 0x17 : 0x0B)),
                  juce::Colours::white.withAlpha ((juce::uint8) (hovered ? 0x33 : 0x1A)), &outlines);

    const auto c = area.toFloat().getCentre();
    // The sign mirrors one shape for both arrows: pointing left, the tip lies 2 pixels left of the
    // centre and the ends 1.5 right of it.
    const auto side = pointsLeft ? 1.0f : -1.0f;
    juce::Path chevron;
    chevron.startNewSubPath (c.x + 1.5f * side, c.y - 4.0f);
    chevron.lineTo (c.x - 2.0f * side, c.y);
    chevron.lineTo (c.x + 1.5f * side, c.y + 4.0f);

    g.setColour (hovered ? juce::Colours::white : Ui::aqua);
    outlines.strokePath (g, chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PresetBar::paintNameField (juce::Graphics& g, juce::Rectangle<int> area, bool hovered) const
{
    const auto field = area.toFloat();

    g.setColour (juce::Colour (0xAA020A0E));
    g.fillRoundedRectangle (field, 5.0f);
    g.setColour (hovered ? Ui::aqua.withAlpha ((juce::uint8) 0xB2) : juce::Colours::white.withAlpha ((juce::uint8) 0x1A));
    outlines.drawRoundedRectangle (g, field.reduced (0.5f), 5.0f, 1.0f);

    g.setColour (juce::Colours::white);
    g.setFont (nameFont);
    // The text keeps 12 pixels free on the left and 24 on the right, where the triangle takes up
    // 15 to 9 pixels from the edge. A longer name ends in an ellipsis.
    g.drawText (shownName, area.getX() + 12, area.getY(), juce::jmax (0, area.getWidth() - 36), area.getHeight(),
                juce::Justification::centred, true);

    const juce::Point<float> a ((float) area.getRight() - 12.0f, field.getCentreY());
    juce::Path triangle;
    triangle.startNewSubPath (a.x - 3.0f, a.y - 1.5f);
    triangle.lineTo (a.x, a.y + 1.5f);
    triangle.lineTo (a.x + 3.0f, a.y - 1.5f);

    g.setColour (Ui::dim);
    outlines.strokePath (g, triangle, juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void PresetBar::paintSaveButton (juce::Graphics& g, juce::Rectangle<int> area, bool hovered) const
{
    Ui::drawPillButton (g, area.toFloat(), juce::Colours::white.withAlpha ((juce::uint8) (hovered ? 0x17 : 0x0B)),
                        Ui::aqua.withAlpha ((juce::uint8) (hovered ? 0xE6 : 0x80)), saveText, saveFont,
                        hovered ? juce::Colours::white : Ui::aqua, &outlines);
}

void PresetBar::paintDice (juce::Graphics& g, juce::Rectangle<int> area, bool hovered) const
{
    const auto m = area.toFloat().getCentre();
    // The margin gives the corners room to turn: at a height of 24 the side is 16 and half its
    // diagonal about 11.3, within the 12 available.
    const auto s = (float) area.getHeight() - 8.0f;
    // A flash of 1 is a full turn, which looks the same as rest, so the spin starts without a
    // jump. As flash decays the die turns back anticlockwise, ever more slowly: 0.82 is about 295
    // degrees.
    const auto spin = juce::AffineTransform::rotation (flash * juce::MathConstants<float>::twoPi, m.x, m.y);

    juce::Path body;
    body.addRoundedRectangle (m.x - s / 2, m.y - s / 2, s, s, 4.0f);

    g.setColour (Ui::coral.withAlpha ((juce::uint8) (hovered ? 0x59 : 0x2E)));
    g.fillPath (body, spin);
    g.setColour (Ui::coral.withAlpha (hovered ? 1.0f : 0.8f));
    g.strokePath (body, juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt), spin);

    const auto spacing = 0.26f * s;

    g.setColour (juce::Colours::white);
    // Only the first diceFace slots of the row are read, as the rest are zeros that would put
    // extra pips in the middle.
    for (int i = 0; i < diceFace; ++i)
    {
        const auto& pip = pips[diceFace][i];
        // Turning the centres is enough, since a round pip looks the same at any angle.
        const auto centre = (m + juce::Point<float> (pip[0], pip[1]) * spacing).transformedBy (spin);
        g.fillEllipse (centre.x - 1.4f, centre.y - 1.4f, 2.8f, 2.8f);
    }
}
