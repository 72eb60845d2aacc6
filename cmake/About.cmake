# The about overlay: its build settings, its one embedded image and the tool that draws the image.

# tessaline-logo draws the wave mark. It is not part of the normal build: the PNG it wrote is
# committed, and redrawing it is
#   cmake --build build --target tessaline-logo && build/bin/tessaline-logo Resources/TessalineWaveMark.png
# and the desktop icon (installed with the Standalone) is
#   build/bin/tessaline-logo --icon Resources/tessaline.png
set(TESSALINE_LOGO_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tools/logo/Main.cpp")
tessaline_add_tool(tessaline-logo ${TESSALINE_LOGO_SOURCES})
set_target_properties(tessaline-logo PROPERTIES EXCLUDE_FROM_ALL TRUE)

# The overlay's build settings. They reach only the overlay's source file, so changing one
# recompiles that file alone.
set(TESSALINE_SOURCE_URL "" CACHE STRING
    "Address of the source-code page the about overlay links to; empty: the overlay names the source archive")
set(TESSALINE_LICENCE_URL "https://www.gnu.org/licenses/agpl-3.0.html" CACHE STRING
    "Address of the licence's web page the about overlay links to")
# The copyright year is the year of configuring (SOURCE_DATE_EPOCH when set, for reproducible builds).
string(TIMESTAMP TESSALINE_COPYRIGHT_YEAR "%Y" UTC)

# The one embedded resource. Only the overlay includes BinaryData.h, so its folder is added to that
# file alone and the library is linked without usage requirements.
juce_add_binary_data(TessalineResources SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/Resources/TessalineWaveMark.png")
target_link_libraries(Tessaline PRIVATE $<LINK_ONLY:TessalineResources>)

set_property(SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/Source/ui/AboutPanel.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
    "TESSALINE_SOURCE_URL=\"${TESSALINE_SOURCE_URL}\""
    "TESSALINE_LICENCE_URL=\"${TESSALINE_LICENCE_URL}\""
    "TESSALINE_COPYRIGHT_YEAR=\"${TESSALINE_COPYRIGHT_YEAR}\"")
set_property(SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/Source/ui/AboutPanel.cpp" APPEND PROPERTY INCLUDE_DIRECTORIES
    "$<TARGET_PROPERTY:TessalineResources,INTERFACE_INCLUDE_DIRECTORIES>")
