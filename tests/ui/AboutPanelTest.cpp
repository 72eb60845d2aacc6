/*
 * Exercises an overlay panel with a logo, paragraphs and two or three buttons, and the helper that
 * starts a browser for its links. The layout arithmetic is checked through static functions fed
 * with made-up paragraph heights. The later tests build the panel at a fixed size, send it
 * synthetic presses and keys, and read back close counts, pixels, focus and notice. The result of
 * opening a page arrives through the message loop, so those tests press first and then run
 * messages until it shows. Some of them also replace PATH or fill the clipboard, which the whole
 * process shares, before acting.
 */
#include "TestHelpers.h"
#include "ui/AboutPanel.h"
#include "ui/ImageChecks.h"
#include "ui/LinkOpener.h"
#include "ui/SyntheticMouse.h"
#include "ui/TestWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace
{
using Rect = juce::Rectangle<int>;
using testing_helpers::countDifferentPixels;
using testing_helpers::ScopedVariable;
using testing_helpers::TemporaryFolder;
using testing_helpers::TestWindow;

// Given to a panel to get its CODE SOURCE button, and compared with the paragraph text and the
// clipboard afterwards. At namespace scope, lambdas can read it without capturing it.
const juce::String sourceAddress ("https://example.org/tessaline");

/** An overlay of the editor's size, as the editor opens it, counting its close calls. */
struct OpenPanel
{
    // The close callback captures `this`, so the object has to stay at one address while the panel
    // lives. The callback only counts: the panel still exists after closing, which lets a test ask
    // it about its state or press it again.
    explicit OpenPanel (const juce::String& source = {}, const juce::Image& logo = AboutPanel::embeddedLogo())
        : panel ("Tessaline", "1.0.4", [this] { ++closeCalls; }, source, logo)
    {
        // Made visible first because JUCE's component lookup by position finds nothing in a hidden
        // component. The bounds then give the panel the size from which the tests read its layout.
        panel.setVisible (true);
        panel.setBounds (0, 0, 892, 292);
    }

    // Declared before the panel, so it is already zero when the panel receives the callback that
    // increments it.
    int closeCalls = 0;
    AboutPanel panel;
};

/** A press at a point of the overlay, on whatever is there: a button or the overlay itself. */
void pressAt (AboutPanel& panel, juce::Point<int> position)
{
    // The shared helper takes a float position, while layouts are in whole pixels, hence this thin
    // conversion. The qualified name is needed, as the unqualified one would find this overload.
    testing_helpers::pressAt (panel, position.toFloat());
}

// Field by field rather than one comparison, so that a failure names the rectangle or number that
// differs. The paragraph areas are compared as a whole list, in order.
void expectSameLayout (const AboutPanel::Layout& a, const AboutPanel::Layout& b)
{
    EXPECT_EQ (a.card, b.card);
    EXPECT_EQ (a.logoArea, b.logoArea);
    EXPECT_EQ (a.licenceButton, b.licenceButton);
    EXPECT_EQ (a.sourceButton, b.sourceButton);
    EXPECT_EQ (a.closeButton, b.closeButton);
    EXPECT_EQ (a.paragraphAreas, b.paragraphAreas);
    EXPECT_EQ (a.paragraphGap, b.paragraphGap);
    EXPECT_EQ (a.split, b.split);
}

/** The highest brightness of any pixel in the area. */
float brightestIn (const juce::Image& image, Rect area)
{
    // Starts at 0, the lowest brightness there is, so an empty area gives 0. The right and bottom
    // edges are excluded, as in JUCE rectangles: an area at x 10 and 5 wide covers columns 10 to
    // 14.
    auto brightest = 0.0f;
    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            brightest = juce::jmax (brightest, image.getPixelAt (x, y).getBrightness());
    return brightest;
}

/** Compares colours channel by channel, allowing for the rounding of premultiplied pixels. */
void expectNearColour (juce::Colour actual, juce::Colour expected)
{
    // Iterates over pointers to the four getters. Each channel may be off by 2: an image with
    // alpha stores colours multiplied by it, and dividing it out again loses precision, the more
    // so the lower the alpha is.
    for (const auto channel : { &juce::Colour::getAlpha, &juce::Colour::getRed, &juce::Colour::getGreen,
                                &juce::Colour::getBlue })
        EXPECT_NEAR ((actual.*channel)(), (expected.*channel)(), 2) << actual.toDisplayString (true);
}

/** Paints the panel into a fresh transparent image of its size. */
juce::Image paintPanel (AboutPanel& panel)
{
    // The final `true` clears the image. Without it the pixels would start undefined, and
    // comparing two paintings of the same panel would mean nothing.
    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    juce::Graphics g (image);
    panel.paintEntireComponent (g, true);
    return image;
}
} // namespace

