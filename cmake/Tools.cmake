# tessaline-render: the plug-in's processor run offline over audio files.
set(TESSALINE_RENDER_SOURCES
    tools/render/DemoSignal.cpp
    tools/render/Main.cpp
    tools/render/RenderOptions.cpp
    tools/render/Renderer.cpp
    tools/render/Snapshot.cpp)
list(TRANSFORM TESSALINE_RENDER_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")

add_executable(tessaline-render ${TESSALINE_RENDER_SOURCES})
tessaline_link_shared_code(tessaline-render)
set_target_properties(tessaline-render PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
tessaline_own_code_warnings(${TESSALINE_RENDER_SOURCES})
