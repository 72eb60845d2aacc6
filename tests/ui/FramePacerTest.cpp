#include "ui/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Rhythm
{
    const char* who;
    double periodMs;   // how often the window's message loop asks
    double jitterMs;   // how far each call strays, alternately early and late
    int lowest, highest; // frames shown over three seconds
};
} // namespace

TEST (FramePacer, ShowsAboutThirtyFramesASecondWhateverRhythmAsksForThem)
{
    const Rhythm rhythms[] {
        { "a host's idle calls, 30 a second", 1000.0 / 30.0, 0.0, 88, 91 },
        { "idle calls that wander by 3 ms", 1000.0 / 30.0, 3.0, 86, 91 },
        { "idle calls, 29.97 a second", 1000.0 / 29.97, 0.0, 88, 91 },
        { "the editor's own timer, every 8 ms", 8.0, 0.0, 88, 92 },
        { "a timer every 10 ms", 10.0, 0.0, 88, 92 },
    };

    for (const auto& r : rhythms)
    {
        SCOPED_TRACE (r.who);
        FramePacer pacer;
        int frames = 0;
        double lastFrame = -1.0;
        for (int call = 0; r.periodMs * call < 3000.0; ++call)
        {
            const auto now = 5000.0 + r.periodMs * call + (call % 2 == 0 ? r.jitterMs : -r.jitterMs);
            if (! pacer.isFrameDue (now))
                continue;

            ++frames;
            if (lastFrame >= 0.0)
            {
                EXPECT_GE (now - lastFrame, FramePacer::framePeriodMs - 2 * FramePacer::earlyMs - 2 * r.jitterMs) << call;
                EXPECT_NEAR (pacer.getElapsedSeconds() * 1000.0, now - lastFrame, 1.0e-9);
            }
            lastFrame = now;
        }
        EXPECT_GE (frames, r.lowest);
        EXPECT_LE (frames, r.highest);
    }
}

TEST (FramePacer, AfterAStallOrAClockJumpTheNextFrameComesAtOnceAndStepsOneFrame)
{
    FramePacer pacer;
    ASSERT_TRUE (pacer.isFrameDue (1000.0));
    EXPECT_FALSE (pacer.isFrameDue (1010.0));

    // The message loop stalled for two seconds: one frame at once, a normal step, no burst after.
    EXPECT_TRUE (pacer.isFrameDue (3000.0));
    EXPECT_NEAR (pacer.getElapsedSeconds(), 1.0 / 30.0, 1.0e-9);
    EXPECT_FALSE (pacer.isFrameDue (3001.0));

    // The clock went back.
    EXPECT_TRUE (pacer.isFrameDue (500.0));
    EXPECT_NEAR (pacer.getElapsedSeconds(), 1.0 / 30.0, 1.0e-9);
}
