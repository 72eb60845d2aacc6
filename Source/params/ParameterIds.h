/*
 * Gives the parameters their IDs as text: constants for the single ones, and functions that
 * assemble those of the numbered modulators by passing a suffix to modulatorId.
 */
#pragma once

#include <juce_core/juce_core.h>

/** The parameter IDs: the keys of the host's automation, the saved state and preset files.
    They must never change. */
namespace ParamIDs
{
// These constants are pointers, so == between two of them compares addresses; to compare the text,
// make one side a juce::String.
inline constexpr const char* rate      = "rate";
inline constexpr const char* sync      = "sync";
inline constexpr const char* syncDiv   = "syncDiv";
inline constexpr const char* reverse   = "reverse";
inline constexpr const char* freeze    = "freeze";
inline constexpr const char* multiply  = "multiply";
inline constexpr const char* ripple    = "ripple";
inline constexpr const char* scan      = "scan";
inline constexpr const char* offset    = "offset";
inline constexpr const char* invert    = "invert";
inline constexpr const char* gravity   = "gravity";
inline constexpr const char* depth     = "depth";
inline constexpr const char* resonance = "resonance";
inline constexpr const char* analog    = "analog";
inline constexpr const char* areaLow   = "areaLow";
inline constexpr const char* areaHigh  = "areaHigh";
inline constexpr const char* areaGain  = "areaGain";
inline constexpr const char* areaSlope = "areaSlope";
inline constexpr const char* release   = "release";
inline constexpr const char* width     = "width";
inline constexpr const char* inGain    = "inGain";
inline constexpr const char* outGain   = "outGain";
inline constexpr const char* mix       = "mix";

// Modulator numbers start at 1, so a loop counting from 0 has to pass i + 1.
inline constexpr int numModulators = 3;

/** "mod1Shape", "mod2Rate", "mod3Depth"...: modulator n (1 to 3) and a suffix. */
inline juce::String modulatorId (int n, const char* suffix)
{
    // The juce::String around n makes this a joining of texts, where "mod" + n would move the
    // pointer instead. Number 2 with "Rate" gives "mod2Rate"; n is used as given, so the caller
    // keeps it within 1 to numModulators.
    return "mod" + juce::String (n) + suffix;
}

// The string is returned by value, so a raw character pointer taken from the result must not
// outlive it.
inline juce::String modShape (int n) { return modulatorId (n, "Shape"); }
inline juce::String modRate (int n)  { return modulatorId (n, "Rate"); }
inline juce::String modDepth (int n) { return modulatorId (n, "Depth"); }
} // namespace ParamIDs
