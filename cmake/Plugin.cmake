# The plug-in's shared code (our sources plus JUCE's modules, compiled once) and its formats.
if(APPLE)
    set(TESSALINE_FORMATS AU VST3 Standalone)
else()
    set(TESSALINE_FORMATS VST3 LV2 Standalone)
endif()

set(TESSALINE_LV2_URI "urn:korvane-records:tessaline")

juce_add_plugin(Tessaline
    PRODUCT_NAME "Tessaline"
    COMPANY_NAME "Korvane Records"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE Kvrn
    PLUGIN_CODE Tsln
    BUNDLE_ID com.korvanerecords.tessaline
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    LV2URI "${TESSALINE_LV2_URI}"
    FORMATS ${TESSALINE_FORMATS})

# After JUCE's own step that writes the bundle's description, which runs first.
if(TARGET Tessaline_LV2)
    add_custom_command(TARGET Tessaline_LV2 POST_BUILD
        COMMAND "${CMAKE_COMMAND}" "-DBUNDLE=$<TARGET_FILE_DIR:Tessaline_LV2>"
                -P "${CMAKE_CURRENT_LIST_DIR}/TidyLv2Description.cmake"
        VERBATIM)
endif()

include(Sources)
target_sources(Tessaline PRIVATE ${TESSALINE_SOURCES})
target_include_directories(Tessaline PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/Source")

target_compile_definitions(Tessaline
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JucePlugin_LV2URI="${TESSALINE_LV2_URI}")

target_link_libraries(Tessaline
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

if(TESSALINE_JUCE_IS_DEBIAN_TREE)
    target_compile_definitions(Tessaline PUBLIC
        JUCE_INCLUDE_ZLIB_CODE=0
        JUCE_INCLUDE_PNGLIB_CODE=0
        JUCE_INCLUDE_JPEGLIB_CODE=0
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TESSALINE_AUDIO_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg)
    target_link_libraries(Tessaline PUBLIC z png jpeg PkgConfig::TESSALINE_AUDIO_CODECS)
endif()

# Our own code is held to warnings-as-errors; JUCE's module sources are not.
include(OwnCodeWarnings)
tessaline_own_code_warnings(${TESSALINE_SOURCES})