// Paragraph heights are given per text width, so the arithmetic is checked without the machine's fonts.
TEST (AboutPanelLayout, PlacesCardColumnsLogoAndButtons)
{
    // One row of the table: the overlay's size, the heights handed out for the first and second
    // text measurement, then the expected result. `widthsAsked` also fixes how often the text is
    // measured: one width when a single column fits, two when it does not.
    struct Case
    {
        const char* name;
        // The overlay's own size, not the card's. The rows show the card staying 12 px clear of
        // the left and right edges, at most 640 wide with one column and 880 with two: 892 gives
        // 868, while 1000 stops at 880.
        int width, height;
        bool hasSourceLink;
        std::vector<int> oneColumnHeights, twoColumnHeights;
        std::vector<int> widthsAsked;
        // `split` is the number of paragraphs in the first column, so 8 means a single column.
        // `gap` is the space between paragraphs: 8 or 4 px in one column, 6 px in two.
        int gap, split;
        Rect card, logo, licence, source, close;
        std::vector<Rect> areas;
    };

    // Eight paragraphs of 40 px are 320 px before any gap, more than the 292 px overlays they are
    // used with, which forces the second measurement for two columns.
    const std::vector<int> tall (8, 40);

    // Worked through for the first row: the text width is 640 - 2 * 22 margin - 110 logo - 18
    // between them = 468. The heights sum to 168 and seven gaps of 8 add 56, so the text takes
    // 224. With 46 above it, 18 below, 26 of buttons and 18 of margin, the card is 332 high. In
    // the second row the same sum with 8 px gaps gives 404, over the 400 available, so the gaps
    // drop to 4. In the fourth, splits 2 and 3 both make the taller column 154 px.
    const Case cases[] = {
        { "one column with 8 px gaps", 892, 600, false, { 20, 20, 20, 20, 20, 20, 20, 28 }, {}, { 468 }, 8, 8,
          { 126, 134, 640, 332 }, { 634, 180, 110, 103 }, { 148, 422, 100, 26 }, {}, { 644, 422, 100, 26 },
          { { 148, 180, 468, 20 }, { 148, 208, 468, 20 }, { 148, 236, 468, 20 }, { 148, 264, 468, 20 },
            { 148, 292, 468, 20 }, { 148, 320, 468, 20 }, { 148, 348, 468, 20 }, { 148, 376, 468, 28 } } },

        { "one column falling back to 4 px gaps, with a source link", 700, 400, true, std::vector<int> (8, 30), {},
          { 468 }, 4, 8, { 30, 14, 640, 372 }, { 538, 60, 110, 103 }, { 52, 342, 100, 26 },
          { 162, 342, 120, 26 }, { 548, 342, 100, 26 },
          { { 52, 60, 468, 30 }, { 52, 94, 468, 30 }, { 52, 128, 468, 30 }, { 52, 162, 468, 30 },
            { 52, 196, 468, 30 }, { 52, 230, 468, 30 }, { 52, 264, 468, 30 }, { 52, 298, 468, 30 } } },

        { "two columns in the editor's window", 892, 292, false, tall, { 20, 30, 20, 20, 30, 20, 20, 20 },
          { 468, 339 }, 6, 4, { 12, 39, 868, 214 }, { 748, 85, 110, 103 }, { 34, 209, 100, 26 }, {},
          { 758, 209, 100, 26 },
          { { 34, 85, 339, 20 }, { 34, 111, 339, 30 }, { 34, 147, 339, 20 }, { 34, 173, 339, 20 },
            { 391, 85, 339, 30 }, { 391, 121, 339, 20 }, { 391, 147, 339, 20 }, { 391, 173, 339, 20 } } },

        { "two columns where splits 2 and 3 tie: the first wins", 1000, 292, false, tall,
          { 54, 34, 54, 14, 14, 14, 14, 14 }, { 468, 345 }, 6, 2, { 60, 16, 880, 260 }, { 808, 62, 110, 103 },
          { 82, 232, 100, 26 }, {}, { 818, 232, 100, 26 },
          { { 82, 62, 345, 54 }, { 82, 122, 345, 34 }, { 445, 62, 345, 54 }, { 445, 122, 345, 14 },
            { 445, 142, 345, 14 }, { 445, 162, 345, 14 }, { 445, 182, 345, 14 }, { 445, 202, 345, 14 } } },

        { "short text keeps the logo's 103 px", 600, 400, false, std::vector<int> (8, 4), {}, { 404 }, 8, 8,
          { 12, 99, 576, 203 }, { 456, 145, 110, 103 }, { 34, 258, 100, 26 }, {}, { 466, 258, 100, 26 },
          { { 34, 145, 404, 4 }, { 34, 157, 404, 4 }, { 34, 169, 404, 4 }, { 34, 181, 404, 4 },
            { 34, 193, 404, 4 }, { 34, 205, 404, 4 }, { 34, 217, 404, 4 }, { 34, 229, 404, 4 } } },

        { "an overlay too narrow for text or the licence button", 150, 300, true, std::vector<int> (8, 10), {},
          { -46 }, 8, 8, { 12, 28, 126, 244 }, { 34, 74, 82, 103 }, { 34, 228, 0, 26 }, { 34, 228, 0, 26 },
          { 34, 228, 82, 26 },
          { { 34, 74, 0, 10 }, { 34, 92, 0, 10 }, { 34, 110, 0, 10 }, { 34, 128, 0, 10 }, { 34, 146, 0, 10 },
            { 34, 164, 0, 10 }, { 34, 182, 0, 10 }, { 34, 200, 0, 10 } } },
    };

    // Two columns share what one would have: in an 868 px card, 868 - 44 - 128 = 696, less 18
    // between the columns, halves to 339. In the narrowest row the width asked for is negative, 82
    // - 128 = -46, yet the resulting areas have width 0. There the close button gets the 82 px and
    // the other two shrink to nothing.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<int> asked;
        // The measuring callback stands in for real text. It notes each width before answering, so
        // the size is 1 during the first call, which gets the one-column heights; a later call
        // gets the two-column ones.
        const auto layout = AboutPanel::arrange (c.width, c.height, c.hasSourceLink, [&] (int width)
                                                 {
                                                     asked.push_back (width);
                                                     return asked.size() == 1 ? c.oneColumnHeights : c.twoColumnHeights;
                                                 });

        // Checked before the rectangles, since a wrong width or an extra measurement explains the
        // differences that would follow below.
        EXPECT_EQ (asked, c.widthsAsked);
        EXPECT_EQ (layout.paragraphGap, c.gap);
        EXPECT_EQ (layout.split, c.split);
        EXPECT_EQ (layout.card, c.card);
        EXPECT_EQ (layout.logoArea, c.logo);
        EXPECT_EQ (layout.licenceButton, c.licence);
        EXPECT_EQ (layout.sourceButton, c.source);
        EXPECT_EQ (layout.closeButton, c.close);
        EXPECT_EQ (layout.paragraphAreas, c.areas);
    }
}

