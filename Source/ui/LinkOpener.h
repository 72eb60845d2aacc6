#pragma once

#include <juce_core/juce_core.h>

/** Opens web addresses in the user's browser. */
namespace LinkOpener
{
/** Opens `url` without waiting for the browser and without leaving a finished process behind.
    On Linux and BSD the first opener found on the search path is started, its output discarded;
    with none found nothing is started and false is returned. Elsewhere the system opens it. */
bool open (const juce::String& url);

/** The first of the programs that open addresses (xdg-open, x-www-browser, sensible-browser,
    firefox, chromium, google-chrome) found executable in the colon-separated `searchPath`; an
    empty file when there is none. */
juce::File findOpener (const juce::String& searchPath);
} // namespace LinkOpener
