#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <string_view>

/** Parsing of XML that comes from outside: a host's saved session, a preset file from anywhere.
    JUCE's own readers take such bytes on trust, and two kinds of input break them (JUCE 8.0.6):

    - invalid UTF-8: JUCE's readers assume valid UTF-8 (String::fromUTF8 only asserts it); a
      sequence cut short by the end of the text makes XmlDocument read past its buffer, and
      juce::String's length and copy loops disagree and write past theirs;
    - a processing instruction followed by text inside an element, e.g. "<a><?x?>b</a>":
      XmlDocument::readChildElements skips the instruction as white space, finds text, rolls back
      to before the instruction and starts again, for ever;
    - a document type declaration: XmlDocument expands its internal entities, nested ones
      included, so a few hundred bytes can grow to gigabytes;
    - a number with an exponent too long for an int: String::getDoubleValue overflows a signed
      int reading it (undefined behaviour). Only the "value" attributes are read as numbers, so
      only they are judged, after parsing: a name may hold any text.

    Nothing we write holds any of these, so such input is refused. */
namespace UntrustedXml
{
/** The bytes up to the first zero byte, where JUCE's readers stop too. */
inline std::string_view textOf (const void* utf8, size_t numBytes)
{
    const auto* bytes = static_cast<const char*> (utf8);
    if (bytes == nullptr)
        return {};

    const std::string_view text (bytes, numBytes);
    return text.substr (0, text.find ('\0'));
}

/** Strict UTF-8 (RFC 3629). Not juce::CharPointer_UTF8::isValidString: that one compares the
    packed bytes of a sequence as a number and so passes "\xe1\xe1\xe1", which JUCE's reader
    then follows past the end of the buffer. */
inline bool isValidUtf8 (std::string_view text)
{
    const auto continuation = [] (unsigned char c) { return (c & 0xc0) == 0x80; };

    for (size_t i = 0; i < text.size();)
    {
        const auto lead = (unsigned char) text[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The range the second byte must fall in, and the sequence length, by lead byte.
        unsigned char low = 0x80, high = 0xbf;
        size_t length = 0;

        if (lead >= 0xc2 && lead <= 0xdf)      length = 2;
        else if (lead == 0xe0)                 { length = 3; low = 0xa0; }
        else if (lead == 0xed)                 { length = 3; high = 0x9f; }
        else if (lead >= 0xe1 && lead <= 0xef) length = 3;
        else if (lead == 0xf0)                 { length = 4; low = 0x90; }
        else if (lead == 0xf4)                 { length = 4; high = 0x8f; }
        else if (lead >= 0xf1 && lead <= 0xf3) length = 4;
        else                                   return false;

        if (i + length > text.size())
            return false;

        const auto second = (unsigned char) text[i + 1];
        if (second < low || second > high)
            return false;

        for (size_t k = 2; k < length; ++k)
            if (! continuation ((unsigned char) text[i + k]))
                return false;

        i += length;
    }

    return true;
}

/** True when a processing instruction ("<?") appears anywhere but as the XML declaration at the
    start. Works on the raw bytes: juce::String is no safe place for unchecked input. */
inline bool hasInstructionPastDeclaration (std::string_view text)
{
    constexpr std::string_view byteOrderMark ("\xef\xbb\xbf");
    if (text.substr (0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix (byteOrderMark.size());

    text.remove_prefix (std::min (text.size(), text.find_first_not_of (" \t\r\n")));

    if (text.substr (0, 5) == "<?xml")
    {
        const auto end = text.find ("?>");
        if (end == std::string_view::npos)
            return true;
        text.remove_prefix (end + 2);
    }

    return text.find ("<?") != std::string_view::npos;
}

/** True when the text holds a document type declaration, whose entities JUCE would expand. */
inline bool hasDocumentType (std::string_view text)
{
    return text.find ("<!DOCTYPE") != std::string_view::npos;
}

/** True when an exponent of nine or more significant digits appears ("1e3905960460"): JUCE's
    String::getDoubleValue accumulates the exponent in an int and overflows it, which is
    undefined behaviour. Our values never come near. */
inline bool hasOversizedExponent (std::string_view text)
{
    const auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };

    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != 'e' && text[i] != 'E')
            continue;

        size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            ++k;
        while (k < text.size() && text[k] == '0')
            ++k;

        size_t digits = 0;
        while (k + digits < text.size() && isDigit (text[k + digits]))
            ++digits;

        if (digits >= 9)
            return true;
    }

    return false;
}

/** False for bytes that could break JUCE's string, XML or number code; true for anything we
    write. */
inline bool isSafeToParse (const void* utf8, size_t numBytes)
{
    const auto text = textOf (utf8, numBytes);
    return ! text.empty() && isValidUtf8 (text) && ! hasInstructionPastDeclaration (text)
        && ! hasDocumentType (text);
}

/** juce::parseXML of bytes that are safe to parse, nullptr otherwise. A UTF-8 byte order mark
    is skipped, as XmlDocument does for files. */
inline std::unique_ptr<juce::XmlElement> parse (const void* utf8, size_t numBytes)
{
    if (! isSafeToParse (utf8, numBytes))
        return nullptr;

    auto text = textOf (utf8, numBytes);
    if (text.substr (0, 3) == "\xef\xbb\xbf")
        text.remove_prefix (3);

    return juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
}

/** The bytes of the text inside a juce::AudioProcessor::copyXmlToBinary envelope, found as
    AudioProcessor::getXmlFromBinary finds them; empty when the data is not such an envelope. */
inline juce::MemoryBlock textOfBinaryEnvelope (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356; // "VC2!"

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0)
        return {};