// Both columns are 50 px high. In the first, 30 + 6 puts the second paragraph at 36, where 14 of
// its 30 px remain. In the second, 40 + 6 leaves 4 of 60, and the last paragraph starts at the
// bottom edge with height 0. A paragraph without room keeps its entry, so indices still match the
// paragraphs.
TEST (AboutPanelLayout, ClipsParagraphsToWhatIsLeftOfTheirColumn)
{
    const auto areas = AboutPanel::stackParagraphs ({ 0, 0, 100, 50 }, { 200, 0, 100, 50 }, { 30, 30, 40, 60, 5 }, 2, 6);

    const std::vector<Rect> expected { { 0, 0, 100, 30 }, { 0, 36, 100, 14 }, { 200, 0, 100, 40 },
                                       { 200, 46, 100, 4 }, { 200, 50, 100, 0 } };
    EXPECT_EQ (areas, expected);
}

// Uses the machine's fonts, so no exact positions can be expected, only relations that hold
// whatever the text measures.
TEST (AboutPanelLayout, RealTextStaysInsideTheCardAboveTheButtons)
{
    for (const auto& size : { juce::Point<int> (892, 292), juce::Point<int> (892, 700), juce::Point<int> (500, 400) })
    {
        SCOPED_TRACE (size.toString());
        // Built without the fixture because the size varies here. Setting the size is what
        // produces the layout read below.
        AboutPanel panel ("Tessaline", "1.0.4", [] {}, sourceAddress);
        panel.setSize (size.x, size.y);
        const auto& layout = panel.getLayout();

        // An assertion that stops the test, because the loop indexes the panel's paragraphs with
        // the same counter.
        ASSERT_EQ (layout.paragraphAreas.size(), 8u);
        for (size_t i = 0; i < layout.paragraphAreas.size(); ++i)
        {
            const auto area = layout.paragraphAreas[i];
            // A clipped area would be lower than the measured height, so equality shows that the
            // paragraph is there in full.
            EXPECT_EQ (area.getHeight(), panel.getParagraphs()[i].height) << "paragraph " << i;
            EXPECT_TRUE (layout.card.contains (area)) << "paragraph " << i;
            EXPECT_LT (area.getBottom(), layout.closeButton.getY()) << "paragraph " << i;
            EXPECT_FALSE (area.intersects (layout.logoArea)) << "paragraph " << i;
        }
    }
}

// The source button begins 10 px right of the licence button, on the same row, and is 120 px wide.
// Without an address its rectangle is exactly the default one, at 0, 0, which the second check
// adds to mere emptiness.
TEST (AboutPanel, ButtonsWithAndWithoutASourceAddress)
{
    OpenPanel withSource (sourceAddress);
    OpenPanel without;
    const auto& linked = withSource.panel.getLayout();
    const auto& plain = without.panel.getLayout();

    EXPECT_TRUE (plain.sourceButton.isEmpty());
    EXPECT_EQ (plain.sourceButton, Rect());
    EXPECT_EQ (linked.sourceButton,
               Rect (linked.licenceButton.getRight() + 10, linked.licenceButton.getY(), 120, 26));
    EXPECT_EQ (linked.licenceButton.getWidth(), 100);
    EXPECT_EQ (linked.closeButton.getRight(), linked.card.getRight() - 22);
}

