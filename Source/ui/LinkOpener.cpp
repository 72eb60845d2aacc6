#include "ui/LinkOpener.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <csignal>
 #include <fcntl.h>
 #include <poll.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

namespace
{
bool isExecutable (const juce::File& file)
{
   #if JUCE_WINDOWS
    return file.existsAsFile();
   #else
    return file.existsAsFile() && ::access (file.getFullPathName().toRawUTF8(), X_OK) == 0;
   #endif
}

/** Hands `opened` to `done` on the message thread, after the caller has returned. */
void reportLater (LinkOpener::Outcome done, bool opened)
{
    juce::MessageManager::callAsync ([done = std::move (done), opened] { done (opened); });
}

#if JUCE_LINUX || JUCE_BSD
constexpr char openedByte = '1';
constexpr int checkIntervalMs = 50;

/** Runs in a process of its own: starts the opener, waits up to `checks` intervals for it to end,
    writes its verdict to `verdict` and exits. Only async-signal-safe calls: the host may have
    other threads, and this is a forked copy of it. */
[[noreturn]] void watchOpener (char* const argv[], int verdict, int checks)
{
    ::setsid();

    // A host that lets its children be reaped unseen would leave no exit status to read.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction (SIGCHLD, &byDefault, nullptr);

    if (const auto nowhere = ::open ("/dev/null", O_RDWR); nowhere >= 0)
    {
        ::dup2 (nowhere, STDIN_FILENO);
        ::dup2 (nowhere, STDOUT_FILENO);
        ::dup2 (nowhere, STDERR_FILENO);
    }

    const auto opener = ::fork();
    if (opener == 0)
    {
        ::execv (argv[0], argv);
        ::_exit (127);
    }

    // Still running after the last check: a browser that stays open, so the page is showing.
    auto result = opener > 0 ? openedByte : '0';
    for (int i = 0; opener > 0 && i < checks; ++i)
    {
        int status = 0;
        if (::waitpid (opener, &status, WNOHANG) == opener)
        {
            result = WIFEXITED (status) && WEXITSTATUS (status) == 0 ? openedByte : '0';
            break;
        }
        ::poll (nullptr, 0, checkIntervalMs);
    }

    [[maybe_unused]] const auto written = ::write (verdict, &result, 1);
    ::_exit (0);
}

/** Starts `program url` under a watcher process and returns the read end of the pipe the
    watcher writes its verdict to, or -1 when nothing could be started. The watcher is started
    through a process that ends at once and is waited for here, so that the system adopts it and
    the host never has a finished child left to wait for, however long the opener runs. */
int startWatched (const juce::File& program, const juce::String& url, int patienceMs)
{
    // Everything the children need is made before forking: after fork only async-signal-safe calls.
    const auto path = program.getFullPathName().toStdString();
    const auto address = url.toStdString();
    char* const argv[] { const_cast<char*> (path.c_str()), const_cast<char*> (address.c_str()), nullptr };
    const auto checks = juce::jmax (1, patienceMs / checkIntervalMs);

    // Closed on exec, so that the opener does not keep the pipe open.
    int ends[2];
    if (::pipe2 (ends, O_CLOEXEC) != 0)
        return -1;

    const auto middle = ::fork();
    if (middle == 0)
    {
        if (::fork() == 0)
            watchOpener (argv, ends[1], checks);
        ::_exit (0);
    }

    ::close (ends[1]);
    if (middle < 0)
    {
        ::close (ends[0]);
        return -1;
    }

    int status = 0;
    while (::waitpid (middle, &status, 0) < 0 && errno == EINTR) {}
    ::fcntl (ends[0], F_SETFL, O_NONBLOCK);
    return ends[0];
}
#endif
} // namespace

LinkOpener::LinkOpener (int patience) : patienceMs (patience)
{
}

LinkOpener::~LinkOpener()
{
   #if JUCE_LINUX || JUCE_BSD
    for (const auto& launch : pending)
        ::close (launch.verdict);
   #endif
}

juce::File LinkOpener::findOpener (const juce::String& searchPath)
{
    const juce::StringArray folders = juce::StringArray::fromTokens (searchPath, ":", {});

    for (const auto* program : { "xdg-open", "x-www-browser", "sensible-browser", "firefox", "chromium", "google-chrome" })
        for (const auto& folder : folders)
            if (folder.startsWithChar ('/'))
                if (const auto candidate = juce::File (folder).getChildFile (program); isExecutable (candidate))
                    return candidate;

    return {};
}

void LinkOpener::open (const juce::String& url, Outcome done, const juce::String& searchPath)
{
   #if JUCE_LINUX || JUCE_BSD
    const auto opener = findOpener (searchPath);
    const auto verdict = opener == juce::File() ? -1 : startWatched (opener, url, patienceMs);
    if (verdict < 0)
    {
        reportLater (std::move (done), false);
        return;
    }

    pending.push_back ({ verdict, std::move (done) });
    startTimer (checkIntervalMs);
   #else
    juce::ignoreUnused (searchPath);
    reportLater (std::move (done), juce::URL (url).launchInDefaultBrowser());
   #endif
}

void LinkOpener::timerCallback()
{
   #if JUCE_LINUX || JUCE_BSD
    std::vector<std::pair<Outcome, bool>> answered;

    for (auto launch = pending.begin(); launch != pending.end();)
    {
        char result = 0;
        const auto got = ::read (launch->verdict, &result, 1);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
        {
            ++launch;
            continue;
        }

        // The pipe closed without a verdict: the watcher did not get to start the opener.
        ::close (launch->verdict);
        answered.emplace_back (std::move (launch->done), got == 1 && result == openedByte);
        launch = pending.erase (launch);
    }

    if (pending.empty())
        stopTimer();

    // Last, as a callback may end this object's life.
    for (auto& [done, opened] : answered)
        done (opened);
   #endif
}
