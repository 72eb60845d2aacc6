#include "ui/KnobPainter.h"
#include "ui/ImageChecks.h"
#include "ui/LiquidLook.h"
#include "ui/paint/WideRgbImage.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

TEST (KnobPainter, AKnobHandedOverLooksAsItsOwnPaintDrawsIt)
{
    // A knob drawn into the top-level component's device pixels, at every scale and with the
    // knob between device pixels, against the slider painting itself over the same pixels: the
    // kept images and the liquid's edge tables are the renderer's own, so to the level.
    LiquidLook look;
    juce::Component top;
    top.setBounds (0, 0, 100, 90);
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&look);
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    top.addAndMakeVisible (slider);

    struct Case
    {
        float scale;
        juce::Rectangle<int> bounds;
        double value;
        bool bipolar;
    };
    const Case cases[] {
        { 1.0f, { 10, 12, 73, 66 }, 0.4, false },
        { 1.5f, { 11, 13, 49, 66 }, 0.95, true },
        { 2.0f, { 10, 12, 60, 52 }, 0.1, false },
        { 1.25f, { 9, 7, 73, 66 }, 0.6, true },
    };

    for (const auto& c : cases)
    for (const double time : { 3.1, 47.77 })
    {
        SCOPED_TRACE ("scale " + juce::String (c.scale) + ", value " + juce::String (c.value) + ", at " + juce::String (time));
        slider.setBounds (c.bounds);
        slider.getProperties().set (KnobPainter::bipolarProperty, c.bipolar);
        slider.setRange (0.0, 10.0);
        slider.setValue (c.value * 10.0);
        const Ui::ScopedAnimationTime moment (time);

        const int width = juce::roundToInt (100.0f * c.scale), height = juce::roundToInt (90.0f * c.scale);
        auto painted = WideRgbImage::create (width, height);
        auto handedOver = WideRgbImage::create (width, height);
        for (auto* image : { &painted, &handedOver })
            testing_helpers::fillWithPattern (*image);

        {
            juce::Graphics g (painted);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            top.paintEntireComponent (g, true);
        }
        {
            juce::Graphics g (handedOver);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            look.knobs().handOver (g, slider, time);
            look.knobs().drawHandedOver (handedOver);
            top.paintEntireComponent (g, true); // the slider itself now draws nothing
            look.knobs().reclaim();
        }

        const auto difference = testing_helpers::largestDifference (painted, handedOver);
        EXPECT_EQ (difference.largest, 0) << "at " << difference.where.toString();
    }
    slider.setLookAndFeel (nullptr);
}