// Two paragraphs depend on the address: number 5 speaks of one button or of several, and number 6
// names either the archive or the address. Texts with accents go through fromUTF8, since a plain
// char literal given to juce::String is expected to be ASCII.
TEST (AboutPanel, TextsNameTheArchiveOrTheSourceAddress)
{
    OpenPanel without;
    const auto& plain = without.panel.getParagraphs();
    ASSERT_EQ (plain.size(), 8u);
    EXPECT_TRUE (plain[5].text.endsWith ("Le bouton LICENCE ouvre une page dans votre navigateur."));
    EXPECT_TRUE (plain[5].text.startsWith (juce::String::fromUTF8 ("Confidentialité : Tessaline ne collecte")));
    EXPECT_EQ (plain[6].text,
               juce::String::fromUTF8 ("Code source : publié avec chaque version (archive Tessaline-1.0.4-source.zip)."));

    OpenPanel withSource (sourceAddress);
    const auto& linked = withSource.panel.getParagraphs();
    EXPECT_TRUE (linked[5].text.endsWith ("Les boutons LICENCE et CODE SOURCE ouvrent une page dans votre navigateur."));
    EXPECT_EQ (linked[6].text, "Code source : " + sourceAddress);

    // Spaces in the product name become hyphens, so "Tessa Line Pro" and "2.0" give a file name
    // without spaces; the dots of the version stay.
    EXPECT_EQ (AboutPanel::archiveName ("Tessaline", "1.0.4"), "Tessaline-1.0.4-source.zip");
    EXPECT_EQ (AboutPanel::archiveName ("Tessa Line Pro", "2.0"), "Tessa-Line-Pro-2.0-source.zip");
}

// Closing may be asked for twice, by a press on the veil and then on the button, but must be
// reported once. The fresh panel at the end shows that the close button does work when it comes
// first.
TEST (AboutPanel, ClicksInsideTheCardDoNothingOutsideClosesOnce)
{
    OpenPanel open;
    auto& panel = open.panel;
    const auto& layout = panel.getLayout();

    // Inside the card: on a paragraph, and where CODE SOURCE would be without a source address.
    pressAt (panel, layout.paragraphAreas.front().getCentre());
    // 40 px past the licence button lies within the 10 to 130 px that the source button would
    // cover, so this press must reach the bare card.
    pressAt (panel, { layout.licenceButton.getRight() + 40, layout.licenceButton.getCentreY() });
    EXPECT_EQ (open.closeCalls, 0);
    EXPECT_TRUE (panel.isVisible());

    // Looked up while the panel is visible: once it has closed and hidden itself, a lookup by
    // position finds nothing. The reference is then used to reach the button directly.
    auto& fermer = *panel.getComponentAt (layout.closeButton.getCentre());
    pressAt (panel, { 2, 2 });
    EXPECT_EQ (open.closeCalls, 1);
    EXPECT_TRUE (panel.isClosing());
    EXPECT_FALSE (panel.isVisible());

    // Sent to the button itself, bypassing the lookup, like a press that arrives while the overlay
    // is already closing.
    fermer.mouseDown (testing_helpers::mouseEventAt (fermer, { 10.0f, 10.0f }));
    EXPECT_EQ (open.closeCalls, 1);

    OpenPanel other;
    pressAt (other.panel, other.panel.getLayout().closeButton.getCentre());
    EXPECT_EQ (other.closeCalls, 1);
}

// Paints the panel at rest, with the mouse over one button, and after it has left. The first two
// may differ only within that button's rectangle; the first and last must match in every pixel.
TEST (AboutPanel, EachButtonLightsUpUnderTheMouseAndNothingElseDoes)
{
    for (const auto hasSource : { false, true })
    {
        SCOPED_TRACE (hasSource ? "with a source address" : "without a source address");
        OpenPanel open (hasSource ? sourceAddress : juce::String());
        auto& panel = open.panel;
        const auto& layout = panel.getLayout();
        const juce::Point<int> whereSourceIs { layout.licenceButton.getRight() + 40, layout.licenceButton.getCentreY() };
        // Outside any button the lookup returns the panel itself, so a different component at this
        // point means that the source button exists.
        EXPECT_EQ (panel.getComponentAt (whereSourceIs) != &panel, hasSource) << "CODE SOURCE is there";

        const auto idle = paintPanel (panel);
        for (const auto area : { layout.licenceButton, layout.sourceButton, layout.closeButton })
        {
            // The source button's rectangle is empty when there is no address, and its centre
            // would then point at something else.
            if (area.isEmpty())
                continue;

            SCOPED_TRACE (area.toString());
            auto& button = *panel.getComponentAt (area.getCentre());
            // Had the lookup missed the button, the mouse events would go to the panel and the
            // test would prove nothing about buttons.
            ASSERT_NE (&button, &panel);
            button.mouseEnter (testing_helpers::mouseEventAt (button, { 5.0f, 5.0f }, {}));
            testing_helpers::expectChangedOnlyInside (idle, paintPanel (panel), area);

            button.mouseExit (testing_helpers::mouseEventAt (button, { -5.0f, 5.0f }, {}));
            EXPECT_EQ (countDifferentPixels (paintPanel (panel), idle), 0);
        }
    }
}

