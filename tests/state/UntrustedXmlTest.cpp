// The guard in front of JUCE's XML reader. The refused inputs include what the state fuzzer
// found: a processing instruction followed by text hung setStateInformation for ever, UTF-8
// sequences cut short made JUCE's reader read past its buffer, and a huge exponent overflowed
// an int in JUCE's number parsing. Entities declared in a document type expand without bound.
#include "TestHelpers.h"
#include "state/UntrustedXml.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One input with the verdict expected of it. The verdict is checked twice, on the bare bytes and
// on the same bytes packed into a binary envelope, so a row has to hold for both routes.
struct Case
{
    const char* what;
    // Filled from a string literal, which ends at its first zero byte; a row that needs a zero
    // inside it must be given an explicit length.
    std::string bytes;
    // True also demands that fromBinary returns an element, so an accepted row must be XML that
    // JUCE can parse, not just bytes that pass the check.
    bool safe;
};

// A hex escape takes in all the hex digits that follow it, so text going on with 0-9 or a-f after
// one needs its literal split. The row with the fuzzer's hang is split between its question marks
// because two of them and a '>' form a trigraph in older C++ standards. In the nested entities
// row, the one reference to c would expand to 10 x 10 x 10 = 1000 characters.
const Case cases[] {
    { "an element", "<PARAMETERS/>", true },
    { "the declaration, then an element", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMETERS/>", true },
    { "a byte order mark first", "\xef\xbb\xbf<?xml version=\"1.0\"?><PARAMETERS/>", true },
    { "white space first", "  \n\t<PARAMETERS/>", true },
    { "valid multi-byte characters", "<P n=\"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5\">x</P>", true },
    { "the edges of every sequence length", "<P>\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xf0\x90\x80\x80\xf4\x8f\xbf\xbf</P>", true },
    { "an escaped '<?' in a value", "<P n=\"&lt;?\"/>", true },
    { "the fuzzer's hang: an instruction then text", "<P><?" "?>>", false },
    { "an instruction inside the root", "<PARAMETERS><?x?>text</PARAMETERS>", false },
    { "a second declaration", "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><P/>", false },
    { "an unterminated declaration", "<?xml version=\"1.0\" <P/>", false },
    { "a lone continuation byte", "<P>\x9d</P>", false },
    { "a sequence cut short by the end", "<P n=\"\xe2\x82", false },
    { "a lead byte without its continuation", "<P n=\"\xf0\x28\x8c\x28\"/>", false },
    { "bytes that never start a character", "<P>\xff\xfe</P>", false },
    { "a code point past U+10FFFF", "<P>\xf5\x80\x80\x80</P>", false },
    { "lead bytes where continuations belong", "<P><m i\xe1\xe1\xe1", false },
    { "an overlong encoding", "<P>\xc0\xaf</P>", false },
    { "a surrogate", "<P>\xed\xa0\x80</P>", false },
    { "the fuzzer's over-read: a sequence cut short after an element", "<S>\xdf", false },
    { "digits and exponents in a name", "<P presetName=\"Scene202406151230 1e3905960460\"/>", true },
    { "nested entities in a document type",
      "<!DOCTYPE P [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><P n=\"&c;\"/>", false },
    { "a document type after the declaration", "<?xml version=\"1.0\"?>\n<!DOCTYPE P><P/>", false },
    { "nothing", "", false },
};

// Writes the magic number, lengthField, the text and a closing zero byte. The length goes in as
// given even where it disagrees with the text, which lets a test forge it. A text of 4 characters
// makes 4 + 4 + 4 + 1 = 13 bytes.
juce::MemoryBlock envelope (const std::string& text, int lengthField)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (lengthField);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The honest length counts the closing zero byte: 5 for a text of 4 characters, 1 for an empty
// one.
juce::MemoryBlock envelope (const std::string& text) { return envelope (text, (int) text.size() + 1); }
} // namespace

TEST (UntrustedXml, RefusesWhatBreaksJuceAndAcceptsWellFormedText)
{
    for (const auto& c : cases)
    {
        EXPECT_EQ (UntrustedXml::isSafeToParse (c.bytes.data(), c.bytes.size()), c.safe) << c.what;

        // The empty row still makes an envelope of 9 bytes, so its refusal has to come from the
        // text and not from a block without data.
        const auto block = envelope (c.bytes);
        EXPECT_EQ (UntrustedXml::fromBinary (block.getData(), (int) block.getSize()) != nullptr, c.safe) << c.what;
    }
}

