#pragma once

#include <juce_events/juce_events.h>

/** Sends the window system the frame just painted as soon as the paint is over.

    On Linux, JUCE hands a painted frame to the X server without flushing the connection, and
    paints the next one only once the server has reported this one done. In a host that runs the
    window's message loop only from its own idle calls (jalv and other suil hosts), nothing else
    flushes until the next call: that call then finds the last frame still on its way and paints
    nothing, and the window loses one frame in three or four. */
class FrameFlusher final : private juce::AsyncUpdater
{
public:
    FrameFlusher() = default;
    ~FrameFlusher() override;

    /** Flushes once the message being handled, and the paint it leads to, are done. */
    void flushAfterThisPaint();

private:
    void handleAsyncUpdate() override;

    JUCE_DECLARE_NON_COPYABLE (FrameFlusher)
};