// Both the return value and the close count matter: a key the panel does not want has to come back
// as unhandled, so that something else can have it.
TEST (AboutPanel, ReturnAndEscapeCloseOnlyWithoutModifiers)
{
    struct Case
    {
        int key;
        int modifiers;
        bool closes;
    };

    // JUCE's command modifier is Ctrl on Linux and Windows, and the Command key on macOS.
    const Case cases[] = {
        { juce::KeyPress::returnKey, 0, true },
        { juce::KeyPress::escapeKey, 0, true },
        { juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, false },
        { juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, false },
        { juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, false },
        { juce::KeyPress::returnKey, juce::ModifierKeys::commandModifier, false },
        { juce::KeyPress::spaceKey, 0, false },
        { 'q', 0, false },
    };

    for (const auto& c : cases)
    {
        // The third argument is the typed character, left at 0 so that only the key code and the
        // modifiers decide.
        const juce::KeyPress key (c.key, juce::ModifierKeys (c.modifiers), 0);
        SCOPED_TRACE (key.getTextDescription());
        OpenPanel open;

        EXPECT_EQ (open.panel.keyPressed (key), c.closes);
        EXPECT_EQ (open.closeCalls, c.closes ? 1 : 0);

        if (c.closes) // a second press while closing is swallowed
        {
            // Still reported as handled although nothing more happens; otherwise the repeat would
            // travel on to whatever lies behind the closing overlay.
            EXPECT_TRUE (open.panel.keyPressed (key));
            EXPECT_EQ (open.closeCalls, 1);
        }
    }
}

// The logo's place is reserved whether or not there is an image, so the text and buttons do not
// move when decoding fails.
TEST (AboutPanel, ALogoThatFailsToDecodeLaysOutTheSameAndIsNotDrawn)
{
    // Nine bytes, without the terminating zero, that no image format recognises. JUCE returns a
    // null image for them.
    const auto broken = juce::ImageCache::getFromMemory ("not a PNG", 9);
    OpenPanel withLogo;
    OpenPanel withoutLogo ({}, broken);

    ASSERT_TRUE (withLogo.panel.hasLogo());
    EXPECT_FALSE (withoutLogo.panel.hasLogo());
    expectSameLayout (withLogo.panel.getLayout(), withoutLogo.panel.getLayout());

    // One area serves both paintings, which the layout comparison above makes valid. The two
    // brightness limits lie far apart, so small rendering differences cannot turn one result into
    // the other.
    const auto logoArea = withLogo.panel.getLayout().logoArea;
    EXPECT_GT (brightestIn (paintPanel (withLogo.panel), logoArea), 0.6f); // the wave
    EXPECT_LT (brightestIn (paintPanel (withoutLogo.panel), logoArea), 0.2f); // bare card
}

// The image starts transparent, so outside the card the veil's own colour with its alpha of 0xC0
// is expected. Inside, the card's colour is not quite opaque either, and the expected value is
// therefore the two blended.
TEST (AboutPanel, PaintsTheVeilAroundTheCard)
{
    OpenPanel open;
    const auto image = paintPanel (open.panel);
    const auto card = open.panel.getLayout().card;
    const juce::Colour veil (0xC0010508);

    expectNearColour (image.getPixelAt (2, 2), veil);
    expectNearColour (image.getPixelAt (card.getX() - 2, card.getCentreY()), veil);

    // Inside the card, in its margin below the buttons.
    expectNearColour (image.getPixelAt (card.getX() + 12, card.getBottom() - 6),
                      veil.overlaidWith (juce::Colour (0xF40A1D26)));
}

namespace
{
/** Runs the message loop until `done()` holds, for ten seconds at most: a bound for a stuck
    test, not a timing. Returns `done()`. */
template <typename Condition>
bool runMessagesUntil (Condition done)
{
    // Messages run in slices of 10 ms, and the condition is tested before each one, so it should
    // have no side effects. If it already holds, no message runs at all. The last call decides the
    // result, so a condition met during the final slice still counts.
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (! done() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return done();
}

/** A folder for the search path holding one opener, a shell script with `body`. */
struct OpenerOnPath
{
    // The folder is a member and thus exists before this body runs. No byte order mark is written
    // and line ends are plain "\n": a mark ahead of "#!" or a carriage return after "/bin/sh"
    // would keep the system from finding the interpreter.
    OpenerOnPath (const char* name, const juce::String& body)
    {
        const auto opener = bin.getChildFile (name);
        opener.replaceWithText ("#!/bin/sh\n" + body + "\n", false, false, "\n");
        opener.setExecutePermission (true);
    }

    // Only this one folder, so no opener installed on the machine can be picked up. Where it
    // replaces PATH, scripts have to use shell built-ins or absolute paths.
    juce::String path() const { return bin.folder.getFullPathName(); }

    const TemporaryFolder bin;
};

/** Finished child processes of this one that nobody has waited for. */
int defunctChildren()
{
    int count = 0;
    const auto self = juce::String (::getpid());
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        // "pid (name) state ppid ...": the name may hold spaces, so read after its closing bracket.
        const auto stat = entry.getChildFile ("stat").loadFileAsString();
        // For "412 (a (b) c) Z 300 1" the part after the last bracket is "Z 300 1", so field 0 is
        // the state and field 1 the parent. Folders without a stat file, or processes gone since
        // the listing, yield an empty text and are skipped by the size check.
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), " ", {});
        if (fields.size() > 1 && fields[0] == "Z" && fields[1] == self)
            ++count;
    }
    return count;
}
} // namespace

