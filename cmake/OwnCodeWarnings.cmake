# Warnings are errors in the project's own files only: JUCE's modules compile inside the same
# targets but are third-party code.
function(tessaline_own_code_warnings)
    if(MSVC)
        set(_werror /WX)
    else()
        set(_werror -Werror)
    endif()
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${_werror})
endfunction()
