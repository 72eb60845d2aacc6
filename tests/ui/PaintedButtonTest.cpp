/*
 * Checks a button whose look is a callback: which keys and mouse buttons click it, when it shows a
 * focus ring and what accessibility clients see. Part wraps one button and counts its clicks,
 * while Row puts two of them and a focusable component in a real window, since focus and
 * accessibility need one. Mouse clicks count at once; those from keys and accessibility clients
 * arrive as posted messages, so those tests run the message loop before they read the count.
 */
#include "TestHelpers.h"
#include "ui/PaintedButton.h"
#include "ui/SyntheticMouse.h"
#include "ui/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
using testing_helpers::countDifferentPixels;
using testing_helpers::TestWindow;

/** A button painted in one dark flat colour, lighter when lit, that counts its clicks. */
struct Part
{
    explicit Part (const juce::String& title, juce::Rectangle<int> bounds = { 0, 0, 60, 26 })
        : button (title, [] (juce::Graphics& g, juce::Rectangle<int> area, bool lit)
                  {
                      g.setColour (lit ? juce::Colours::darkgrey : juce::Colours::black);
                      g.fillRect (area);
                  })
    {
        // The callback keeps `this`, so a Part has to stay where it was built; its JUCE component
        // already rules out copies and moves.
        button.onClick = [this] { ++clicks; };
        button.setBounds (bounds);
    }

    juce::Image paint()
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        // paintEntireComponent also draws children and whatever is painted over them, which a bare
        // call to paint would leave out.
        button.paintEntireComponent (g, true);
        return image;
    }

    int clicks = 0;
    PaintedButton button;
};

/** Lets posted messages run: the clicks the keys and accessibility clients trigger. */
void runPendingMessages()
{
    for (int i = 0; i < 3; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}

/** Two parts side by side in a window, and a plain component after them that takes the focus
    when clicked. */
struct Row
{
    Row()
    {
        // A plain component does not want the keyboard focus by default, and without it a click
        // here would leave the focus on the button.
        clickable.setWantsKeyboardFocus (true);
        clickable.setBounds (140, 0, 60, 26);
        for (auto* c : { (juce::Component*) &first.button, (juce::Component*) &second.button, &clickable })
            window.addAndMakeVisible (c);
    }

    // Declared first, the window is destroyed last, after the components it shows.
    TestWindow window { 200, 26 };
    Part first { "Premier" }, second { "Second", { 70, 0, 60, 26 } };
    juce::Component clickable;
};
} // namespace

TEST (PaintedButton, ReturnAndSpaceClickAndOtherKeysGoOnToTheParent)
{
    struct Case
    {
        juce::KeyPress key;
        bool clicks;
    };

    const Case cases[] {
        { juce::KeyPress (juce::KeyPress::returnKey), true },
        { juce::KeyPress (juce::KeyPress::spaceKey, {}, ' '), true },
        { juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, ' '), false },
        { juce::KeyPress (juce::KeyPress::escapeKey), false },
        { juce::KeyPress (juce::KeyPress::tabKey), false },
        { juce::KeyPress ('a', {}, 'a'), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getTextDescription());
        Part part ("Essai");
        // The result decides where the key goes: JUCE offers a key to the parent only when the
        // focused component returns false.
        EXPECT_EQ (part.button.keyPressed (c.key), c.clicks);
        runPendingMessages();
        EXPECT_EQ (part.clicks, c.clicks ? 1 : 0);
    }
}

TEST (PaintedButton, EveryMouseButtonClicksOnThePressAndLeavesTheFocusWhereItIs)
{
    Row row;
    // The focus starts on the first button while the clicks go to the second, so a click that took
    // the focus would show.
    row.first.button.grabKeyboardFocus();
    ASSERT_TRUE (row.first.button.hasKeyboardFocus (false)) << "the window takes the focus";

    int expected = 0;
    for (const auto buttons : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier,
                                juce::ModifierKeys::middleButtonModifier })
    {
        SCOPED_TRACE (buttons);
        // This press has no release after it, so a button that waited for the release would still
        // count nothing here. Together with the full click below, each mouse button adds 2, which
        // makes 6 in all.
        testing_helpers::pressAt (row.window, { 100.0f, 13.0f }, buttons);
        EXPECT_EQ (row.second.clicks, ++expected) << "on the press, before any release";

        testing_helpers::clickThroughPeer (row.window, { 100.0f, 13.0f }, buttons);
        EXPECT_EQ (row.second.clicks, ++expected) << "once per click";
        EXPECT_TRUE (row.first.button.hasKeyboardFocus (false));
    }
}

TEST (PaintedButton, ShowsARingWhileItHasTheFocusTheKeyboardBrought)
{
    Row row;
    auto& first = row.first;
    auto& second = row.second;
    // Both reference images are taken before any component has the focus, so they cannot contain a
    // ring.
    const auto firstIdle = first.paint();
    const auto secondIdle = second.paint();

    const auto expectRing = [] (Part& part, const juce::Image& idle, bool ring)
    {
        const auto now = part.paint();
        if (ring)
        {
            // A 1 px line around the 60 x 26 button covers 168 pixels, so more than 100 changed
            // ones mean a real outline and not a stray mark.
            EXPECT_GT (countDifferentPixels (now, idle), 100);
            EXPECT_GT (now.getPixelAt (30, 0).getBrightness(), 0.8f) << "white, over the top edge";
        }
        else
        {
            EXPECT_EQ (countDifferentPixels (now, idle), 0) << "painted as with no focus";
        }
    };

    // As the window hands its first control the focus when it is activated, or clicked.
    first.button.grabKeyboardFocus();
    ASSERT_TRUE (first.button.hasKeyboardFocus (false)) << "the window takes the focus";
    expectRing (first, firstIdle, false);

    EXPECT_TRUE (row.window.press (juce::KeyPress (juce::KeyPress::tabKey)));
    ASSERT_TRUE (second.button.hasKeyboardFocus (false));
    expectRing (second, secondIdle, true);
    expectRing (first, firstIdle, false);

    row.window.press (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    ASSERT_TRUE (first.button.hasKeyboardFocus (false));
    expectRing (first, firstIdle, true);
    expectRing (second, secondIdle, false);

    // Lost and given back directly, as when a dialog opens and closes: the ring comes back.
    first.button.giveAwayKeyboardFocus();
    expectRing (first, firstIdle, false);
    first.button.grabKeyboardFocus();
    expectRing (first, firstIdle, true);

    // A click elsewhere ends what the keyboard did.
    testing_helpers::clickThroughPeer (row.window, { 170.0f, 13.0f });
    ASSERT_TRUE (row.clickable.hasKeyboardFocus (false));
    // The same direct grab as a few lines up, yet now without a ring: what counts is whether the
    // keyboard or the mouse was used last, not how the focus arrives.
    first.button.grabKeyboardFocus();
    expectRing (first, firstIdle, false);
}

TEST (PaintedButton, AccessibilityClientsSeeAButtonWithItsTitleAndCanPressIt)
{
    Row row;
    // JUCE creates a handler only for a component that is in a window, hence the Row instead of a
    // lone Part.
    auto* handler = row.second.button.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::button);
    EXPECT_EQ (handler->getTitle(), "Second");

    EXPECT_TRUE (handler->getActions().invoke (juce::AccessibilityActionType::press));
    runPendingMessages();
    EXPECT_EQ (row.second.clicks, 1);
}