TEST (AboutPanel, WithNoBrowserTheAddressIsCopiedAndTheOverlaySaysSo)
{
    // PATH leads to an empty folder, so no opener can be found, whatever is installed on the
    // machine.
    const TemporaryFolder emptyBin;
    {
        // The inner block ends before the children are counted, so that the panel is gone by then
        // and PATH no longer points at the empty folder.
        const ScopedVariable path ("PATH", emptyBin.folder.getFullPathName().toRawUTF8());
        // A known text, so that an address left by an earlier test cannot pass for one copied
        // here.
        juce::SystemClipboard::copyTextToClipboard ("before");

        OpenPanel open (sourceAddress);
        auto& panel = open.panel;
        EXPECT_TRUE (panel.getNotice().isEmpty());

        pressAt (panel, panel.getLayout().licenceButton.getCentre());
        EXPECT_TRUE (runMessagesUntil ([&] { return panel.getNotice().isNotEmpty(); }));
        EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), AboutPanel::configuredLicenceUrl());
        EXPECT_TRUE (panel.getNotice().contains ("presse-papiers")) << panel.getNotice();
        EXPECT_EQ (open.closeCalls, 0);

        pressAt (panel, panel.getLayout().sourceButton.getCentre());
        // Waits for the clipboard rather than the notice, because the notice is already filled
        // from the first press and would end the wait at once.
        EXPECT_TRUE (runMessagesUntil ([] { return juce::SystemClipboard::getTextFromClipboard() == sourceAddress; }));

        // The notice is drawn in the button row, between CODE SOURCE and FERMER.
        juce::Image image (juce::Image::ARGB, 892, 292, true);
        {
            juce::Graphics g (image);
            panel.paintEntireComponent (g, true);
        }
        const auto& layout = panel.getLayout();
        // Leaves 12 px free at either side. With the source button ending at 264 and the close
        // button starting at 758, the row runs from 276 for 470 px.
        const juce::Rectangle<int> row { layout.sourceButton.getRight() + 12, layout.closeButton.getY(),
                                         layout.closeButton.getX() - layout.sourceButton.getRight() - 24,
                                         layout.closeButton.getHeight() };
        // Counts strongly red pixels with little blue, which leaves out both the dark card and
        // white text. The whole `&&` is the condition of the `?:`, so each pixel adds 1 or 0. More
        // than 50 are wanted, so a stray edge pixel is not enough.
        int coral = 0;
        for (int y = row.getY(); y < row.getBottom(); ++y)
            for (int x = row.getX(); x < row.getRight(); ++x)
                coral += image.getPixelAt (x, y).getRed() > 150 && image.getPixelAt (x, y).getBlue() < 150 ? 1 : 0;
        EXPECT_GT (coral, 50);
    }
    EXPECT_EQ (defunctChildren(), 0) << "no finished shell is left behind";
}

// Here an opener is found and started, and only its exit status tells of the failure. The user has
// to end up with the same help as when there is none.
TEST (AboutPanel, WhenTheBrowserOpenerFailsTheAddressIsCopiedAndTheOverlaySaysSo)
{
    // Debian's sensible-browser on a machine without a browser: it is there, and it fails.
    const OpenerOnPath failing ("sensible-browser", "echo 'no browser' >&2\nexit 1");
    const ScopedVariable path ("PATH", failing.path().toRawUTF8());
    juce::SystemClipboard::copyTextToClipboard ("before");

    OpenPanel open (sourceAddress);
    auto& panel = open.panel;
    pressAt (panel, panel.getLayout().licenceButton.getCentre());

    ASSERT_TRUE (runMessagesUntil ([&] { return panel.getNotice().isNotEmpty(); }));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), AboutPanel::configuredLicenceUrl());
    EXPECT_EQ (open.closeCalls, 0);
    EXPECT_EQ (defunctChildren(), 0);
}

// The panel is destroyed between the press and the result. A result handler that still touched it
// would use freed memory, and one that still copied the address would overwrite the user's
// clipboard for a window already gone.
TEST (AboutPanel, AnOutcomeArrivingAfterTheOverlayClosedIsDropped)
{
    const TemporaryFolder emptyBin;
    const ScopedVariable path ("PATH", emptyBin.folder.getFullPathName().toRawUTF8());
    juce::SystemClipboard::copyTextToClipboard ("before");

    auto open = std::make_unique<OpenPanel> (sourceAddress);
    pressAt (open->panel, open->panel.getLayout().licenceButton.getCentre());
    // No message may run between the press and this line, or the result could arrive while the
    // panel still exists.
    open.reset();

    // Messages run in order: once this one has, the outcome posted before it has too.
    auto marker = false;
    juce::MessageManager::callAsync ([&marker] { marker = true; });
    ASSERT_TRUE (runMessagesUntil ([&] { return marker; }));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "before");
}

namespace
{
/** The overlay opened in a window over a control that wants the keyboard focus, as the "i" button
    lies under it in the editor. The control has the focus first when `focusedBelow` says so. */
struct OverlayOnScreen
{
    // The order matters: the control takes the focus while nothing covers it, and the panel is
    // added last, which puts it on top. A panel added first would lie under the control.
    explicit OverlayOnScreen (const juce::String& source = {}, bool focusedBelow = false) : open (source)
    {
        below.setBounds (860, 13, 20, 20);
        window.addAndMakeVisible (below);
        if (focusedBelow)
            below.grabKeyboardFocus();
        window.addAndMakeVisible (open.panel);
    }

