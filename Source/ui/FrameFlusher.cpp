// The X11 declarations JUCE keeps for code that talks to the window system directly.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/FrameFlusher.h"

#include <juce_gui_basics/juce_gui_basics.h>

FrameFlusher::~FrameFlusher()
{
    cancelPendingUpdate();
}

void FrameFlusher::flushAfterThisPaint()
{
    triggerAsyncUpdate();
}

void FrameFlusher::handleAsyncUpdate()
{
   #if JUCE_LINUX || JUCE_BSD
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
    {
        if (auto* display = windowSystem->getDisplay())
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            juce::X11Symbols::getInstance()->xFlush (display);
        }
    }
   #endif
}
