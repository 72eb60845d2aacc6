/*
 * Exercises saving a TessalineAudioProcessor's state to a binary blob and restoring it. Tests get
 * blobs from saveState, or build them with envelope and damage them with setLengthField, then feed
 * them to setStateInformation and compare snapshots taken before and after. setNonDefaults moves a
 * processor away from its defaults first, so that a restore which did nothing, or a reset that
 * should not have happened, shows up. The last tests cover switches, whose stored value must be
 * exactly 0 or 1 whatever the host writes.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using testing_helpers::valueOf;
using testing_helpers::setParam;

juce::MemoryBlock saveState (TessalineAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** Every parameter's real value plus the state's preset name, for before/after comparisons. */
juce::StringPairArray snapshot (TessalineAudioProcessor& processor)
{
    juce::StringPairArray values;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values.set (ranged->getParameterID(), juce::String (valueOf (processor, ranged->getParameterID())));
    values.set ("<presetName>", processor.apvts.state.getProperty ("presetName", "<none>").toString());
    return values;
}

// Includes inGain and mix, which random presets leave out but a saved session must carry.
void setNonDefaults (TessalineAudioProcessor& processor)
{
    setParam (processor, "rate", 1.234f);
    setParam (processor, "sync", 1.0f);
    setParam (processor, "syncDiv", 8.0f);
    setParam (processor, "invert", -0.4f);
    setParam (processor, "areaLow", 250.0f);
    setParam (processor, "inGain", -6.5f);
    setParam (processor, "mix", 0.25f);
    setParam (processor, "mod2Shape", 3.0f);
    setParam (processor, "mod3Depth", 0.75f);
    // Passing nullptr as the undo manager makes the change without recording an undo step.
    processor.apvts.state.setProperty ("presetName", "Brume", nullptr);
}

/** The binary envelope around an XML text: magic "VC2!", length, text, terminating zero. */
juce::MemoryBlock envelope (const juce::String& xmlText)
{
    juce::MemoryOutputStream out;
    // writeInt is little-endian, so the bytes come out as 56 43 32 21, which reads "VC2!".
    out.writeInt (0x21324356);
    // The length counts UTF-8 bytes, not characters, plus one for the terminating zero: ten bytes
    // of text give 11.
    out.writeInt ((int) xmlText.getNumBytesAsUTF8() + 1);
    out << xmlText;
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** Overwrites the envelope's little-endian length field. */
void setLengthField (juce::MemoryBlock& block, juce::uint32 length)
{
    // The field sits in bytes 4 to 7, after the magic, so the block must hold at least eight
    // bytes. A length of 0xffff is written as ff ff 00 00.
    for (size_t i = 0; i < 4; ++i)
        block[4 + i] = (char) ((length >> (8 * i)) & 0xff);
}
} // namespace

TEST (StatePersistence, FreshStateHasEveryParameterAtDefaultAndNoPresetName)
{
    TessalineAudioProcessor processor;
    const auto block = saveState (processor);

    // Eight header bytes and the terminating zero make nine, so anything larger has some text in
    // it.
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PARAMETERS"));
    EXPECT_FALSE (xml->hasAttribute ("presetName"));
    // One child for each parameter, so adding or removing a parameter means changing this number.
    // It equals the 30 IDs of a random preset plus inGain and mix.
    EXPECT_EQ (xml->getNumChildElements(), 32);

    for (auto* child : xml->getChildIterator())
    {
        const auto id = child->getStringAttribute ("id");
        auto* param = processor.apvts.getParameter (id);
        ASSERT_NE (param, nullptr) << id;
        // The state stores real values while getDefaultValue is normalised to 0..1, hence the
        // conversion before comparing.
        EXPECT_FLOAT_EQ ((float) child->getDoubleAttribute ("value"),
                         param->convertFrom0to1 (param->getDefaultValue())) << id;
    }
}

TEST (StatePersistence, RoundTripIntoASecondInstanceRestoresEverything)
{
    TessalineAudioProcessor source;
    setNonDefaults (source);
    const auto block = saveState (source);

    TessalineAudioProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (snapshot (restored), snapshot (source));
    // Matching snapshots alone would also pass if both instances held defaults, so a few values
    // are checked against the numbers that were set.
    EXPECT_FLOAT_EQ (valueOf (restored, "inGain"), -6.5f);
    EXPECT_FLOAT_EQ (valueOf (restored, "mix"), 0.25f);
    EXPECT_EQ (restored.apvts.state.getProperty ("presetName").toString(), "Brume");
}

