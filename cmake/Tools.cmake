# tessaline-render: the plug-in's processor run offline over audio files.
set(TESSALINE_RENDER_SOURCES
    tools/render/DemoSignal.cpp
    tools/render/Main.cpp
    tools/render/RenderOptions.cpp
    tools/render/Renderer.cpp
    tools/render/Snapshot.cpp)
list(TRANSFORM TESSALINE_RENDER_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")

tessaline_add_tool(tessaline-render ${TESSALINE_RENDER_SOURCES})
