# Sanitizer builds: -DTESSALINE_SANITIZE=address,undefined (or thread) instruments every target
# configured after this file, JUCE's modules included, so a report can come from anywhere in the
# binary. TESSALINE_FUZZ adds libFuzzer's coverage hooks and the fuzz targets (clang only).
set(TESSALINE_SANITIZE "" CACHE STRING "Comma-separated -fsanitize= list applied to every target")
option(TESSALINE_FUZZ "Build the libFuzzer harnesses (needs clang and TESSALINE_SANITIZE)" OFF)

# What clang (14, the sanitizer compiler) needs where gcc, the everyday compiler, does not:
# clang leaves C++14 sized deallocation off unless asked, so it has no declaration of the sized
# operator delete the real-time test replaces. Same semantics as gcc's default.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fsized-deallocation>)
endif()

if(TESSALINE_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        message(FATAL_ERROR "TESSALINE_SANITIZE needs clang or gcc")
    endif()
    # Any finding is a failure: stop at the first one instead of printing and carrying on.
    add_compile_options(-fsanitize=${TESSALINE_SANITIZE} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${TESSALINE_SANITIZE})
endif()

if(TESSALINE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT TESSALINE_SANITIZE)
        message(FATAL_ERROR "TESSALINE_FUZZ needs clang and TESSALINE_SANITIZE (e.g. address,undefined)")
    endif()
    # Coverage feedback from all code, JUCE's XML and compression readers included; only the
    # harnesses link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