TEST (StatePersistence, RestoringOverChangesBringsBackTheSavedValues)
{
    TessalineAudioProcessor processor;
    // Taken before any change, when the state has no preset name. The comparison at the end
    // therefore also requires the restore to remove "Brume" again.
    const auto defaults = snapshot (processor);
    const auto block = saveState (processor);

    setNonDefaults (processor);
    processor.setStateInformation (block.getData(), (int) block.getSize());

    auto restored = snapshot (processor);
    EXPECT_EQ (restored, defaults);
}

TEST (StatePersistence, ParametersMissingFromTheStateReturnToTheirDefaults)
{
    TessalineAudioProcessor processor;
    setNonDefaults (processor);

    // Covers four cases at once: rate is given a value, mix has an entry without a value,
    // "unknown" matches no parameter, and the rest are not mentioned.
    const auto xml = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                   "<PARAMETERS presetName=\"Partiel\">"
                                   "<PARAM id=\"rate\" value=\"2.5\"/>"
                                   "<PARAM id=\"mix\"/>"
                                   "<PARAM id=\"unknown\" value=\"7\"/>"
                                   "</PARAMETERS>");
    const auto block = envelope (xml);
    processor.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FLOAT_EQ (valueOf (processor, "rate"), 2.5f);
    // An entry without a value counts as missing: mix goes from 0.25 back to its default of 1, not
    // to 0.
    EXPECT_FLOAT_EQ (valueOf (processor, "mix"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "inGain"), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "invert"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "syncDiv"), 5.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "mod3Depth"), 0.0f);
    EXPECT_EQ (processor.apvts.state.getProperty ("presetName").toString(), "Partiel");
}

TEST (StatePersistence, MalformedBlobsChangeNothing)
{
    TessalineAudioProcessor donor;
    const auto valid = saveState (donor);

    // Both lambdas copy the valid blob before damaging it, so the cases stay independent and each
    // differs from a good state in one field only.
    auto withLength = [&valid] (juce::uint32 length)
    {
        auto copy = valid;
        setLengthField (copy, length);
        return copy;
    };
    auto withMagic = [&valid]
    {
        auto copy = valid;
        static_cast<char*> (copy.getData())[0] = 'X';
        return copy;
    };

    struct BlobCase
    {
        const char* name;
        juce::MemoryBlock blob;
    };

    // The cases fail at successive stages: too little data, a bad header, text that does not
    // parse, and last a well-formed document with a known parameter ID, where only the root tag is
    // wrong.
    const BlobCase cases[] {
        { "empty", {} },
        { "eight bytes", juce::MemoryBlock (valid.getData(), 8) },
        { "wrong magic", withMagic() },
        { "zero length", withLength (0) },
        { "not XML", envelope ("this is not xml at all") },
        { "truncated XML", envelope ("<?xml version=\"1.0\"?><PARAMETERS><PARAM id=\"rate\" value=") },
        { "wrong root tag", envelope ("<?xml version=\"1.0\"?><SETTINGS><PARAM id=\"rate\" value=\"3\"/></SETTINGS>") },
    };

    // Starts from non-default values, so a refused blob that still reset the parameters would be
    // noticed. The same instance goes through all the cases, and any change would carry over into
    // the later comparisons.
    TessalineAudioProcessor processor;
    setNonDefaults (processor);
    const auto before = snapshot (processor);

    for (const auto& c : cases)
    {
        processor.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        EXPECT_EQ (snapshot (processor), before) << c.name;
    }
}

TEST (StatePersistence, LengthFieldLargerThanTheDataParsesWhatIsThere)
{
    TessalineAudioProcessor source;
    setParam (source, "depth", 42.0f);
    auto block = saveState (source);

    // The field now claims 65535 bytes, more than the block holds. The size passed to
    // setStateInformation stays the true one, and the state must still load.
    setLengthField (block, 0xffff);

    TessalineAudioProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_FLOAT_EQ (valueOf (restored, "depth"), 42.0f);
}

