/*
 * Checks the knob, the on/off pill and the info button as controls bound to a real processor's
 * parameters. Values are pushed from either side, parameter or control, and read back on the
 * other, with mouse events made by hand. Each test that needs a processor creates it before the
 * control, so the control and its link to the parameters are destroyed first.
 */
#include "TestHelpers.h"
#include "params/ParameterIds.h"
#include "ui/InfoButton.h"
#include "ui/Knob.h"
#include "ui/LiquidLook.h"
#include "ui/PillToggle.h"
#include "ui/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_helpers::mouseEventAt;
using testing_helpers::setParam;
using testing_helpers::valueOf;

// The synchronous notification makes the parameter change before the next line reads it.
// Tolerances cover the trip through the parameter's normalised float.
TEST (Knob, SliderAndParameterFollowEachOther)
{
    TessalineAudioProcessor processor;
    Knob knob (processor.apvts, ParamIDs::depth, "Depth", false, "Wave depth");

    setParam (processor, ParamIDs::depth, 45.0f);
    EXPECT_NEAR (knob.slider.getValue(), 45.0, 1.0e-4);

    knob.slider.setValue (12.5, juce::sendNotificationSync);
    EXPECT_NEAR (valueOf (processor, ParamIDs::depth), 12.5f, 1.0e-4f);
    EXPECT_EQ (knob.slider.getTextFromValue (knob.slider.getValue()), "12.5 dB");
}

