/*
 * Checks how the wave display draws and how it answers the mouse, from the mapping of its axes up
 * to two pointers on a window. Most tests share a fixture with a processor and a display of 420 x
 * 208. They set parameters or published display values, then paint into an image and compare
 * pixels, or call the mouse handlers and read the parameters back, while a listener logs the
 * gestures sent on the way. The expected pixels and frequencies are mostly worked out for that
 * size, so a change of size or margins moves them.
 */
#include "PluginProcessor.h"
#include "TestHelpers.h"
#include "params/ParameterIds.h"
#include "ui/SyntheticMouse.h"
#include "ui/Theme.h"
#include "ui/WaveDisplay.h"
#include "ui/WaveGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <tuple>

using testing_helpers::setParam;
using testing_helpers::valueOf;

namespace
{
// Stands for a value that is no number at all. It compares unequal even to itself, so the cases
// that use it check the position, pixels or text that comes out.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

/** Records every change gesture of the parameters it listens to, as "begin offset", "end offset"... */
class GestureLog final : public juce::AudioProcessorParameter::Listener
{
public:
    // Each entry of ids must name a parameter of this processor, since the pointer from
    // getParameter is used at once. Only a reference is kept, so the processor has to outlive the
    // log.
    explicit GestureLog (TessalineAudioProcessor& p) : processor (p)
    {
        for (const char* id : ids)
            processor.apvts.getParameter (id)->addListener (this);
    }

    // Leaves the same parameters the constructor joined. The processor lives on after a log in
    // these tests and would otherwise call a destroyed listener at the next gesture.
    ~GestureLog() override
    {
        for (const char* id : ids)
            processor.apvts.getParameter (id)->removeListener (this);
    }

    // The base class declares this pure, so it needs a body. Values are read from the parameters
    // themselves, which leaves the log with gestures alone.
    void parameterValueChanged (int, float) override {}

    // The index is the parameter's place in the processor's own list, which is how the ID is found
    // again. The cast holds because the parameters listened to come from the value tree state, and
    // those carry an ID. Events keep their order of arrival, so a test can compare the whole list,
    // such as "begin offset", "begin gravity", "end offset", "end gravity".
    void parameterGestureChanged (int index, bool starting) override
    {
        const auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]);
        events.add ((starting ? "begin " : "end ") + parameter->paramID);
    }

    /** How many times an event was recorded. */
    int count (const juce::String& event) const
    {
        return (int) std::count (events.begin(), events.end(), event);
    }

    juce::StringArray events;

private:
    // The constructor and destructor both walk this list, so they add and remove the same
    // listeners. A gesture of a parameter that is not in it leaves no entry in the log.
    static constexpr const char* ids[] { ParamIDs::offset, ParamIDs::gravity, ParamIDs::areaLow, ParamIDs::areaHigh };
    TessalineAudioProcessor& processor;
};

/** A display at the editor's size, painted at one fixed animation time so that every paint of a
    test shows the same bubbles. Bars are off unless a test publishes some. */
class WaveDisplayTest : public ::testing::Test
{
protected:
    static constexpr double frameTime = 12.5;

    WaveDisplayTest()
    {
        processor.display.bandCount.store (0);
        display.setSize (420, 208);
    }

    /** The display over an opaque white backdrop, so that dimming shows as darker pixels. */
    juce::Image paint()
    {
        juce::Image image (juce::Image::ARGB, 420, 208, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        display.paintFrame (g, frameTime);
        return image;
    }

    // The event names the fixture's display as its component even when a test hands it to another
    // display. The position still fits there, as that display is 420 x 208 too.
    juce::MouseEvent mouseEvent (juce::Point<float> position, juce::Point<float> downPosition, int clicks = 1)
    {
        return testing_helpers::mouseEventAt (display, position, juce::ModifierKeys::leftButtonModifier, downPosition, clicks);
    }

    /** Presses at `from`, drags through `to` and releases there. */
    void drag (juce::Point<float> from, std::initializer_list<juce::Point<float>> to)
    {
        display.mouseDown (mouseEvent (from, from));
        for (auto point : to)
            display.mouseDrag (mouseEvent (point, from));
        // With an empty list the release falls on the press itself; the size check also keeps
        // end() - 1 from being read when there is no last point.
        display.mouseUp (mouseEvent (to.size() > 0 ? *(to.end() - 1) : from, from));
    }

    // Builds the geometry from the current size on every call, so a test that resizes the display
    // gets matching positions. At 420 px, 1000 Hz lies at 10 + 400 * ln 25 / ln 400, about 224.9.
    float xOf (double hz) const { return WaveGeometry (display.getWidth(), display.getHeight()).xOf (hz); }

    // Stores into the atomic that the parameter state keeps for its readers. No range is applied
    // and no listener is told, and the parameter object itself keeps its old value.
    void setRaw (const char* id, float value) { processor.apvts.getRawParameterValue (id)->store (value); }

    // Declared before the display, which is built from it, so that the display is destroyed first.
    TessalineAudioProcessor processor;
    WaveDisplay display { processor };
};

// Each channel, alpha included, may differ by the tolerance on its own. The 8-bit values become
// int before the subtraction, so a negative difference does not wrap.
bool samePixel (juce::Colour a, juce::Colour b, int tolerance = 0)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

/** A pixel dimmed by black at alpha 0x80 over what it was without the dimming. */
bool isDimmed (juce::Colour dimmed, juce::Colour undimmed)
{
    // Black at 128 of 255 leaves 127/255 of each channel: 255 becomes 127 and 200 becomes 99. The
    // division rounds down, and the tolerance of 2 takes up the renderer's own rounding.
    const auto expected = [] (juce::uint8 c) { return c * (255 - 0x80) / 255; };
    return std::abs (dimmed.getRed() - expected (undimmed.getRed())) <= 2
           && std::abs (dimmed.getGreen() - expected (undimmed.getGreen())) <= 2
           && std::abs (dimmed.getBlue() - expected (undimmed.getBlue())) <= 2;
}

bool isAqua (juce::Colour c)
{
    return samePixel (c, Ui::aqua, 3);
}

/** The curve's bright core passes through a pixel. */
bool onCurve (const juce::Image& image, int x, int y)
{
    // Reads the red channel alone. The tests also ask for false at places away from the curve, so
    // a bright background cannot pass for it.
    return image.getPixelAt (x, y).getRed() > 150;
}
} // namespace

