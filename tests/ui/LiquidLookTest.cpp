/*
 * Checks the look-and-feel and the theme's painting in two ways: colours, fonts and label bounds
 * are asked for directly and compared with exact values, while knobs, liquid and glass panels are
 * painted onto small black canvases and judged by their pixels. Each painting starts from a fresh
 * canvas, so no case sees what another has drawn. Where exact shades matter, the whole image is
 * compared with a reference; elsewhere a few chosen pixels decide, and their coordinates follow
 * from the geometry passed to the drawing call.
 */
#include "TestHelpers.h"
#include "ui/LiquidLook.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace
{
const auto background = juce::Colour (0xFF000000);

juce::Image blankImage (int width, int height)
{
    // Cleared and then filled opaque, so a pixel that nothing has touched compares equal to
    // background exactly.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics (image).fillAll (background);
    return image;
}

bool looksAqua (juce::Colour c)
{
    // With the theme's 0xFF4BE3D6, green is 227 and red 75, so it passes. Black fails on green and
    // white fails on red, which keeps a bare track or a pale highlight from counting as an arc.
    return c.getGreen() > 150 && c.getRed() < 150;
}
} // namespace

TEST (LiquidLook, ThemesTheStockWidgetColours)
{
    const LiquidLook look;

    // Whole ARGB values are compared, so a transparent entry must be 0x00000000 itself; a
    // transparent white, 0x00FFFFFF, would fail.
    const std::pair<int, juce::uint32> table[] {
        { juce::Slider::textBoxTextColourId, 0xFFDCECF1 },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
        { juce::Slider::textBoxHighlightColourId, 0x594BE3D6 },
        { juce::Label::textColourId, 0xFFDCECF1 },
        { juce::ComboBox::textColourId, 0xFFDCECF1 },
        { juce::ComboBox::arrowColourId, 0xFF4BE3D6 },
        { juce::PopupMenu::textColourId, 0xFFDCECF1 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x404BE3D6 },
        { juce::PopupMenu::highlightedTextColourId, 0xFFFFFFFF },
        { juce::TextEditor::backgroundColourId, 0xFF04121A },
        { juce::TextEditor::textColourId, 0xFFDCECF1 },
        { juce::TextEditor::highlightColourId, 0x594BE3D6 },
        { juce::TextEditor::outlineColourId, 0x00000000 },
        { juce::TextEditor::focusedOutlineColourId, 0xFF4BE3D6 },
        { juce::CaretComponent::caretColourId, 0xFF4BE3D6 },
        { juce::TooltipWindow::backgroundColourId, 0xF204121A },
        { juce::TooltipWindow::textColourId, 0xFFDCECF1 },
        { juce::TooltipWindow::outlineColourId, 0x664BE3D6 },
        { juce::AlertWindow::backgroundColourId, 0xFF04121A },
        { juce::AlertWindow::textColourId, 0xFFDCECF1 },
        { juce::AlertWindow::outlineColourId, 0x804BE3D6 },
        { juce::TextButton::buttonColourId, 0xFF0D2530 },
        { juce::TextButton::textColourOffId, 0xFFDCECF1 },
        { juce::PopupMenu::headerTextColourId, 0xFF4BE3D6 },
    };

    for (const auto& [id, argb] : table)
        EXPECT_EQ (look.findColour (id).getARGB(), argb) << "colour id 0x" << juce::String::toHexString (id);
}

TEST (LiquidLook, FontsAndTextPlacementOfMenusCombosAndValueBoxes)
{
    LiquidLook look;
    juce::ComboBox box;
    box.setSize (120, 24);

    EXPECT_EQ (look.getPopupMenuFont(), Ui::font (12.5f, false, 0.0f));
    EXPECT_EQ (look.getComboBoxFont (box), Ui::font (10.5f, true, 0.0f));

    juce::Label comboText;
    look.positionComboBoxText (box, comboText);
    // The text starts 8 px in and ends at 106, leaving 14 px of the 120 px box free on the right.
    EXPECT_EQ (comboText.getBounds(), juce::Rectangle<int> (8, 0, 98, 24));
    EXPECT_EQ (comboText.getFont(), Ui::font (10.5f, true, 0.0f));
    EXPECT_EQ (comboText.getJustificationType(), juce::Justification (juce::Justification::centredLeft));

    juce::Slider slider;
    slider.setLookAndFeel (&look);
    // The look hands back a raw pointer that the caller owns, hence the unique_ptr.
    const std::unique_ptr<juce::Label> valueBox (look.createSliderTextBox (slider));
    EXPECT_EQ (valueBox->getFont(), Ui::font (10.0f, false, 0.0f));
    EXPECT_EQ (valueBox->getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (valueBox->findColour (juce::Label::textColourId), Ui::text);
    EXPECT_TRUE (valueBox->findColour (juce::Label::backgroundColourId).isTransparent());
    slider.setLookAndFeel (nullptr);
}

TEST (LiquidLook, ValueArcRunsFromTheOriginToTheValue)
{
    // Pixels on the track at 3 and 9 o'clock: radius 20 for a 46 px knob centred at (50, 50).
    struct Case
    {
        bool bipolar;
        double value;
        bool arcAtThree;
        bool arcAtNine;
    };
    const Case cases[] {
        { false, 0.0, false, false }, // at its start value: track only
        { false, 1.0, true, true },
        { true, 0.5, false, false }, // bipolar at its centre: no arc
        { true, 1.0, true, false },
        { true, 0.0, false, true }, // bipolar at minimum: from 12 o'clock back to the start
    };

    LiquidLook look;
    // Angles run clockwise from 12 o'clock, so the sweep is 270 degrees with its middle, 2 pi, at
    // the top. 9 o'clock (1.5 pi) is reached at value 0.17 and 3 o'clock (2.5 pi) at 0.83, so a
    // full arc from the start passes both pixels, while one from the top passes only one.
    constexpr auto start = juce::MathConstants<float>::pi * 1.25f;
    constexpr auto end = juce::MathConstants<float>::pi * 2.75f;

    for (const auto& c : cases)
    {
        // A new slider for each case, so the property never carries over. Its own range and value
        // stay untouched: the position is passed straight to drawRotarySlider as a proportion from
        // 0 to 1.
        juce::Slider slider;
        slider.getProperties().set ("bipolar", c.bipolar);

        auto image = blankImage (100, 100);
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, 100, 100, (float) c.value, start, end, slider);

        const auto where = testing::Message() << "bipolar " << c.bipolar << " value " << c.value;
        EXPECT_EQ (looksAqua (image.getPixelAt (70, 50)), c.arcAtThree) << where;
        EXPECT_EQ (looksAqua (image.getPixelAt (30, 50)), c.arcAtNine) << where;
        // Capped at 46 px: nothing reaches where the track of a 100 px knob would lie.
        EXPECT_EQ (image.getPixelAt (96, 50), background) << where;
    }
}

