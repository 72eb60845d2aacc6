/*
 * Shows an information card over the editor and carries it from taking the keyboard focus to
 * closing. The constructor fixes the texts; each resize then runs arrange, which calls back into
 * layoutText to measure them, sometimes twice, and gives the rectangles that paint and mouseDown
 * read. The text layouts kept for paint come from the last measuring, so they and the stored
 * rectangles must be renewed together. The close button, a press outside the card and the closing
 * keys all end in requestClose, which acts once.
 */
#include "ui/AboutPanel.h"

#include "ui/Theme.h"
#include "ui/WrappingFocusTraverser.h"

#include <BinaryData.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace
{
const juce::Colour veilColour { 0xC0010508 };
const juce::Colour cardColour { 0xF40A1D26 };

// The literals in the layout code follow from these constants and must change with them: 68 is two
// margins plus the 24 px by which the card is narrower than its outer width, 196 adds the logo and
// its gap, 214 adds a second gap between columns.
constexpr int cardMargin = 22;    // card edge to content, left and right
constexpr int contentTop = 46;    // card top to the first paragraph, below the title row
constexpr int logoWidth = 110;
constexpr int logoHeight = 103;   // also the smallest content height
constexpr int textLogoGap = 18;
constexpr int buttonHeight = 26;

// Adds the heights from `from` up to but not including `to`, with a gap after each, the last too,
// just as stackParagraphs spends them: 20 and 30 with a gap of 8 give 66. The indices are not
// checked.
int sumOfHeights (const std::vector<int>& heights, int from, int to, int gap)
{
    return std::accumulate (heights.begin() + from, heights.begin() + to, 0,
                            [gap] (int sum, int h) { return sum + h + gap; });
}

/** A painter for one of the card's pill buttons; the primary one is aqua. */
PaintedButton::Painter pillButton (const juce::String& label, const juce::Font& font, bool primary)
{
    // The label is copied but the font is held by reference, so it must outlive the button.
    // AboutPanel declares buttonFont before its buttons, so it is built before them and destroyed
    // after them.
    return [label, &font, primary] (juce::Graphics& g, juce::Rectangle<int> area, bool hovered)
    {
        const auto fill = primary ? Ui::aqua.withAlpha (hovered ? 0.45f : 0.3f)
                                  : juce::Colours::white.withAlpha (hovered ? 0.1f : 0.05f);
        const auto rim = primary ? Ui::aqua : juce::Colours::white.withAlpha (0.25f);
        Ui::drawPillButton (g, area.toFloat(), fill, rim, label, font, juce::Colours::white);
    };
}

/** How the paragraphs fill the card: one column at most 664 px wide when they fit the height,
    else two columns in a card up to 904 px wide. */
struct Columns
{
    int outerWidth = 0;
    int columnWidth = 0; // 0 for one column
    std::vector<int> heights;
    int gap = 8;
    // placeLogoAndText tells one column from two by comparing this with the number of heights, not
    // by columnWidth.
    int split = 0; // the second column's first paragraph; the count for one column
    int contentHeight = 0;
};

// Tries one column, then a tighter gap, then two columns, which are kept even if they are still
// too tall. `layText` runs once or twice, and the heights returned are those of its last call.
Columns chooseColumns (int width, int available, const std::function<std::vector<int> (int)>& layText)
{
    Columns columns;
    columns.outerWidth = juce::jmin (width, 664);
    columns.heights = layText (columns.outerWidth - 196);
    const auto n = (int) columns.heights.size();

    // The 100 px are the card's height outside the content: 46 above, 10 down to the buttons, 26
    // for them and 18 below.
    columns.gap = sumOfHeights (columns.heights, 0, n, 8) + 100 > available ? 4 : 8;
    columns.contentHeight = sumOfHeights (columns.heights, 0, n, columns.gap);
    columns.split = n;

    if (columns.contentHeight + 100 > available)
    {
        columns.outerWidth = juce::jmin (width, 904);
        // An outer width of 904 gives (904 - 214) / 2 = 345 px for each column.
        columns.columnWidth = juce::jmax ((columns.outerWidth - 214) / 2, 0);
        columns.heights = layText (columns.columnWidth);
        columns.gap = 6;

        // The split where the taller column is shortest; the first one when several tie.
        columns.contentHeight = std::numeric_limits<int>::max();
        // Starting at 1 and stopping before n leaves neither column empty. Heights 30, 20 and 40
        // with a gap of 6 give 72 for k = 1 and 62 for k = 2, so the second column starts at the
        // third paragraph.
        for (int k = 1; k < n; ++k)
        {
            const auto taller = juce::jmax (sumOfHeights (columns.heights, 0, k, columns.gap),
                                            sumOfHeights (columns.heights, k, n, columns.gap));
            if (taller < columns.contentHeight)
            {
                columns.contentHeight = taller;
                columns.split = k;
            }
        }

        if (columns.split == n) // a single paragraph cannot be split
            columns.contentHeight = sumOfHeights (columns.heights, 0, n, columns.gap);
    }

    columns.contentHeight = juce::jmax (columns.contentHeight, logoHeight);
    return columns;
}

/** The logo at the content's top right, and the paragraphs' areas in the one or two columns left of it. */
void placeLogoAndText (AboutPanel::Layout& layout, juce::Rectangle<int> content, const Columns& columns)
{
    // As the content narrows, the text gives way first, then the gap, then the logo, and no width
    // goes negative.
    const auto shownLogoWidth = juce::jmin (content.getWidth(), logoWidth);
    layout.logoArea = { content.getRight() - shownLogoWidth, content.getY(), shownLogoWidth, logoHeight };

    const auto besideLogo = content.getWidth() - shownLogoWidth;
    auto first = content.withWidth (besideLogo - juce::jmin (besideLogo, textLogoGap));
    juce::Rectangle<int> second;

    if (columns.split < (int) columns.heights.size())
    {
        const auto textWidth = first.getWidth();
        // The second column takes what the first and the gap leave, with any pixel lost in
        // halving: an outer width of 903 has 707 px for text, split into 344, 18 and 345.
        const auto firstWidth = juce::jmin (columns.columnWidth, textWidth);
        const auto gap = juce::jmin (textWidth - firstWidth, textLogoGap);
        first.setWidth (firstWidth);
        second = { content.getX() + firstWidth + gap, content.getY(), textWidth - firstWidth - gap, content.getHeight() };
    }

    layout.paragraphAreas = AboutPanel::stackParagraphs (first, second, columns.heights, columns.split, columns.gap);
}

/** FERMER at the row's right; LICENCE, then CODE SOURCE when there is one, from its left, each
    narrowed as the row runs out. */
void placeButtons (AboutPanel::Layout& layout, juce::Rectangle<int> row, bool hasSourceLink)
{
    // Room goes to the close button first, then the licence, then the source. A row of 150 px
    // gives them 100, 40 and 0, and resized hides the empty one.
    const auto closeWidth = juce::jmin (row.getWidth(), 100);
    layout.closeButton = { row.getRight() - closeWidth, row.getY(), closeWidth, buttonHeight };

    auto rest = row.getWidth() - closeWidth;
    rest -= juce::jmin (rest, 10);
    layout.licenceButton = { row.getX(), row.getY(), juce::jmin (rest, 100), buttonHeight };

    if (hasSourceLink)
    {
        rest -= layout.licenceButton.getWidth();
        const auto gap = juce::jmin (rest, 10);
        rest -= gap;
        layout.sourceButton = { layout.licenceButton.getRight() + gap, row.getY(), juce::jmin (rest, 120), buttonHeight };
    }
}

} // namespace