//==============================================================================
TEST (WaveGeometry, PlotAndAxesAtTheEditorSizeAndWhenCollapsed)
{
    // The margins are 10 px left and right, 12 px above and 20 px below: 420 - 20 leaves 400, and
    // 208 - 32 leaves 176.
    const WaveGeometry editorSize (420, 208);
    EXPECT_EQ (editorSize.plotW, 400);
    EXPECT_EQ (editorSize.plotH, 176);
    EXPECT_EQ (editorSize.plotRight, 410);
    EXPECT_EQ (editorSize.plotBottom, 188);
    EXPECT_TRUE (editorSize.hasPlot());

    struct Size
    {
        int width, height, plotW, plotH;
    };

    // Sizes on both sides of the point where the plot vanishes: a width of 20 leaves 0 and 21
    // leaves 1, as do heights of 32 and 33. Smaller and even negative sizes give 0, not a negative
    // plot, and hasPlot needs both directions above 0.
    for (const auto& s : { Size { 20, 208, 0, 176 }, Size { 21, 208, 1, 176 }, Size { 420, 32, 400, 0 },
                           Size { 420, 33, 400, 1 }, Size { 0, 0, 0, 0 }, Size { -5, -5, 0, 0 } })
    {
        const WaveGeometry geometry (s.width, s.height);
        EXPECT_EQ (geometry.plotW, s.plotW) << s.width;
        EXPECT_EQ (geometry.plotH, s.plotH) << s.height;
        EXPECT_EQ (geometry.hasPlot(), s.plotW > 0 && s.plotH > 0) << s.width << " x " << s.height;
    }
}

TEST (WaveGeometry, FrequencyAndLevelAxesArePinnedAtTheirEnds)
{
    const WaveGeometry geometry (420, 208);

    struct AxisCase
    {
        double value;
        float expected;
    };

    // The axis is logarithmic over a ratio of 400, so 800 Hz, 20 times 40 Hz and a twentieth of 16
    // kHz, lands in the middle at x 210. Values beyond the axis stop at its ends, and one that is
    // not a number goes to the left end.
    for (const auto& c : { AxisCase { 40.0, 10.0f }, AxisCase { 16000.0, 410.0f }, AxisCase { 800.0, 210.0f },
                           AxisCase { 10.0, 10.0f }, AxisCase { 20000.0, 410.0f }, AxisCase { 0.0, 10.0f },
                           AxisCase { -3.0, 10.0f }, AxisCase { (double) notANumber, 10.0f }, AxisCase { (double) infinity, 410.0f } })
        EXPECT_NEAR (geometry.xOf (c.value), c.expected, 1e-4f) << c.value << " Hz";

    // 60 dB take the 160 px from y 28 to y 188, so 6 dB more than 0 lie 16 px higher, at the
    // plot's top row of 12. Louder values stop there; quieter ones, and one that is not a number,
    // go to the bottom.
    for (const auto& c : { AxisCase { 0.0, 28.0f }, AxisCase { -60.0, 188.0f }, AxisCase { 6.0, 12.0f },
                           AxisCase { -100.0, 188.0f }, AxisCase { 40.0, 12.0f }, AxisCase { (double) notANumber, 188.0f },
                           AxisCase { (double) -infinity, 188.0f } })
        EXPECT_NEAR (geometry.yOf (c.value), c.expected, 1e-4f) << c.value << " dB";

    // Edge drags: 40 Hz to 16 kHz across the plot, the parameters' range ends beyond it.
    struct DragCase
    {
        float x;
        double hz;
    };

    // One pixel inside the left end gives 40 * 400^(1/400), about 40.6 Hz, yet x 10 itself gives
    // 20 Hz. The jump lets a drag reach the parts of the range that the axis does not show. The
    // tolerance grows with the frequency, as the steps do.
    for (const auto& c : { DragCase { 210.0f, 800.0 }, DragCase { 11.0f, 40.0 * std::pow (400.0, 1.0 / 400.0) },
                           DragCase { 409.0f, 40.0 * std::pow (400.0, 399.0 / 400.0) }, DragCase { 10.0f, 20.0 },
                           DragCase { -40.0f, 20.0 }, DragCase { 410.0f, 20000.0 }, DragCase { 500.0f, 20000.0 },
                           DragCase { notANumber, 20.0 } })
        EXPECT_NEAR (geometry.frequencyAt (c.x), c.hz, 1e-9 * c.hz) << "x = " << c.x;
}

