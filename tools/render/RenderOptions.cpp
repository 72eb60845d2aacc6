/*
 * Turns the command line into a RenderOptions, or into one error message. parse looks up each
 * argument in a table whose rows hold an option's value type, range and the function that stores
 * it; what is not an option is collected as a file name. Rules that depend on several arguments,
 * such as which file is the output or whether --page came with --snapshot, are checked after the
 * loop, so the order of the options does not matter to them. The first failure sets the error and
 * ends the parse.
 */
#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>

// Lets strtod read as far as it can and accepts the result only if it stopped at the end of the
// trimmed text. Spaces around the number are allowed; empty text is refused before strtod sees it.
std::optional<double> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return {};

    // Points into the storage of trimmed, as end will, so trimmed must stay alive and unchanged
    // until *end has been read.
    const char* start = trimmed.toRawUTF8();
    char* end = nullptr;
    const double value = std::strtod (start, &end);
    // The three tests refuse text with no number, text with something after it ("1.5x"), and
    // infinities, NaN or overflow such as "1e999". Callers can therefore compare the value with a
    // range without a NaN slipping through.
    if (end == start || *end != '\0' || ! std::isfinite (value))
        return {};

    return value;
}

// The result reads the other way round from the name: true means go on. A path that does not exist
// passes too, and whether its parent folder exists is not looked at here.
bool refuseFolder (const juce::File& target, juce::String& error)
{
    if (! target.isDirectory())
        return true;

    error = "'" + target.getFullPathName() + "' is a folder: give the output a file name";
    return false;
}

// The ranges and defaults in this text are typed by hand. A change to a range in optionTable or to
// a default in RenderOptions has to be repeated here.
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

namespace
{
/** What an option takes after its name. */
enum class Takes
{
    // A plain switch: readValue leaves the next argument alone.
    nothing,
    text,
    number,
    // The only kind for which lowest and highest are checked.
    wholeNumber
};

/** An option's value as read from the command line: the text, and the number when it takes one. */
struct Value
{
    juce::String text;
    // Stays 0 for options that take nothing or text, so their apply functions must not use it.
    double number = 0.0;
};

/** One option of the command line, and every rule it has, in one row. */
struct Option
{
    const char* name;
    const char* shortName; // or nullptr
    Takes takes;
    // Both ends are allowed; rows of the other kinds hold 0, 0, which is not read.
    int lowest, highest;   // a whole number's range
    bool snapshotOnly;     // means something only with --snapshot
    // Runs only after readValue has accepted the value. Returning false stops the parse, so it
    // must set error first.
    bool (*apply) (RenderOptions&, const Value&, juce::String& error);
};

using Action = RenderOptions::Action;

// The lambdas capture nothing, which is what lets them be stored as plain function pointers. A
// repeated option overwrites its earlier value, except --set, which appends. The options that
// choose an action share one field, so the last of them wins: "--snapshot a.png --list-params"
// lists the parameters.
const Option optionTable[] {
    { "--help", "-h", Takes::nothing, 0, 0, false,
      [] (RenderOptions& o, const Value&, juce::String&) { o.action = Action::showHelp; return true; } },
    { "--list-presets", nullptr, Takes::nothing, 0, 0, false,
      [] (RenderOptions& o, const Value&, juce::String&) { o.action = Action::listPresets; return true; } },
    { "--list-params", nullptr, Takes::nothing, 0, 0, false,
      [] (RenderOptions& o, const Value&, juce::String&) { o.action = Action::listParameters; return true; } },
    { "--float", nullptr, Takes::nothing, 0, 0, false,
      [] (RenderOptions& o, const Value&, juce::String&) { o.floatOutput = true; return true; } },
    { "--preset", nullptr, Takes::text, 0, 0, false,
      [] (RenderOptions& o, const Value& v, juce::String&) { o.preset = v.text; return true; } },
    { "--set", nullptr, Takes::text, 0, 0, false,
      [] (RenderOptions& o, const Value& v, juce::String& error)
      {
          if (! v.text.contains ("="))
          {
              error = "--set takes ID=VALUE, not '" + v.text + "'";
              return false;
          }
          // Splits at the first equals sign, so "a=b=c" gives the ID "a" and the value "b=c".
          // Neither half is checked here, because the IDs and ranges are known only to the
          // processor.
          o.settings.push_back ({ v.text.upToFirstOccurrenceOf ("=", false, false).trim(),
                                  v.text.fromFirstOccurrenceOf ("=", false, false).trim() });
          return true;
      } },
    { "--tempo", nullptr, Takes::number, 0, 0, false,
      [] (RenderOptions& o, const Value& v, juce::String& error)
      {
          // Zero is refused and 999 accepted. This range is tested here because the table's limits
          // serve whole numbers only.
          if (v.number <= 0.0 || v.number > 999.0)
          {
              error = "--tempo takes a tempo from above 0 to 999 BPM, not " + juce::String (v.number);
              return false;
          }
          o.tempo = v.number;
          return true;
      } },
    { "--start-ppq", nullptr, Takes::number, 0, 0, false,
      [] (RenderOptions& o, const Value& v, juce::String&) { o.startPpq = v.number; return true; } },
    { "--block-size", nullptr, Takes::wholeNumber, 1, 65536, false,
      [] (RenderOptions& o, const Value& v, juce::String&) { o.blockSize = (int) v.number; return true; } },
    { "--snapshot", nullptr, Takes::text, 0, 0, false,
      [] (RenderOptions& o, const Value& v, juce::String&)
      {
          o.action = Action::snapshot;
          o.snapshot.file = juce::File::getCurrentWorkingDirectory().getChildFile (v.text);
          return true;
      } },
    { "--page", nullptr, Takes::text, 0, 0, true,
      [] (RenderOptions& o, const Value& v, juce::String& error)
      {
          // The position in this list becomes the page number, so its order must match
          // RenderOptions::Snapshot::page. Case is ignored: "MOD" gives 2.
          const auto index = juce::StringArray { "main", "advanced", "mod" }.indexOf (v.text, true);
          if (index < 0)
          {
              error = "--page takes main, advanced or mod, not '" + v.text + "'";
              return false;
          }
          o.snapshot.page = index;
          return true;
      } },
    { "--about", nullptr, Takes::nothing, 0, 0, true,
      [] (RenderOptions& o, const Value&, juce::String&) { o.snapshot.about = true; return true; } },
    { "--scale", nullptr, Takes::wholeNumber, 1, 4, true,
      [] (RenderOptions& o, const Value& v, juce::String&) { o.snapshot.scale = (int) v.number; return true; } },
};

// Compares the whole argument, case included, with both names of each row. The pointer refers to
// the static table, so it stays valid; nullptr means a file name or an unknown option.
const Option* findOption (const juce::String& arg)
{
    for (const auto& option : optionTable)
        if (arg == option.name || (option.shortName != nullptr && arg == option.shortName))
            return &option;
    return nullptr;
}

/** Reads the value of `option` (typed as `arg`) from args[i + 1], moving i past it. */
std::optional<Value> readValue (const Option& option, const juce::String& arg, const juce::StringArray& args, int& i,
                                juce::String& error)
{
    Value value;
    // An empty Value is a success here; an empty optional would tell parse that reading failed.
    if (option.takes == Takes::nothing)
        return value;

    if (i + 1 >= args.size())
    {
        error = arg + " needs a value";
        return {};
    }
    // The next argument is taken whatever it looks like, so "--start-ppq -4" works: parse never
    // sees "-4" as an option.
    value.text = args[++i];
    if (option.takes == Takes::text)
        return value;

    const auto number = parseNumber (value.text);
    if (! number)
    {
        error = arg + " takes a number, not '" + value.text + "'";
        return {};
    }
    value.number = *number;

    // Comparing with the floor refuses 512.5 but lets "5e2" through as 500. The range check also
    // makes sure that the casts to int in the table cannot overflow.
    if (option.takes == Takes::wholeNumber
        && (*number < option.lowest || *number > option.highest || ! juce::exactlyEqual (std::floor (*number), *number)))
    {
        error = arg + " takes a whole number from " + juce::String (option.lowest) + " to " + juce::String (option.highest)
                + ", not " + juce::String (*number);
        return {};
    }
    return value;
}

/** Places the file arguments: a snapshot's only one is its input; a render's last one is its
    output, and the one before it, if any, its input. */
bool placeFiles (RenderOptions& options, const juce::StringArray& files, juce::String& error)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    if (options.action == Action::snapshot)
    {
        // Both are optionals, so even a value equal to the default, such as "--tempo 120", counts
        // as given and is refused.
        if (options.tempo || options.startPpq)
        {
            error = "--snapshot processes without a transport: --tempo and --start-ppq do not apply";
            return false;
        }
        if (files.size() > 1)
        {
            error = "--snapshot writes no audio: give at most an INPUT file (see --help)";
            return false;
        }
        if (files.size() == 1)
            options.input = cwd.getChildFile (files[0]);
        return refuseFolder (options.snapshot.file, error);
    }

