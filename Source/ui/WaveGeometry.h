#pragma once

/** The wave display's plot and axes, shared by its drawing and its mouse editing: frequency on
    a log axis from 40 Hz to 16 kHz, level from -60 dB to +6 dB. */
class WaveGeometry final
{
public:
    /** The plot inside a display of the given size: 10 px margins left and right, 12 px top
        and bottom, and 8 more px below for the frequency labels. */
    WaveGeometry (int width, int height);

    static constexpr int left = 10;
    static constexpr int top = 12;

    /** Clamps to 0..1 and maps NaN to 0, so nothing non-finite ever reaches a coordinate. */
    static double unitClamp (double v);

    /** A frequency's place on the axis, 0 (40 Hz) to 1 (16 kHz); beyond either end, and for
        values that are not numbers, it is pinned to the nearer end (0 for NaN). */
    static double positionOf (double hz);

    /** A level's height on the axis, 0 (-60 dB) to 1 (+6 dB), pinned at the ends (0 for NaN). */
    static double heightOf (double decibels);

    /** The x of a frequency. */
    float xOf (double hz) const;

    /** The y of a level in dB. */
    float yOf (double decibels) const;

    /** The frequency an edge dragged to x gets: 40 Hz to 16 kHz across the plot, the area
        parameters' 20 Hz and 20 kHz beyond its ends. Meaningful only when hasPlot(). */
    double frequencyAt (float x) const;

    /** True when the plot has both a width and a height, so positions can be mapped to values. */
    bool hasPlot() const { return plotW > 0 && plotH > 0; }

    const int plotW;
    const int plotH;
    const int plotRight;
    const int plotBottom;
};
