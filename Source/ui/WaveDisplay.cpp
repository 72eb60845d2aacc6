/*
 * Draws a live picture of the filter bank, with band levels as bars and the wave as a curve, and
 * turns pointer drags on it into parameter changes. Each pointer has its own drag entry, while
 * counters per zone decide when gestures begin and end. A frame is either painted whole by
 * paintFrame or split: handOverLayers prepares the lower layers, drawHandedOverLayers puts them
 * into a device image, and paintFrame adds just the strokes, edges, readout and border until
 * reclaimLayers. Both routes share one curve array, which must be updated before it is read.
 */
#include "ui/WaveDisplay.h"

#include "PluginProcessor.h"
#include "params/ParameterIds.h"
#include "ui/Theme.h"
#include "ui/WaveGeometry.h"
#include "ui/paint/DeviceCanvas.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int numBubbles = 18;
constexpr float editReach = 7.0f; // an edge is grabbed closer than this, in px

/** Tells the pointers apart: the mouse, a pen, and each finger. */
int pointerOf (const juce::MouseEvent& e)
{
    // The source type is below 4, so multiplying the index by 4 keeps the numbers distinct: a
    // touch (type 1) with index 2 gives 2 * 4 + 1 = 9.
    return e.source.getIndex() * 4 + (int) e.source.getType();
}

void fillBackground (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    g.setGradientFill ({ juce::Colour (0xD0061A22), 0.0f, 0.0f, juce::Colour (0xE0010608), 0.0f, bounds.getHeight(), false });
    g.fillRoundedRectangle (bounds, 10.0f);
}

void drawBorder (juce::Graphics& g, juce::Rectangle<float> bounds, StrokeOutlineCache& outlines)
{
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    outlines.drawRoundedRectangle (g, bounds.reduced (0.5f), 10.0f, 1.0f);
}

/** The lines through `points`, with room for a few more segments. */
juce::Path polylineThrough (const juce::Point<float>* points, int numPoints)
{
    juce::Path line;
    // A line segment takes three floats in a path, a marker and two coordinates; the spare 12
    // cover the two lines and the closing marker that fillBelow appends. At least one point is
    // required, as the first is read unconditionally.
    line.preallocateSpace (3 * numPoints + 12);
    line.startNewSubPath (points[0]);
    for (int i = 1; i < numPoints; ++i)
        line.lineTo (points[i]);
    return line;
}

/** Fills through a Graphics context what DeviceCanvas fills straight into device pixels, so that
    the bubbles, the bars and the area under the wave are drawn by one function for either. */
class GraphicsFills
{
public:
    explicit GraphicsFills (juce::Graphics& context) : g (context) {}

    void fillRect (juce::Rectangle<float> area, juce::Colour colour)
    {
        g.setColour (colour);
        g.fillRect (area);
    }

    void fillRect (juce::Rectangle<float> area, const juce::ColourGradient& gradient)
    {
        g.setGradientFill (gradient);
        g.fillRect (area);
    }

    void fillRects (const juce::Rectangle<float>* areas, const juce::ColourGradient* gradients, int count)
    {
        for (int i = 0; i < count; ++i)
            fillRect (areas[i], gradients[i]);
    }

    void drawEllipse (juce::Rectangle<float> area, juce::Colour colour, float thickness)
    {
        g.setColour (colour);
        g.drawEllipse (area, thickness);
    }

    void fillBelow (const juce::Point<float>* curve, int numPoints, float bottom, const juce::ColourGradient& gradient)
    {
        auto area = polylineThrough (curve, numPoints);
        area.lineTo (curve[numPoints - 1].x, bottom);
        area.lineTo (curve[0].x, bottom);
        area.closeSubPath();
        g.setGradientFill (gradient);
        g.fillPath (area);
    }

private:
    juce::Graphics& g;
};

/** A vertical grid line and its label, made once rather than on every frame. */
struct GridFrequency
{
    double hz;
    juce::String label;
};

const GridFrequency gridFrequencies[] { { 100.0, "100" }, { 1000.0, "1K" }, { 10000.0, "10K" } };
// Fractions of the plot height from the bottom, on a straight scale from -60 to +6 dB: -20 dB lies
// at (-20 + 60) / 66 = 20/33.
constexpr double gridLevels[] { 10.0 / 11.0, 20.0 / 33.0, 10.0 / 33.0 }; // 0, -20 and -40 dB
} // namespace

