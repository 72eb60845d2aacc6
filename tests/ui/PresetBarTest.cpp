/*
 * Checks the preset bar as a user meets it: its five parts, the menu and save dialog they open,
 * and the effect on the preset manager, the parameters and the user folder. The fixture owns a
 * processor and a bar, and empties the user folder before and after each test. Presses act at
 * once, but key clicks, menu choices and dialog answers come back as posted messages, so the tests
 * run the message loop before checking those. After a change made directly on the manager, the bar
 * has to be refreshed before it shows the new name.
 */
#include "ui/PresetBar.h"

#include "PluginProcessor.h"
#include "TestHelpers.h"
#include "presets/RandomPreset.h"
#include "ui/ImageChecks.h"
#include "ui/SyntheticMouse.h"
#include "ui/TestWindow.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <functional>
#include <vector>

using testing_helpers::countDifferentPixels;
using testing_helpers::expectChangedOnlyInside;
using testing_helpers::setParam;
using testing_helpers::TestWindow;
using testing_helpers::valueOf;

namespace
{
// These are the two ends of the factory list, index 9 and index 0, where stepping wraps around or
// crosses into the user presets.
const juce::String lastFactoryName = "Monsoon";
const juce::String firstFactoryName = "Still Water";

/** Counts the repaints the bar asks for, without a window on screen. */
class RepaintCounter final : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}
    // Returning true lets JUCE carry the repaint on to the parent as usual; false would stop it
    // here.
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}

    int count = 0;
};

/** JUCE looks the window manager's atoms up without creating them, and a bare virtual display
    (no window manager) has none: showing the menu or the dialog would then end the process with
    BadAtom. Creates them on the display before JUCE connects to it, and keeps that connection
    open until the tests end: the display forgets its atoms when its last client leaves. */
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        // Loaded at run time, so the tests need no link to X11. Where the library is missing, both
        // pointers stay null and the destructor has nothing to close.
        x11 = ::dlopen ("libX11.so.6", RTLD_LAZY);
        if (x11 == nullptr)
            return;

        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        // dlsym returns untyped pointers, so the signatures are spelled out here with void*
        // standing for the display. They have to match Xlib's, as the compiler cannot check them.
        const auto openDisplay = reinterpret_cast<OpenDisplay> (::dlsym (x11, "XOpenDisplay"));
        const auto internAtom = reinterpret_cast<InternAtom> (::dlsym (x11, "XInternAtom"));

        // A null name makes Xlib use the DISPLAY variable; without a display the result is null
        // and no atoms are created.
        display = openDisplay != nullptr && internAtom != nullptr ? openDisplay (nullptr) : nullptr;
        if (display == nullptr)
            return;

        // The last argument of 0 asks for an atom to be created when it does not exist.
        // XInternAtom waits for the server's answer, so the atoms are there when the loop ends.
        for (const auto* atom : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                  "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
            internAtom (display, atom, 0);
    }

    ~WindowManagerAtoms()
    {
        using CloseDisplay = int (*) (void*);
        // The display has to be closed before the library is unloaded, because closing it runs
        // code from that library.
        if (display != nullptr)
            if (const auto closeDisplay = reinterpret_cast<CloseDisplay> (::dlsym (x11, "XCloseDisplay")))
                closeDisplay (display);
        if (x11 != nullptr)
            ::dlclose (x11);
    }

private:
    void* x11 = nullptr;
    void* display = nullptr;
};

// As a global object it is built before main runs, so ahead of the first test that opens a window,
// and it lives until the program exits.
const WindowManagerAtoms windowManagerAtoms;

void addJunk (const juce::File& file) { file.replaceWithText ("not a preset <<<"); }

/** Lets posted messages (menu and dialog callbacks, button clicks) run. */
void runPendingMessages()
{
    // The loop runs five times for 10 ms, so work that a callback posts during one run can still
    // be done in a later one.
    for (int i = 0; i < 5; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}

const juce::KeyPress tab (juce::KeyPress::tabKey);
const juce::KeyPress shiftTab (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);

struct PresetBarTest : public ::testing::Test
{
    PresetBarTest()
    {
        // The members are already built at this point, so the bar and processor exist before the
        // folder is emptied; the bar starts with no size and gets the editor's here.
        emptyUserFolder();
        bar->setBounds (0, 0, 400, 26);
        bar->setVisible (true);
    }

    ~PresetBarTest() override
    {
        // The bar goes first, while the processor it refers to is still alive, and its closing
        // dismisses any menu or dialog it left open.
        bar.reset();
        runPendingMessages(); // lets a dismissed menu or dialog go before the next test
        emptyUserFolder();
    }

    // Deletes everything in the folder the preset manager uses and creates it afresh. The
    // permissions are restored first, because a test may have left the folder unreadable and its
    // contents could then be neither listed nor deleted. A plain file in the folder's place is
    // removed as well.
    void emptyUserFolder()
    {
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        folder.deleteRecursively();
        folder.createDirectory();
    }

    /** A user preset file that sets "depth", so that loading it is visible. */
    juce::File addUserPreset (const juce::String& presetName, float depth = 12.0f)
    {
        // The file holds a single parameter, so a test that sees "depth" change knows that this
        // file was loaded. Writing the same name again replaces the earlier preset.
        auto file = folder.getChildFile (presetName + PresetManager::fileExtension);
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMETERS><PARAM id=\"depth\" value=\""
                              + juce::String (depth) + "\"/></PARAMETERS>");
        return file;
    }

    void press (juce::Point<int> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        testing_helpers::pressAt (*bar, position.toFloat(), buttons);
    }

    /** The part of the bar at a point, or null in a gap or outside. */
    juce::Button* partAt (juce::Point<int> position) const
    {
        // In a gap getComponentAt returns the bar itself, which is no button, so the cast gives
        // null just as it does for a point outside.
        return dynamic_cast<juce::Button*> (bar->getComponentAt (position));
    }

    /** The bar as it paints itself, parts and all. */
    juce::Image paintBar() const
    {
        juce::Image image (juce::Image::ARGB, 400, 26, true);
        juce::Graphics g (image);
        bar->paintEntireComponent (g, true);
        return image;
    }

    /** Shows the bar and counts its repaints from here on. */
    RepaintCounter& countRepaints()
    {
        // JUCE drops the repaints of a hidden component before they reach its cached image, and
        // the counter would stay at 0.
        bar->setVisible (true);
        auto* counter = new RepaintCounter();
        // The bar takes ownership of the counter, so the returned reference is good only as long
        // as the bar lives.
        bar->setCachedComponentImage (counter);
        // Installing the image asks for a repaint by itself, which must not count.
        counter->count = 0;
        return *counter;
    }

    // Part centres at the editor's size of 400 x 26.
    const juce::Point<int> prevArrow { 13, 13 }, nameField { 150, 13 }, nextArrow { 289, 13 }, saveButton { 337, 13 },
        diceButton { 385, 13 };

    // The parts from left to right, the order Tab goes in.
    const juce::Rectangle<int> partBounds[5] { { 0, 0, 26, 26 }, { 29, 0, 244, 26 }, { 276, 0, 26, 26 },
                                               { 310, 0, 54, 26 }, { 370, 0, 30, 26 } };

    // The order of these members matters: `presets` refers into the processor and the bar is built
    // from it, so the processor has to come before both and outlive them.
    juce::File folder = PresetManager::getUserFolder();
    TessalineAudioProcessor processor;
    PresetManager& presets = processor.presets;
    std::unique_ptr<PresetBar> bar = std::make_unique<PresetBar> (processor);
};

