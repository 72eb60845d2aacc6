// The factory presets as host preset files carry them: a state that, restored by a host, gives
// what the plug-in's own preset menu gives.
#include "TestHelpers.h"

#include <cmath>

#include <gtest/gtest.h>


namespace
{
/** Every parameter away from its default, input gain and mix included. */
void moveEverything (TessalineAudioProcessor& processor)
{
    // The wrap keeps the shifted value inside 0 to 1: a default of 0.5 goes to 0.87, and a default
    // of 1.0 goes to 0.37 instead of past the end of the range.
    for (auto* param : processor.getParameters())
        param->setValueNotifyingHost (std::fmod (param->getDefaultValue() + 0.37f, 1.0f));
}

// Packs a state the way a host hands it to setStateInformation. An invalid state has no XML and
// gives an empty blob.
juce::MemoryBlock stateBlob (const juce::ValueTree& state)
{
    juce::MemoryBlock blob;
    if (const auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);
    return blob;
}

void expectSameParameters (TessalineAudioProcessor& a, TessalineAudioProcessor& b)
{
    const auto& left = a.getParameters();
    const auto& right = b.getParameters();
    // Parameters are paired by index, so the counts must match. The ASSERT leaves this helper, not
    // the test that calls it.
    ASSERT_EQ (left.size(), right.size());
    for (int i = 0; i < left.size(); ++i)
        EXPECT_NEAR (left[i]->getValue(), right[i]->getValue(), 1.0e-6f) << left[i]->getName (64);
}
} // namespace

TEST (FactoryPresetState, RestoredByAHostItGivesWhatThePresetMenuGives)
{
    const auto numPresets = (int) PresetManager::getFactoryPresets().size();
    for (int index = 0; index < numPresets; ++index)
    {
        SCOPED_TRACE (PresetManager::getFactoryPresets()[(size_t) index].name);
        TessalineAudioProcessor fromMenu, fromHost;
        // Both start away from the defaults, so a parameter that one route fails to reset shows up
        // as a difference; on untouched processors it could pass unnoticed.
        moveEverything (fromMenu);
        moveEverything (fromHost);
        fromMenu.presets.loadFactoryPreset (index);

        const auto blob = stateBlob (fromHost.presets.getFactoryPresetState (index));
        fromHost.setStateInformation (blob.getData(), (int) blob.getSize());

        expectSameParameters (fromMenu, fromHost);
        EXPECT_EQ (fromHost.presets.getCurrentName(), fromMenu.presets.getCurrentName());
        EXPECT_EQ (fromHost.presets.getCurrentIndex(), index) << "the arrows step on from the preset";

        fromMenu.presets.step (1);
        fromHost.presets.step (1);
        EXPECT_EQ (fromHost.presets.getCurrentName(), fromMenu.presets.getCurrentName());
    }
}

TEST (FactoryPresetState, LeavesInputGainAndMixToTheSessionAndNamesNoOtherPreset)
{
    TessalineAudioProcessor processor;
    const auto state = processor.presets.getFactoryPresetState (4);
    EXPECT_FALSE (state.getChildWithProperty ("id", "inGain").isValid());
    EXPECT_FALSE (state.getChildWithProperty ("id", "mix").isValid());
    // The state holds 30 of the 32 parameters though this preset's own table has just 10 entries:
    // the ones it does not list are written out too, so that a restore resets them.
    EXPECT_EQ (state.getNumChildren(), processor.getParameters().size() - 2);
    EXPECT_FALSE (processor.presets.getFactoryPresetState (-1).isValid());
    EXPECT_FALSE (processor.presets.getFactoryPresetState (10).isValid());
}

TEST (FactoryPresetState, ASessionRestoredAfterAPresetGetsEverythingBack)
{
    TessalineAudioProcessor processor, saved;
    moveEverything (processor);
    processor.presets.setCurrentName ("My Mix");
    juce::MemoryBlock session;
    processor.getStateInformation (session);
    // The reference goes through the same save and restore, so both sides carry the same rounding.
    saved.setStateInformation (session.getData(), (int) session.getSize());

    const auto preset = stateBlob (processor.presets.getFactoryPresetState (7));
    processor.setStateInformation (preset.getData(), (int) preset.getSize());
    // Without this check, a preset that failed to load would let the last restore pass trivially.
    ASSERT_EQ (processor.presets.getCurrentName(), "Whirlpool");

    processor.setStateInformation (session.getData(), (int) session.getSize());
    expectSameParameters (processor, saved);
    EXPECT_EQ (processor.presets.getCurrentName(), "My Mix");
}
