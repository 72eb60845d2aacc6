#pragma once

// Marks a function with a hot loop to be compiled also for AVX2 and AVX-512; the widest the
// processor has is picked when the program loads (glibc's ifunc). Elsewhere the baseline serves.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
 #define TESSALINE_VECTOR_CLONES __attribute__ ((target_clones ("default", "avx2", "avx512f")))
#else
 #define TESSALINE_VECTOR_CLONES
#endif
