# Warnings are errors in the project's own files only: JUCE's modules compile inside the same
# targets but are third-party code.
function(tessaline_own_code_warnings)
    if(MSVC)
        set(_werror /WX)
    else()
        set(_werror -Werror)
    endif()
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${_werror})
    # The compilers note that a 64-byte vector would be passed differently between code compiled
    # with and without AVX-512. The engine's wide vectors live only inside loops compiled for
    # AVX-512, inlined, so the note never applies.
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Wno-psabi)
    endif()
endfunction()