//==============================================================================
TEST_F (WaveDisplayTest, DimmingCoversTheOutsideOfTheAreaAndFourPixelsBeyondThePlot)
{
    // Has to be painted before the area is narrowed, since it is what each later pixel is measured
    // against.
    const auto undimmed = paint(); // the full range dims nothing
    setParam (processor, ParamIDs::areaLow, 1000.0f);
    setParam (processor, ParamIDs::areaHigh, 5000.0f);
    const auto dimmed = paint();

    // The edges lie near x 225 and x 332. So the columns 60 and 200 below are left of the area,
    // 360 and 400 right of it, and 280 inside it.
    ASSERT_GT (xOf (5000.0), 330.0f);
    for (int y = 16; y < 188; ++y) // below the edge dots of the full-range image
    {
        // The plot covers x 10 to 410 and the dimming goes 4 px further on each side, so 6 and 413
        // are the outermost dimmed columns while 5 and 414 stay as they were.
        for (int x : { 6, 7, 412, 413 })
            EXPECT_TRUE (isDimmed (dimmed.getPixelAt (x, y), undimmed.getPixelAt (x, y))) << x << ", " << y;

        for (int x : { 5, 414 })
            EXPECT_TRUE (samePixel (dimmed.getPixelAt (x, y), undimmed.getPixelAt (x, y))) << x << ", " << y;
    }

    for (int x : { 60, 200, 360, 400 })
    {
        for (int y : { 12, 100, 187 })
            EXPECT_TRUE (isDimmed (dimmed.getPixelAt (x, y), undimmed.getPixelAt (x, y))) << x << ", " << y;

        for (int y : { 11, 188 })
            EXPECT_TRUE (samePixel (dimmed.getPixelAt (x, y), undimmed.getPixelAt (x, y))) << x << ", " << y;
    }

    EXPECT_TRUE (samePixel (dimmed.getPixelAt (280, 100), undimmed.getPixelAt (280, 100))); // inside the area
}

TEST_F (WaveDisplayTest, AreaEdgesBeyondTheAxisArePinnedAndOutOfRangeValuesAreDrawnClamped)
{
    // The reference picture has both edges exactly on the plot's ends. 25 Hz and 18 kHz lie
    // outside the 40 Hz to 16 kHz axis, so they must give the same picture to the pixel, as must
    // the raw values.
    setParam (processor, ParamIDs::areaLow, 40.0f);
    setParam (processor, ParamIDs::areaHigh, 16000.0f);
    const auto atPlotEnds = paint();

    struct Case
    {
        const char* name;
        float low, high;
        bool raw; // written straight into the raw value, as no parameter write could
    };

    for (const auto& c : { Case { "below 40 Hz and above 16 kHz", 25.0f, 18000.0f, false },
                           Case { "range ends", 20.0f, 20000.0f, false },
                           Case { "out of range", -50.0f, 1.0e9f, true },
                           Case { "infinite", -infinity, infinity, true },
                           Case { "not a number", notANumber, 20000.0f, true } })
    {
        if (c.raw)
        {
            setRaw (ParamIDs::areaLow, c.low);
            setRaw (ParamIDs::areaHigh, c.high);
        }
        else
        {
            setParam (processor, ParamIDs::areaLow, c.low);
            setParam (processor, ParamIDs::areaHigh, c.high);
        }
        EXPECT_EQ (testing_helpers::countDifferentPixels (paint(), atPlotEnds), 0) << c.name;
    }
}

TEST_F (WaveDisplayTest, BarsStandOnThePlotBottomAndTheirCapsMarkTheBandGain)
{
    setParam (processor, ParamIDs::depth, 60.0f); // a flat wave at -30 dB (y 108), out of the way
    processor.display.invert.store (0.0f);
    processor.display.bandCount.store (1); // one bar, in the middle, 168 px wide

    struct Case
    {
        float gain;
        int capRow;
    };

    // A gain of 1 is 0 dB, row 28. A gain of 4 is about 12 dB and stops at the 6 dB row, 12. A
    // gain of 1e-6 is -120 dB and rests on the bottom, together with 0, negative gains and one
    // that is not a number.
    for (const auto& c : { Case { 0.0f, 188 }, Case { 1.0e-6f, 188 }, Case { -1.0f, 188 }, Case { notANumber, 188 },
                           Case { 1.0f, 28 }, Case { 4.0f, 12 } })
    {
        processor.display.bandLevels[0].store (c.gain);
        const auto image = paint();
        EXPECT_TRUE (isAqua (image.getPixelAt (210, c.capRow))) << c.gain;
        // The bar is 168 px wide around x 210, so it starts at x 126: 130 is inside and 120
        // outside. The check of capRow - 1 below pins the cap's top row.
        EXPECT_TRUE (isAqua (image.getPixelAt (130, c.capRow))) << c.gain;
        EXPECT_FALSE (isAqua (image.getPixelAt (120, c.capRow))) << c.gain;
        EXPECT_FALSE (isAqua (image.getPixelAt (210, c.capRow - 1))) << c.gain;
    }

    processor.display.bandCount.store (0);
    EXPECT_FALSE (isAqua (paint().getPixelAt (210, 188)));

    processor.display.bandCount.store (1000); // never read past the published bands
    // Every level is set to 0 so that all the caps lie on row 188, where one row of pixels shows
    // both ends of the colour range.
    for (auto& level : processor.display.bandLevels)
        level.store (0.0f);
    const auto allBands = paint();
    EXPECT_TRUE (isAqua (allBands.getPixelAt (10, 188)));                    // band 0 at the left end
    EXPECT_TRUE (samePixel (allBands.getPixelAt (410, 188), Ui::coral, 3)); // band 63 at the right end
}