TEST (Knob, CaptionTooltipAndStyle)
{
    TessalineAudioProcessor processor;
    Knob knob (processor.apvts, ParamIDs::invert, "Invert", true, "Wave inversion");

    EXPECT_EQ (knob.label.getText(), "INVERT");
    // Both start as true and are filled in by reference, so the false checked below must really
    // have been written. A caption that took clicks would keep them from what lies around it.
    auto labelTakesClicks = true, labelChildrenTakeClicks = true;
    knob.label.getInterceptsMouseClicks (labelTakesClicks, labelChildrenTakeClicks);
    EXPECT_FALSE (labelTakesClicks);
    EXPECT_EQ (knob.slider.getTooltip(), "Wave inversion");
    // A property that was never set converts to false, so this also shows that the knob stored it.
    EXPECT_TRUE ((bool) knob.slider.getProperties()["bipolar"]);
    EXPECT_EQ (knob.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_TRUE (knob.slider.getRotaryParameters().stopAtEnd);
}

// Checks the drawn result and not the angles, as an arc can be given in several equivalent angle
// pairs. The sampled degrees require light from 240 over the top to 120 and none from 160 to 200.
TEST (Knob, FullRangeSweepsOverTheTopAndLeavesTheBottomOpen)
{
    TessalineAudioProcessor processor;
    Knob knob (processor.apvts, ParamIDs::depth, "Depth", false, {});
    const auto rotary = knob.slider.getRotaryParameters();

    // The knob at its maximum, drawn as the look draws it: 46 px centred at (50, 50), its track
    // 20 px from the centre.
    LiquidLook look;
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    // The position 1.0 stands for the maximum, so the value arc covers the entire sweep and the
    // unlit points can only belong to the opening.
    look.drawRotarySlider (g, 0, 0, 100, 100, 1.0f, rotary.startAngleRadians, rotary.endAngleRadians, knob.slider);

    // Degrees clockwise from 12 o'clock, clear of the white value dot at the end of the sweep.
    const auto litAt = [&image] (float degrees)
    {
        // Sine goes with x and cosine with y, since 0 is at the top, and y is subtracted because
        // it grows downwards. 90 degrees gives (70, 50) and 180 gives (50, 70).
        const auto angle = juce::degreesToRadians (degrees);
        const auto pixel = image.getPixelAt (juce::roundToInt (50.0f + 20.0f * std::sin (angle)),
                                             juce::roundToInt (50.0f - 20.0f * std::cos (angle)));
        return pixel.getGreen() > 150 && pixel.getRed() < 150; // the value arc's aqua
    };

    for (const float degrees : { 240.0f, 270.0f, 0.0f, 90.0f, 120.0f })
        EXPECT_TRUE (litAt (degrees)) << degrees << " degrees, inside the sweep";
    for (const float degrees : { 160.0f, 180.0f, 200.0f })
        EXPECT_FALSE (litAt (degrees)) << degrees << " degrees, the opening at the bottom";
}

// All four defaults are greater than 1, the top of the normalised range, so a reset that mistook a
// normalised value for a real one cannot pass.
TEST (Knob, DoubleClickReturnsToTheDefaultInRealUnits)
{
    // Defaults far from their normalised values, on skewed and linear ranges.
    const std::pair<const char*, float> defaults[] {
        { ParamIDs::release, 60.0f },
        { ParamIDs::multiply, 1.5f },
        { ParamIDs::depth, 30.0f },
        { ParamIDs::areaHigh, 20000.0f },
    };

    TessalineAudioProcessor processor;
    for (const auto& [id, defaultValue] : defaults)
    {
        Knob knob (processor.apvts, id, id, false, {});
        EXPECT_TRUE (knob.slider.isDoubleClickReturnEnabled()) << id;
        // The tolerance grows with the value: 2 for 20000 but 0.00015 for 1.5.
        EXPECT_NEAR (knob.slider.getDoubleClickReturnValue(), defaultValue, defaultValue * 1.0e-4) << id;

        // Moves away from the default first, so that the double click has something to restore.
        knob.slider.setValue (knob.slider.getMinimum(), juce::sendNotificationSync);
        knob.slider.mouseDoubleClick (mouseEventAt (knob.slider, { 5.0f, 5.0f }));
        EXPECT_NEAR (valueOf (processor, id), defaultValue, defaultValue * 1.0e-4) << id;
    }
}

namespace
{
/** Counts the change gestures a parameter reports, begun and ended. */
struct GestureCount final : public juce::AudioProcessorParameter::Listener
{
    explicit GestureCount (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureCount() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override {}
    // Both branches are variables of the same type, so the conditional yields the variable itself
    // and the increment lands in one of the two counts.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begun : ended); }

    juce::AudioProcessorParameter& parameter;
    int begun = 0, ended = 0;
};
} // namespace

// In the second round no mouse release comes: the knob is destroyed at the end of the inner block
// while the drag is on, and that must end the gesture. The listener lives outside the block so
// that it can still hear it.
TEST (Knob, EveryDragEndsItsGestureOnceWhetherFinishedOrCutShortByClosing)
{
    for (const bool released : { true, false })
    {
        SCOPED_TRACE (released ? "released" : "closed mid-drag");
        TessalineAudioProcessor processor;
        GestureCount gestures (*processor.apvts.getParameter (ParamIDs::depth));
        {
            Knob knob (processor.apvts, ParamIDs::depth, "Depth", false, {});
            knob.setBounds (0, 0, 73, 92);
            knob.slider.mouseDown (mouseEventAt (knob.slider, { 30.0f, 30.0f }));
            EXPECT_EQ (gestures.begun, 1);
            EXPECT_EQ (gestures.ended, 0);
            if (released)
                knob.slider.mouseUp (mouseEventAt (knob.slider, { 30.0f, 20.0f }));
        }
        EXPECT_EQ (gestures.begun, 1);
        EXPECT_EQ (gestures.ended, 1) << "the host's gesture must end exactly once";
    }
}

// An unknown id must not stop the knob from being built. With no parameter there is no default to
// return to, so the double-click reset stays off.
TEST (Knob, MissingParameterGetsNoReset)
{
    TessalineAudioProcessor processor;
    Knob knob (processor.apvts, "noSuchParameter", "None", false, {});

    EXPECT_FALSE (knob.slider.isDoubleClickReturnEnabled());
}

TEST (Knob, CaptionOnTopSliderAndFullWidthValueBoxBelow)
{
    TessalineAudioProcessor processor;
    Knob knob (processor.apvts, ParamIDs::depth, "Depth", false, {});

    // The caption takes 12 px and the slider the remaining 80 - 12 = 68. The value box is as wide
    // as the knob, so it has to follow each change of size.
    knob.setSize (64, 80);
    EXPECT_EQ (knob.label.getBounds(), juce::Rectangle<int> (0, 0, 64, 12));
    EXPECT_EQ (knob.slider.getBounds(), juce::Rectangle<int> (0, 12, 64, 68));
    EXPECT_EQ (knob.slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (knob.slider.getTextBoxWidth(), 64);
    EXPECT_EQ (knob.slider.getTextBoxHeight(), 14);
    EXPECT_TRUE (knob.slider.isTextBoxEditable());

    // Shorter than a caption: the caption takes it all.
    knob.setSize (40, 9);
    EXPECT_EQ (knob.label.getBounds(), juce::Rectangle<int> (0, 0, 40, 9));
    EXPECT_EQ (knob.slider.getBounds(), juce::Rectangle<int> (0, 9, 40, 0));
}

// Two clicks, to show that the second undoes the first. After each one the button's state and the
// parameter are compared, since either could change without the other.
TEST (PillToggle, ClicksFlipTheParameterAndBack)
{
    TessalineAudioProcessor processor;
    PillToggle toggle (processor.apvts, ParamIDs::freeze, "FREEZE", PillToggle::Icon::freeze);
    toggle.setSize (80, 22);
    toggle.setVisible (true); // a hidden button ignores the mouse
    const auto click = [&]
    {
        const auto e = mouseEventAt (toggle, { 40.0f, 11.0f });
        // Button declares its mouse handlers protected, while Component has them public. The calls
        // are virtual, so the button's versions still run. A click needs both: the press arms the
        // button and the release over it flips the state.
        auto& component = static_cast<juce::Component&> (toggle);
        component.mouseDown (e);
        component.mouseUp (e);
    };

    EXPECT_EQ (toggle.getButtonText(), "FREEZE");
    ASSERT_FALSE (toggle.getToggleState());

    click();
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_EQ (valueOf (processor, ParamIDs::freeze), 1.0f);

    click();
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_EQ (valueOf (processor, ParamIDs::freeze), 0.0f);
}

// The opposite direction to the clicks above: the parameter changes and the button has to follow,
// both on and off.
TEST (PillToggle, FollowsTheParameter)
{
    TessalineAudioProcessor processor;
    PillToggle toggle (processor.apvts, ParamIDs::sync, "SYNC", PillToggle::Icon::sync);

    setParam (processor, ParamIDs::sync, 1.0f);
    EXPECT_TRUE (toggle.getToggleState());
    setParam (processor, ParamIDs::sync, 0.0f);
    EXPECT_FALSE (toggle.getToggleState());
}

// The bytes C3 80 are one UTF-8 character, 0xC0, and C3 A9 are 0xE9. Taken as single-byte text,
// the tooltip would begin with 0xC3 instead, which the checks on its first and last characters
// catch. In such literals a hex escape runs on through any following hex digit, so what comes
// after it matters.
TEST (InfoButton, FrenchTooltipAndTitleKeepTheirAccents)
{
    InfoButton button ("Tessaline");

    EXPECT_EQ (button.getName(), "infos");
    EXPECT_EQ (button.getTooltip(), juce::String::fromUTF8 ("\xc3\x80 propos : licence, code source, confidentialit\xc3\xa9"));
    EXPECT_EQ (button.getTooltip()[0], (juce::juce_wchar) 0xC0);
    EXPECT_EQ (button.getTooltip().getLastCharacter(), (juce::juce_wchar) 0xE9);
    EXPECT_EQ (button.getTitle(), juce::String::fromUTF8 ("\xc3\x80 propos de Tessaline"));
}