//==============================================================================
TEST_F (PresetBarTest, PartsAtTheEditorSizeAreButtonsWithFrenchTitles)
{
    // On screen, where accessibility clients meet them.
    TestWindow window (400, 26);
    // JUCE hands out accessibility handlers only for components in a window; without this the
    // handlers below would be null.
    window.addAndMakeVisible (*bar);

    const char* titles[] { "Preset précédent", "Preset actuel : Init", "Preset suivant", "Enregistrer le preset",
                           "Preset au hasard" };

    const auto titleAt = [this] (juce::Point<int> p)
    {
        auto* part = partAt (p);
        return part != nullptr ? part->getTitle() : juce::String();
    };

    for (int i = 0; i < 5; ++i)
    {
        const auto r = partBounds[i];
        const auto title = juce::String::fromUTF8 (titles[i]);
        SCOPED_TRACE (title);

        // A rectangle's bottom right lies one past its last pixel, hence the step back: the name
        // field from x 29 with width 244 is probed at x 29 and x 272.
        for (const auto corner : { r.getTopLeft(), r.getBottomRight() - juce::Point<int> (1, 1) })
            EXPECT_EQ (titleAt (corner), title);

        // One pixel to the left and the first one past the right edge must not belong to this
        // part, which pins its width exactly.
        EXPECT_NE (titleAt (r.getTopLeft() - juce::Point<int> (1, 0)), title);
        EXPECT_NE (titleAt (r.getTopRight()), title);
        EXPECT_EQ (titleAt ({ r.getX(), 26 }), juce::String());

        auto* handler = partAt (r.getCentre())->getAccessibilityHandler();
        ASSERT_NE (handler, nullptr);
        EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::button);
        EXPECT_EQ (handler->getTitle(), title);
    }

    // The gaps between the parts belong to none of them.
    for (const int x : { 26, 28, 273, 275, 302, 309, 364, 369 })
        EXPECT_EQ (titleAt ({ x, 13 }), juce::String()) << x;

    // The name field says which preset is loaded.
    presets.loadFactoryPreset (2);
    bar->refresh();
    EXPECT_EQ (partAt (nameField)->getAccessibilityHandler()->getTitle(), "Preset actuel : Rain on Glass");
}

TEST_F (PresetBarTest, EachPartLightsUpUnderTheMouseAndNothingElseDoes)
{
    const auto idle = paintBar();

    for (const auto& bounds : partBounds)
    {
        // Held as a Component because mouseEnter and mouseExit are public there but protected in
        // juce::Button.
        juce::Component& part = *partAt (bounds.getCentre());
        part.mouseEnter (testing_helpers::mouseEventAt (part, { 5.0f, 5.0f }, {}));
        // Lighting the wrong part, or a second one along with the right one, would change pixels
        // outside these bounds and fail.
        expectChangedOnlyInside (idle, paintBar(), bounds);

        part.mouseExit (testing_helpers::mouseEventAt (part, { -5.0f, 5.0f }, {}));
        EXPECT_EQ (countDifferentPixels (paintBar(), idle), 0) << bounds.toString();
    }
}

TEST_F (PresetBarTest, TabWalksThePartsLeftToRightAndRingsEachInTurn)
{
    TestWindow window (400, 26);
    window.addAndMakeVisible (*bar);
    const auto idle = paintBar();

    std::vector<juce::Component*> order;
    for (const auto& bounds : partBounds)
        order.push_back (partAt (bounds.getCentre()));
    // The comparison covers the whole window, so it also fails when something other than the five
    // parts can take the focus.
    EXPECT_EQ (juce::KeyboardFocusTraverser().getAllComponents (&window), order);

    // The focus a window hands its first control shows nothing.
    order.front()->grabKeyboardFocus();
    ASSERT_TRUE (order.front()->hasKeyboardFocus (false)) << "the window takes the focus";
    EXPECT_EQ (countDifferentPixels (paintBar(), idle), 0);

    // Starts at 1, as the first part already has the focus.
    for (size_t i = 1; i < order.size(); ++i)
    {
        EXPECT_TRUE (window.press (tab));
        ASSERT_TRUE (order[i]->hasKeyboardFocus (false)) << order[i]->getTitle();
        expectChangedOnlyInside (idle, paintBar(), partBounds[i]);
    }

    // The condition compares and then decrements, so with five parts the body runs for 3, 2, 1 and
    // 0. An unsigned index counted down with i >= 0 would never stop.
    for (size_t i = order.size() - 1; i-- > 0;)
    {
        EXPECT_TRUE (window.press (shiftTab));
        ASSERT_TRUE (order[i]->hasKeyboardFocus (false)) << order[i]->getTitle();
        // Back on the first part there is a ring now, unlike at the start, because this time the
        // keyboard brought the focus.
        expectChangedOnlyInside (idle, paintBar(), partBounds[i]);
    }

    bar->giveAwayKeyboardFocus();
    EXPECT_EQ (countDifferentPixels (paintBar(), idle), 0) << "no focus, no ring";
}

