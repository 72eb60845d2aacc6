// Feeds arbitrary bytes to setStateInformation, as a host does with a saved session it did not
// check. A blob that is not our state must change nothing; one that is must leave the plug-in
// in range and making finite audio.
#include "FuzzSupport.h"
#include "state/UntrustedXml.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace fuzz_support;

    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    auto& processor = fuzz_support::processor();
    const auto before = snapshot (processor);

    processor.setStateInformation (data, (int) size);

    // Decoded as the processor decodes it: only an envelope holding a PARAMETERS element with
    // numeric values is state.
    const auto xml = UntrustedXml::fromBinary (data, (int) size);
    if (xml == nullptr || ! xml->hasTagName ("PARAMETERS") || UntrustedXml::hasUnreadableValue (*xml))
        require (snapshot (processor) == before, "a blob that is not state changed the plug-in");

    requireSound (processor);
    return 0;
}