// The buttons are added hidden, and resized decides which ones show. hasSourceLink must be set
// before buildParagraphs, which words two paragraphs by it, and the paragraphs must exist before
// the description is joined from them.
AboutPanel::AboutPanel (const juce::String& productNameToShow, const juce::String& versionToShow,
                        std::function<void()> onCloseCallback, const juce::String& sourceAddress,
                        const juce::Image& logoImage)
    : productName (productNameToShow),
      version (versionToShow),
      onClose (std::move (onCloseCallback)),
      sourceUrl (sourceAddress),
      logo (logoImage),
      buttonFont (Ui::font (9.5f, true, 0.15f)),
      licenceButton ("Ouvrir la licence dans le navigateur", pillButton ("LICENCE", buttonFont, false)),
      sourceButton ("Ouvrir le code source dans le navigateur", pillButton ("CODE SOURCE", buttonFont, false)),
      closeButton ("Fermer", pillButton ("FERMER", buttonFont, true))
{
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    // The drawing is kept in an image until a repaint, so a change to anything paint shows needs
    // its own repaint call, as in offerCopy.
    setBufferedToImage (true);
    hasSourceLink = sourceUrl.isNotEmpty();
    buildParagraphs();

    // The texts are painted, not held in child components, so a screen reader gets them through
    // the title and description.
    setTitle (Ui::utf8 ("À propos de ") + productName);
    juce::StringArray texts;
    for (const auto& paragraph : paragraphs)
        texts.add (paragraph.text);
    setDescription (texts.joinIntoString ("\n"));

    licenceButton.onClick = [this] { openPage (configuredLicenceUrl()); };
    sourceButton.onClick = [this] { openPage (sourceUrl); };
    closeButton.onClick = [this] { requestClose(); };
    for (auto* button : { &licenceButton, &sourceButton, &closeButton })
        addChildComponent (button);
}