// An ID the tree does not know leaves `parameter` null, which is why write and gesture both test
// it.
WaveDisplay::LinkedParameter::LinkedParameter (juce::AudioProcessorValueTreeState& tree, const char* id)
    : parameter (tree.getParameter (id)), reader (RealtimeParameter::of (tree, id))
{
}

void WaveDisplay::LinkedParameter::write (float value) const
{
    if (parameter != nullptr)
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void WaveDisplay::LinkedParameter::gesture (bool starting) const
{
    if (parameter == nullptr)
        return;

    if (starting)
        parameter->beginChangeGesture();
    else
        parameter->endChangeGesture();
}

WaveDisplay::WaveDisplay (TessalineAudioProcessor& p)
    : processor (p),
      depth (p.apvts, ParamIDs::depth),
      areaLow (p.apvts, ParamIDs::areaLow),
      areaHigh (p.apvts, ParamIDs::areaHigh),
      offset (p.apvts, ParamIDs::offset),
      gravity (p.apvts, ParamIDs::gravity),
      labelFont (Ui::font (8.5f, true, 0.1f)),
      readoutFont (Ui::font (9.5f, true, 0.1f))
{
}

WaveDisplay::~WaveDisplay()
{
    // A display closed in mid-drag would otherwise leave the host with gestures that never end.
    // endDrag removes one entry per call, so the loop runs out.
    while (! drags.empty())
        endDrag (drags.size() - 1);
}

//==============================================================================
int WaveDisplay::hitTest (juce::Point<float> p) const
{
    const WaveGeometry geometry (getWidth(), getHeight());

    // The low edge is tested first and so wins where both are within reach; a pointer exactly 7 px
    // away already counts as body.
    if (std::abs (p.x - geometry.xOf (areaLow.read())) < editReach)
        return lowEdge;
    if (std::abs (p.x - geometry.xOf (areaHigh.read())) < editReach)
        return highEdge;

    return body;
}

void WaveDisplay::gestures (int zone, bool starting) const
{
    if (zone == body)
    {
        offset.gesture (starting);
        gravity.gesture (starting);
    }
    else if (zone == lowEdge)
    {
        areaLow.gesture (starting);
    }
    else if (zone == highEdge)
    {
        areaHigh.gesture (starting);
    }
}

void WaveDisplay::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (hitTest (e.position) == body ? juce::MouseCursor::UpDownLeftRightResizeCursor
                                                 : juce::MouseCursor::LeftRightResizeCursor);
}

void WaveDisplay::mouseDown (const juce::MouseEvent& e)
{
    // Each pointer drags on its own (two fingers, or a pen and the mouse); a zone's gestures are
    // begun by the first pointer to grab it and ended by the last to let go.
    const auto source = pointerOf (e);
    // A press from a pointer that still has an entry ends the old drag first, which keeps one
    // entry per pointer. Running from the back keeps the remaining indices valid while endDrag
    // erases.
    for (size_t i = drags.size(); i-- > 0;)
        if (drags[i].source == source)
            endDrag (i);

    const auto zone = hitTest (e.position);
    drags.push_back ({ source, zone, offset.read(), gravity.read() });
    if (dragsInZone[(size_t) zone]++ == 0)
        gestures (zone, true);
    dragMode = zone;
}

void WaveDisplay::endDrag (size_t index)
{
    const auto zone = drags[index].zone;
    drags.erase (drags.begin() + (std::ptrdiff_t) index);
    if (--dragsInZone[(size_t) zone] == 0)
        gestures (zone, false);
    // The readout goes back to the most recent drag still held: with one finger on the body and a
    // later one on the low edge, lifting the second shows the body again.
    dragMode = drags.empty() ? none : drags.back().zone;
}

void WaveDisplay::mouseDrag (const juce::MouseEvent& e)
{
    const WaveGeometry geometry (getWidth(), getHeight());

    // Without a plot there is no scale to map the pointer with: the drag edits nothing.
    if (! geometry.hasPlot())
        return;

    const auto source = pointerOf (e);
    const auto drag = std::find_if (drags.begin(), drags.end(), [source] (const Drag& d) { return d.source == source; });
    if (drag == drags.end())
        return;

    if (drag->zone == highEdge)
    {
        // Held at or above the low edge: with that at 500 Hz, a pointer over 300 Hz writes 500.
        // The low edge is limited by the high one in the same way.
        areaHigh.write ((float) std::max (geometry.frequencyAt (e.position.x), (double) areaLow.read()));
    }
    else if (drag->zone == lowEdge)
    {
        areaLow.write ((float) std::min (geometry.frequencyAt (e.position.x), (double) areaHigh.read()));
    }
    else if (drag->zone == body)
    {
        // Measured from the values at mouse-down, so returning to the start restores them.
        const double turns = drag->startOffset + e.getDistanceFromDragStartX() / (double) geometry.plotW;
        // Offset wraps around: starting at 0.9 and dragging 0.3 plot widths to the right gives
        // 1.2, stored as 0.2, and going left past 0 comes back in from 1.
        offset.write ((float) (turns - std::floor (turns)));
        // Screen y grows downwards, hence the minus: from 0.5, moving up 50 px in a 200 px plot
        // gives 0.75. Unlike offset, gravity stops at its ends.
        gravity.write ((float) juce::jlimit (0.0, 1.0, drag->startGravity - e.getDistanceFromDragStartY() / (double) geometry.plotH));
    }
}

