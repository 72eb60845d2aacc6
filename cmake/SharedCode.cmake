# Links a test, tool or benchmark against the plug-in's shared code. JUCE's modules are compiled
# once, inside that library; the linking target only takes over its include paths and settings.
function(tessaline_link_shared_code target)
    target_link_libraries(${target} PRIVATE Tessaline)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Tessaline,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Tessaline,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:Tessaline,COMPILE_OPTIONS>)
endfunction()

# A program of ours linked against the shared code, written into build/bin and held to our warnings.
function(tessaline_add_tool target)
    add_executable(${target} ${ARGN})
    tessaline_link_shared_code(${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
    tessaline_own_code_warnings(${ARGN})
endfunction()
