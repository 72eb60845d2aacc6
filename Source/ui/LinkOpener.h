#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

/** Opens web addresses in the user's browser and tells, without blocking, whether that worked. */
class LinkOpener final : private juce::Timer
{
public:
    /** Called once on the message thread: true when the page opened. */
    using Outcome = std::function<void (bool opened)>;

    /** How long an opener may run before it counts as opened: some stay as long as the browser. */
    static constexpr int defaultPatienceMs = 3000;

    explicit LinkOpener (int patienceMs = defaultPatienceMs);

    /** Stops listening: openers not heard from yet are left to run, unreported. */
    ~LinkOpener() override;

    /** Opens `url` and reports the outcome to `done` later, never from within this call. On Linux
        and BSD the first opener found on `searchPath` is started with its output discarded: the
        page did not open when there is none or it ends with an error status, and did when it
        ends successfully or still runs after the patience. No finished process is left behind.
        Elsewhere the system opens the page. */
    void open (const juce::String& url, Outcome done,
               const juce::String& searchPath = juce::SystemStats::getEnvironmentVariable ("PATH", {}));

    /** The first of the programs that open addresses (xdg-open, x-www-browser, sensible-browser,
        firefox, chromium, google-chrome) found executable in the colon-separated `searchPath`; an
        empty file when there is none. */
    static juce::File findOpener (const juce::String& searchPath);

private:
    /** An opener started and not heard from yet. */
    struct Pending
    {
        int verdict; // read end of the pipe its watcher writes the outcome to
        Outcome done;
    };

    void timerCallback() override;

    const int patienceMs;
    std::vector<Pending> pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LinkOpener)
};