AboutPanel::~AboutPanel() = default;

juce::String AboutPanel::configuredSourceUrl() { return juce::String::fromUTF8 (TESSALINE_SOURCE_URL); }

juce::String AboutPanel::configuredLicenceUrl() { return juce::String::fromUTF8 (TESSALINE_LICENCE_URL); }

juce::Image AboutPanel::embeddedLogo()
{
    return juce::ImageCache::getFromMemory (BinaryData::TessalineWaveMark_png, BinaryData::TessalineWaveMark_pngSize);
}

juce::String AboutPanel::archiveName (const juce::String& productName, const juce::String& version)
{
    // Spaces in the version are left alone: "My Synth" and "1.2.0" give
    // "My-Synth-1.2.0-source.zip".
    return productName.replace (" ", "-") + "-" + version + "-source.zip";
}

// Literals with accents or typographic marks go through Ui::utf8, since juce::String expects a
// plain char literal to be ASCII; new texts need the same care. Heights stay 0 until layoutText
// runs.
void AboutPanel::buildParagraphs()
{
    const auto white = juce::Colours::white.withAlpha (0.85f);

    const auto privacy = Ui::utf8 ("Confidentialité : ") + productName
                         + Ui::utf8 (" ne collecte aucune donnée et ne se connecte jamais à Internet. ")
                         + (hasSourceLink ? "Les boutons LICENCE et CODE SOURCE ouvrent une page dans votre navigateur."
                                          : "Le bouton LICENCE ouvre une page dans votre navigateur.");

    const auto source = hasSourceLink
                            ? "Code source : " + sourceUrl
                            : Ui::utf8 ("Code source : publié avec chaque version (archive ")
                                  + archiveName (productName, version) + ").";

    paragraphs = {
        { Ui::utf8 ("Copyright © ") + TESSALINE_COPYRIGHT_YEAR + " Korvane Records.", 9.5f, true, Ui::aqua },
        { Ui::utf8 ("Une création du label et collectif Korvane Records, développée par l’équipe de ")
              + productName + ".",
          9.5f, true, Ui::aqua },
        { productName + Ui::utf8 (" est un logiciel libre : vous pouvez le redistribuer et le modifier selon les "
                              "termes de la licence publique générale GNU Affero, version 3."),
          9.5f, true, Ui::aqua },
        { Ui::utf8 ("Il est fourni tel quel, sans aucune garantie, expresse ou implicite, notamment de qualité "
                "marchande ou d’adéquation à un usage particulier."),
          9.5f, true, Ui::aqua },
        { Ui::utf8 ("La musique que vous créez avec ") + productName + Ui::utf8 (" vous appartient entièrement."),
          9.5f, true, Ui::aqua },
        { privacy, 9.5f, false, white },
        { source, 9.5f, false, white },
        { Ui::utf8 ("Réalisé avec JUCE 8 (GNU AGPL version 3) et le SDK VST 3 de Steinberg (GNU GPL version 3) ; "
                "les autres composants et leurs licences sont listés dans le fichier NOTICES.md. VST est une "
                "marque déposée de Steinberg Media Technologies GmbH. Audio Units, Mac et macOS sont des marques "
                "d’Apple Inc. Ableton et Live sont des marques d’Ableton AG ; ")
              + productName + Ui::utf8 (" n’est ni affilié à Ableton ni approuvé par Ableton."),
          8.0f, false, Ui::dim },
    };
}

