/*
 * Draws an on/off pill whose state follows a plug-in parameter. The attachment carries changes
 * both ways: a click flips the button's toggle state and the attachment passes it to the
 * parameter, while a change of the parameter sets the toggle state. Painting reads nothing but
 * that state and the mouse flags, so it needs no knowledge of the parameter.
 */
#include "ui/PillToggle.h"

#include "ui/Theme.h"

#include <cmath>

PillToggle::PillToggle (juce::AudioProcessorValueTreeState& state, const juce::String& paramID,
                        const juce::String& buttonText, Icon iconToDraw)
    : juce::Button (buttonText), icon (iconToDraw)
{
    // Without this a click would leave the toggle state as it was, and the attachment would have
    // no change to pass on.
    setClickingTogglesState (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // Made last because it sets the button to the parameter's current value at once. As a member
    // it is destroyed before the Button base, so it can still detach from it.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, paramID, *this);
}

PillToggle::~PillToggle() = default;

void PillToggle::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    // The 2-pixel margin leaves room for the glow, which spreads 1.5 pixels beyond the pill when
    // on.
    const juce::Rectangle<float> b (2.0f, 2.0f, (float) juce::jmax (getWidth() - 4, 0),
                                    (float) juce::jmax (getHeight() - 4, 0));
    const auto r = b.getHeight() * 0.5f;
    const auto on = getToggleState();

    if (on)
    {
        g.setColour (Ui::aqua.withAlpha (0.14f));
        g.fillRoundedRectangle (b.expanded (1.5f), r + 1.5f);
        g.setGradientFill ({ Ui::aqua.withAlpha (0.38f), b.getTopLeft(), Ui::aquaDeep.withAlpha (0.25f),
                             b.getBottomLeft(), false });
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (isHighlighted ? 0.08f : 0.04f));
    }
    g.fillRoundedRectangle (b, r);

    g.setColour (on ? Ui::aqua.withAlpha (0.9f) : juce::Colours::white.withAlpha (0.12f));
    outlines.drawRoundedRectangle (g, b, r, isDown ? 1.6f : 1.0f);

    g.setColour (on ? juce::Colours::white : Ui::dim);
    drawIcon (g, { b.getX() + r + 3.0f, b.getY() + r });

    g.setFont (textFont);
    g.setColour (on ? juce::Colours::white : Ui::text.withAlpha (0.75f));
    // At a height of 22, r is 9: the icon is centred at x = 14 and the text starts at 22, clear of
    // the icon's reach of about 5 pixels.
    g.drawText (getButtonText(), b.withTrimmedLeft (2.0f * r + 2.0f).withTrimmedRight (6.0f),
                juce::Justification::centred, false);
}

void PillToggle::drawIcon (juce::Graphics& g, juce::Point<float> centre) const
{
    const auto cx = centre.x;
    const auto cy = centre.y;
    const juce::PathStrokeType stroke (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    switch (icon)
    {
        case Icon::sync:
        {
            g.drawEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (centre), 1.2f);
            juce::Path hands;
            hands.startNewSubPath (cx, cy - 2.6f);
            hands.lineTo (cx, cy);
            hands.lineTo (cx + 2.2f, cy + 0.8f);
            outlines.strokePath (g, hands, stroke);
            break;
        }
        case Icon::reverse:
        {
            // Radians clockwise from the top. The arc starts at 0.6 and stops short of a full turn
            // (about 6.28), leaving a gap at the top; the head sits on its end, at the upper left.
            constexpr auto endAngle = 5.2f;
            juce::Path arc;
            arc.addCentredArc (cx, cy, 4.0f, 4.0f, 0.0f, 0.6f, endAngle, true);
            outlines.strokePath (g, arc, stroke);

            const auto ex = cx + 4.0f * std::sin (endAngle);
            const auto ey = cy - 4.0f * std::cos (endAngle);
            juce::Path head;
            head.addTriangle (ex - 2.2f, ey - 2.0f, ex + 2.2f, ey - 0.4f, ex - 0.2f, ey + 2.4f);
            g.fillPath (head);
            break;
        }
        case Icon::freeze:
        {
            juce::Path flake;
            flake.startNewSubPath (cx, cy - 4.5f);
            flake.lineTo (cx, cy + 4.5f);
            // 3.8971 and 2.25 are 4.5 times the cosine and sine of 30 degrees, so the three
            // strokes are equally long and 60 degrees apart.
            flake.startNewSubPath (cx + 3.8971f, cy - 2.25f);
            flake.lineTo (cx - 3.8971f, cy + 2.25f);
            flake.startNewSubPath (cx + 3.8971f, cy + 2.25f);
            flake.lineTo (cx - 3.8971f, cy - 2.25f);
            outlines.strokePath (g, flake, stroke);
            break;
        }
    }
}
