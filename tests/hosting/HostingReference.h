#pragma once

/** What the reference renderer and the hosting tests agree on. Plain values only: the two
    programs are built against differently configured copies of JUCE. */
namespace hosting_reference
{
inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 512;
inline constexpr int numBlocks = 188; // about two seconds

/** Normalised values at which every parameter's text is compared. */
inline constexpr float probeValues[] { 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f };

inline constexpr const char* parametersFile = "parameters.json";

/** Raw native floats: input left, input right, output left, output right, each
    numBlocks * blockSize samples long. */
inline constexpr const char* renderFile = "render.f32";
} // namespace hosting_reference