// Rebuilds `layouts` in paragraph order, so paint can pair layouts[i] with paragraphAreas[i]. When
// arrange measures twice, the second call replaces the layouts and heights of the first.
std::vector<int> AboutPanel::layoutText (int width)
{
    layouts.clear();
    std::vector<int> heights;

    for (auto& paragraph : paragraphs)
    {
        juce::AttributedString text;
        text.setJustification (juce::Justification::topLeft);
        text.setWordWrap (juce::AttributedString::byWord);
        text.setLineSpacing (0.0f);
        text.append (paragraph.text, Ui::font (paragraph.size, paragraph.bold, 0.0f), paragraph.colour);

        juce::TextLayout laidOut;
        laidOut.createLayout (text, (float) juce::jmax (width, 0)); // a tiny overlay must not ask for a negative width
        // Rounded up to whole pixels with one to spare: 23.2 becomes 25.
        paragraph.height = (int) std::ceil (laidOut.getHeight()) + 1;
        heights.push_back (paragraph.height);
        layouts.push_back (std::move (laidOut));
    }

    return heights;
}

AboutPanel::Layout AboutPanel::arrange (int width, int height, bool hasSourceLink,
                                        const std::function<std::vector<int> (int)>& layText)
{
    // Holding back 12 px leaves about 6 px free above and below the tallest card that fits.
    const auto columns = chooseColumns (width, height - 12, layText);

    Layout result;
    result.paragraphGap = columns.gap;
    result.split = columns.split;
    // In an overlay of 860 x 500 with 120 px of content, the card is 640 x 220 at (110, 140), and
    // its button row runs from y 316 to 342.
    result.card = { width / 2 - (columns.outerWidth - 24) / 2, height / 2 - (columns.contentHeight + 100) / 2,
                    columns.outerWidth - 24, columns.contentHeight + 100 };

    const juce::Rectangle<int> content { result.card.getX() + cardMargin, result.card.getY() + contentTop,
                                         juce::jmax (columns.outerWidth - 68, 0), columns.contentHeight };
    placeLogoAndText (result, content, columns);
    placeButtons (result, content.withY (result.card.getY() + columns.contentHeight + 56), hasSourceLink);
    return result;
}

// Both rectangles are copies, cut down from the top as paragraphs are placed. With heights 20, 30
// and 40, a split of 2 and a gap of 6, the paragraphs start 0 and 26 px down the first column and
// 0 px down the second. A split equal to the count leaves `second` unused.
std::vector<juce::Rectangle<int>> AboutPanel::stackParagraphs (juce::Rectangle<int> first, juce::Rectangle<int> second,
                                                               const std::vector<int>& heights, int split, int gap)
{
    std::vector<juce::Rectangle<int>> areas;
    auto* column = &first;

    for (int i = 0; i < (int) heights.size(); ++i)
    {
        if (i == split)
            column = &second;

        areas.push_back (column->removeFromTop (heights[(size_t) i]));
        column->removeFromTop (gap);
    }

    return areas;
}

void AboutPanel::requestClose()
{
    if (closing)
        return;

    // Raised before anything else, so a request made while the focus moves or the callback runs
    // returns at once. It is never lowered again.
    closing = true;
    // Must come before hiding: JUCE moves the focus out of a component being hidden, and
    // handFocusBack would then find that the panel no longer has it and do nothing.
    handFocusBack();
    setVisible (false);

    if (onClose != nullptr)
        onClose();
}

// Focus already inside the panel is not recorded, so a repeated call keeps the earlier holder.
// When nothing has the focus, null is recorded and closing gives the focus away.
void AboutPanel::takeFocus()
{
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != this && ! isParentOf (focused))
        focusBefore = focused;

    grabKeyboardFocus();
}

void AboutPanel::handFocusBack()
{
    // Focus that has since moved elsewhere is left there; `true` counts the buttons as part of the
    // panel.
    if (! hasKeyboardFocus (true))
        return;

    // Nowhere when nothing had it, rather than on the first control under the overlay, which is
    // where JUCE would move it once the overlay hides.
    if (focusBefore != nullptr && focusBefore->isShowing())
        focusBefore->grabKeyboardFocus();
    else
        giveAwayKeyboardFocus();
}

void AboutPanel::mouseDown (const juce::MouseEvent& event)
{
    // The buttons take their own presses.
    if (! layout.card.contains (event.getPosition()))
        requestClose();
}

void AboutPanel::openPage (const juce::String& url)
{
    // The address is captured by value and the panel by safe pointer, so a failure reported after
    // the panel is gone copies nothing.
    linkOpener.open (url, [safeThis = juce::Component::SafePointer<AboutPanel> (this), url] (bool opened)
                     {
                         if (! opened && safeThis != nullptr)
                             safeThis->offerCopy (url);
                     });
}