    return { juce::addBytesToPointer (data, 8), (size_t) juce::jmin (sizeInBytes - 8, length) };
}

/** What AudioProcessor::getXmlFromBinary returns, for input it could not cope with too. */
inline std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes)
{
    const auto text = textOfBinaryEnvelope (data, sizeInBytes);
    return parse (text.getData(), text.getSize());
}

/** True when isBad holds for the text of a "value" attribute anywhere in the tree. */
template <typename Predicate>
bool anyValueText (const juce::XmlElement& xml, const Predicate& isBad)
{
    if (xml.hasAttribute ("value"))
    {
        const auto value = xml.getStringAttribute ("value");
        if (isBad (std::string_view (value.toRawUTF8(), value.getNumBytesAsUTF8())))
            return true;
    }

    for (auto* child : xml.getChildIterator())
        if (anyValueText (*child, isBad))
            return true;

    return false;
}

/** True when a "value" attribute anywhere in the tree cannot be read safely as a number. */
inline bool hasOversizedValueExponent (const juce::XmlElement& xml)
{
    return anyValueText (xml, [] (std::string_view text) { return hasOversizedExponent (text); });
}

/** True when a "value" attribute anywhere in the tree cannot be read safely, or reads as
    infinity or NaN ("nan", "inf"): no state we write holds one. */
inline bool hasUnreadableValue (const juce::XmlElement& xml)
{
    return anyValueText (xml, [] (std::string_view text)
    {
        return hasOversizedExponent (text)
            || ! std::isfinite (juce::String::fromUTF8 (text.data(), (int) text.size()).getDoubleValue());
    });
}

/** The document element of a file of at most maxBytes, or nullptr when the file is missing,
    larger, or not safe to parse. Reads no more than maxBytes + 1 bytes whatever the file claims
    to be (a pipe reports no size, a sparse file a small one on disk). */
inline std::unique_ptr<juce::XmlElement> fromFile (const juce::File& file, juce::int64 maxBytes)
{
    if (! file.existsAsFile() || file.getSize() > maxBytes)
        return nullptr;

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return nullptr;

    juce::MemoryBlock bytes;
    if (stream.readIntoMemoryBlock (bytes, maxBytes + 1) > (size_t) maxBytes || stream.getStatus().failed())
        return nullptr;

    return parse (bytes.getData(), bytes.getSize());
}
} // namespace UntrustedXml
