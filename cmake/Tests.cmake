# The test suite: one GoogleTest binary linked against the plug-in's shared code, each case
# registered with CTest by name.
find_package(GTest REQUIRED)
include(GoogleTest)

set(TESSALINE_TEST_SOURCES
    tests/TestMain.cpp
    tests/PluginProcessorTest.cpp
    tests/ProcessBlockTest.cpp
    tests/dsp/AnalogSaturationTest.cpp
    tests/dsp/HalfBandStageTest.cpp
    tests/dsp/TanhCurveTest.cpp
    tests/dsp/BandTargetsTest.cpp
    tests/dsp/VectorMathTest.cpp
    tests/dsp/FilterBankTest.cpp
    tests/dsp/KernelTest.cpp
    tests/dsp/LcgTest.cpp
    tests/dsp/ModulatorTest.cpp
    tests/dsp/WaveClockTest.cpp
    tests/dsp/WaveShapeTest.cpp
    tests/params/ParameterLayoutTest.cpp
    tests/presets/PresetManagerTest.cpp
    tests/presets/FactoryPresetStateTest.cpp
    tests/display/DisplaySourceTest.cpp
    tests/presets/RandomPresetTest.cpp
    tests/ui/PresetBarTest.cpp
    tests/state/StatePersistenceTest.cpp
    tests/state/UserSettingsTest.cpp
    tests/state/UserFoldersTest.cpp
    tests/state/FolderCopyTest.cpp
    tests/ui/KnobPainterTest.cpp
    tests/ui/LiquidLookTest.cpp
    tests/ui/paint/StrokeOutlineCacheTest.cpp
    tests/ui/paint/BilinearStretchTest.cpp
    tests/ui/paint/StillDrawingCacheTest.cpp
    tests/ui/paint/PixelRowsTest.cpp
    tests/ui/paint/DeviceCanvasTest.cpp
    tests/ui/ControlsTest.cpp
    tests/ui/TabBarTest.cpp
    tests/ui/FramePacerTest.cpp
    tests/ui/LiquidMeterTest.cpp
    tests/ui/WaveDisplayTest.cpp
    tests/ui/AboutPanelTest.cpp
    tests/ui/PaintedButtonTest.cpp
    tests/tools/RenderToolTest.cpp
    tests/EditorTest.cpp
    tests/EditorPaintingTest.cpp)
# Watches for allocations and locks by interposing libc's symbols: Linux only.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND TESSALINE_TEST_SOURCES tests/RealtimeSafetyTest.cpp)
endif()
list(TRANSFORM TESSALINE_TEST_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")

add_executable(TessalineTests ${TESSALINE_TEST_SOURCES})
target_include_directories(TessalineTests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
tessaline_link_shared_code(TessalineTests)
target_link_libraries(TessalineTests PRIVATE GTest::gtest GTest::gmock)
tessaline_own_code_warnings(${TESSALINE_TEST_SOURCES})

target_link_libraries(TessalineTests PRIVATE ${CMAKE_DL_LIBS})

# The renderer is tested as users run it: as a program.
add_dependencies(TessalineTests tessaline-render)
target_compile_definitions(TessalineTests PRIVATE TESSALINE_RENDER_PATH="$<TARGET_FILE:tessaline-render>")

gtest_discover_tests(TessalineTests DISCOVERY_TIMEOUT 60)

# The set-up's Debian mirror detection, on sample apt configurations.
add_test(NAME SetupFindsTheDebianMirror COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/setup/mirror-detection.sh")
# The source archive script, with output folders that do not exist yet or are not folders.
add_test(NAME SourceArchiveOutputFolder COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/scripts/source-archive.sh")