TEST_F (WaveDisplayTest, CurveFollowsTheDepthAndTheClampedRawDepth)
{
    struct Case
    {
        const char* name;
        float depth;
        float invert, gravity;
        float y;
    };

    // Level 0.5 with invert 0; 0.5^6 with gravity 1. A raw depth out of range is drawn clamped,
    // one that is not a number as the default 30 dB.
    for (const auto& c : { Case { "depth 0", 0.0f, 1.0f, 0.5f, 28.0f },
                           Case { "flat wave", 60.0f, 0.0f, 0.5f, 108.0f },
                           Case { "heavy gravity", 60.0f, 0.0f, 1.0f, 185.5f },
                           Case { "raw depth above range", 1000.0f, 0.0f, 0.5f, 108.0f },
                           Case { "raw depth below range", -20.0f, 0.0f, 0.5f, 28.0f },
                           Case { "raw depth not a number", notANumber, 0.0f, 0.5f, 68.0f } })
    {
        // The level sets how much of the depth is taken away. At level 0.5, 60 dB become -30 dB,
        // and 28 + 30 * 160 / 60 is y 108; the default 30 dB become -15 dB, y 68. With gravity 1
        // the level is 1/64, which gives about -59.1 dB and y 185.5, read at row 185. At depth 0
        // the level has no effect.
        setRaw (ParamIDs::depth, c.depth);
        processor.display.invert.store (c.invert);
        processor.display.gravity.store (c.gravity);
        const auto image = paint();
        const auto row = (int) c.y;

        // The columns start and end 4 px inside the plot. Looking 4 rows above and below as well
        // shows that the curve is a thin line there and not a filled shape.
        for (int x = 14; x <= 406; x += 8)
        {
            EXPECT_TRUE (onCurve (image, x, row)) << c.name << " at x = " << x;
            EXPECT_FALSE (onCurve (image, x, row - 4)) << c.name << " at x = " << x;
            EXPECT_FALSE (onCurve (image, x, row + 4)) << c.name << " at x = " << x;
        }
    }
}

TEST_F (WaveDisplayTest, CurveIsTheWaveAtThePublishedPhaseAndOffset)
{
    // One plain travelling wave: level 1 (0 dB, y 28) a quarter across, level 0 (-60 dB, y 188)
    // three quarters across; half a turn of phase or offset swaps them.
    setParam (processor, ParamIDs::depth, 60.0f);
    processor.display.multiply.store (1.0f);
    processor.display.ripple.store (0.0f);
    processor.display.scan.store (0.0f);

    struct Case
    {
        double phase;
        float offset;
        bool peakAtQuarter;
    };

    // Phase and offset add up, and whole turns drop out: 0.25 + 0.25 is half a turn and swaps peak
    // and trough, while a phase of 3 looks like 0.
    for (const auto& c : { Case { 0.0, 0.0f, true }, Case { 0.5, 0.0f, false }, Case { 0.0, 0.5f, false },
                           Case { 0.25, 0.25f, false }, Case { 3.0, 0.0f, true } })
    {
        processor.display.phase.store (c.phase);
        processor.display.offset.store (c.offset);
        const auto image = paint();
        // A quarter of the 400 px plot is x 10 + 100, three quarters x 10 + 300.
        const int peakX = c.peakAtQuarter ? 110 : 310;
        const int troughX = c.peakAtQuarter ? 310 : 110;

        EXPECT_TRUE (onCurve (image, peakX, 28)) << c.phase << " + " << c.offset;
        EXPECT_TRUE (onCurve (image, troughX, 187)) << c.phase << " + " << c.offset;
        EXPECT_FALSE (onCurve (image, peakX, 187)) << c.phase << " + " << c.offset;
        EXPECT_FALSE (onCurve (image, troughX, 28)) << c.phase << " + " << c.offset;
    }
}

TEST_F (WaveDisplayTest, ReadoutShowsOnlyWhileDragging)
{
    const auto atRest = paint();
    const juce::Point<float> bodyPoint (300.0f, 100.0f);

    // The press alone turns the readout on. With no drag after it the parameters keep their
    // values, so the two pictures can differ by the readout only.
    display.mouseDown (mouseEvent (bodyPoint, bodyPoint));
    const auto dragging = paint();
    display.mouseUp (mouseEvent (bodyPoint, bodyPoint));

    EXPECT_EQ (testing_helpers::countDifferentPixels (paint(), atRest), 0);

    // Changed pixels are sorted into the readout's box, x 200 to 407 and y 16 to 31, and the rest
    // of the image, which must not change at all.
    int textPixels = 0, elsewhere = 0;
    for (int y = 0; y < 208; ++y)
        for (int x = 0; x < 420; ++x)
            if (dragging.getPixelAt (x, y) != atRest.getPixelAt (x, y))
                ++(y >= 16 && y < 32 && x >= 200 && x < 408 ? textPixels : elsewhere);

    EXPECT_GT (textPixels, 0);
    EXPECT_EQ (elsewhere, 0);
}

