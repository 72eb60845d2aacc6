// Loads the built VST3 and LV2 bundles through JUCE's hosting code and checks what a host sees
// against the reference the in-process processor wrote (see ReferenceRender.cpp).
#include "HostingReference.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>

namespace
{
enum class Format { vst3, lv2 };

std::string formatName (Format format) { return format == Format::vst3 ? "VST3" : "LV2"; }

void PrintTo (Format format, std::ostream* out) { *out << formatName (format); }

/** The path from the environment when set (to test other builds), the built one otherwise. */
juce::String location (const char* variable, const char* builtIn)
{
    const auto* value = std::getenv (variable);
    return value != nullptr && *value != 0 ? value : builtIn;
}

juce::File referenceFile (const char* name)
{
    return juce::File (location ("TESSALINE_HOST_REFERENCE_DIR", TESSALINE_HOST_REFERENCE_DIR)).getChildFile (name);
}

/** The reference's parameter descriptions and render settings. */
const juce::var& reference()
{
    static const juce::var document = juce::JSON::parse (referenceFile (hosting_reference::parametersFile));
    return document;
}

/** Owns the format (its plug-in world must outlive the instances) and the found description. */
struct LoadedFormat
{
    explicit LoadedFormat (Format kind)
    {
        juce::OwnedArray<juce::PluginDescription> types;

        if (kind == Format::vst3)
        {
            format = std::make_unique<juce::VST3PluginFormat>();
            format->findAllTypesForFile (types, location ("TESSALINE_VST3_BUNDLE", TESSALINE_VST3_BUNDLE));
        }
        else
        {
            // As a host does: scan the folder holding the bundle, then look the plug-in up by URI.
            const juce::File bundle (location ("TESSALINE_LV2_BUNDLE", TESSALINE_LV2_BUNDLE));
            format = std::make_unique<juce::LV2PluginFormat>();
            format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), true);
            format->findAllTypesForFile (types, TESSALINE_LV2_URI);
        }

