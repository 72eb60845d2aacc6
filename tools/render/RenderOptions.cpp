#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>

std::optional<double> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return {};

    const char* start = trimmed.toRawUTF8();
    char* end = nullptr;
    const double value = std::strtod (start, &end);
    if (end == start || *end != '\0' || ! std::isfinite (value))
        return {};

    return value;
}

bool refuseFolder (const juce::File& target, juce::String& error)
{
    if (! target.isDirectory())
        return true;

    error = "'" + target.getFullPathName() + "' is a folder: give the output a file name";
    return false;
}

juce::String RenderOptions::usage()
{
    return "usage: tessaline-render [INPUT] OUTPUT [options]\n"
           "       tessaline-render [INPUT] --snapshot FILE.png [--page PAGE] [--scale N] [--about] [options]\n"
           "\n"
           "Runs Tessaline over INPUT (WAV, AIFF or FLAC, mono or stereo) and writes OUTPUT as WAV.\n"
           "Without INPUT, a built-in demo signal is rendered.\n"
           "With --snapshot, no audio is written: after processing, the editor is painted into a PNG\n"
           "whose meters, bars and wave show the processed sound.\n"
           "\n"
           "options:\n"
           "  --preset NAME      a factory preset name or a .tslpreset file\n"
           "  --set ID=VALUE     set a parameter in its own units (repeatable); see --list-params\n"
           "  --tempo BPM        play with a running transport at this tempo (default 120)\n"
           "  --start-ppq PPQ    the transport's start position in quarter notes (default 0)\n"
           "  --block-size N     samples per processing block, 1 to 65536 (default 512)\n"
           "  --float            write 32-bit float samples instead of 24-bit integers\n"
           "  --snapshot FILE    paint the editor into FILE as PNG (892 x 292 pixels times the scale)\n"
           "  --page PAGE        the snapshot's page: main, advanced or mod (default main)\n"
           "  --scale N          the snapshot's pixel scale, a whole number from 1 to 4 (default 1)\n"
           "  --about            the snapshot shows the about overlay open\n"
           "  --list-presets     print the factory presets and exit\n"
           "  --list-params      print the parameters and exit\n"
           "  --help             print this text and exit\n";
}

std::optional<RenderOptions> RenderOptions::parse (const juce::StringArray& args, juce::String& error)
{
    RenderOptions options;
    juce::StringArray files;
    juce::String snapshotOnly; // the last option given that means something only with --snapshot

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        auto nextValue = [&] () -> std::optional<juce::String>
        {
            if (i + 1 >= args.size())
            {
                error = arg + " needs a value";
                return {};
            }
            return args[++i];
        };

        auto nextNumber = [&] () -> std::optional<double>
        {
            const auto text = nextValue();
            if (! text)
                return {};
            const auto number = parseNumber (*text);
            if (! number)
                error = arg + " takes a number, not '" + *text + "'";
            return number;
        };

        auto nextWholeNumber = [&] (int lowest, int highest) -> std::optional<int>
        {
            const auto number = nextNumber();
            if (! number)
                return {};
            if (*number < lowest || *number > highest || ! juce::exactlyEqual (std::floor (*number), *number))
            {
                error = arg + " takes a whole number from " + juce::String (lowest) + " to " + juce::String (highest)
                        + ", not " + juce::String (*number);
                return {};
            }
            return (int) *number;
        };

        if (arg == "--help" || arg == "-h")
        {
            options.action = Action::showHelp;
            return options;
        }
        else if (arg == "--list-presets")
        {
            options.action = Action::listPresets;
        }
        else if (arg == "--list-params")
        {
            options.action = Action::listParameters;
        }
        else if (arg == "--float")
        {
            options.floatOutput = true;
        }
        else if (arg == "--preset")
        {
            const auto name = nextValue();
            if (! name)
                return {};
            options.preset = *name;
        }
        else if (arg == "--set")
        {
            const auto setting = nextValue();
            if (! setting)
                return {};
            if (! setting->contains ("="))
            {
                error = "--set takes ID=VALUE, not '" + *setting + "'";
                return {};
            }
            options.settings.push_back ({ setting->upToFirstOccurrenceOf ("=", false, false).trim(),
                                          setting->fromFirstOccurrenceOf ("=", false, false).trim() });
        }
        else if (arg == "--tempo")
        {
            const auto bpm = nextNumber();
            if (! bpm)
                return {};
            if (*bpm <= 0.0 || *bpm > 999.0)
            {
                error = "--tempo takes a tempo from above 0 to 999 BPM, not " + juce::String (*bpm);
                return {};
            }
            options.tempo = *bpm;
        }
        else if (arg == "--start-ppq")
        {
            const auto ppq = nextNumber();
            if (! ppq)
                return {};
            options.startPpq = *ppq;
        }
        else if (arg == "--block-size")
        {
            const auto size = nextWholeNumber (1, 65536);
            if (! size)
                return {};
            options.blockSize = *size;
        }
        else if (arg == "--snapshot")
        {
            const auto file = nextValue();
            if (! file)
                return {};
            options.action = Action::snapshot;
            options.snapshot.file = juce::File::getCurrentWorkingDirectory().getChildFile (*file);
        }
        else if (arg == "--page")
        {
            const auto page = nextValue();
            if (! page)
                return {};
            const auto index = juce::StringArray { "main", "advanced", "mod" }.indexOf (*page, true);
            if (index < 0)
            {
                error = "--page takes main, advanced or mod, not '" + *page + "'";
                return {};
            }
            options.snapshot.page = index;
            snapshotOnly = arg;
        }
        else if (arg == "--about")
        {
            options.snapshot.about = true;
            snapshotOnly = arg;
        }
        else if (arg == "--scale")
        {
            const auto scale = nextWholeNumber (1, 4);
            if (! scale)
                return {};
            options.snapshot.scale = *scale;
            snapshotOnly = arg;
        }
        else if (arg.startsWith ("-") && arg.length() > 1)
        {
            error = "unknown option " + arg + " (see --help)";
            return {};
        }
        else
        {
            files.add (arg);
        }
    }

    if (snapshotOnly.isNotEmpty() && options.action != Action::snapshot)
    {
        error = snapshotOnly + " applies to --snapshot only";
        return {};
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();

    if (options.action == Action::snapshot)
    {
        // The snapshot replaces the audio output: the only file argument is the input.
        if (options.tempo || options.startPpq)
        {
            error = "--snapshot processes without a transport: --tempo and --start-ppq do not apply";
            return {};
        }
        if (files.size() > 1)
        {
            error = "--snapshot writes no audio: give at most an INPUT file (see --help)";
            return {};
        }
        if (files.size() == 1)
            options.input = cwd.getChildFile (files[0]);
        if (! refuseFolder (options.snapshot.file, error))
            return {};
        return options;
    }

    if (options.action != Action::render)
        return options;

    if (files.isEmpty() || files.size() > 2)
    {
        error = files.isEmpty() ? "no output file given (see --help)" : "too many file arguments (see --help)";
        return {};
    }

    options.output = cwd.getChildFile (files[files.size() - 1]);
    if (files.size() == 2)
        options.input = cwd.getChildFile (files[0]);
    if (! refuseFolder (options.output, error))
        return {};

    return options;
}