// Parses with JUCE directly and runs the two element checks on the result, so the byte check plays
// no part here. The rows put the value on the root, on a child and on a grandchild, so both checks
// have to search the whole tree.
TEST (UntrustedXml, OnlyValueAttributesAreJudgedAsNumbers)
{
    struct ValueCase
    {
        const char* xml;
        bool oversized, unreadable;
    };

    // Leading zeros do not make an exponent oversized, since 1e000000000000012 is just 1e12.
    // 1E-123456789 would fit an int and is oversized all the same, while nan and -inf have no
    // exponent and are merely unreadable.
    const ValueCase valueCases[] {
        { "<P><PARAM id=\"rate\" value=\"0.5\"/></P>", false, false },
        { "<P><PARAM id=\"rate\" value=\"1.5e-7\"/><PARAM id=\"mix\" value=\"2E+38\"/></P>", false, false },
        { "<P><PARAM id=\"rate\" value=\"1e000000000000012\"/></P>", false, false },
        { "<P presetName=\"Scene202406151230\" v=\"1E-123456789\"><PARAM id=\"e123456789\" value=\"1\"/></P>", false, false },
        { "<P><PARAM id=\"rate\" value=\"1e3905960460\"/></P>", true, true },
        { "<P><A><PARAM id=\"rate\" value=\"1E-123456789\"/></A></P>", true, true },
        { "<P value=\"nan\"/>", false, true },
        { "<P><PARAM id=\"mix\" value=\"-inf\"/></P>", false, true },
    };

    for (const auto& c : valueCases)
    {
        const auto xml = juce::parseXML (c.xml);
        ASSERT_NE (xml, nullptr) << c.xml;
        EXPECT_EQ (UntrustedXml::hasOversizedValueExponent (*xml), c.oversized) << c.xml;
        EXPECT_EQ (UntrustedXml::hasUnreadableValue (*xml), c.unreadable) << c.xml;
    }
}

TEST (UntrustedXml, BinaryEnvelopesAreReadAsJuceReadsThem)
{
    const std::string text = "<PARAMETERS presetName=\"Brume\"/>";

    struct EnvelopeCase
    {
        const char* what;
        juce::MemoryBlock block;
        bool parses;
    };

    const auto whole = envelope (text);
    // The text has 32 characters, so the whole envelope is 41 bytes. A length field of 1048576 is
    // still accepted, while zero and -5 are refused although the text is there.
    const EnvelopeCase envelopes[] {
        { "a whole envelope", whole, true },
        { "a length field past the data", envelope (text, 1 << 20), true },
        { "a zero length field", envelope (text, 0), false },
        { "a negative length field", envelope (text, -5), false },
        { "the header alone", juce::MemoryBlock (whole.getData(), 8), false },
        { "another magic number", [&] { auto b = whole; b[0] = 'X'; return b; }(), false },
    };

    for (const auto& e : envelopes)
    {
        const auto ours = UntrustedXml::fromBinary (e.block.getData(), (int) e.block.getSize());
        const auto juces = juce::AudioProcessor::getXmlFromBinary (e.block.getData(), (int) e.block.getSize());

        ASSERT_EQ (ours != nullptr, e.parses) << e.what;
        // Holds the table itself to JUCE's behaviour: a row whose expectation differs from what
        // JUCE does fails here, even if our reader agrees with the row.
        ASSERT_EQ (juces != nullptr, e.parses) << e.what;
        if (e.parses)
        {
            // False keeps the order of attributes in the comparison.
            EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false)) << e.what;
        }
    }
}

TEST (UntrustedXml, EveryStateAndPresetWeWriteParsesAsJuceParsesIt)
{
    TessalineAudioProcessor processor;
    const int numPresets = (int) PresetManager::getFactoryPresets().size();

    // The pass at -1 loads no factory preset and so covers the processor as constructed.
    for (int preset = -1; preset < numPresets; ++preset)
    {
        if (preset >= 0)
            processor.presets.loadFactoryPreset (preset);

        // A name with characters outside ASCII and ones XML must escape.
        const juce::String name = juce::String::fromUTF8 ("Brume <\xc3\xa9t\xc3\xa9> & \"") + juce::String (preset);

        juce::MemoryBlock state;
        processor.presets.setCurrentName (name);
        processor.getStateInformation (state);
        const auto fromState = UntrustedXml::fromBinary (state.getData(), (int) state.getSize());
        ASSERT_NE (fromState, nullptr) << "state of preset " << preset;
        EXPECT_TRUE (fromState->isEquivalentTo (juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()).get(), false));

        ASSERT_TRUE (processor.presets.saveUserPreset ("Guarded " + juce::String (preset)));
        const auto file = PresetManager::getUserFolder().getChildFile ("Guarded " + juce::String (preset) + PresetManager::fileExtension);
        const auto fromFile = UntrustedXml::fromFile (file, 1 << 20);
        ASSERT_NE (fromFile, nullptr) << "preset file of preset " << preset;
        EXPECT_TRUE (fromFile->isEquivalentTo (juce::XmlDocument::parse (file).get(), false));
        // The limit is in bytes, and one byte less than the file's size is already too small.
        EXPECT_EQ (UntrustedXml::fromFile (file, file.getSize() - 1), nullptr) << "a file over the limit is refused";
    }
}
