/*
 * Draws a round "i" button from plain shapes, all sized from the shorter side so that it scales
 * with its bounds.
 */
#include "ui/InfoButton.h"

#include "ui/Theme.h"

InfoButton::InfoButton (const juce::String& pluginName) : juce::Button ("infos")
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setTooltip (juce::String::fromUTF8 ("À propos : licence, code source, confidentialité"));
    setTitle (juce::String::fromUTF8 ("À propos de ") + pluginName);
}

InfoButton::~InfoButton() = default;

void InfoButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    // The 3 pixels leave 1.5 on each side for the outer half of the outline: a 23 pixel square
    // gives a disc of 20, from 1.5 to 21.5.
    const auto sw = (float) juce::jmax (getWidth() - 3, 0);
    const auto sh = (float) juce::jmax (getHeight() - 3, 0);
    const auto d = juce::jmin (sw, sh);
    const auto disc = juce::Rectangle<float> (d, d).withCentre ({ sw * 0.5f + 1.5f, sh * 0.5f + 1.5f });

    g.setColour (Ui::aqua.withAlpha (isDown ? 0.3f : isHighlighted ? 0.18f : 0.06f));
    g.fillEllipse (disc);

    g.setColour (Ui::aqua.withAlpha (isHighlighted ? 0.9f : 0.55f));
    g.drawEllipse (disc, 1.1f);

    const auto cx = disc.getCentreX();
    // The dot spans about 0.22 to 0.34 of the diameter and the stem 0.44 to 0.80, which leaves a
    // gap between them.
    g.fillEllipse (juce::Rectangle<float> (0.13f * d, 0.13f * d).withCentre ({ cx, disc.getY() + 0.28f * d }));
    g.fillRoundedRectangle (juce::Rectangle<float> (0.11f * d, 0.36f * d).withCentre ({ cx, disc.getY() + 0.62f * d }),
                            0.05f * d);
}
