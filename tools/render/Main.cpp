// tessaline-render: runs the plug-in's processor offline over an audio file.
#include "Renderer.h"
#include "Snapshot.h"
#include "state/UntrustedXml.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <unistd.h>

namespace
{
/** A bar on stderr, redrawn at each whole percent. It stays silent when stderr is not a
    terminal, and until a render has taken a second, so short renders print nothing. */
class ProgressBar
{
public:
    // Takes the share of the render that is done, from 0 to 1, and draws only when the whole
    // percentage has changed, however small the blocks are.
    void update (double fraction)
    {
        const bool started = lastPercent >= 0;
        // The one-second wait applies only to the first drawing; once the bar is on screen,
        // updates go on to the end.
        if (! visible || (! started && juce::Time::getMillisecondCounterHiRes() - startTime < 1000.0))
            return;

        // Truncated, not rounded: 0.999 gives 99, so 100 and its closing newline come only when
        // the fraction reaches 1.
        const int percent = (int) (fraction * 100.0);
        if (percent == lastPercent)
            return;

        lastPercent = percent;
        constexpr int width = 40;
        // Integer division: 37 percent fills 14 of the 40 places and leaves 26 blanks.
        const int filled = percent * width / 100;
        std::fprintf (stderr, "\r[%s%s] %3d%%", juce::String::repeatedString ("#", filled).toRawUTF8(),
                      juce::String::repeatedString (" ", width - filled).toRawUTF8(), percent);
        if (percent == 100)
            std::fprintf (stderr, "\n");
        std::fflush (stderr);
    }

private:
    const bool visible = isatty (STDERR_FILENO) != 0;
    const double startTime = juce::Time::getMillisecondCounterHiRes();
    // No real percentage is -1, so it stands for "nothing drawn yet" and lets 0 percent be drawn.
    int lastPercent = -1;
};

// Returns the exit status as well, so main can report and leave in one statement.
int fail (const juce::String& message)
{
    std::fprintf (stderr, "tessaline-render: %s\n", message.toRawUTF8());
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    // Linux file names may be any bytes; juce::String holds only valid UTF-8.
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
    {
        // Checked before the conversion below, so no argument reaches the parser as a name other
        // than the one typed.
        if (! UntrustedXml::isValidUtf8 (argv[i]))
            return fail ("argument " + juce::String (i) + " is not valid UTF-8; rename the file or pass a link to it with a UTF-8 name");
        args.add (juce::String::fromUTF8 (argv[i]));
    }

    juce::String error;
    const auto options = RenderOptions::parse (args, error);
    if (! options)
        return fail (error);

    // Every action but render finishes inside the switch; only a render goes on to the code below
    // it.
    switch (options->action)
    {
        case RenderOptions::Action::showHelp:
            std::printf ("%s", RenderOptions::usage().toRawUTF8());
            return 0;
        case RenderOptions::Action::listPresets:
            std::printf ("%s", Renderer::listPresets().toRawUTF8());
            return 0;
        case RenderOptions::Action::listParameters:
            std::printf ("%s", Renderer::listParameters().toRawUTF8());
            return 0;
        case RenderOptions::Action::snapshot:
            if (! Snapshot::render (*options, error))
                return fail (error);
            std::printf ("wrote %s\n", options->snapshot.file.getFullPathName().toRawUTF8());
            return 0;
        case RenderOptions::Action::render:
            break;
    }

    ProgressBar bar;
    juce::int64 clipped = 0;
    // The callback holds the bar by reference, which works because render calls it only before
    // returning.
    const bool rendered = Renderer::render (*options, [&bar] (double fraction) { bar.update (fraction); }, error, clipped);

    if (! rendered)
        return fail (error);

    std::printf ("wrote %s\n", options->output.getFullPathName().toRawUTF8());
    // A warning, not a failure: the file has been written and the status stays 0. The count
    // remains 0 with --float.
    if (clipped > 0)
        std::fprintf (stderr, "tessaline-render: %lld samples were beyond full scale and clipped in the 24-bit file; "
                              "render with --float to keep them\n", (long long) clipped);
    return 0;
}