TEST_F (PresetBarTest, ReturnOrSpaceOnAFocusedPartDoesWhatItsClickDoes)
{
    TestWindow window (400, 26);
    window.addAndMakeVisible (*bar);

    // Looked up afresh on each call, as the menu or dialog appears and disappears while a case
    // runs.
    const auto modal = [] { return juce::Component::getCurrentlyModalComponent(); };

    struct Case
    {
        const char* what;
        juce::Point<int> part;
        int key;
        std::function<void (PresetBarTest&)> check;
    };

    // Each case starts from preset 3, so next has to load 4 and previous 2.
    const auto loads = [] (int index) { return [index] (PresetBarTest& t) { EXPECT_EQ (t.presets.getCurrentIndex(), index); }; };

    const Case cases[] {
        { "next", nextArrow, juce::KeyPress::returnKey, loads (4) },
        { "previous", prevArrow, juce::KeyPress::spaceKey, loads (2) },
        { "dice", diceButton, juce::KeyPress::spaceKey,
          [] (PresetBarTest& t) { EXPECT_TRUE (t.presets.getCurrentName().startsWith ("Random #")); } },
        { "name field", nameField, juce::KeyPress::returnKey,
          [modal] (PresetBarTest&)
          {
              ASSERT_NE (modal(), nullptr) << "the menu is showing";
              EXPECT_EQ (dynamic_cast<juce::AlertWindow*> (modal()), nullptr);
              // Ends the menu with 0, the result for closing it without a choice, so that no
              // preset changes.
              modal()->exitModalState (0);
          } },
        { "SAVE", saveButton, juce::KeyPress::spaceKey,
          [modal] (PresetBarTest&)
          {
              auto* dialog = dynamic_cast<juce::AlertWindow*> (modal());
              ASSERT_NE (dialog, nullptr) << "the save dialog is showing";
              // Goes through Component because AlertWindow does not make its keyPressed public.
              static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        presets.loadFactoryPreset (3);
        auto* part = partAt (c.part);
        part->grabKeyboardFocus();
        ASSERT_TRUE (part->hasKeyboardFocus (false)) << "the window takes the focus";

        // The key goes in at the window and reaches the part through the focus, so this also
        // proves that the part accepts it.
        EXPECT_TRUE (window.press (juce::KeyPress (c.key)));
        runPendingMessages();
        c.check (*this);
        // The check may just have dismissed a menu or dialog; this second run lets it finish
        // closing, so the next case starts with nothing modal.
        runPendingMessages();
        EXPECT_EQ (modal(), nullptr);
    }
}

//==============================================================================
TEST_F (PresetBarTest, ArrowsStepThroughFactoryThenUserPresetsAndWrap)
{
    struct Case
    {
        const char* what;
        std::vector<juce::String> userFiles; // names starting with "!" hold junk
        // Runs after the files are written, so it can load one of them.
        std::function<void (PresetBarTest&)> start;
        std::vector<int> steps;
        std::vector<juce::String> names; // expected after each step
    };

    const auto factory = [] (int index) { return [index] (PresetBarTest& t) { t.presets.loadFactoryPreset (index); }; };
    const auto user = [] (const char* name)
    { return [name] (PresetBarTest& t) { t.presets.loadUserPreset (t.folder.getChildFile (juce::String (name) + ".tslpreset")); }; };
    // Goes through the bar's own dice button, which leaves no preset of the list current.
    const auto roll = [] (PresetBarTest& t) { t.press (t.diceButton); };

    // The list is the ten factory presets followed by the user ones in name order. With A and B,
    // next from index 9 gives A, then B, then wraps to the first factory preset. After a roll
    // there is no place to step from, so next takes the first entry and previous the last.
    const Case cases[] {
        { "no user presets, last to first", {}, factory (9), { 1 }, { firstFactoryName } },
        { "no user presets, first to last", {}, factory (0), { -1 }, { lastFactoryName } },
        { "user presets after the factory ones", { "A", "B" }, factory (9), { 1, 1, 1 }, { "A", "B", firstFactoryName } },
        { "backwards into the user presets", { "A", "B" }, factory (0), { -1, -1, -1 }, { "B", "A", lastFactoryName } },
        { "after a roll, next goes to the first", { "A", "B" }, roll, { 1 }, { firstFactoryName } },
        { "after a roll, previous goes to the last", { "A", "B" }, roll, { -1 }, { "B" } },
        { "after a roll without user presets", {}, roll, { -1 }, { lastFactoryName } },
        { "the current name finds its user file", { "A", "B", "C" }, user ("B"), { 1, -1, -1 }, { "C", "B", "A" } },
        { "unreadable files are passed over", { "A", "!Broken", "C" }, user ("A"), { 1, -1 }, { "C", "A" } },
        { "only unreadable files", { "!Junk", "!Worse" }, factory (9), { 1, -1 }, { firstFactoryName, lastFactoryName } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        emptyUserFolder();
        // "!Broken" becomes Broken.tslpreset with junk inside: it is listed among the files, but
        // loading it fails and stepping has to move past it.
        for (const auto& file : c.userFiles)
            if (file.startsWith ("!"))
                addJunk (folder.getChildFile (file.substring (1) + ".tslpreset"));
            else
                addUserPreset (file);

        c.start (*this);

        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            // Only the sign of a step counts: each entry is one press.
            press (c.steps[i] < 0 ? prevArrow : nextArrow);
            EXPECT_EQ (presets.getCurrentName(), c.names[i]) << "step " << i;
            // There is no refresh in between, so the press itself has to update the shown name.
            EXPECT_EQ (bar->getShownName(), c.names[i]) << "shown at once";
        }
    }
}

TEST_F (PresetBarTest, EveryMouseButtonActsOnThePress)
{
    for (const auto button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier,
                               juce::ModifierKeys::middleButtonModifier })
    {
        // Going back to the first preset makes index 1 the result of this press and not of an
        // earlier round.
        presets.loadFactoryPreset (0);
        press (nextArrow, button);
        EXPECT_EQ (presets.getCurrentIndex(), 1) << button;

        press (diceButton, button);
        EXPECT_TRUE (presets.getCurrentName().startsWith ("Random #")) << button;
    }
}

//==============================================================================
struct MenuRow
{
    juce::String text;
    // The fields are filled by position below, so their order has to stay the same as in those
    // lists.
    int id = 0;
    bool enabled = true, ticked = false, header = false, separator = false;
};

std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;
    // The iterator stands before the first item, so next has to succeed before getItem is called.
    // By default it does not go into submenus.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        rows.push_back ({ item.text, item.itemID, item.isEnabled, item.isTicked, item.isSectionHeader, item.isSeparator });
    }
    return rows;
}