TEST_F (WaveDisplayTest, ReadoutOfOutOfRangeRawValuesShowsThemClampedAndNonNumbersAsTheDefault)
{
    struct Case
    {
        const char* id;
        float raw, clamped;
    };

    const juce::Point<float> bodyPoint (300.0f, 100.0f);

    // In the last two cases `clamped` holds the default instead: an infinite gravity is shown as
    // 0.5, not as the range end 1.
    for (const auto& c : { Case { ParamIDs::offset, 7.0f, 1.0f }, Case { ParamIDs::gravity, -3.0f, 0.0f },
                           Case { ParamIDs::offset, notANumber, 0.0f }, Case { ParamIDs::gravity, infinity, 0.5f } })
    {
        // The expected picture comes from a proper parameter write of the value that should be
        // shown. A raw value left by an earlier case is in both pictures of the pair, so it cannot
        // make them differ.
        setParam (processor, c.id, c.clamped);
        display.mouseDown (mouseEvent (bodyPoint, bodyPoint));
        const auto expected = paint();
        display.mouseUp (mouseEvent (bodyPoint, bodyPoint));

        setRaw (c.id, c.raw);
        display.mouseDown (mouseEvent (bodyPoint, bodyPoint));
        EXPECT_EQ (testing_helpers::countDifferentPixels (paint(), expected), 0) << c.id << " " << c.raw;
        display.mouseUp (mouseEvent (bodyPoint, bodyPoint));
    }
}

TEST (WaveDisplayReadout, Texts)
{
    struct FrequencyCase
    {
        float hz;
        const char* text;
    };

    // The unit is chosen before rounding: 999.6 is below 1000 and so reads "1000 Hz", not "1.0
    // kHz". A half goes to the even number, so 630.5 reads "630 Hz".
    for (const auto& c : { FrequencyCase { 1000.0f, "1.0 kHz" }, FrequencyCase { 999.6f, "1000 Hz" },
                           FrequencyCase { 999.4f, "999 Hz" }, FrequencyCase { 20.0f, "20 Hz" },
                           FrequencyCase { 630.5f, "630 Hz" }, FrequencyCase { 12345.0f, "12.3 kHz" },
                           FrequencyCase { 20000.0f, "20.0 kHz" } })
        EXPECT_EQ (WaveDisplay::frequencyReadout (c.hz), c.text) << c.hz;

    struct BodyCase
    {
        float offset, gravity;
        const char* text;
    };

    // 0.125 is 12.5% and goes down to 12, while 0.375 is 37.5% and goes up to 38.
    for (const auto& c : { BodyCase { 0.25f, 0.5f, "OFFSET 25%   GRAVITY 50%" }, BodyCase { 0.0f, 1.0f, "OFFSET 0%   GRAVITY 100%" },
                           BodyCase { 0.125f, 0.375f, "OFFSET 12%   GRAVITY 38%" } }) // halves go to even
        EXPECT_EQ (WaveDisplay::bodyReadout (c.offset, c.gravity), c.text);
}

//==============================================================================
TEST_F (WaveDisplayTest, EdgesAreGrabbedWithinSevenPixelsAndTheLowEdgeWins)
{
    // Edges on the plot ends, x 10 and 410, so distances are exact.
    setParam (processor, ParamIDs::areaLow, 40.0f);
    setParam (processor, ParamIDs::areaHigh, 16000.0f);

    struct Case
    {
        float x;
        int zone;
    };

    // An edge is grabbed at a distance below 7 px: x 16 is 6 px from the low edge at 10 and takes
    // it, while x 17 is exactly 7 px away and falls to the body. The reach is the same outside the
    // plot, down to x 4 and up to x 416.
    for (const auto& c : { Case { 16.0f, WaveDisplay::lowEdge }, Case { 4.0f, WaveDisplay::lowEdge },
                           Case { 17.0f, WaveDisplay::body }, Case { 3.0f, WaveDisplay::body },
                           Case { 404.0f, WaveDisplay::highEdge }, Case { 416.0f, WaveDisplay::highEdge },
                           Case { 403.0f, WaveDisplay::body }, Case { 417.0f, WaveDisplay::body },
                           Case { 210.0f, WaveDisplay::body } })
    {
        for (float y : { 0.0f, 100.0f, 207.0f }) // only x counts
            EXPECT_EQ (display.hitTest ({ c.x, y }), c.zone) << c.x << ", " << y;

        // The cursor is set by the move, so each case needs its own move before the cursor is
        // read.
        display.mouseMove (mouseEvent ({ c.x, 100.0f }, { c.x, 100.0f }));
        EXPECT_TRUE (display.getMouseCursor() == (c.zone == WaveDisplay::body ? juce::MouseCursor::UpDownLeftRightResizeCursor
                                                                              : juce::MouseCursor::LeftRightResizeCursor))
            << c.x;
    }

    setParam (processor, ParamIDs::areaLow, 1000.0f);
    setParam (processor, ParamIDs::areaHigh, 1050.0f);
    // The two edges are about 3.3 px apart, so the point tested is 1 px from the high edge and
    // about 4.3 px from the low one, within reach of both.
    const float lo = xOf (1000.0);
    const float near = xOf (1050.0);
    ASSERT_LT (near - lo, 7.0f);
    EXPECT_EQ (display.hitTest ({ near + 1.0f, 100.0f }), WaveDisplay::lowEdge); // nearer the high edge
}

