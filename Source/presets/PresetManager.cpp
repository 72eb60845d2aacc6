#include "presets/PresetManager.h"

#include "params/ParameterIds.h"
#include "params/ParameterWrite.h"
#include "presets/RandomPreset.h"
#include "state/FolderCopy.h"
#include "state/UntrustedXml.h"
#include "state/UserFolders.h"

#include <cmath>
#include <mutex>

namespace
{
const juce::Identifier presetNameProperty ("presetName");
const juce::var defaultName ("Init"); // made once: the name is read on every frame

// A real preset is a few kilobytes; anything far larger is not one of ours.
constexpr juce::int64 maxPresetFileBytes = 1 << 20;
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state)
    : apvts (state), stateType (state.state.getType())
{
    createUserFolder();
}

juce::File PresetManager::getUserFolder()
{
    return UserFolders::presets (UserFolders::Environment::current());
}

juce::File PresetManager::createUserFolder()
{
    const auto environment = UserFolders::Environment::current();
    const auto folder = UserFolders::presets (environment);

    // Hosts create instances on several threads at once: one copies, the others then find the
    // folder. Other processes are kept apart by the copy's final rename.
    static std::mutex creating;
    const std::scoped_lock lock (creating);

    if (migrateLegacyFolder (UserFolders::earlierPresets (environment), folder))
        folder.createDirectory();

    return folder;
}

bool PresetManager::migrateLegacyFolder (const juce::Array<juce::File>& earlier, const juce::File& folder)
{
    if (folder.exists())
        return true;

    for (const auto& source : earlier)
        if (source.isDirectory())
            return FolderCopy::copyWhole (source, folder);

    return true;
}

juce::String PresetManager::getCurrentName() const
{
    const juce::ScopedLock lock (stateLock);
    return apvts.state.getProperty (presetNameProperty, defaultName).toString();
}

void PresetManager::setCurrentName (const juce::String& name)
{
    const juce::ScopedLock lock (stateLock);
    apvts.state.setProperty (presetNameProperty, name, nullptr);
}

juce::ValueTree PresetManager::copyState()
{
    const juce::ScopedLock lock (stateLock);
    return apvts.copyState();
}

void PresetManager::replaceState (const juce::ValueTree& newState)
{
    const juce::ScopedLock lock (stateLock);

    // A factory preset loaded from the host's preset list leaves input gain and mix out, which
    // a saved session never does. They keep their values (the tree would reset a parameter it
    // lacks to its default), and the preset becomes the current one, as from the menu.
    const auto lacks = [&newState] (const char* id) { return ! newState.getChildWithProperty ("id", id).isValid(); };
    if (! lacks (ParamIDs::inGain) || ! lacks (ParamIDs::mix))
    {
        apvts.replaceState (newState);
        return;
    }

    auto state = newState.createCopy();
    for (const auto* id : { ParamIDs::inGain, ParamIDs::mix })
        if (auto* param = apvts.getParameter (id))
            state.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", param->convertFrom0to1 (param->getValue()) } }),
                               nullptr);
    apvts.replaceState (state);

    const auto& factory = getFactoryPresets();
    const auto name = getCurrentName();
    for (size_t i = 0; i < factory.size(); ++i)
        if (name == juce::String::fromUTF8 (factory[i].name))
            currentIndex = (int) i;
}

juce::ValueTree PresetManager::getFactoryPresetState (int index)
{
    const auto& presets = getFactoryPresets();
    if (! juce::isPositiveAndBelow (index, (int) presets.size()))
        return {};

    const auto& preset = presets[(size_t) index];
    juce::ValueTree state (stateType);
    state.setProperty (presetNameProperty, juce::String::fromUTF8 (preset.name), nullptr);

    forEachPresetParameter ([&] (juce::RangedAudioParameter& param)
    {
        // The value as loadFactoryPreset leaves it: the preset's last word on it, else the
        // default, snapped to the parameter's range and step.
        auto value = param.convertFrom0to1 (param.getDefaultValue());
        for (const auto& [id, presetValue] : preset.values)
            if (param.getParameterID() == id)
                value = param.convertFrom0to1 (param.convertTo0to1 (presetValue));

        state.appendChild (juce::ValueTree ("PARAM", { { "id", param.getParameterID() }, { "value", value } }), nullptr);
    });

    return state;
}

juce::Array<juce::File> PresetManager::getUserPresets()
{
    return UserPresetList::read (getUserFolder());
}

template <typename Function>
void PresetManager::forEachPresetParameter (Function&& apply)
{
    for (auto* param : apvts.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
        if (ranged == nullptr)
            continue;

        const auto id = ranged->getParameterID();
        if (id != ParamIDs::inGain && id != ParamIDs::mix)
            apply (*ranged);
    }
}