/** The menu as the user should see it, with one factory and one user item ticked (-1 and "" for none). */
std::vector<MenuRow> expectedMenu (const juce::StringArray& users, int tickedFactory, const juce::String& tickedUser)
{
    // Rebuilds the menu by hand, with the IDs that the bar has to turn back into actions: 1 to 10
    // for the factory presets, from 100 for the user ones, and 1000 to 1002 for the commands.
    // Factory IDs start at 1 because JUCE reports 0 when a menu is closed without a choice.
    std::vector<MenuRow> rows { { "PRESETS D'USINE", 0, true, false, true } };

    const char* factoryNames[] { "Still Water",  "Tidal Sweep",     "Rain on Glass", "Deep Current", "Hypnotic Pulse",
                                 "Riptide",      "Surface Shimmer", "Whirlpool",     "Frozen Lake",  "Monsoon" };
    for (int i = 0; i < 10; ++i)
        rows.push_back ({ factoryNames[i], i + 1, true, i == tickedFactory });

    rows.push_back ({ "MES PRESETS", 0, true, false, true });

    // The hint is disabled and so cannot be chosen; its ID of -1 lies outside all the ranges that
    // mean something.
    if (users.isEmpty())
        rows.push_back ({ "(aucun pour l'instant, clique sur SAVE)", -1, false });

    // An empty `tickedUser` equals no file's name, so nothing is ticked then.
    for (int i = 0; i < users.size(); ++i)
        rows.push_back ({ users[i], i + 100, true, users[i] == tickedUser });

    rows.push_back ({ {}, 0, true, false, false, true });
    rows.push_back ({ juce::String::fromUTF8 ("Enregistrer les réglages actuels..."), 1000 });
    rows.push_back ({ "Random (tout au hasard)", 1002 });
    rows.push_back ({ "Ouvrir le dossier des presets", 1001 });
    return rows;
}

TEST_F (PresetBarTest, MenuListsThePresetsAndTicksTheCurrentOne)
{
    struct Case
    {
        const char* what;
        juce::StringArray userFiles;
        std::function<void (PresetBarTest&)> start;
        int tickedFactory;
        juce::String tickedUser;
    };

    // A tick follows where the preset came from and not only its name: with factory preset 3
    // loaded, a user file also called "Deep Current" stays unticked. "alpha" listed before "Beta"
    // shows that sorting ignores case, since plain character codes would put the capital first.
    const Case cases[] {
        { "fresh instance", {}, [] (PresetBarTest&) {}, -1, {} },
        { "factory preset loaded", {}, [] (PresetBarTest& t) { t.presets.loadFactoryPreset (3); }, 3, {} },
        { "user preset loaded", { "alpha", "Beta" },
          [] (PresetBarTest& t) { t.presets.loadUserPreset (t.folder.getChildFile ("Beta.tslpreset")); }, -1, "Beta" },
        { "a user file named like the loaded factory preset", { "Deep Current" },
          [] (PresetBarTest& t) { t.presets.loadFactoryPreset (3); }, 3, {} },
        { "user preset saved", { "Mine" }, [] (PresetBarTest& t) { t.bar->saveUnderTypedName ("Mine"); }, -1, "Mine" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        emptyUserFolder();
        for (const auto& file : c.userFiles)
            addUserPreset (file);
        c.start (*this);

        // The manager reads the folder at this moment, so the list already holds the files written
        // for this case.
        const auto actual = rowsOf (bar->createMenu (presets.getUserPresets()));
        const auto expected = expectedMenu (c.userFiles, c.tickedFactory, c.tickedUser);

        // Stops the test on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ (actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE ("row " + std::to_string (i) + " " + expected[i].text.toStdString());
            EXPECT_EQ (actual[i].text, expected[i].text);
            EXPECT_EQ (actual[i].header, expected[i].header);
            EXPECT_EQ (actual[i].separator, expected[i].separator);
            // Headers and separators cannot be chosen, so their ID, state and tick mean nothing to
            // the user and are not compared.
            if (! expected[i].header && ! expected[i].separator)
            {
                EXPECT_EQ (actual[i].id, expected[i].id);
                EXPECT_EQ (actual[i].enabled, expected[i].enabled);
                EXPECT_EQ (actual[i].ticked, expected[i].ticked);
            }
        }
    }
}