        if (types.size() == 1)
            description = *types[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> create() const
    {
        juce::String error;
        auto instance = format->createInstanceFromDescription (description, hosting_reference::sampleRate,
                                                               hosting_reference::blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription description;
};

/** The plug-in's own parameters: the wrapper's bypass, where one is added, is the host's. */
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& instance)
{
    auto params = instance.getParameters();
    params.removeFirstMatchingValue (instance.getBypassParameter());
    return params;
}

class HostedPlugin : public ::testing::TestWithParam<Format>
{
protected:
    /** LV2 hosts see real values and map each range linearly; VST3 hosts see the plug-in's own
        normalised values. These give the reference's values in the host's terms. */
    float defaultFor (const juce::var& parameter) const
    {
        return GetParam() == Format::lv2 ? linear (parameter, parameter["realDefault"]) : (float) parameter["default"];
    }

    float renderValueFor (int index) const
    {
        const auto& parameter = reference()["parameters"][index];
        return GetParam() == Format::lv2 ? linear (parameter, reference()["renderRealValues"][index])
                                         : (float) reference()["renderValues"][index];
    }

    float stateValueFor (int index) const
    {
        const auto& parameter = reference()["parameters"][index];
        return GetParam() == Format::lv2 ? linear (parameter, reference()["stateRealValues"][index])
                                         : (float) reference()["stateValues"][index];
    }

    static float linear (const juce::var& parameter, const juce::var& real)
    {
        const float min = parameter["min"], max = parameter["max"];
        return ((float) real - min) / (max - min);
    }

    void SetUp() override
    {
        ASSERT_TRUE (reference().isObject()) << "no reference in " << referenceFile ("").getFullPathName();
        ASSERT_FALSE (loaded.description.name.isEmpty()) << "the plug-in was not found";
        instance = loaded.create();
        ASSERT_NE (instance, nullptr);
    }

    LoadedFormat loaded { GetParam() };
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

/** Prepares, processes one block of silence and lets the host's message-thread work happen. */
void runOneBlock (juce::AudioPluginInstance& instance)
{
    instance.prepareToPlay (hosting_reference::sampleRate, hosting_reference::blockSize);
    juce::AudioBuffer<float> block (2, hosting_reference::blockSize);
    block.clear();
    juce::MidiBuffer midi;
    instance.processBlock (block, midi);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    instance.releaseResources();
}

/** The instance's parameters in the reference's order, matched by name: LV2 hosts list them by
    URI, not in the plug-in's order. Missing ones are left out, so the count shows them. */
juce::Array<juce::AudioProcessorParameter*> inReferenceOrder (juce::AudioPluginInstance& instance)
{
    juce::Array<juce::AudioProcessorParameter*> ordered;

    for (const auto& want : *reference()["parameters"].getArray())
        for (auto* param : ownParameters (instance))
            if (param->getName (1024) == want["name"].toString())
                ordered.add (param);

    return ordered;
}

std::string caseName (const ::testing::TestParamInfo<Format>& info) { return formatName (info.param); }
} // namespace

TEST_P (HostedPlugin, NamesItselfAndItsMaker)
{
    EXPECT_EQ (loaded.description.name, "Tessaline");
    EXPECT_EQ (loaded.description.manufacturerName, "Korvane Records");
    EXPECT_EQ (instance->getName(), "Tessaline");
    EXPECT_FALSE (loaded.description.isInstrument);
}

TEST (HostedLv2Bundle, DescribesNoEmptyAddress)
{
    // An empty address (<>) reads as the bundle's own folder: a host would show it as the
    // maker's homepage or e-mail.
    const juce::File bundle (location ("TESSALINE_LV2_BUNDLE", TESSALINE_LV2_BUNDLE));
    for (const auto* name : { "manifest.ttl", "dsp.ttl", "ui.ttl" })
    {
        const auto description = bundle.getChildFile (name).loadFileAsString();
        EXPECT_TRUE (description.isNotEmpty()) << name;
        EXPECT_FALSE (description.contains ("<>")) << name;
    }
}

TEST_P (HostedPlugin, ShowsTheInProcessNamesAndDefaults)
{
    const auto* expected = reference()["parameters"].getArray();
    ASSERT_NE (expected, nullptr);
    ASSERT_EQ (expected->size(), 32);

    ASSERT_EQ (ownParameters (*instance).size(), 32);
    const auto params = inReferenceOrder (*instance);
    ASSERT_EQ (params.size(), 32) << "some names differ from the in-process ones";

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& want = (*expected)[i];
        SCOPED_TRACE (want["name"].toString().toStdString());

        // VST3 hosts list the parameters in the plug-in's own order.
        if (GetParam() == Format::vst3)
        {
            EXPECT_EQ (params[i]->getParameterIndex(), i);
        }

        EXPECT_NEAR (params[i]->getDefaultValue(), defaultFor (want), 1.0e-6f);
        EXPECT_NEAR (params[i]->getValue(), params[i]->getDefaultValue(), 1.0e-6f) << "a new instance starts at the default";
        EXPECT_EQ (params[i]->isDiscrete(), (bool) want["discrete"]);
    }
}

TEST_P (HostedPlugin, ShowsTheInProcessValueTexts)
{
    const auto* expected = reference()["parameters"].getArray();
    ASSERT_NE (expected, nullptr);
    const auto params = inReferenceOrder (*instance);
    ASSERT_EQ (params.size(), expected->size());

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& want = (*expected)[i];
        const auto* texts = want["texts"].getArray();
        ASSERT_NE (texts, nullptr);
        SCOPED_TRACE (want["name"].toString().toStdString());

        if (GetParam() == Format::vst3)
        {
            // VST3 asks the plug-in for every text: they must be the in-process ones.
            EXPECT_EQ (params[i]->getCurrentValueAsText(), want["defaultText"].toString());
            for (size_t k = 0; k < std::size (hosting_reference::probeValues); ++k)
                EXPECT_EQ (params[i]->getText (hosting_reference::probeValues[k], 1024), (*texts)[(int) k].toString())
                    << "at " << hosting_reference::probeValues[k];
        }
        else if ((bool) want["discrete"])
        {
            // LV2 carries only the labels of switches and choices: check the ends of the range.
            EXPECT_EQ (params[i]->getText (0.0f, 1024), texts->getFirst().toString());
            EXPECT_EQ (params[i]->getText (1.0f, 1024), texts->getLast().toString());
        }
        else
        {
            // Elsewhere LV2 shows the real value: the range must be the in-process one.
            EXPECT_FLOAT_EQ (params[i]->getText (0.0f, 1024).getFloatValue(), (float) want["min"]);
            EXPECT_FLOAT_EQ (params[i]->getText (1.0f, 1024).getFloatValue(), (float) want["max"]);
        }
    }
}