TEST_F (WaveDisplayTest, EdgeDragsStopAtTheOtherEdgeAndAtTheRangeEnds)
{
    struct Case
    {
        const char* name;
        bool grabLow;
        float toX;
        float low, high;
    };

    // The expected values follow from the axis: x 210 is 800 Hz and x 380 is 40 * 400^(370/400),
    // about 10208.6 Hz. Where the pointer passes the other edge, the dragged one takes that edge's
    // value, so low and high may become equal but do not cross.
    for (const auto& c : { Case { "low inside the plot", true, 210.0f, 800.0f, 5000.0f },
                           Case { "high inside the plot", false, 380.0f, 1000.0f, 10208.6f },
                           Case { "high left of low", false, 50.0f, 1000.0f, 1000.0f },
                           Case { "low right of high", true, 400.0f, 5000.0f, 5000.0f },
                           Case { "low past the left end", true, -30.0f, 20.0f, 5000.0f },
                           Case { "high past the left end", false, -30.0f, 1000.0f, 1000.0f },
                           Case { "high past the right end", false, 450.0f, 1000.0f, 20000.0f },
                           Case { "low past the right end", true, 450.0f, 5000.0f, 5000.0f } })
    {
        setParam (processor, ParamIDs::areaLow, 1000.0f);
        setParam (processor, ParamIDs::areaHigh, 5000.0f);
        // The grab is exactly on the edge, so the edge ends up where the pointer does, with no
        // distance between them to allow for.
        const juce::Point<float> grab (xOf (c.grabLow ? 1000.0 : 5000.0), 90.0f);
        // Made after the setup writes and anew for each case, so it holds the events of this one
        // drag. Two drag steps must still give a single begin and a single end.
        GestureLog log (processor);

        drag (grab, { { grab.x + 3.0f, 120.0f }, { c.toX, 40.0f } });

        EXPECT_NEAR (valueOf (processor, ParamIDs::areaLow), c.low, 0.1f) << c.name;
        EXPECT_NEAR (valueOf (processor, ParamIDs::areaHigh), c.high, 0.1f) << c.name;
        const juce::String id = c.grabLow ? ParamIDs::areaLow : ParamIDs::areaHigh;
        EXPECT_EQ (log.events, juce::StringArray ("begin " + id, "end " + id)) << c.name;
    }
}

TEST_F (WaveDisplayTest, BodyDragsMoveOffsetAndGravityFromTheirValuesAtMouseDown)
{
    struct Case
    {
        float dx, dy;
        float offset, gravity;
    };

    // A move of dx adds dx / 400 to the offset, and dy takes dy / 176 from the gravity. So 300 px
    // turn 0.25 into 1, which wraps to 0, and 88 px upwards raise 0.5 to 1. The last case tells
    // rounding apart: 40 / 400 gives 0.35 and 44 / 176 gives 0.25, where the unrounded move would
    // miss by more than the tolerance.
    for (const auto& c : { Case { 400.0f, 0.0f, 0.25f, 0.5f },  // one plot width: a full turn
                           Case { 100.0f, 0.0f, 0.5f, 0.5f },
                           Case { 300.0f, 0.0f, 0.0f, 0.5f },   // wraps at 1
                           Case { -200.0f, 0.0f, 0.75f, 0.5f }, // and below 0
                           Case { 0.0f, -88.0f, 0.25f, 1.0f },
                           Case { 0.0f, -500.0f, 0.25f, 1.0f }, // stops at 1
                           Case { 0.0f, 300.0f, 0.25f, 0.0f },
                           Case { 40.4f, 43.6f, 0.35f, 0.25f } }) // whole pixels: 40 and 44
    {
        setParam (processor, ParamIDs::offset, 0.25f);
        setParam (processor, ParamIDs::gravity, 0.5f);
        const juce::Point<float> start (100.0f, 100.0f);
        GestureLog log (processor);

        // Every step is measured from the press, so the earlier steps leave no trace.
        drag (start, { { 250.0f, 20.0f }, { 30.0f, 180.0f }, start + juce::Point<float> (c.dx, c.dy) });

        EXPECT_NEAR (valueOf (processor, ParamIDs::offset), c.offset, 1e-6f) << c.dx << ", " << c.dy;
        EXPECT_NEAR (valueOf (processor, ParamIDs::gravity), c.gravity, 1e-6f) << c.dx << ", " << c.dy;
        EXPECT_EQ (log.events, juce::StringArray ("begin offset", "begin gravity", "end offset", "end gravity"));
    }
}