TEST_F (PresetBarTest, ManyUserPresetsNeverTakeTheCommandIds)
{
    // These files are never created; the menu needs only their names, so the test stays quick.
    juce::Array<juce::File> users;
    for (int i = 0; i < 950; ++i)
        users.add (folder.getChildFile ("p" + juce::String (i).paddedLeft ('0', 4) + ".tslpreset"));

    int userItems = 0, commands = 0;
    for (const auto& row : rowsOf (bar->createMenu (users)))
    {
        if (row.id >= 100 && row.id <= 999)
            ++userItems;
        // If numbering ran on past 999, the 901st user preset would get ID 1000 and choosing it
        // would open the save dialog. Such rows would show up here as extra commands.
        commands += row.id >= 1000 ? 1 : 0;
    }

    EXPECT_EQ (userItems, 900) << "the IDs 100 to 999";
    EXPECT_EQ (commands, 3);
}

//==============================================================================
// The popup menu and the save dialog are real windows: these run under a virtual display.

TEST_F (PresetBarTest, MenuResultsReachThePresetManager)
{
    struct Case
    {
        int result;
        juce::String name;
        int index;
    };

    // Besides one choice from each end of the ranges, this covers results that mean nothing: 0 for
    // a closed menu, 11 in the gap after the factory presets and 102 just past the two user files.
    // They leave the name "Init" as it was.
    const Case cases[] {
        { 1, firstFactoryName, 0 },    { 10, lastFactoryName, 9 }, { 100, "A", -1 },         { 101, "B", -1 },
        { 102, "Init", -1 },           { 1002, "Random #1", -1 },  { 0, "Init", -1 },        { 11, "Init", -1 },
    };

    addUserPreset ("A");
    addUserPreset ("B");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.result);
        presets.applyRandomPreset(); // no factory preset is current after a roll
        // The roll above has used up a number, so the count starts again here and the command in
        // the menu gives "Random #1".
        presets.restartRandomPresets (1);
        presets.setCurrentName ("Init");
        bar->refresh();

        press (nameField);
        auto* menu = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (menu, nullptr) << "the menu is showing";
        EXPECT_GE (menu->getWidth(), 244) << "at least as wide as the name field";

        // Ends the menu as a click on an item with this ID would; the result reaches the bar
        // through a posted message, so it shows only after the loop has run.
        menu->exitModalState (c.result);
        runPendingMessages();

        EXPECT_EQ (presets.getCurrentName(), c.name);
        EXPECT_EQ (presets.getCurrentIndex(), c.index);
        EXPECT_EQ (bar->getShownName(), c.name);
    }
}