TEST_P (HostedPlugin, AcceptsStereoOrMonoInToStereoOutOnly)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input, output;
        bool acceptedByVst3, acceptedByLv2;
    };

    // An LV2 plug-in declares a fixed set of ports (ours: two in, two out), so the only layout
    // an LV2 host can choose is that one; a host feeds a mono source to both inputs itself.
    // VST3 lets a host switch any bus off whatever the plug-in says: JUCE's wrapper then feeds
    // the processor silence in place of the disabled input.
    const Case cases[] {
        { Set::stereo(), Set::stereo(), true, true },
        { Set::mono(), Set::stereo(), true, false },
        { Set::mono(), Set::mono(), false, false },
        { Set::stereo(), Set::mono(), false, false },
        { Set::createLCR(), Set::stereo(), false, false },
        { Set::stereo(), Set::quadraphonic(), false, false },
        { Set::disabled(), Set::stereo(), true, false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);

        EXPECT_EQ (instance->checkBusesLayoutSupported (layout),
                   GetParam() == Format::vst3 ? c.acceptedByVst3 : c.acceptedByLv2)
            << c.input.getDescription() << " in, " << c.output.getDescription() << " out";
    }
}

TEST_P (HostedPlugin, StateRestoresEveryParameterInASecondInstance)
{
    const auto params = inReferenceOrder (*instance);
    ASSERT_EQ (params.size(), 32);

    for (int i = 0; i < params.size(); ++i)
    {
        params[i]->setValue (stateValueFor (i));
        ASSERT_GT (std::abs (params[i]->getValue() - params[i]->getDefaultValue()), 1.0e-3f) << params[i]->getName (64);
    }

    // A host runs audio all along: the values reach the plug-in with the next block.
    runOneBlock (*instance);

    juce::MemoryBlock state;
    instance->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto second = loaded.create();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());
    runOneBlock (*second);

    const auto restored = inReferenceOrder (*second);
    ASSERT_EQ (restored.size(), params.size());
    for (int i = 0; i < params.size(); ++i)
    {
        EXPECT_NEAR (restored[i]->getValue(), stateValueFor (i), 1.0e-6f) << params[i]->getName (64);
        EXPECT_EQ (restored[i]->getCurrentValueAsText(), params[i]->getCurrentValueAsText()) << params[i]->getName (64);
    }
}

TEST_P (HostedPlugin, ASwitchReadsBackWhatARestoredStateGives)
{
    // As the plug-in validator's randomised runs do: a value between off and on written to each
    // switch, read back, saved, changed, and restored into the same instance.
    if (GetParam() == Format::lv2)
        GTEST_SKIP() << "an LV2 host keeps its own port values";

    for (auto* param : ownParameters (*instance))
    {
        const auto name = param->getName (64);
        if (name != "Sync" && name != "Reverse" && name != "Freeze")
            continue;

        for (const float written : { 0.235981f, 0.764f })
        {
            param->setValue (written);
            runOneBlock (*instance);
            const auto read = param->getValue();

            juce::MemoryBlock state;
            instance->getStateInformation (state);
            param->setValue (1.0f - written);
            runOneBlock (*instance);
            instance->setStateInformation (state.getData(), (int) state.getSize());
            runOneBlock (*instance);

            EXPECT_NEAR (param->getValue(), read, 0.1f) << name << " written " << written;
        }
    }
}