    /** Lets the overlay take the focus, as it does once it is showing. */
    bool overlayTakesTheFocus()
    {
        // Asks for the panel itself, not one of its buttons, so that a following Tab starts from a
        // known place. The focus comes with a message, hence the wait.
        return runMessagesUntil ([this] { return open.panel.hasKeyboardFocus (false); });
    }

    /** The focused component's accessible title, or "" when nothing has the focus. */
    static juce::String focusedTitle()
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr ? focused->getTitle() : juce::String();
    }

    // Declared first and so destroyed last: the control and the panel leave the window before it
    // goes.
    TestWindow window { 892, 292 };
    juce::TextButton below { "i" };
    OpenPanel open;
};

// The buttons are recognised by these accessible titles, so the wording here has to match the
// panel's exactly.
const juce::String licenceTitle ("Ouvrir la licence dans le navigateur");
const juce::String sourceTitle ("Ouvrir le code source dans le navigateur");
const juce::String closeTitle ("Fermer");
const juce::KeyPress tab (juce::KeyPress::tabKey);
const juce::KeyPress shiftTab (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
} // namespace

// Each list ends with its first title again, which proves the wrap at the end. The focus is then
// on the first button, so one step backwards must wrap the other way, to the close button, without
// touching the control underneath.
TEST (AboutPanel, TabGoesRoundItsButtonsAndNeverUnderTheOverlay)
{
    struct Case
    {
        juce::String source;
        juce::StringArray forwards; // from the overlay itself, Tab after Tab
    };

    const Case cases[] {
        { {}, { licenceTitle, closeTitle, licenceTitle } },
        { sourceAddress, { licenceTitle, sourceTitle, closeTitle, licenceTitle } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.source.isEmpty() ? "without a source address" : "with a source address");
        OverlayOnScreen screen (c.source);
        ASSERT_TRUE (screen.overlayTakesTheFocus());

        for (const auto& title : c.forwards)
        {
            // The press must be reported as handled; an unhandled Tab could be used elsewhere to
            // move the focus out of the overlay.
            EXPECT_TRUE (screen.window.press (tab));
            EXPECT_EQ (OverlayOnScreen::focusedTitle(), title);
        }

        // Backwards from the first button, round to the last.
        EXPECT_TRUE (screen.window.press (shiftTab));
        EXPECT_EQ (OverlayOnScreen::focusedTitle(), closeTitle);
        EXPECT_FALSE (screen.below.hasKeyboardFocus (false));
    }
}

// A focused button takes Return and Space for its own action, so Return on a link button opens a
// page instead of closing the overlay. Escape closes from anywhere, and shift-Return is refused
// even on the close button.
TEST (AboutPanel, ReturnOrSpaceOnAFocusedButtonActsAndEscapeStillCloses)
{
    // No browser: a page the keys open shows up as the notice.
    const TemporaryFolder emptyBin;
    const ScopedVariable path ("PATH", emptyBin.folder.getFullPathName().toRawUTF8());

    struct Case
    {
        const char* what;
        juce::String button;
        juce::KeyPress key;
        bool closes, opensPage;
    };

    const Case cases[] {
        { "Return on FERMER", closeTitle, juce::KeyPress (juce::KeyPress::returnKey), true, false },
        { "Space on FERMER", closeTitle, juce::KeyPress (juce::KeyPress::spaceKey), true, false },
        { "Space on LICENCE", licenceTitle, juce::KeyPress (juce::KeyPress::spaceKey), false, true },
        { "Return on CODE SOURCE", sourceTitle, juce::KeyPress (juce::KeyPress::returnKey), false, true },
        { "Escape on LICENCE", licenceTitle, juce::KeyPress (juce::KeyPress::escapeKey), true, false },
        { "shift-Return on FERMER", closeTitle, juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0),
          false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // With a source address all three buttons exist, so each title in the table can be
        // reached: one Tab to the licence, two to the source, three to the close button.
        OverlayOnScreen screen (sourceAddress);
        ASSERT_TRUE (screen.overlayTakesTheFocus());
        while (OverlayOnScreen::focusedTitle() != c.button)
            ASSERT_TRUE (screen.window.press (tab));

        // Handled exactly when something happens, so the shift-Return row expects false.
        EXPECT_EQ (screen.window.press (c.key), c.closes || c.opensPage);
        auto& panel = screen.open.panel;
        if (c.opensPage)
            EXPECT_TRUE (runMessagesUntil ([&panel] { return panel.getNotice().isNotEmpty(); }));
        else
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

        EXPECT_EQ (screen.open.closeCalls, c.closes ? 1 : 0);
        EXPECT_EQ (panel.getNotice().isNotEmpty(), c.opensPage);
    }
}

