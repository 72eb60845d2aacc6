# Finds JUCE 8: a checkout named by TESSALINE_JUCE_DIR, or the tree scripts/setup.sh unpacks.
set(TESSALINE_JUCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/.cache/juce/juce-8.0.6+ds"
    CACHE PATH "Path to a JUCE 8 source tree")

if(NOT EXISTS "${TESSALINE_JUCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No JUCE 8 tree at ${TESSALINE_JUCE_DIR}: run scripts/setup.sh "
                        "or pass -DTESSALINE_JUCE_DIR=/path/to/JUCE")
endif()

add_subdirectory("${TESSALINE_JUCE_DIR}" "${CMAKE_BINARY_DIR}/JUCE" EXCLUDE_FROM_ALL)

# Debian's JUCE tree has its bundled image and compression code removed: use the system's.
set(TESSALINE_JUCE_IS_DEBIAN_TREE OFF)
if(EXISTS "${TESSALINE_JUCE_DIR}/debian/patches/series")
    set(TESSALINE_JUCE_IS_DEBIAN_TREE ON)
endif()