TEST_F (PresetBarTest, ClosingTheEditorDismissesAnOpenMenu)
{
    // The bar's look-and-feel comes from its parent, as in the editor, and goes with it.
    auto look = std::make_unique<juce::LookAndFeel_V4>();
    // A plain component stands in for the editor: the bar needs only a parent that carries the
    // look.
    auto editor = std::make_unique<juce::Component>();
    editor->setLookAndFeel (look.get());
    editor->addAndMakeVisible (*bar);
    const auto depthBefore = valueOf (processor, "depth");

    press (nameField);
    // A SafePointer becomes null when its component is deleted, so the test can watch the menu
    // window go without owning it.
    juce::Component::SafePointer<juce::Component> menu (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (&menu->getLookAndFeel(), look.get()) << "the menu wears the editor's look";

    // The order follows a closing editor: the look is taken off first, then the bar goes, then its
    // parent. The menu is still open throughout, and it is the bar's destructor that has to deal
    // with it.
    editor->setLookAndFeel (nullptr);
    bar.reset();
    editor.reset();

    // Gone from the screen and from the modal stack at once, no longer wearing the look.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    // Two outcomes are accepted at this point: the window is already deleted, or it is hidden and
    // waits for its deletion.
    if (menu != nullptr)
    {
        EXPECT_FALSE (menu->isVisible());
        EXPECT_NE (&menu->getLookAndFeel(), look.get());
    }
    // The look goes before the message loop runs, so a menu that still used it while being deleted
    // would touch freed memory.
    look.reset();

    runPendingMessages();
    EXPECT_EQ (menu, nullptr) << "the menu window is deleted";
    // Closing must not count as a choice: neither the name nor the sound may change.
    EXPECT_EQ (presets.getCurrentName(), "Init");
    EXPECT_EQ (valueOf (processor, "depth"), depthBefore);
}

TEST_F (PresetBarTest, ClosingTheBarLeavesOtherMenusOpen)
{
    // Another instance's menu, or the host's, is none of the bar's business.
    juce::PopupMenu other;
    other.addItem (1, "Elsewhere");
    other.showMenuAsync ({});
    juce::Component::SafePointer<juce::Component> otherMenu (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (otherMenu, nullptr);

    // Dismissing all active menus here, instead of only the bar's own, would take the other one
    // away too.
    bar.reset();

    ASSERT_NE (otherMenu, nullptr);
    EXPECT_TRUE (otherMenu->isVisible());
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    // Leaves nothing modal for the next test, where it would be mistaken for the bar's own window.
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST_F (PresetBarTest, SaveDialogProposesANameAndSavesOnReturnOnly)
{
    struct Case
    {
        const char* what;
        std::function<void (PresetBarTest&)> start;
        juce::String proposed;
        juce::String typed; // replaces the proposal unless empty
        int key;
        juce::String savedFile; // empty: nothing written
        juce::String nameAfter;
    };

    const auto factory = [] (PresetBarTest& t) { t.presets.loadFactoryPreset (2); };
    const auto roll = [] (PresetBarTest& t) { t.press (t.diceButton); };

    // The typed name loses its outer spaces and the characters a file name cannot hold: "
    // My:Preset/1 " becomes "MyPreset1". After a roll the field starts empty, and Return on an
    // empty field writes nothing and keeps the name "Random #1".
    const Case cases[] {
        { "return keeps the proposal", factory, "Rain on Glass", {}, juce::KeyPress::returnKey, "Rain on Glass", "Rain on Glass" },
        { "return saves a typed name", factory, "Rain on Glass", "  My:Preset/1 ", juce::KeyPress::returnKey, "MyPreset1", "MyPreset1" },
        { "escape cancels", factory, "Rain on Glass", "Other", juce::KeyPress::escapeKey, {}, "Rain on Glass" },
        { "no proposal after a roll", roll, {}, {}, juce::KeyPress::returnKey, {}, "Random #1" },
        { "a roll's result saved under a name", roll, {}, juce::String::fromUTF8 ("Vague d'été"), juce::KeyPress::returnKey,
          juce::String::fromUTF8 ("Vague d'été"), juce::String::fromUTF8 ("Vague d'été") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        emptyUserFolder();
        // Starts the numbering again, so that each roll in the cases is called "Random #1".
        presets.restartRandomPresets (1);
        c.start (*this);
        bar->refresh();

        press (saveButton);
        auto* dialog = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (dialog, nullptr) << "the dialog is showing";
        EXPECT_EQ (dialog->getName(), "Enregistrer le preset");
        // An assertion that stops the test, because the text editor is used without a further
        // check below.
        ASSERT_NE (dialog->getTextEditor ("name"), nullptr);
        EXPECT_EQ (dialog->getTextEditorContents ("name"), c.proposed);

        if (c.typed.isNotEmpty())
            dialog->getTextEditor ("name")->setText (c.typed);

        // The key goes straight to the dialog, so the test does not depend on which component has
        // the focus. The answer is handled in a posted message, hence the loop run before the
        // folder is read.
        static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (c.key));
        runPendingMessages();

        const auto files = folder.findChildFiles (juce::File::findFiles, false);
        if (c.savedFile.isEmpty())
        {
            EXPECT_TRUE (files.isEmpty());
        }
        else
        {
            // The folder was emptied for this case, so one file means that the save left nothing
            // else beside the preset.
            ASSERT_EQ (files.size(), 1);
            EXPECT_EQ (files[0].getFileName(), c.savedFile + ".tslpreset");
        }

        EXPECT_EQ (presets.getCurrentName(), c.nameAfter);
        EXPECT_EQ (bar->getShownName(), c.nameAfter);
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "the dialog is gone";
    }
}

TEST_F (PresetBarTest, ClosingTheEditorDismissesAnOpenSaveDialog)
{
    // The bar's look-and-feel comes from its parent, as in the editor.
    auto look = std::make_unique<juce::LookAndFeel_V4>();
    auto editor = std::make_unique<juce::Component>();
    editor->setLookAndFeel (look.get());
    editor->addAndMakeVisible (*bar);

    presets.loadFactoryPreset (4);
    press (saveButton);
    // The cast gives null when the modal component is something else, so the assertion below also
    // checks that it is a dialog.
    juce::Component::SafePointer<juce::AlertWindow> dialog (
        dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()));
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (&dialog->getLookAndFeel(), look.get()) << "the dialog wears the editor's look";

    // The dialog is a window of its own and no child of the bar, so destroying the bar does not
    // delete it by itself; the bar has to close it.
    editor->setLookAndFeel (nullptr);
    bar.reset();
    editor.reset();

    // No longer modal, so a reopened editor takes clicks at once; hidden, and without the look.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    if (dialog != nullptr)
    {
        EXPECT_FALSE (dialog->isVisible());
        EXPECT_NE (&dialog->getLookAndFeel(), look.get());
    }
    // As with the menu, the look is gone before the dialog is deleted, so the deletion must not
    // need it.
    look.reset();

    runPendingMessages();
    EXPECT_EQ (dialog, nullptr) << "the dialog is deleted";
    // A dismissed dialog must not save the name it was proposing, so the folder stays empty.
    EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, false).isEmpty());
    EXPECT_EQ (presets.getCurrentName(), "Hypnotic Pulse");

    // A new bar opens a dialog of its own, which takes the keys.
    bar = std::make_unique<PresetBar> (processor);
    bar->setBounds (0, 0, 400, 26);
    bar->setVisible (true);
    press (saveButton);
    auto* second = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    static_cast<juce::Component*> (second)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    runPendingMessages();
}