// Moves the focus from the panel to one of its buttons before closing, so that it is a child, not
// the panel, that loses it. The previous holder has to get it back, or nobody if there was none.
TEST (AboutPanel, ClosingHandsTheKeyboardFocusBackWhereItWas)
{
    for (const auto focusedBelow : { true, false })
    {
        SCOPED_TRACE (focusedBelow ? "the control below had it" : "nothing had it");
        OverlayOnScreen screen ({}, focusedBelow);
        // Confirms the starting point before the overlay takes over; without it, a focus that was
        // never given would make the final check meaningless.
        ASSERT_EQ (screen.below.hasKeyboardFocus (false), focusedBelow) << "the window takes the focus";
        ASSERT_TRUE (screen.overlayTakesTheFocus());

        screen.window.press (tab);
        ASSERT_EQ (OverlayOnScreen::focusedTitle(), licenceTitle);
        EXPECT_TRUE (screen.window.press (juce::KeyPress (juce::KeyPress::escapeKey)));
        EXPECT_EQ (screen.open.closeCalls, 1);

        // Not on whichever control under the overlay JUCE would pick first.
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), focusedBelow ? &screen.below : nullptr);
    }
}

// Needs the panel in a window, since JUCE creates no accessibility handler for a component without
// one. The titles are collected in the order the handler lists its children, so that order is part
// of what is checked.
TEST (AboutPanel, AccessibilityClientsMeetTheOverlayAndItsButtonsInFrench)
{
    OverlayOnScreen screen (sourceAddress);
    auto* overlay = screen.open.panel.getAccessibilityHandler();
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (overlay->getTitle(), juce::String::fromUTF8 ("À propos de Tessaline"));
    EXPECT_TRUE (overlay->getDescription().contains (juce::String::fromUTF8 ("ne collecte aucune donnée")));

    juce::StringArray titles;
    for (const auto* child : overlay->getChildren())
    {
        EXPECT_EQ (child->getRole(), juce::AccessibilityRole::button);
        titles.add (child->getTitle());
    }
    EXPECT_EQ (titles, juce::StringArray (licenceTitle, sourceTitle, closeTitle));
}

// Runs a real script that records its argument. The address contains a space, so it arrives whole
// only if it is passed as one argument, not split by a shell on the way.
TEST (LinkOpener, StartsTheFirstOpenerOnThePathAndLeavesNoFinishedChild)
{
    const TemporaryFolder bin;
    const auto received = bin.getChildFile ("received.txt");
    const auto opener = bin.getChildFile ("xdg-open");
    // Writes to a ".part" file and renames it, so the final name never shows a half-written
    // address. The two echoes at the end use both output streams: an opener that prints must still
    // count as successful.
    ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\necho \"$1\" > '" + received.getFullPathName() + ".part'\n"
                                         "/bin/mv '" + received.getFullPathName() + ".part' '" + received.getFullPathName() + "'\n"
                                         "echo noise; echo more noise >&2\n",
                                         false, false, "\n"));
    ASSERT_TRUE (opener.setExecutePermission (true));

    // The real folder stands between two useless entries, so the search must go on past the first.
    // With nothing to find, the result is an empty File.
    EXPECT_EQ (LinkOpener::findOpener ("relative/dir:" + bin.folder.getFullPathName() + ":/nonexistent"), opener);
    EXPECT_EQ (LinkOpener::findOpener ("/nonexistent"), juce::File());

    LinkOpener linkOpener;
    // Empty until the callback has run, which keeps "no answer yet" apart from an answer of false.
    std::optional<bool> outcome;
    linkOpener.open ("https://example.org/a b", [&] (bool opened) { outcome = opened; }, bin.folder.getFullPathName());

    ASSERT_TRUE (runMessagesUntil ([&] { return outcome.has_value(); }));
    EXPECT_TRUE (*outcome);
    EXPECT_EQ (received.loadFileAsString().trimEnd(), "https://example.org/a b");
    EXPECT_EQ (defunctChildren(), 0);
}

// A status of 0 means opened; any other status, death by a signal or a missing opener means not.
// An opener that outlasts the patience counts as opened.
TEST (LinkOpener, TheOpenersExitStatusSaysWhetherThePageOpened)
{
    struct Case
    {
        const char* script; // the opener's, or none on the path
        bool opened;
    };

    // `exec` replaces the shell, so the sleeping program is the child itself. It is still running,
    // not finished, when children are counted.
    const Case cases[] {
        { "exit 0", true },
        { "exit 1", false },
        { "exit 127", false },
        { "kill -9 $$", false },
        { "exec /bin/sleep 5", true }, // still running when the patience runs out: a browser that stays open
        { nullptr, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.script != nullptr ? c.script : "no opener");
        // Without a script, a file still lies on the path, but under a name that is not looked
        // for. It would exit with 0, so picking it up by mistake would show as a wrong true.
        const OpenerOnPath opener (c.script != nullptr ? "xdg-open" : "unrelated", c.script != nullptr ? c.script : "exit 0");

        // A patience of 200, well short of the 5 seconds the sleeping script takes, so that row
        // ends by running out of patience.
        LinkOpener linkOpener (200);
        std::optional<bool> outcome;
        linkOpener.open ("https://example.org", [&] (bool opened) { outcome = opened; }, opener.path());

        ASSERT_TRUE (runMessagesUntil ([&] { return outcome.has_value(); }));
        EXPECT_EQ (*outcome, c.opened);
        EXPECT_EQ (defunctChildren(), 0);
    }
}
