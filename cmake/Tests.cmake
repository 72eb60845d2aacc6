# The test suite: one GoogleTest binary linked against the plug-in's shared code, each case
# registered with CTest by name.
find_package(GTest REQUIRED)
include(GoogleTest)

set(TESSALINE_TEST_SOURCES
    tests/TestMain.cpp
    tests/PluginProcessorTest.cpp
    tests/ProcessBlockTest.cpp
    tests/RealtimeSafetyTest.cpp
    tests/dsp/BandTargetsTest.cpp
    tests/dsp/VectorMathTest.cpp
    tests/dsp/FilterBankTest.cpp
    tests/dsp/ModulatorTest.cpp
    tests/dsp/WaveClockTest.cpp
    tests/dsp/WaveShapeTest.cpp
    tests/params/ParameterLayoutTest.cpp
    tests/presets/PresetManagerTest.cpp
    tests/state/StatePersistenceTest.cpp
    tests/tools/RenderToolTest.cpp)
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