//==============================================================================
TEST_F (PresetBarTest, TypedNamesNeverLeaveAHalfWrittenFile)
{
    struct Case
    {
        const char* what;
        juce::String typed;
        juce::String savedAs; // file name without extension; empty: nothing saved
        bool keepsCurrent;    // the current preset stays as it was
    };

    // Names are cut to 128 characters. 300 times "x" therefore gives a name of 138 bytes with its
    // extension, which still fits, while 128 two-byte letters make 256 bytes even before the
    // extension.
    const Case cases[] {
        { "illegal characters removed, spaces trimmed", "  My:Preset/1  ", "MyPreset1", false },
        { "empty", "", {}, true },
        { "spaces only", "   \t ", {}, true },
        { "illegal characters only", "\"#@,;:<>*^|?\\/", {}, true },
        { "very long", juce::String::repeatedString ("x", 300), juce::String::repeatedString ("x", 128), false },
        { "accented", juce::String::fromUTF8 ("Brise légère"), juce::String::fromUTF8 ("Brise légère"), false },
        // 128 two-byte characters make a file name longer than file systems allow: the write fails.
        { "too many bytes for a file name", juce::String::repeatedString (juce::String::fromUTF8 ("é"), 300), {}, false },
        { "an existing preset's name", "Existing", "Existing", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        emptyUserFolder();
        // Three values of "depth" tell the sources apart: 10 is in the existing file, 40 is what a
        // save has to write, and 5 is set later so that a reload shows.
        addUserPreset ("Existing", 10.0f);
        presets.loadFactoryPreset (2);
        setParam (processor, "depth", 40.0f);

        // Called directly, without the dialog, so the result can be checked at once with no
        // message loop.
        bar->saveUnderTypedName (c.typed);
        EXPECT_EQ (bar->getShownName(), presets.getCurrentName());

        if (c.keepsCurrent)
        {
            EXPECT_EQ (presets.getCurrentName(), "Rain on Glass");
            EXPECT_EQ (presets.getCurrentIndex(), 2);
        }

        // Whatever happened, the folder holds only complete presets: no temporary or partial file.
        for (const auto& file : folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false))
        {
            SCOPED_TRACE (file.getFileName().toStdString());
            ASSERT_TRUE (file.hasFileExtension (".tslpreset"));
            const auto xml = juce::XmlDocument::parse (file);
            ASSERT_NE (xml, nullptr);
            EXPECT_TRUE (xml->hasTagName ("PARAMETERS"));
        }
        // The search above skips hidden files, so a temporary file whose name starts with a dot
        // would go unseen without this one.
        EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, false, ".*").isEmpty()) << "no hidden leftovers";

        if (c.savedAs.isEmpty())
        {
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "only the existing preset";
            const auto existing = folder.getChildFile ("Existing.tslpreset");
            // Loading the file and reading 10 back proves that a refused or failed save did not
            // replace its contents with the current 40.
            ASSERT_TRUE (presets.loadUserPreset (existing));
            EXPECT_FLOAT_EQ (valueOf (processor, "depth"), 10.0f) << "the existing preset is untouched";
        }
        else
        {
            const auto file = folder.getChildFile (c.savedAs + ".tslpreset");
            ASSERT_TRUE (file.existsAsFile());
            EXPECT_EQ (presets.getCurrentName(), c.savedAs);
            EXPECT_EQ (presets.getCurrentIndex(), -1);

            // Moves the parameter away from 40 first, so that the value read below can only come
            // from the file.
            setParam (processor, "depth", 5.0f);
            ASSERT_TRUE (presets.loadUserPreset (file)) << "the saved file loads back";
            EXPECT_FLOAT_EQ (valueOf (processor, "depth"), 40.0f);
        }
    }
}