void AboutPanel::offerCopy (const juce::String& url)
{
    // No browser opened it: the address goes to the clipboard, and the overlay says so.
    juce::SystemClipboard::copyTextToClipboard (url);
    // Nothing clears the notice, so it stays for the rest of the panel's life.
    notice = Ui::utf8 ("Aucun navigateur trouvé : l’adresse est copiée dans le presse-papiers.");
    repaint();
}

void AboutPanel::parentHierarchyChanged()
{
    if (! isShowing())
        return;

    // Once on screen, take the focus so that Return and Escape reach the overlay.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<AboutPanel> (this)]
                                     {
                                         // The panel may have been deleted or closed before this
                                         // message runs, so both are checked again; a closed panel
                                         // must not pull the focus back.
                                         if (safeThis != nullptr && safeThis->isShowing())
                                             safeThis->takeFocus();
                                     });
}

void AboutPanel::paint (juce::Graphics& g)
{
    g.fillAll (veilColour);

    const auto& card = layout.card;
    const auto cardArea = card.toFloat();
    g.setColour (cardColour);
    g.fillRoundedRectangle (cardArea, 10.0f);
    g.setColour (Ui::aqua.withAlpha (0.45f));
    g.drawRoundedRectangle (cardArea.reduced (0.5f), 10.0f, 1.2f);

    const juce::Rectangle<int> titleRow { card.getX() + cardMargin, card.getY() + 14,
                                          juce::jmax (card.getWidth() - 2 * cardMargin, 0), 22 };
    g.setColour (Ui::aqua);
    g.setFont (Ui::font (11.0f, true, 0.25f));
    g.drawText (productName.toUpperCase(), titleRow, juce::Justification::centredLeft, true);
    g.setColour (Ui::dim);
    g.setFont (Ui::font (9.0f, false, 0.05f));
    g.drawText ("v" + version, titleRow, juce::Justification::centredRight, true);

    // Both lists are empty before the first resize; taking the smaller count keeps the index valid
    // in each.
    const auto shown = juce::jmin (layouts.size(), layout.paragraphAreas.size());
    for (size_t i = 0; i < shown; ++i)
        layouts[i].draw (g, layout.paragraphAreas[i].toFloat());

    if (logo.isValid())
    {
        // drawImage applies the current opacity, which the drawing above may have left below 1.
        g.setOpacity (1.0f);
        g.drawImage (logo, layout.logoArea.toFloat(), juce::RectanglePlacement::centred);
    }

    // Without a link, sourceButton is an empty rectangle at the origin, so the row is then
    // measured from the licence button. With a link and an outer width of 904, the notice gets 482
    // px.
    if (notice.isNotEmpty())
    {
        // Between the page buttons and FERMER.
        const auto left = (hasSourceLink ? layout.sourceButton : layout.licenceButton).getRight() + 12;
        const juce::Rectangle<int> row { left, layout.closeButton.getY(), layout.closeButton.getX() - 12 - left,
                                         layout.closeButton.getHeight() };
        g.setColour (Ui::coral);
        g.setFont (Ui::font (9.0f, false, 0.0f));
        g.drawFittedText (notice, row, juce::Justification::centredLeft, 2, 1.0f);
    }
}

bool AboutPanel::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    const auto plain = ! (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown()
                          || modifiers.isCommandDown());
    const auto code = key.getKeyCode();

    // An unhandled key passes on to the parent component.
    if (! plain || (code != juce::KeyPress::returnKey && code != juce::KeyPress::escapeKey))
        return false;

    requestClose();
    return true;
}

void AboutPanel::resized()
{
    // Has to come before the buttons are placed, as it replaces the rectangles they are given and,
    // through layoutText, the texts paint draws.
    layout = arrange (getWidth(), getHeight(), hasSourceLink, [this] (int width) { return layoutText (width); });

    // An empty area (no source address, or no room) leaves its button hidden, out of Tab's way.
    const std::pair<PaintedButton*, juce::Rectangle<int>> placed[] { { &licenceButton, layout.licenceButton },
                                                                    { &sourceButton, layout.sourceButton },
                                                                    { &closeButton, layout.closeButton } };
    for (const auto& [button, area] : placed)
    {
        button->setBounds (area);
        button->setVisible (! area.isEmpty());
    }
}

std::unique_ptr<juce::ComponentTraverser> AboutPanel::createKeyboardFocusTraverser()
{
    // JUCE asks the focus container for its traverser, and the constructor makes the panel one.
    return std::make_unique<WrappingFocusTraverser> (*this);
}
