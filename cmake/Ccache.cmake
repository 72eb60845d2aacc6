# Reuse compiled objects across clean builds when ccache is installed. The scripts set
# CCACHE_BASEDIR to the source tree, so a fresh clone elsewhere hits the same cache.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()
