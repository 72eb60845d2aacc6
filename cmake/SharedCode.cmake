# Links a test, tool or benchmark against the plug-in's shared code. JUCE's modules are compiled
# once, inside that library; the linking target only takes over its include paths and settings.
function(tessaline_link_shared_code target)
    target_link_libraries(${target} PRIVATE Tessaline)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Tessaline,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Tessaline,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:Tessaline,COMPILE_OPTIONS>)
endfunction()
