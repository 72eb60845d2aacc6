#pragma once

#include "ui/paint/StrokeOutlineCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** A vertical capsule that fills with liquid to show a peak level. */
class LiquidMeter final : public juce::Component
{
public:
    /** A meter showing the linear peak level published in `level`, which must outlive it. */
    explicit LiquidMeter (const std::atomic<float>& level);

    ~LiquidMeter() override;

    /** Moves `display` towards the current level and draws the capsule. */
    void paint (juce::Graphics& g) override;

    /** The fill, 0 to 1, for a linear peak level: -60 dBFS and below empty, +6 dBFS and above full. */
    static float targetFor (float level);

    /** The liquid's top colour: coral once the level is over 0 dBFS, aqua otherwise. */
    static juce::Colour surfaceColourFor (float level);

    float display = 0.0f; // smoothed fill, 0 to 1, advanced once per paint

private:
    const std::atomic<float>* source;
    // Outlines of what is stroked on every frame, kept while unchanged.
    StrokeOutlineCache rimOutline { 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiquidMeter)
};