void WaveDisplay::mouseUp (const juce::MouseEvent& e)
{
    const auto source = pointerOf (e);
    for (size_t i = drags.size(); i-- > 0;)
        if (drags[i].source == source)
            endDrag (i);
}

void WaveDisplay::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto zone = hitTest (e.position);

    if (zone == highEdge)
    {
        areaHigh.write (20000.0f);
    }
    else if (zone == lowEdge)
    {
        areaLow.write (20.0f);
    }
    else
    {
        offset.write (0.0f);
        gravity.write (0.5f);
    }
}

juce::String WaveDisplay::bodyReadout (float offsetValue, float gravityValue)
{
    return "OFFSET " + juce::String (juce::roundToInt (offsetValue * 100.0f)) + "%   GRAVITY "
           + juce::String (juce::roundToInt (gravityValue * 100.0f)) + "%";
}

juce::String WaveDisplay::frequencyReadout (float hz)
{
    if (hz >= 1000.0f)
        return juce::String (hz / 1000.0, 1) + " kHz";

    return juce::String (juce::roundToInt (hz)) + " Hz";
}

//==============================================================================
void WaveDisplay::paint (juce::Graphics& g)
{
    paintFrame (g, Ui::animationTime());
}

void WaveDisplay::paintFrame (juce::Graphics& g, double time)
{
    // handOverLayers has already updated the source for this frame, and drawHandedOverLayers may
    // still read it, so it is left alone here.
    if (! layersHandedOver)
        displaySource.update (time);
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const WaveGeometry geometry (getWidth(), getHeight());
    const auto bounds = getLocalBounds().toFloat();

    if (! layersHandedOver)
    {
        // The background, the grid and the labels never move: kept as one image.
        stillLayers.draw (g, *this, getLocalBounds(), [this] (juce::Graphics& still) { paintStillLayers (still); });
        GraphicsFills fills (g);
        drawBubbles (fills, geometry, time);
        // Fills the member array that the area below and the strokes after this block both read;
        // on the other route handOverLayers has done it.
        updateCurve (geometry);
        drawBars (fills, geometry);
        drawAreaUnderWave (fills, geometry);
    }
    drawWaveStrokes (g);
    drawArea (g, geometry);
    drawReadout (g, geometry);
    drawBorder (g, bounds, borderOutline);
}

void WaveDisplay::handOverLayers (const juce::Graphics& g, double time)
{
    if (! isVisible()) // a hidden display shows nothing, its layers included
        return;

    displaySource.update (time);
    layersHandedOver = true;
    handedOverTime = time;
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // Done now because drawHandedOverLayers gets no Graphics: the still image, the device
    // transform and the curve must all be ready beforehand.
    stillLayers.prepare (g, *this, getLocalBounds(), [this] (juce::Graphics& still) { paintStillLayers (still); });
    toDevice = StillDrawingCache::deviceTransformOf (*this, g);
    updateCurve (WaveGeometry (getWidth(), getHeight()));
}

void WaveDisplay::drawHandedOverLayers (juce::Image& deviceImage)
{
    if (! layersHandedOver || getWidth() <= 0 || getHeight() <= 0)
        return;

    // Same order as in paintFrame, still image first and the wave's area last, and with the
    // handover's time, so that the bubbles stand where a whole paint would put them.
    stillLayers.compositeOnto (deviceImage);
    const WaveGeometry geometry (getWidth(), getHeight());
    // Clipped to the display's bounds, as the renderer clips a child.
    const auto deviceBounds = getLocalBounds().toFloat().transformedBy (toDevice).getSmallestIntegerContainer();
    DeviceCanvas canvas (deviceImage, toDevice, deviceBounds);
    drawBubbles (canvas, geometry, handedOverTime);
    drawBars (canvas, geometry);
    drawAreaUnderWave (canvas, geometry);
}

