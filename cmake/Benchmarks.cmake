# Benchmarks of the engine against a JUCE peer, built beside the plug-in, never run by CTest.
find_package(benchmark REQUIRED)

set(TESSALINE_BENCHMARK_SOURCES
    benchmarks/Benchmarks.cpp
    benchmarks/EditorBenchmarks.cpp
    benchmarks/WaveDisplayBenchmarks.cpp)
list(TRANSFORM TESSALINE_BENCHMARK_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")

add_executable(TessalineBenchmarks ${TESSALINE_BENCHMARK_SOURCES})
tessaline_link_shared_code(TessalineBenchmarks)
target_link_libraries(TessalineBenchmarks PRIVATE benchmark::benchmark)
target_include_directories(TessalineBenchmarks PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/benchmarks")
set_target_properties(TessalineBenchmarks PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
tessaline_own_code_warnings(${TESSALINE_BENCHMARK_SOURCES})
