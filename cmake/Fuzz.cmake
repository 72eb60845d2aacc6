# libFuzzer harnesses for what the plug-in reads from outside: host state blobs and user preset
# files. Only in a TESSALINE_FUZZ build (clang, with ASan and UBSan), where every target already
# carries the coverage hooks; see scripts/sanitize.sh.
if(NOT TESSALINE_FUZZ)
    return()
endif()

set(TESSALINE_FUZZ_SECONDS "60" CACHE STRING "Seconds each fuzzer runs under CTest")

add_executable(TessalineFuzzSeeds fuzz/FuzzSeeds.cpp)
tessaline_link_shared_code(TessalineFuzzSeeds)
tessaline_own_code_warnings("${CMAKE_CURRENT_SOURCE_DIR}/fuzz/FuzzSeeds.cpp")

foreach(kind State Preset)
    string(TOLOWER ${kind} lower)
    set(target Tessaline${kind}Fuzzer)
    add_executable(${target} fuzz/${kind}Fuzzer.cpp)
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/fuzz")
    tessaline_link_shared_code(${target})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    tessaline_own_code_warnings("${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${kind}Fuzzer.cpp")

    add_test(NAME Fuzz.${kind}
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run.sh" $<TARGET_FILE:${target}>
                $<TARGET_FILE:TessalineFuzzSeeds> ${lower} ${TESSALINE_FUZZ_SECONDS}
                "${CMAKE_CURRENT_BINARY_DIR}/fuzz")
    set_tests_properties(Fuzz.${kind} PROPERTIES
        LABELS fuzz
        TIMEOUT 600)
endforeach()
