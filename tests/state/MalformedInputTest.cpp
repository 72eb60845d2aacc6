// What the fuzzers found, fed to the plug-in the way hosts and users feed it: as a saved session
// (setStateInformation) and as a user preset file. Each must be refused and change nothing.
// Unguarded, the processing instructions hang JUCE's XML reader, the invalid UTF-8 makes it read
// past the end of its buffer (AddressSanitizer reports it), the huge exponent overflows an int
// in JUCE's number parsing (UndefinedBehaviorSanitizer reports it), nested entities grow a few
// hundred bytes into megabytes, and a value of "nan" puts NaN into a parameter.
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#if JUCE_LINUX || JUCE_MAC
 #include <csignal>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
const std::string findings[] {
    "<S>\xdf",
    "<P><m i\xe1\xe1\xe1",
    "<PARAMETERS><PARAM id=\"rate\" value=\"1e3905960460\"/></PARAMETERS>",
    "<PARAMETERS presetName=\"a\xf0",
    "<P><?" "?>>",
    "<PARAMETERS><?x?>text</PARAMETERS>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMETERS presetName=\"x\"><?pi?> <PARAM id=\"rate\" value=\"2\"/></PARAMETERS>",
    "<!DOCTYPE PARAMETERS [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
    "<PARAMETERS presetName=\"&d;&d;&d;&d;&d;&d;&d;&d;\"><PARAM id=\"rate\" value=\"2\"/></PARAMETERS>",
};

struct MalformedInput : public ::testing::Test
{
    MalformedInput()
    {
        testing_helpers::setParam (processor, "rate", 1.25f);
        testing_helpers::setParam (processor, "inGain", -3.0f);
        processor.presets.setCurrentName ("Before");
    }

    juce::StringArray snapshot()
    {
        juce::StringArray values;
        for (auto* param : processor.getParameters())
            values.add (juce::String (param->getValue(), 9));
        values.add (processor.presets.getCurrentName());
        return values;
    }

    TessalineAudioProcessor processor;
};
} // namespace

TEST_F (MalformedInput, StatesThatBreakJuceChangeNothing)
{
    const auto before = snapshot();

    for (const auto& text : findings)
    {
        juce::MemoryOutputStream blob;
        blob.writeInt (0x21324356);
        blob.writeInt ((int) text.size() + 1);
        blob.write (text.data(), text.size());
        blob.writeByte (0);

        processor.setStateInformation (blob.getData(), (int) blob.getDataSize());
        EXPECT_EQ (snapshot(), before) << text;
    }
}

TEST_F (MalformedInput, PresetFilesThatBreakJuceFailToLoad)
{
    const auto before = snapshot();
    const auto file = PresetManager::getUserFolder().getChildFile (juce::String ("Malformed") + PresetManager::fileExtension);

    for (const auto& text : findings)
    {
        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));
        EXPECT_FALSE (processor.presets.loadUserPreset (file)) << text;
        EXPECT_EQ (snapshot(), before) << text;
    }

    file.deleteFile();
}

TEST_F (MalformedInput, NonFiniteValuesNeverReachAParameter)
{
    const auto file = PresetManager::getUserFolder().getChildFile (juce::String ("NotANumber") + PresetManager::fileExtension);

    for (const auto* value : { "nan", "NaN", "-nan", "nan0.0" })
    {
        const auto text = juce::String ("<PARAMETERS><PARAM id=\"rate\" value=\"") + value + "\"/></PARAMETERS>";

        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), blob);
        processor.setStateInformation (blob.getData(), (int) blob.getSize());

        ASSERT_TRUE (file.replaceWithText (text));
        processor.presets.loadUserPreset (file);

        for (auto* param : processor.getParameters())
            EXPECT_TRUE (param->getValue() >= 0.0f && param->getValue() <= 1.0f) << value << ": " << param->getName (64);
    }

    file.deleteFile();
}

#if JUCE_LINUX || JUCE_MAC
TEST_F (MalformedInput, APipeNamedLikeAPresetIsReadOnlyUpToTheLimit)
{
    const auto fifo = PresetManager::getUserFolder().getChildFile (juce::String ("Endless") + PresetManager::fileExtension);
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // An endless writer: the load must stop reading, not wait for the end of the data.
    std::thread writer ([path = fifo.getFullPathName()]
    {
        ::signal (SIGPIPE, SIG_IGN);
        const int fd = ::open (path.toRawUTF8(), O_WRONLY);
        const std::string chunk (4096, ' ');
        while (fd >= 0 && ::write (fd, chunk.data(), chunk.size()) > 0) {}
        if (fd >= 0)
            ::close (fd);
    });

    const auto before = snapshot();
    EXPECT_FALSE (processor.presets.loadUserPreset (fifo));
    EXPECT_EQ (snapshot(), before);

    writer.join();
    fifo.deleteFile();
}
#endif