TEST (UiTheme, LiquidFillsFromTheBottomAndNothingBelowTheThreshold)
{
    const juce::Rectangle<float> area (5.0f, 5.0f, 30.0f, 30.0f);
    const auto draw = [&] (float level)
    {
        auto image = blankImage (40, 40);
        juce::Graphics g (image);
        Ui::forEachLiquidLayer (area, level, 12.3f, 0.4f, Ui::aqua, Ui::aquaDeep, 2.0f, Ui::fillingThrough (g));
        return image;
    };

    EXPECT_EQ (testing_helpers::countDifferentPixels (draw (0.001f), blankImage (40, 40)), 0);
    EXPECT_EQ (testing_helpers::countDifferentPixels (draw (0.0f), blankImage (40, 40)), 0);

    // The area spans 5 up to but not including 35 both ways, so row 34 is its last and the loop
    // covers its full width.
    const auto full = draw (1.0f);
    for (int x = 5; x < 35; ++x)
        EXPECT_NE (full.getPixelAt (x, 34), background) << "x " << x;

    // Half of the 30 px height puts the surface near y 20. The two pixels lie ten rows above and
    // below it, so the exact shape of the surface doesn't matter.
    const auto half = draw (0.5f);
    EXPECT_EQ (half.getPixelAt (20, 10), background);
    EXPECT_NE (half.getPixelAt (20, 30), background);
}

TEST (UiTheme, GlassPanelIsAFaintWhiteVeil)
{
    auto image = blankImage (100, 100);
    juce::Graphics g (image);
    Ui::drawGlassPanel (g, { 0.0f, 0.0f, 100.0f, 100.0f }, 8.0f);

    // Below the sheen only the fill at alpha 0x09 remains.
    const auto inside = image.getPixelAt (50, 80);
    // White at alpha 9 over black gives 9 in each channel; the tolerance of 1 allows for rounding.
    EXPECT_NEAR (inside.getRed(), 9, 1);
    EXPECT_EQ (inside.getRed(), inside.getBlue());
}

TEST (UiTheme, GlassPanelDrawsTheSameAsItsThreeLayersFilledWhole)
{
    // Over a backdrop of every shade, at a fractional place.
    const juce::Rectangle<float> area { 10.0f, 7.5f, 90.0f, 80.0f };
    // The canvas is larger than the panel, so paint spilling past its edges would count as a
    // difference too. The shades stay below 256 (at most 218, 198 and 249), so none wraps round.
    auto expected = blankImage (110, 100);
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            expected.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 2), (juce::uint8) (y * 2), 90, (juce::uint8) (150 + y)));
    // A deep copy, taken before the layers go on: a plain juce::Image assignment would share the
    // pixels, and the reference drawing would end up in the backdrop as well.
    const auto backdrop = expected.createCopy();
    {
        juce::Graphics g (expected);
        g.setColour (juce::Colours::white.withAlpha (0.035f));
        g.fillRoundedRectangle (area, 8.0f);
        g.setGradientFill ({ juce::Colours::white.withAlpha (0.04f), 0.0f, area.getY(),
                             juce::Colours::transparentWhite, 0.0f, area.getY() + 40.0f, false });
        g.fillRoundedRectangle (area, 8.0f);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        // Inset by half the line's width, so the outer edge of the 1 px stroke falls on the
        // panel's own edge.
        g.drawRoundedRectangle (area.reduced (0.5f), 8.0f, 1.0f);
    }
    auto image = backdrop.createCopy();
    {
        juce::Graphics g (image);
        Ui::drawGlassPanel (g, area, 8.0f);
    }
    EXPECT_EQ (testing_helpers::countDifferentPixels (image, expected), 0);
}
