# Tests beyond the unit suite, each its own binary so a sanitizer build can pick the one it needs:
# the audio thread against the message thread, an hour of automated audio, and malformed input
# (state blobs and preset files) including what the fuzzers found.
set(TESSALINE_ENDURANCE_HOURS "1" CACHE STRING "Hours of audio the endurance test processes")

function(tessaline_add_robustness_test target)
    set(sources ${ARGN})
    list(TRANSFORM sources PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    add_executable(${target} "${CMAKE_CURRENT_SOURCE_DIR}/tests/TestMain.cpp" ${sources})
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    tessaline_link_shared_code(${target})
    target_link_libraries(${target} PRIVATE GTest::gtest Threads::Threads)
    tessaline_own_code_warnings(${sources})
endfunction()

find_package(Threads REQUIRED)

tessaline_add_robustness_test(TessalineConcurrencyTests tests/concurrency/ConcurrencyTest.cpp)
add_test(NAME Concurrency COMMAND TessalineConcurrencyTests)
set_tests_properties(Concurrency PROPERTIES TIMEOUT 900 LABELS stress)

# Memory is measured with glibc's mallinfo2 and /proc: Linux only.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    tessaline_add_robustness_test(TessalineEnduranceTests tests/endurance/EnduranceTest.cpp)
    add_test(NAME Endurance COMMAND TessalineEnduranceTests)
    set_tests_properties(Endurance PROPERTIES TIMEOUT 1800 LABELS stress
        ENVIRONMENT "TESSALINE_ENDURANCE_HOURS=${TESSALINE_ENDURANCE_HOURS}")
endif()

tessaline_add_robustness_test(TessalineInputTests tests/state/UntrustedXmlTest.cpp tests/state/MalformedInputTest.cpp)
gtest_discover_tests(TessalineInputTests DISCOVERY_TIMEOUT 60)