TEST_P (HostedPlugin, EditorOpensAndCloses)
{
    ASSERT_TRUE (instance->hasEditor());

    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        juce::DocumentWindow window ("Tessaline", juce::Colours::black, juce::DocumentWindow::closeButton);
        window.setContentNonOwned (editor.get(), true);
        window.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        EXPECT_TRUE (editor->isShowing());
        EXPECT_GT (editor->getWidth(), 0);
        EXPECT_GT (editor->getHeight(), 0);

        window.clearContentComponent();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        EXPECT_EQ (instance->getActiveEditor(), nullptr);
    }
}

TEST_P (HostedPlugin, RendersWhatTheInProcessProcessorRenders)
{
    using namespace hosting_reference;
    constexpr int length = numBlocks * blockSize;

    juce::MemoryBlock samples;
    ASSERT_TRUE (referenceFile (renderFile).loadFileAsData (samples));
    ASSERT_EQ (samples.getSize(), sizeof (float) * 4 * length);
    const auto* data = static_cast<const float*> (samples.getData());
    const float* input[] { data, data + length };
    const float* expected[] { data + 2 * length, data + 3 * length };

    // The reference must have been processed, or equality would prove nothing.
    double difference = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
            difference += std::abs (expected[ch][i] - input[ch][i]);
    ASSERT_GT (difference / length, 0.01);

    instance->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);

    const auto params = inReferenceOrder (*instance);
    ASSERT_EQ (params.size(), reference()["renderValues"].size());
    for (int i = 0; i < params.size(); ++i)
        params[i]->setValue (renderValueFor (i));

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    int mismatches = 0;
    juce::String firstMismatch;

    for (int b = 0; b < numBlocks; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, input[ch] + b * blockSize, blockSize);

        instance->processBlock (block, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const float want = expected[ch][b * blockSize + i];
                const float got = block.getSample (ch, i);
                if (! juce::exactlyEqual (got, want) && mismatches++ == 0)
                    firstMismatch << "block " << b << ", channel " << ch << ", sample " << i << ": "
                                  << juce::String (got, 9) << " instead of " << juce::String (want, 9);
            }
    }

    instance->releaseResources();
    EXPECT_EQ (mismatches, 0) << firstMismatch;
}

/** The factory presets as this format's host lists them: the LV2 bundle's presets, through the
    host's program list; the .vstpreset files, each read as a host reads it. */
class HostedFactoryPresets : public HostedPlugin
{
protected:
    int numPresets() const
    {
        return GetParam() == Format::lv2 ? instance->getNumPrograms() : vstPresetFiles().size();
    }

    juce::String presetName (int index) const
    {
        return GetParam() == Format::lv2 ? instance->getProgramName (index)
                                         : vstPresetFiles()[index].getFileNameWithoutExtension();
    }

    bool applyPreset (int index)
    {
        if (GetParam() == Format::lv2)
        {
            instance->setCurrentProgram (index);
            return true;
        }

        juce::MemoryBlock data;
        if (! vstPresetFiles()[index].loadFileAsData (data))
            return false;

        // As a VST3 host reads a .vstpreset: through the instance's VST3 extensions.
        struct PresetReader final : public juce::ExtensionsVisitor
        {
            explicit PresetReader (const juce::MemoryBlock& presetData) : preset (presetData) {}
            void visitVST3Client (const VST3Client& client) override { applied = client.setPreset (preset); }
            const juce::MemoryBlock& preset;
            bool applied = false;
        } reader (data);

        instance->getExtensions (reader);
        return reader.applied;
    }

