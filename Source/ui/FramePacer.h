#pragma once

/** Decides when the editor shows its next animation frame: about 30 a second, at the first check
    once a frame is due. Checks come at the display's refreshes, 60 or more a second, or, in hosts
    that run the window's message loop only from their own idle calls (jalv and other suil hosts),
    at those calls, 30 a second and never quite regular: a frame may come a little early, so that
    nearly every such call shows one. */
class FramePacer
{
public:
    static constexpr double framePeriodMs = 1000.0 / 30.0;

    /** A frame may come this much early, so that a host calling every 33.3 ms is never missed
        by a rounding hair. */
    static constexpr double earlyMs = 6.0;

    /** True when a frame is due at `nowMs` (any steady millisecond clock); the next one is then
        scheduled a frame period after this one's slot, or after now when the clock jumped or the
        window fell more than a frame behind. */
    bool isFrameDue (double nowMs) noexcept
    {
        const bool wentBack = nowMs < lastFrameMs;
        if (nowMs + earlyMs < nextDueMs && ! wentBack)
            return false;

        const bool fellBehind = nowMs - nextDueMs > framePeriodMs || wentBack;
        elapsedMs = lastFrameMs < 0.0 || fellBehind ? framePeriodMs : nowMs - lastFrameMs;
        nextDueMs = fellBehind || lastFrameMs < 0.0 ? nowMs + framePeriodMs : nextDueMs + framePeriodMs;
        lastFrameMs = nowMs;
        return true;
    }

    /** Seconds since the previous frame, for animations that step: one frame period after a
        jump of the clock or a stall. */
    double getElapsedSeconds() const noexcept { return elapsedMs * 0.001; }

private:
    double nextDueMs = 0.0;
    double lastFrameMs = -1.0;
    double elapsedMs = framePeriodMs;
};
