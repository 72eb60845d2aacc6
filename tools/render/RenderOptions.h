#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** What the command line asks the renderer to do. */
struct RenderOptions
{
    struct Setting
    {
        juce::String id;
        juce::String value;
    };

    enum class Action
    {
        render,
        listPresets,
        listParameters,
        snapshot,
        showHelp
    };

    /** What --snapshot asks for: the editor, painted offscreen after the input has been processed. */
    struct Snapshot
    {
        juce::File file;
        int page = 0; // 0 MAIN, 1 ADVANCED, 2 MOD
        int scale = 1;
        bool about = false; // the about overlay open over the page
    };

    Action action = Action::render;
    juce::File input;   // none: the built-in demo signal
    juce::File output;
    juce::String preset;
    std::vector<Setting> settings;
    std::optional<double> tempo;
    std::optional<double> startPpq;
    int blockSize = 512;
    bool floatOutput = false;
    Snapshot snapshot;

    /** Reads the arguments (without the program name); on failure returns nothing and sets error. */
    static std::optional<RenderOptions> parse (const juce::StringArray& args, juce::String& error);

    static juce::String usage();
};

/** Reads a whole argument as a number: "1.5" and "-3" are numbers, "1.5x" and "" are not. */
std::optional<double> parseNumber (const juce::String& text);

/** True when `target` may be written as an output file; false, with an error saying so, when it
    names a folder, which a render never replaces (an empty one would otherwise be deleted). */
bool refuseFolder (const juce::File& target, juce::String& error);
