#include "ui/LinkOpener.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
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
} // namespace

namespace LinkOpener
{
juce::File findOpener (const juce::String& searchPath)
{
    const juce::StringArray folders = juce::StringArray::fromTokens (searchPath, ":", {});

    for (const auto* program : { "xdg-open", "x-www-browser", "sensible-browser", "firefox", "chromium", "google-chrome" })
        for (const auto& folder : folders)
            if (folder.startsWithChar ('/'))
                if (const auto candidate = juce::File (folder).getChildFile (program); isExecutable (candidate))
                    return candidate;

    return {};
}

bool open (const juce::String& url)
{
   #if JUCE_LINUX || JUCE_BSD
    const auto opener = findOpener (juce::SystemStats::getEnvironmentVariable ("PATH", {}));
    if (opener == juce::File())
        return false;

    // Everything the child needs is made before forking: after fork only async-signal-safe calls.
    const auto program = opener.getFullPathName().toStdString();
    const auto address = url.toStdString();
    char* const argv[] { const_cast<char*> (program.c_str()), const_cast<char*> (address.c_str()), nullptr };

    // Forked twice: the middle process ends at once and is waited for here, so the opener is
    // adopted by the system and never lingers as a finished child of the host.
    const auto middle = ::fork();
    if (middle < 0)
        return false;

    if (middle == 0)
    {
        if (::fork() == 0)
        {
            ::setsid();
            if (const auto nowhere = ::open ("/dev/null", O_RDWR); nowhere >= 0)
            {
                ::dup2 (nowhere, STDIN_FILENO);
                ::dup2 (nowhere, STDOUT_FILENO);
                ::dup2 (nowhere, STDERR_FILENO);
            }
            ::execv (argv[0], argv);
            ::_exit (127);
        }
        ::_exit (0);
    }

    int status = 0;
    while (::waitpid (middle, &status, 0) < 0 && errno == EINTR) {}
    return true;
   #else
    return juce::URL (url).launchInDefaultBrowser();
   #endif
}
} // namespace LinkOpener