    // The list actions use no files, so any that were given are ignored.
    if (options.action != Action::render)
        return true;

    if (files.isEmpty() || files.size() > 2)
    {
        error = files.isEmpty() ? "no output file given (see --help)" : "too many file arguments (see --help)";
        return false;
    }

    // With "in.wav out.wav", files[1] is the output and files[0] the input. A single name is the
    // output, and the input stays empty, which selects the demo signal.
    options.output = cwd.getChildFile (files[files.size() - 1]);
    if (files.size() == 2)
        options.input = cwd.getChildFile (files[0]);
    return refuseFolder (options.output, error);
}
} // namespace

std::optional<RenderOptions> RenderOptions::parse (const juce::StringArray& args, juce::String& error)
{
    RenderOptions result;
    juce::StringArray files;
    juce::String snapshotOnly; // the last option given that means something only with --snapshot

    for (int i = 0; i < args.size(); ++i)
    {
        // Stays bound to the option's own name while readValue moves i on to its value, so later
        // messages still name the option.
        const auto& arg = args[i];
        const auto* option = findOption (arg);
        if (option == nullptr)
        {
            // A lone "-" is not an option: it is kept as a file name.
            if (arg.startsWith ("-") && arg.length() > 1)
            {
                error = "unknown option " + arg + " (see --help)";
                return {};
            }
            files.add (arg);
            continue;
        }

        const auto value = readValue (*option, arg, args, i, error);
        if (! value || ! option->apply (result, *value, error))
            return {};
        // Help ends the parse at once, so mistakes after it go unreported, while one before it
        // still fails: "--help --bogus" prints the help, "--bogus --help" an error.
        if (result.action == Action::showHelp)
            return result;
        if (option->snapshotOnly)
            snapshotOnly = arg;
    }

    // Tested after the loop so that "--page mod --snapshot a.png" is as good as the other order.
    if (snapshotOnly.isNotEmpty() && result.action != Action::snapshot)
    {
        error = snapshotOnly + " applies to --snapshot only";
        return {};
    }

    if (! placeFiles (result, files, error))
        return {};
    return result;
}