TEST_F (WaveDisplayTest, DoubleClickResetsWhatLiesUnderThePointer)
{
    struct Case
    {
        const char* name;
        double atHz; // 0: the body
        float low, high, offset, gravity;
    };

    // A reset edge goes to its end of the range, 20 Hz or 20 kHz, and leaves the other edge and
    // the body's values alone. A reset body puts both its values back, offset to 0 and gravity to
    // 0.5.
    for (const auto& c : { Case { "low edge", 1000.0, 20.0f, 5000.0f, 0.3f, 0.8f },
                           Case { "high edge", 5000.0, 1000.0f, 20000.0f, 0.3f, 0.8f },
                           Case { "body", 0.0, 1000.0f, 5000.0f, 0.0f, 0.5f } })
    {
        setParam (processor, ParamIDs::areaLow, 1000.0f);
        setParam (processor, ParamIDs::areaHigh, 5000.0f);
        setParam (processor, ParamIDs::offset, 0.3f);
        setParam (processor, ParamIDs::gravity, 0.8f);
        // For the body x 100 is used, about 125 px from the nearer edge and so far out of its
        // reach.
        const juce::Point<float> at (c.atHz > 0.0 ? xOf (c.atHz) : 100.0f, 100.0f);
        GestureLog log (processor);

        // The handler is called without a press before it, so the empty log speaks for the reset
        // alone.
        display.mouseDoubleClick (mouseEvent (at, at, 2));

        EXPECT_NEAR (valueOf (processor, ParamIDs::areaLow), c.low, 0.1f) << c.name;
        EXPECT_NEAR (valueOf (processor, ParamIDs::areaHigh), c.high, 0.1f) << c.name;
        EXPECT_NEAR (valueOf (processor, ParamIDs::offset), c.offset, 1e-6f) << c.name;
        EXPECT_NEAR (valueOf (processor, ParamIDs::gravity), c.gravity, 1e-6f) << c.name;
        EXPECT_TRUE (log.events.isEmpty()) << c.name;
    }
}

TEST_F (WaveDisplayTest, WithoutAPlotDragsChangeNothingAndPaintingIsSafe)
{
    setParam (processor, ParamIDs::areaLow, 1000.0f);
    setParam (processor, ParamIDs::areaHigh, 5000.0f);
    setParam (processor, ParamIDs::offset, 0.3f);
    setParam (processor, ParamIDs::gravity, 0.8f);
    const char* const ids[] { ParamIDs::areaLow, ParamIDs::areaHigh, ParamIDs::offset, ParamIDs::gravity };
    // Runs parallel to ids: the value at each place belongs to the parameter at the same place.
    const float before[] { 1000.0f, 5000.0f, 0.3f, 0.8f };

    struct Size
    {
        int width, height;
    };

    // Each size leaves no plot in at least one direction. 420 x 32 still has its full plot width,
    // so there the drags start on edges that lie apart.
    for (const auto& s : { Size { 20, 208 }, Size { 420, 32 }, Size { 0, 0 }, Size { 1, 1 }, Size { 3, 500 } })
    {
        display.setSize (s.width, s.height);
        GestureLog log (processor);

        // Presses on both edges (which collapse onto x 10 without a width) and on the body.
        for (const auto fromX : { xOf (1000.0), xOf (5000.0), 100.0f })
            for (const auto to : { juce::Point<float> (-100.0f, -100.0f), juce::Point<float> (10.0f, 5.0f),
                                   juce::Point<float> (600.0f, 900.0f) })
                drag ({ fromX, 5.0f }, { to });

        for (size_t i = 0; i < std::size (ids); ++i)
        {
            const float value = valueOf (processor, ids[i]);
            EXPECT_TRUE (std::isfinite (value)) << ids[i];
            EXPECT_NEAR (value, before[i], 0.1f) << ids[i] << " at " << s.width << " x " << s.height;
        }

        // Presses still begin gestures without a plot; it is the values that must stay. This check
        // also keeps the pairing below from passing on an empty log.
        EXPECT_FALSE (log.events.isEmpty());
        for (const char* id : ids) // every gesture begun is ended
            EXPECT_EQ (log.count ("begin " + juce::String (id)), log.count ("end " + juce::String (id))) << id;

        juce::Image image (juce::Image::ARGB, 64, 64, true);
        juce::Graphics g (image);
        // Painting with a press held takes in the readout too, at a size that has no room for it.
        display.mouseDown (mouseEvent ({ 200.0f, 5.0f }, { 200.0f, 5.0f })); // readout on
        display.paintFrame (g, 3.0);
        display.mouseUp (mouseEvent ({ 200.0f, 5.0f }, { 200.0f, 5.0f }));
    }
}

TEST_F (WaveDisplayTest, ADisplayClosedMidDragEndsItsGestures)
{
    // Declared outside the inner block, so it still listens while the closing display is
    // destroyed. The ends it logs come from that destruction, as no mouseUp is sent.
    GestureLog log (processor);
    {
        WaveDisplay closing (processor);
        closing.setSize (420, 208);
        closing.mouseDown (mouseEvent ({ 100.0f, 100.0f }, { 100.0f, 100.0f }));
    }
    EXPECT_EQ (log.events, juce::StringArray ("begin offset", "begin gravity", "end offset", "end gravity"));
}

namespace
{
/** Pointer 0 is the mouse, pointer 1 a pen. */
juce::MouseInputSource::InputSourceType pointerType (int pointer)
{
    return pointer == 0 ? juce::MouseInputSource::InputSourceType::mouse : juce::MouseInputSource::InputSourceType::pen;
}
} // namespace