void PresetManager::loadFactoryPreset (int index)
{
    const auto& presets = getFactoryPresets();
    if (! juce::isPositiveAndBelow (index, (int) presets.size()))
        return;

    forEachPresetParameter ([] (juce::RangedAudioParameter& param)
                            { writeParameter (param, param.convertFrom0to1 (param.getDefaultValue())); });

    const auto& preset = presets[(size_t) index];
    for (const auto& [id, value] : preset.values)
        if (auto* param = apvts.getParameter (id))
            writeParameter (*param, value);

    currentIndex = index;
    setCurrentName (preset.name);
}

bool PresetManager::loadUserPreset (const juce::File& file)
{
    const auto xml = UntrustedXml::fromFile (file, maxPresetFileBytes);
    if (xml == nullptr || ! xml->hasTagName (stateType.toString())
        || UntrustedXml::hasOversizedValueExponent (*xml))
        return false;

    const auto tree = juce::ValueTree::fromXml (*xml);

    forEachPresetParameter ([&tree] (juce::RangedAudioParameter& param)
    {
        const auto child = tree.getChildWithProperty ("id", param.getParameterID());
        float value = child.isValid() ? (float) child.getProperty ("value").toString().getDoubleValue()
                                      : param.convertFrom0to1 (param.getDefaultValue());

        // "nan" or "inf" is no number either: like any other non-numeric text it reads as 0.
        if (! std::isfinite (value))
            value = 0.0f;

        writeParameter (param, value);
    });

    currentIndex = -1;
    setCurrentName (file.getFileNameWithoutExtension());
    return true;
}

bool PresetManager::saveUserPreset (const juce::String& typedName)
{
    const auto name = juce::File::createLegalFileName (typedName.trim());
    if (name.isEmpty())
        return false;

    // The file carries the name, so it goes into the state first; a failed write takes it back,
    // so the bar never shows a preset that does not exist. The lock covers the state only: a
    // host saving its project on another thread never waits on the disk.
    juce::String previousName;
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock lock (stateLock);
        previousName = getCurrentName();
        setCurrentName (name);
        xml = apvts.copyState().createXml();
    }
    userPresets.markStale();

    // Created even after a copy of the earlier folder failed: the preset being saved comes first.
    const auto folder = createUserFolder();
    folder.createDirectory();

    // writeTo goes through a temporary file beside the target that then replaces it, so a
    // failed write leaves any older preset of that name as it was.
    const bool written = xml != nullptr && xml->writeTo (folder.getChildFile (name + fileExtension));
    if (! written)
    {
        // Unless a host restored another state meanwhile, which keeps its own name.
        const juce::ScopedLock lock (stateLock);
        if (getCurrentName() == name)
            setCurrentName (previousName);
    }

    currentIndex = -1;
    return written;
}

int PresetManager::currentPosition (const juce::Array<juce::File>& users) const
{
    if (currentIndex >= 0)
        return currentIndex;

    // Without a factory position, a user file named like the current preset gives one (the last wins).
    const auto numFactory = (int) getFactoryPresets().size();
    const auto currentName = getCurrentName();
    auto position = -1;
    for (int i = 0; i < users.size(); ++i)
        if (users[i].getFileNameWithoutExtension() == currentName)
            position = numFactory + i;
    return position;
}

void PresetManager::step (int delta)
{
    // A copy, which stays as it is whatever happens to the kept list meanwhile.
    const auto users = getUserPresetList();
    const auto numFactory = (int) getFactoryPresets().size();
    const auto total = numFactory + users.size();
    const auto position = currentPosition (users);

    auto target = position >= 0 ? (total + delta % total + position) % total
                                : (delta <= 0 ? total - 1 : 0);

    // A user file that does not load is passed over in the same direction, so that one bad file
    // cannot stop the stepping; a few of them at most, so that one click never reads a whole
    // folder of them. A factory preset always loads, which ends the search.
    const auto direction = delta <= 0 ? -1 : 1;
    int skipped = 0;
    while (target >= numFactory)
    {
        if (loadUserPreset (users[target - numFactory]))
            return;

        if (++skipped >= maxUnreadableSkipped)
        {
            // Forward past the user presets wraps to the first factory preset; backward through
            // them comes down to the last one.
            target = direction > 0 ? 0 : numFactory - 1;
            break;
        }

        target = (total + target + direction) % total;
    }

    loadFactoryPreset (target);
}

void PresetManager::applyRandomPreset()
{
    for (const auto& [id, value] : RandomPreset::draw (rng))
        if (auto* param = apvts.getParameter (id))
            writeParameter (*param, value);

    currentIndex = -1;
    setCurrentName ("Random #" + juce::String (++randomCount));
}

void PresetManager::restartRandomPresets (juce::int64 seed)
{
    rng.setSeed (seed);
    randomCount = 0;
}