void WaveDisplay::reclaimLayers()
{
    layersHandedOver = false;
}

void WaveDisplay::paintStillLayers (juce::Graphics& still) const
{
    // Nothing drawn here may depend on time, levels or parameters, since the image is kept between
    // frames.
    fillBackground (still, getLocalBounds().toFloat());
    drawGridAndLabels (still, WaveGeometry (getWidth(), getHeight()));
}

void WaveDisplay::drawGridAndLabels (juce::Graphics& g, const WaveGeometry& geometry) const
{
    g.setColour (juce::Colours::white.withAlpha (0.045f));

    if (geometry.plotW > 0)
        for (const auto level : gridLevels)
            g.fillRect (WaveGeometry::left, (int) (geometry.plotBottom - level * geometry.plotH), geometry.plotW, 1);

    if (geometry.plotH > 0)
        for (const auto& line : gridFrequencies)
            g.fillRect ((int) geometry.xOf (line.hz), WaveGeometry::top, 1, geometry.plotH);

    g.setFont (labelFont);
    g.setColour (Ui::dim.withAlpha (0.6f));

    for (const auto& line : gridFrequencies)
    {
        g.drawText (line.label, juce::Rectangle<float> (geometry.xOf (line.hz) - 20.0f, (float) geometry.plotBottom + 2.0f, 40.0f, 10.0f),
                    juce::Justification::centred, true);
    }
}

template <typename Fills>
void WaveDisplay::drawBubbles (Fills& fills, const WaveGeometry& geometry, double time) const
{
    const auto tf = (float) time;
    const auto plotW = (float) geometry.plotW;
    const auto plotH = (float) geometry.plotH;
    // A published value is never trusted to be finite.
    const float boost = (float) WaveGeometry::unitClamp (2.0 * displaySource.getOutputLevel()) * 0.08f;

    for (int i = 0; i < numBubbles; ++i)
    {
        // Index, time and output level determine a bubble completely, so no state is kept for it
        // between frames. The constants added to the seed pick a separate hash value for each
        // property.
        const auto seed = (float) i;
        const float speed = Ui::hash (seed + 3.1f) * 0.06f + 0.04f + boost; // plot heights per second
        // Position on the way up, 0 at the bottom and 1 at the top, where fmod starts it over. At
        // a speed of 0.05 one trip takes 20 s.
        const float rise = std::fmod (speed * tf + Ui::hash (seed + 7.7f), 1.0f);
        const float cx = Ui::hash (seed) * plotW + (float) WaveGeometry::left + 4.0f * std::sin (1.3f * tf + seed);
        const float cy = (float) geometry.plotBottom - rise * plotH;
        const float r = 0.8f + 1.8f * Ui::hash (seed + 1.3f);

        // Opacity follows half a sine, zero at both ends and 0.18 halfway, which hides the jump
        // from top to bottom.
        fills.drawEllipse ({ cx - r, cy - r, 2.0f * r, 2.0f * r },
                           Ui::aqua.withAlpha (std::sin (rise * juce::MathConstants<float>::pi) * 0.18f), 0.8f);
    }
}

template <typename Fills>
void WaveDisplay::drawBars (Fills& fills, const WaveGeometry& geometry) const
{
    const int n = displaySource.getNumBands();
    if (n == 0)
        return;

    const auto plotBottom = (float) geometry.plotBottom;
    // A bar fills 42 % of its share of the width: 16 bands over 600 px get 37.5 * 0.42 = 15.75 px.
    // The minimum keeps many narrow bands visible.
    const float bw = std::max ((float) geometry.plotW / (float) n * 0.42f, 1.2f);
    // The first and last bars are centred on the plot's left and right ends. A single band goes to
    // the middle, which also avoids dividing by n - 1 = 0.
    const auto barAt = [&] (int i) { return (float) (WaveGeometry::left + (n == 1 ? 0.5 : (double) i / (n - 1)) * geometry.plotW) - bw * 0.5f; };
    const auto colourOf = [] (int i) { return i % 2 == 0 ? Ui::aqua : Ui::coral; };

    // The bars side by side in one call, then each one's cap over it: the caps lie on their own
    // bars only, so this is the order of bar and cap, one bar after another.
    std::array<float, FilterBank::maxBands> tops;
    std::array<juce::Rectangle<float>, FilterBank::maxBands> bars;
    std::array<juce::ColourGradient, FilterBank::maxBands> fades;
    int numBars = 0;
    for (int i = 0; i < n; ++i)
    {
        // Silence gives a finite -100 dB here. `tops` has an entry for every band, while `bars`
        // and `fades` are packed with just the bars that have height, so their indices can differ.
        const float top = tops[(size_t) i] = geometry.yOf (juce::Decibels::gainToDecibels ((double) displaySource.getBandLevel (i)));
        if (top < plotBottom)
        {
            bars[(size_t) numBars] = { barAt (i), top, bw, plotBottom - top };
            fades[(size_t) numBars++] = { colourOf (i).withAlpha (0.55f), 0.0f, top, colourOf (i).withAlpha (0.02f), 0.0f,
                                          plotBottom, false };
        }
    }
    fills.fillRects (bars.data(), fades.data(), numBars);

    for (int i = 0; i < n; ++i)
        fills.fillRect ({ barAt (i), tops[(size_t) i], bw, 1.5f }, colourOf (i));
}