TEST_F (WaveDisplayTest, TwoPointersEachEndTheirOwnGestures)
{
    // Two pointers at once, through a window's peer as the system delivers them: the mouse and a
    // pen here (JUCE makes touch sources only where the system has touch), each its own source.
    display.addToDesktop (0);
    // The peer exists from addToDesktop on, and the events below go through it instead of calling
    // the handlers directly.
    display.setVisible (true);
    auto* peer = display.getPeer();
    ASSERT_NE (peer, nullptr);

    setParam (processor, ParamIDs::areaLow, 1000.0f);
    setParam (processor, ParamIDs::areaHigh, 5000.0f);
    setParam (processor, ParamIDs::offset, 0.25f);
    GestureLog log (processor);

    auto touch = [peer] (int pointer, juce::Point<float> position, bool down)
    {
        // A peer is told which buttons are held, not what happened. JUCE works out the event from
        // the change: the first call with the button down is a press, a further one a drag, and
        // one without it a release.
        const auto mods = down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
        peer->handleMouseEvent (pointerType (pointer), position, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis(), {}, 0);
    };

    // Both pointers hover first: JUCE makes a pen's source on its first event and drops that
    // event, and a source that an earlier window closed under a press still counts as pressed.
    touch (0, { 5.0f, 5.0f }, false);
    touch (1, { 5.0f, 5.0f }, false);

    const juce::Point<float> body (100.0f, 100.0f), edge (xOf (1000.0), 90.0f);
    touch (0, body, true);                                     // the mouse on the body
    touch (1, edge, true);                                     // the pen on the low edge
    touch (1, { xOf (800.0), 90.0f }, true);                   // the edge follows the pen
    touch (0, body + juce::Point<float> (100.0f, 0.0f), true); // the body the mouse
    // The pen's move to x 210 gives 800 Hz, and the mouse's 100 px of the 400 px plot add 0.25 to
    // the offset of 0.25. Each pointer thus drags what it pressed, although their events are
    // interleaved.
    EXPECT_NEAR (valueOf (processor, ParamIDs::areaLow), 800.0f, 1.0f);
    EXPECT_NEAR (valueOf (processor, ParamIDs::offset), 0.5f, 1.0e-3f);

    // The mouse lets go while the pen is still down. One begin and one end for each parameter then
    // show that the first release did not end the pen's gesture a second time.
    touch (0, body + juce::Point<float> (100.0f, 0.0f), false);
    touch (1, { xOf (800.0), 90.0f }, false);

    for (const char* id : { ParamIDs::offset, ParamIDs::gravity, ParamIDs::areaLow })
    {
        EXPECT_EQ (log.count ("begin " + juce::String (id)), 1) << id;
        EXPECT_EQ (log.count ("end " + juce::String (id)), 1) << id;
    }
    EXPECT_EQ (log.count ("begin areaHigh"), 0);
    display.removeFromDesktop();
}

TEST_F (WaveDisplayTest, ADisplayClosedWithTwoPointersDownEndsEveryGesture)
{
    GestureLog log (processor);
    {
        // This display closes at the end of the block with both buttons still held, so the ends
        // counted afterwards come from its destruction.
        WaveDisplay closing (processor);
        closing.setSize (420, 208);
        closing.addToDesktop (0);
        closing.setVisible (true);
        auto* peer = closing.getPeer();
        ASSERT_NE (peer, nullptr);
        // Both pointers hover first: JUCE drops the event that makes a pen's source, and a source
        // that an earlier window closed under a press still counts as pressed.
        for (const auto& [pointer, position, down] : { std::tuple<int, juce::Point<float>, bool> { 0, { 5.0f, 5.0f }, false },
                                                       { 1, { 5.0f, 5.0f }, false },
                                                       { 0, { 100.0f, 100.0f }, true },
                                                       { 1, { xOf (20000.0), 90.0f }, true } })
            peer->handleMouseEvent (pointerType (pointer), position,
                                    down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis(), {}, 0);
    }

    // The parameters are at their defaults, so the high edge lies at 20 kHz, pinned to x 410,
    // where the pen presses. The mouse at x 100 holds the body, which accounts for offset and
    // gravity. The order of the ends is left open; their number is not.
    for (const char* id : { ParamIDs::offset, ParamIDs::gravity, ParamIDs::areaHigh })
    {
        EXPECT_EQ (log.count ("begin " + juce::String (id)), 1) << id;
        EXPECT_EQ (log.count ("end " + juce::String (id)), 1) << id;
    }
}

TEST (WaveDisplayIdle, WithNoAudioTurningAKnobMovesTheCurve)
{
    // The Standalone with no audio device: no block is ever processed, yet the display's own
    // frames, a clock stepped by the test, show the parameters' wave.
    TessalineAudioProcessor processor;
    WaveDisplay display (processor);
    display.setSize (420, 208);
    setParam (processor, ParamIDs::freeze, 1.0f);

    // Each call is one frame of the display, so the times passed in have to go forwards as a real
    // clock does.
    auto paintAt = [&display] (double time)
    {
        juce::Image image (juce::Image::ARGB, 420, 208, true);
        juce::Graphics g (image);
        display.paintFrame (g, time);
        return image;
    };

    // Runs about half a second of frames at 30 a second before the reference is taken, so the
    // display has a running clock behind it when the knob moves.
    for (double t = 1.0; t < 1.5; t += 1.0 / 30.0)
        paintAt (t);
    const auto before = paintAt (1.5);
    setParam (processor, ParamIDs::offset, 0.25f);
    // Paints just one frame after the change, a thirtieth of a second later. More than 500 of the
    // 87360 pixels must differ, which asks for a visibly moved curve and not a few stray pixels.
    EXPECT_GT (testing_helpers::countDifferentPixels (before, paintAt (1.5 + 1.0 / 30.0)), 500);
}