    /** The preset's reference value of parameter `i`, in the host's terms. */
    float presetValueFor (const juce::var& preset, int i) const
    {
        return GetParam() == Format::lv2 ? linear (reference()["parameters"][i], preset["realValues"][i])
                                         : (float) preset["values"][i];
    }

    /** Found by name in the reference: the hosts list them in their own order. */
    static juce::var referencePreset (const juce::String& name)
    {
        for (const auto& preset : *reference()["factoryPresets"].getArray())
            if (preset["name"].toString() == name)
                return preset;
        return {};
    }

    static juce::Array<juce::File> vstPresetFiles()
    {
        auto files = juce::File (location ("TESSALINE_VST3_PRESET_DIR", TESSALINE_VST3_PRESET_DIR))
                         .findChildFiles (juce::File::findFiles, false, "*.vstpreset");
        files.sort();
        return files;
    }

    /** The plug-in's values as a second instance restores them from the first one's state: an
        LV2 host does not hear of values the plug-in changes itself on a preset, so its own view
        of the first instance's parameters lags behind. */
    std::vector<float> valuesAsSaved()
    {
        juce::MemoryBlock state;
        instance->getStateInformation (state);
        auto second = loaded.create();
        if (second == nullptr)
            return {};

        second->setStateInformation (state.getData(), (int) state.getSize());
        runOneBlock (*second);
        std::vector<float> values;
        for (auto* param : inReferenceOrder (*second))
            values.push_back (param->getValue());
        return values;
    }

    void setStateValues (const juce::Array<juce::AudioProcessorParameter*>& params)
    {
        for (int i = 0; i < params.size(); ++i)
            params[i]->setValue (stateValueFor (i));
        runOneBlock (*instance);
    }
};

TEST_P (HostedFactoryPresets, ListsTheTenPresetsByName)
{
    juce::StringArray listed, expected;
    for (int i = 0; i < numPresets(); ++i)
        listed.add (presetName (i));
    for (const auto& preset : *reference()["factoryPresets"].getArray())
        expected.add (preset["name"].toString());

    listed.sort (false);
    expected.sort (false);
    EXPECT_EQ (expected.size(), 10);
    EXPECT_EQ (listed, expected);
}

TEST_P (HostedFactoryPresets, EachGivesWhatThePresetMenuGivesAndASessionRestoreUndoesIt)
{
    const auto params = inReferenceOrder (*instance);
    ASSERT_EQ (params.size(), 32);

    // Input gain and mix start away from their defaults, as does everything else: the preset
    // must keep the first two and set all the others.
    setStateValues (params);
    juce::MemoryBlock session;
    instance->getStateInformation (session);

    ASSERT_EQ (numPresets(), 10);
    for (int index = 0; index < numPresets(); ++index)
    {
        const auto name = presetName (index);
        SCOPED_TRACE (name);
        const auto preset = referencePreset (name);
        ASSERT_TRUE (preset.isObject());

        setStateValues (params);
        ASSERT_TRUE (applyPreset (index));
        runOneBlock (*instance);

        auto values = valuesAsSaved();
        ASSERT_EQ ((int) values.size(), params.size());
        for (int i = 0; i < params.size(); ++i)
            EXPECT_NEAR (values[(size_t) i], presetValueFor (preset, i), 1.0e-5f) << params[i]->getName (64);

        // Then the host restores a session saved before: every value comes back.
        instance->setStateInformation (session.getData(), (int) session.getSize());
        runOneBlock (*instance);
        values = valuesAsSaved();
        ASSERT_EQ ((int) values.size(), params.size());
        for (int i = 0; i < params.size(); ++i)
            EXPECT_NEAR (values[(size_t) i], stateValueFor (i), 1.0e-6f) << params[i]->getName (64);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedFactoryPresets, ::testing::Values (Format::vst3, Format::lv2), caseName);

INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin, ::testing::Values (Format::vst3, Format::lv2), caseName);