void WaveDisplay::updateCurve (const WaveGeometry& geometry)
{
    const float depthDb = depth.read();

    // The audio thread's own wave functions on the values it published: the curve is what the bank hears.
    const auto& waveShape = displaySource.getShape();

    for (size_t i = 0; i < curve.size(); ++i)
    {
        const float x = (float) i / (float) (curve.size() - 1);
        const float level = waveShape.levelAt ((double) x);
        // Level 1 lies at 0 dB and level 0 at the full depth below it: with a depth of 40 dB, a
        // level of 0.25 gives -(0.75 * 40) = -30 dB.
        curve[i] = { (float) WaveGeometry::left + x * (float) geometry.plotW, geometry.yOf (-(1.0 - level) * depthDb) };
    }
}

template <typename Fills>
void WaveDisplay::drawAreaUnderWave (Fills& fills, const WaveGeometry& geometry) const
{
    if (geometry.plotH > 0)
        fills.fillBelow (curve.data(), (int) curve.size(), (float) geometry.plotBottom,
                         { Ui::aqua.withAlpha (0.3f), 0.0f, (float) WaveGeometry::top, Ui::aquaDeep.withAlpha (0.02f),
                           0.0f, (float) geometry.plotBottom, false });
}

void WaveDisplay::drawWaveStrokes (juce::Graphics& g) const
{
    // One path stroked twice: the wide translucent stroke goes first as a glow, then the thin
    // bright line over it.
    const auto line = polylineThrough (curve.data(), (int) curve.size());
    g.setColour (Ui::aqua.withAlpha (0.18f));
    g.strokePath (line, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0xFFE8FFFC));
    g.strokePath (line, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void WaveDisplay::drawArea (juce::Graphics& g, const WaveGeometry& geometry) const
{
    const float xLo = geometry.xOf (areaLow.read());
    const float xHi = geometry.xOf (areaHigh.read());
    const auto top = (float) WaveGeometry::top;
    const auto plotH = (float) geometry.plotH;
    const auto plotRight = (float) geometry.plotRight;

    // The dimming reaches 4 px beyond the plot on either side.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // With the edge at x = 110 this dims 104 px, from 6 to 110; with the edge at the plot's left
    // end there is nothing to dim.
    if (xLo > (float) WaveGeometry::left)
        g.fillRect (6.0f, top, xLo - 6.0f, plotH);
    if (plotRight > xHi)
        g.fillRect (xHi, top, plotRight - xHi + 4.0f, plotH);

    for (const auto x : { xLo, xHi })
    {
        g.setColour (Ui::coral.withAlpha (0.25f));
        g.fillRect (x - 1.5f, top, 3.0f, plotH);
        g.setColour (Ui::coral);
        g.drawLine (x, top, x, (float) geometry.plotBottom, 1.0f);
        g.fillEllipse (x - 3.5f, 8.5f, 7.0f, 7.0f);
    }
}

void WaveDisplay::drawReadout (juce::Graphics& g, const WaveGeometry& geometry) const
{
    if (dragMode == none)
        return;

    juce::String text;
    if (dragMode == body)
    {
        g.setColour (Ui::text);
        text = bodyReadout (offset.read(), gravity.read());
    }
    else
    {
        g.setColour (Ui::coral);
        // Read back from the parameter, not the pointer, so it shows the limited value when an
        // edge is pushed against the other.
        text = frequencyReadout ((dragMode == lowEdge ? areaLow : areaHigh).read());
    }

    g.setFont (readoutFont);
    g.drawText (text,
                juce::Rectangle<float> (16.0f, 16.0f, (float) std::max (geometry.plotW - 12, 0),
                                        (float) std::max (geometry.plotH - 8, 0)),
                juce::Justification::topRight, true);
}
