# Loads the built VST3 and LV2 bundles through JUCE's own hosting code, as a host would, and
# checks them against a reference rendered in-process by the shared code.
#
# Two programs, so that no binary holds two differently configured copies of JUCE:
#   TessalineReferenceRender links the shared code and writes what an in-process processor
#     reports (parameters, a rendered signal) into a folder;
#   TessalineHostTests compiles JUCE with plug-in hosting on and compares the loaded bundles
#     against that folder.
if(APPLE OR TESSALINE_SANITIZE OR NOT TARGET Tessaline_VST3 OR NOT TARGET Tessaline_LV2)
    return()
endif()

set(TESSALINE_HOST_REFERENCE_DIR "${CMAKE_CURRENT_BINARY_DIR}/hosting-reference")

add_executable(TessalineReferenceRender tests/hosting/ReferenceRender.cpp)
target_include_directories(TessalineReferenceRender PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests/hosting")
tessaline_link_shared_code(TessalineReferenceRender)
tessaline_own_code_warnings("${CMAKE_CURRENT_SOURCE_DIR}/tests/hosting/ReferenceRender.cpp")

add_custom_command(
    OUTPUT "${TESSALINE_HOST_REFERENCE_DIR}/parameters.json"
           "${TESSALINE_HOST_REFERENCE_DIR}/render.f32"
    COMMAND TessalineReferenceRender "${TESSALINE_HOST_REFERENCE_DIR}"
    DEPENDS TessalineReferenceRender
    COMMENT "Rendering the in-process reference for the hosting tests"
    VERBATIM)
add_custom_target(TessalineHostReference ALL
    DEPENDS "${TESSALINE_HOST_REFERENCE_DIR}/parameters.json"
            "${TESSALINE_HOST_REFERENCE_DIR}/render.f32")

set(TESSALINE_HOST_TEST_SOURCES
    tests/hosting/HostTestMain.cpp
    tests/hosting/HostedPluginTest.cpp)
list(TRANSFORM TESSALINE_HOST_TEST_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")

find_package(X11 REQUIRED)

juce_add_console_app(TessalineHostTests PRODUCT_NAME "TessalineHostTests")
target_sources(TessalineHostTests PRIVATE ${TESSALINE_HOST_TEST_SOURCES})
target_include_directories(TessalineHostTests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests/hosting")

# Evaluated at generation time: the artefact paths of the plug-in targets hold $<CONFIG>.
set(_tessaline_vst3_bundle
    "$<TARGET_GENEX_EVAL:Tessaline_VST3,$<TARGET_PROPERTY:Tessaline_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
set(_tessaline_lv2_bundle
    "$<TARGET_GENEX_EVAL:Tessaline_LV2,$<TARGET_PROPERTY:Tessaline_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>")

target_compile_definitions(TessalineHostTests PRIVATE
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    TESSALINE_VST3_BUNDLE="${_tessaline_vst3_bundle}"
    TESSALINE_LV2_BUNDLE="${_tessaline_lv2_bundle}"
    TESSALINE_LV2_URI="${TESSALINE_LV2_URI}"
    TESSALINE_HOST_REFERENCE_DIR="${TESSALINE_HOST_REFERENCE_DIR}"
    TESSALINE_VST3_PRESET_DIR="${TESSALINE_VST3_PRESET_DIR}")

target_link_libraries(TessalineHostTests PRIVATE
    juce::juce_audio_processors
    juce::juce_audio_utils
    juce::juce_recommended_config_flags
    juce::juce_recommended_warning_flags
    GTest::gtest
    X11::X11
    ${CMAKE_DL_LIBS})

if(TESSALINE_JUCE_IS_DEBIAN_TREE)
    target_compile_definitions(TessalineHostTests PRIVATE
        JUCE_INCLUDE_ZLIB_CODE=0
        JUCE_INCLUDE_PNGLIB_CODE=0
        JUCE_INCLUDE_JPEGLIB_CODE=0
        # The tests read no audio files: no need for the system's codecs.
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0)
    target_link_libraries(TessalineHostTests PRIVATE z png jpeg)
endif()

tessaline_own_code_warnings(${TESSALINE_HOST_TEST_SOURCES})
add_dependencies(TessalineHostTests Tessaline_VST3 Tessaline_LV2 TessalineHostReference TessalineVst3Presets)

# The editor needs a display: every case runs under a virtual one.
find_program(TESSALINE_XVFB_RUN xvfb-run REQUIRED)
set_target_properties(TessalineHostTests PROPERTIES
    CROSSCOMPILING_EMULATOR "${TESSALINE_XVFB_RUN};-a;-s;-screen 0 1280x1024x24")
gtest_discover_tests(TessalineHostTests DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)

# What `cmake --install` and the user install put where, and the uninstall, in a home folder of
# the test's own.
add_test(NAME InstallAndUninstall
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/scripts/install.sh" "${CMAKE_BINARY_DIR}")
# The Debian package and the tarball, checked with lintian and installed from the tarball.
add_test(NAME DebianPackageAndTarball
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/scripts/package.sh" "${CMAKE_BINARY_DIR}")
