# Finds JUCE 8: a checkout named by TESSALINE_JUCE_DIR, or the newest tree scripts/setup.sh
# unpacked.
file(GLOB _tessaline_unpacked_juce LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/.cache/juce/juce-8.0.*")
list(FILTER _tessaline_unpacked_juce EXCLUDE REGEX "\\.partial$")
list(SORT _tessaline_unpacked_juce COMPARE NATURAL ORDER DESCENDING)
set(_tessaline_default_juce "${CMAKE_CURRENT_SOURCE_DIR}/.cache/juce/juce-8.0")
if(_tessaline_unpacked_juce)
    list(GET _tessaline_unpacked_juce 0 _tessaline_default_juce)
endif()
set(TESSALINE_JUCE_DIR "${_tessaline_default_juce}" CACHE PATH "Path to a JUCE 8 source tree")

if(NOT EXISTS "${TESSALINE_JUCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No JUCE 8 tree at ${TESSALINE_JUCE_DIR}: run scripts/setup.sh "
                        "or pass -DTESSALINE_JUCE_DIR=/path/to/JUCE")
endif()

set(_tessaline_juce_version "")
if(EXISTS "${TESSALINE_JUCE_DIR}/.debian-version")
    file(STRINGS "${TESSALINE_JUCE_DIR}/.debian-version" _tessaline_juce_version LIMIT_COUNT 1)
endif()
message(STATUS "JUCE: ${TESSALINE_JUCE_DIR} ${_tessaline_juce_version}")

add_subdirectory("${TESSALINE_JUCE_DIR}" "${CMAKE_BINARY_DIR}/JUCE" EXCLUDE_FROM_ALL)

# Debian's JUCE tree has its bundled image and compression code removed: use the system's.
set(TESSALINE_JUCE_IS_DEBIAN_TREE OFF)
if(EXISTS "${TESSALINE_JUCE_DIR}/debian/patches/series")
    set(TESSALINE_JUCE_IS_DEBIAN_TREE ON)
endif()
