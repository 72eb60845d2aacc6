#pragma once

#include "ui/LinkOpener.h"
#include "ui/PaintedButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** The information overlay: a dark veil over the whole editor and a card with the name, version,
    credits, licence, privacy and notices texts, the logo and the LICENCE, CODE SOURCE and FERMER
    buttons. It closes on FERMER, a click outside the card, Return or Escape. Tab goes round its
    buttons and never reaches the controls under it; closing hands the keyboard focus back to
    where it was when the overlay took it. */
class AboutPanel final : public juce::Component
{
public:
    /** One text block of the card. */
    struct Paragraph
    {
        juce::String text;
        float size = 9.5f;
        bool bold = false;
        juce::Colour colour;
        int height = 0; // laid-out height in px, written by resized()
    };

    /** Where the card and everything on it go. */
    struct Layout
    {
        juce::Rectangle<int> card, logoArea, licenceButton, sourceButton, closeButton;
        std::vector<juce::Rectangle<int>> paragraphAreas;
        int paragraphGap = 8;
        int split = 0; // index of the first paragraph of the second column; the count when there is one column
    };

    /** Builds the overlay; `onClose` is called once, when it closes. The source address and the logo
        default to the ones the build provides. */
    AboutPanel (const juce::String& productName, const juce::String& version, std::function<void()> onClose,
                const juce::String& sourceUrl = configuredSourceUrl(),
                const juce::Image& logo = embeddedLogo());

    /** Destroys the overlay; a focus request still pending then finds it gone. */
    ~AboutPanel() override;

    /** The source-code address the build was configured with; empty when there is none. */
    static juce::String configuredSourceUrl();

    /** The licence's web page the build was configured with. */
    static juce::String configuredLicenceUrl();

    /** The embedded logo, decoded; invalid if it cannot be decoded. */
    static juce::Image embeddedLogo();

    /** The archive the source is published in: the name with spaces as dashes, the version, "-source.zip". */
    static juce::String archiveName (const juce::String& productName, const juce::String& version);

    /** Lays the card out in an overlay of width x height. `layText` lays every paragraph out at the
        width it is given and returns their heights in display order. */
    static Layout arrange (int width, int height, bool hasSourceLink,
                           const std::function<std::vector<int> (int textWidth)>& layText);

    /** Stacks paragraphs of the given heights, each followed by `gap`, down the first column and,
        from index `split` on, down the second; anything taller than what is left is clipped. */
    static std::vector<juce::Rectangle<int>> stackParagraphs (juce::Rectangle<int> first, juce::Rectangle<int> second,
                                                               const std::vector<int>& heights, int split, int gap);

    /** The paragraphs in display order, with the heights of the last layout. */
    const std::vector<Paragraph>& getParagraphs() const { return paragraphs; }

    /** The current layout. */
    const Layout& getLayout() const { return layout; }

    /** True once the overlay has started closing. */
    bool isClosing() const { return closing; }

    /** True when the logo decoded and is drawn. */
    bool hasLogo() const { return logo.isValid(); }

    /** The line shown in the button row once a page could not be opened; empty before. */
    const juce::String& getNotice() const { return notice; }

    /** A press outside the card closes. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Once on screen, takes the keyboard focus (asynchronously) so that Return and Escape arrive. */
    void parentHierarchyChanged() override;

    /** Draws the veil, the card, the title, the paragraphs, the logo and the notice; the buttons
        draw themselves. */
    void paint (juce::Graphics& g) override;

    /** Return or Escape without a modifier closes; such a key is used even while closing. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Lays the paragraphs out again and places everything for the new size. */
    void resized() override;

    /** Keeps Tab and shift-Tab going round the buttons. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

private:
    void buildParagraphs();
    std::vector<int> layoutText (int width);
    void requestClose();
    void takeFocus();
    void handFocusBack();
    void openPage (const juce::String& url);
    void offerCopy (const juce::String& url);

    juce::String productName;
    juce::String version;
    std::function<void()> onClose;
    juce::String sourceUrl;
    std::vector<Paragraph> paragraphs;
    std::vector<juce::TextLayout> layouts;
    Layout layout;
    juce::Image logo;
    const juce::Font buttonFont;
    bool hasSourceLink = false;
    bool closing = false;
    juce::String notice;
    LinkOpener linkOpener;
    PaintedButton licenceButton, sourceButton, closeButton;
    juce::Component::SafePointer<juce::Component> focusBefore; // what had the focus before the overlay

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
