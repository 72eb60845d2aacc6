# tessaline-presets writes the factory presets as the preset files hosts list: presets.ttl in the
# LV2 bundle (declared in its manifest) and one .vstpreset per preset. It runs at build time, so a
# preset changed in code changes in every list.
set(TESSALINE_PRESET_TOOL_SOURCES
    tools/presets/FactoryPresetFiles.cpp
    tools/presets/Main.cpp)
list(TRANSFORM TESSALINE_PRESET_TOOL_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")

tessaline_add_tool(tessaline-presets ${TESSALINE_PRESET_TOOL_SOURCES})

# The tool makes a plug-in instance, which looks for the user's preset folder: it gets a home of
# its own, so that building never writes into the builder's.
set(_tessaline_tool_home "${CMAKE_CURRENT_BINARY_DIR}/preset-tool-home")
set(TESSALINE_RUN_PRESET_TOOL
    "${CMAKE_COMMAND}" -E env "HOME=${_tessaline_tool_home}" "XDG_DATA_HOME=${_tessaline_tool_home}/share"
    "XDG_CONFIG_HOME=${_tessaline_tool_home}/config" "$<TARGET_FILE:tessaline-presets>")

if(TARGET Tessaline_LV2)
    # After JUCE's step that writes manifest.ttl: its one program preset gives way to ours.
    add_dependencies(Tessaline_LV2 tessaline-presets)
    add_custom_command(TARGET Tessaline_LV2 POST_BUILD
        COMMAND ${TESSALINE_RUN_PRESET_TOOL} --lv2 "$<TARGET_FILE_DIR:Tessaline_LV2>"
        VERBATIM)
endif()

set(TESSALINE_VST3_PRESET_DIR "${CMAKE_BINARY_DIR}/vst3-presets")
add_custom_command(
    OUTPUT "${TESSALINE_VST3_PRESET_DIR}/written"
    COMMAND ${TESSALINE_RUN_PRESET_TOOL} --vst3 "${TESSALINE_VST3_PRESET_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${TESSALINE_VST3_PRESET_DIR}/written"
    DEPENDS tessaline-presets
    COMMENT "Writing the factory presets as .vstpreset files"
    VERBATIM)
add_custom_target(TessalineVst3Presets ALL DEPENDS "${TESSALINE_VST3_PRESET_DIR}/written")