TEST_F (PresetBarTest, MissingOrBrokenUserFolderStillGivesAWorkingBar)
{
    struct Case
    {
        const char* what;
        // Runs after a preset is loaded from the intact folder, so the bar meets the damage while
        // it is in use.
        std::function<void (const juce::File&)> breakFolder;
    };

    const Case cases[] {
        { "missing", [] (const juce::File& f) { f.deleteRecursively(); } },
        { "a plain file in its place", [] (const juce::File& f) { f.deleteRecursively(); f.replaceWithText ("x"); } },
        { "junk inside",
          [] (const juce::File& f)
          {
              f.getChildFile ("Empty.tslpreset").create();
              addJunk (f.getChildFile ("Text.tslpreset"));
              // This is valid XML with the wrong root tag and a "depth" of its own: loading it by
              // mistake would change the parameter that is compared below.
              f.getChildFile ("Foreign.tslpreset").replaceWithText ("<SOMETHING><PARAM id=\"depth\" value=\"1\"/></SOMETHING>");
              // A folder can carry the preset extension too, so the name alone does not make an
              // entry a preset.
              f.getChildFile ("Folder.tslpreset").createDirectory();
              // The length is given because the data starts with a zero byte, where a text
              // function would stop.
              f.getChildFile ("Binary.tslpreset").replaceWithData ("\0\xff\xfe\x01", 4);
          } },
        { "unreadable",
          [] (const juce::File& f)
          {
              addJunk (f.getChildFile ("Text.tslpreset"));
              ::chmod (f.getFullPathName().toRawUTF8(), 0);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        emptyUserFolder();
        // Starts from the last factory preset, so that next has to pass whatever the folder holds
        // before it wraps to the first.
        presets.loadFactoryPreset (9);
        const auto depth = valueOf (processor, "depth");
        c.breakFolder (folder);

        const auto menu = rowsOf (bar->createMenu (presets.getUserPresets()));
        EXPECT_EQ (menu.back().id, 1001) << "the menu is complete";

        press (nextArrow);
        EXPECT_EQ (presets.getCurrentName(), firstFactoryName);
        press (prevArrow);
        EXPECT_EQ (presets.getCurrentName(), lastFactoryName);
        // Back on the same preset, "depth" has to equal its earlier value; anything else would
        // mean that one of the broken files was applied on the way.
        EXPECT_EQ (valueOf (processor, "depth"), depth);

        bar->saveUnderTypedName ("Kept");
        // The save may work or fail, depending on what is wrong with the folder. Either way the
        // bar has to show the name the manager holds.
        EXPECT_EQ (bar->getShownName(), presets.getCurrentName());

    }
}

//==============================================================================
TEST_F (PresetBarTest, DiceWritesTheDrawOfThePresetManagersSource)
{
    presets.loadFactoryPreset (3);
    // Set to values of their own so the checks after each roll can show that the dice leave these
    // two parameters alone.
    setParam (processor, "inGain", 7.5f);
    setParam (processor, "mix", 0.3f);

    presets.restartRandomPresets (2026);
    // Seeded like the manager's source and drawn from once per roll, the twin stays in step with
    // it through all three rolls. An extra draw on either side would make the following values
    // differ.
    juce::Random twin (2026);

    for (const auto expectedName : { "Random #1", "Random #2", "Random #3" })
    {
        SCOPED_TRACE (expectedName);
        press (diceButton);

        for (const auto& [id, value] : RandomPreset::draw (twin))
        {
            auto* param = processor.apvts.getParameter (id);
            // The expected value makes the same trip to the 0 to 1 range and back as the
            // parameter's own, so that any snapping to legal steps applies to both.
            EXPECT_FLOAT_EQ (valueOf (processor, id), param->convertFrom0to1 (param->convertTo0to1 (value))) << id;
        }

        EXPECT_FLOAT_EQ (valueOf (processor, "inGain"), 7.5f);
        EXPECT_FLOAT_EQ (valueOf (processor, "mix"), 0.3f);
        EXPECT_EQ (presets.getCurrentName(), expectedName);
        EXPECT_EQ (bar->getShownName(), expectedName);
        EXPECT_EQ (presets.getCurrentIndex(), -1);
        EXPECT_FLOAT_EQ (bar->getFlash(), 0.82f) << "set to 1, then the roll's own refresh";
        EXPECT_TRUE (bar->getDiceFace() >= 1 && bar->getDiceFace() <= 6);
    }
}

TEST_F (PresetBarTest, DiceWritesEachValueAsOneGesture)
{
    struct Recorder final : public juce::AudioProcessorListener
    {
        // Each event is stored as a letter and the parameter's index, 'b' for the start of a
        // gesture, 'v' for a value and 'e' for its end, so one list shows the order across all
        // parameters.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { events.push_back ({ 'v', index }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ({ 'b', index }); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ({ 'e', index }); }

        std::vector<std::pair<char, int>> events;
    } recorder;

    presets.restartRandomPresets (99);
    juce::Random twin (99);
    // The same seed gives the same draw, which tells the test which parameters to expect and in
    // what order.
    const auto drawn = RandomPreset::draw (twin);

    // Listening lasts only for the press, so no other change gets into the list, and it ends
    // before the recorder is destroyed.
    processor.addListener (&recorder);
    press (diceButton);
    processor.removeListener (&recorder);

    // Three events per parameter and nothing more. The second parameter drawn has its events at 3,
    // 4 and 5, so gestures that overlap or share several values would break the pattern.
    ASSERT_EQ (recorder.events.size(), 3 * drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        const auto index = processor.apvts.getParameter (drawn[i].first)->getParameterIndex();
        SCOPED_TRACE (drawn[i].first.toStdString());
        EXPECT_EQ (recorder.events[3 * i], std::make_pair ('b', index));
        EXPECT_EQ (recorder.events[3 * i + 1], std::make_pair ('v', index));
        EXPECT_EQ (recorder.events[3 * i + 2], std::make_pair ('e', index));
    }
}

TEST_F (PresetBarTest, RefreshSpinsTheDiceDownAndRepaintsOnlyWhenSomethingChanged)
{
    // From here on the counter belongs to the bar and also sees the repaints its parts ask for,
    // since JUCE passes those up to the parent.
    auto& repaints = countRepaints();

    bar->refresh();
    EXPECT_EQ (repaints.count, 0) << "nothing changed";

    presets.setCurrentName ("Elsewhere");
    bar->refresh();
    EXPECT_EQ (repaints.count, 1);
    EXPECT_EQ (bar->getShownName(), "Elsewhere");
    EXPECT_EQ (partAt (nameField)->getTitle(), "Preset actuel : Elsewhere");
    bar->refresh();
    EXPECT_EQ (repaints.count, 1) << "the name is already shown";

    press (diceButton);
    int spinningRefreshes = 0;
    for (int i = 0; i < 100; ++i)
    {
        const auto before = bar->getFlash();
        const auto count = repaints.count;
        bar->refresh();

        // Down to this threshold a refresh turns the dice further and repaints once; below it the
        // value stays as it is, without being set to 0, and nothing is repainted.
        if (before > 0.001f)
        {
            ++spinningRefreshes;
            EXPECT_FLOAT_EQ (bar->getFlash(), before * 0.82f);
            EXPECT_EQ (repaints.count, count + 1);
        }
        else
        {
            EXPECT_TRUE (juce::exactlyEqual (bar->getFlash(), before)) << "at rest";
            EXPECT_EQ (repaints.count, count);
        }
    }

    // The press leaves 0.82, so refresh number n starts from 0.82 to the power n. That is about
    // 0.0012 for n = 34, still above 0.001, and about 0.00096 for n = 35, which is at rest.
    EXPECT_EQ (spinningRefreshes, 34) << "0.82 of a turn down to rest in a little over a second";
}

TEST_F (PresetBarTest, PaintsTheDiceFaceAndTheHoveredPart)
{
    const auto render = [this] { return paintBar(); };

    // Face 5 at rest around (385, 13): white pips at the centre and 4.68 px off in both
    // directions at the corners; the coral face between them.
    const auto atRest = render();
    // The corner pips lie at 385 - 4.68 = 380.32 and 385 + 4.68 = 389.68 across, and at 8.32 and
    // 17.68 down, hence columns 380 and 389 and rows 8 and 17.
    for (const auto pixel : { juce::Point<int> (384, 12), { 385, 13 }, { 380, 8 }, { 389, 8 }, { 380, 17 }, { 389, 17 } })
    {
        const auto colour = atRest.getPixelAt (pixel.x, pixel.y);
        EXPECT_GT (colour.getAlpha(), 0xE0) << pixel.toString();
        EXPECT_GT (colour.getGreen(), 0xE0) << pixel.toString();
    }
    // This pixel lies midway between the two upper pips, so it shows the translucent face alone:
    // full red at a low alpha.
    EXPECT_NEAR (atRest.getPixelAt (385, 8).getAlpha(), 0x2E, 1) << "the face between pips";
    EXPECT_EQ (atRest.getPixelAt (385, 8).getRed(), 0xFF);

    // The SAVE outline brightens when hovered.
    const auto idleOutline = atRest.getPixelAt (337, 0).getAlpha();
    juce::Component& save = *partAt (saveButton);
    // The point is the middle of the 54 x 26 button in its own coordinates, not the bar's.
    save.mouseEnter (testing_helpers::mouseEventAt (save, { 27.0f, 13.0f }, {}));
    EXPECT_GT (render().getPixelAt (337, 0).getAlpha(), idleOutline);

    // The name field's dark fill.
    EXPECT_EQ (atRest.getPixelAt (60, 20).getAlpha(), 0xAA);
}
} // namespace