TEST (StatePersistence, AnyTypedPresetNameRoundTripsThroughTheState)
{
    for (const auto& name : testing_helpers::typedNames())
    {
        TessalineAudioProcessor source;
        setParam (source, "depth", 33.0f);
        source.presets.setCurrentName (name);
        const auto block = saveState (source);

        TessalineAudioProcessor restored;
        restored.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (restored.presets.getCurrentName(), name);
        // The name is stored in the same XML as the parameters, so a name that broke the document
        // would lose the depth as well.
        EXPECT_FLOAT_EQ (valueOf (restored, "depth"), 33.0f) << name;
    }
}

TEST (StatePersistence, ATogglesValueReadsBackAsTheStateWillRestoreIt)
{
    // A host may write any value between 0 and 1 to a switch (the plug-in validator's
    // randomised runs write 0.235981 to "sync"); what it reads back must survive a save and a
    // restore, or it reports the state as not restored.
    for (const char* id : { "sync", "reverse", "freeze" })
    {
        // 0.4999 and 0.5 probe the threshold from below and exactly on it. Both must read as off,
        // since only values above 0.5 turn a switch on.
        for (const float written : { 0.0f, 0.235981f, 0.4999f, 0.5f, 0.764f, 1.0f })
        {
            TessalineAudioProcessor processor;
            auto* param = processor.apvts.getParameter (id);
            param->setValueNotifyingHost (written);
            const auto hostRead = param->getValue();
            EXPECT_TRUE (juce::exactlyEqual (hostRead, 0.0f) || juce::exactlyEqual (hostRead, 1.0f)) << id << " " << written << " reads " << hostRead;
            EXPECT_EQ (hostRead > 0.5f, written > 0.5f) << id << " " << written; // above 0.5 is on

            const auto block = saveState (processor);

            // Into the same instance after a change, and into a fresh one.
            param->setValueNotifyingHost (1.0f - hostRead);
            // The line above moved the switch to its opposite end, so a restore that did nothing
            // would fail here.
            processor.setStateInformation (block.getData(), (int) block.getSize());
            EXPECT_EQ (param->getValue(), hostRead) << id << " " << written;

            TessalineAudioProcessor restored;
            restored.setStateInformation (block.getData(), (int) block.getSize());
            EXPECT_EQ (restored.apvts.getParameter (id)->getValue(), hostRead) << id << " " << written;
        }
    }
}

TEST (StatePersistence, ATogglesRawValueIsExactlyOffOrOn)
{
    // The plain setValue a VST3 host's edit goes through, without a notification.
    TessalineAudioProcessor processor;
    auto* param = processor.apvts.getParameter ("freeze");
    // Called through the base class pointer, but setValue is virtual, so the parameter's own
    // version still runs and does the snapping.
    static_cast<juce::AudioProcessorParameter*> (param)->setValue (0.7f);
    EXPECT_EQ (param->getValue(), 1.0f);
    static_cast<juce::AudioProcessorParameter*> (param)->setValue (0.3f);
    EXPECT_EQ (param->getValue(), 0.0f);
    EXPECT_EQ (param->getText (param->getValue(), 10), "Off");
    EXPECT_EQ (param->getText (1.0f, 10), "On");
}

TEST (StatePersistence, ASnappedToggleIsReportedBackToTheHost)
{
    // A format wrapper sets the value while ignoring the notification of its own write; it
    // learns the value held from the report that follows on the message thread.
    struct Reports final : public juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float v) override { values.add (v); }
        void parameterGestureChanged (int, bool) override {}
        juce::Array<float> values;
    };

    TessalineAudioProcessor processor;
    auto* param = processor.apvts.getParameter ("sync");
    Reports reports;
    param->addListener (&reports);

    static_cast<juce::AudioProcessorParameter*> (param)->setValue (0.235981f);
    // The report is asynchronous, so the message loop has to run before anything can arrive; here
    // it gets 50 ms.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    ASSERT_FALSE (reports.values.isEmpty());
    // Only the last report matters: 0.235981 is below the threshold, so the host must end up with
    // 0.
    EXPECT_EQ (reports.values.getLast(), 0.0f);

    // A value already at an end needs no report.
    reports.values.clear();
    // 1.0 is stored unchanged, so the value written and the value held agree and nothing has to be
    // corrected.
    static_cast<juce::AudioProcessorParameter*> (param)->setValue (1.0f);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (reports.values.isEmpty());
    // The parameter keeps a plain pointer to the listener, so it is taken off before reports goes
    // out of scope, which happens before processor is destroyed.
    param->removeListener (&reports);
}
