#pragma once

#include <utility>

/** The instruction sets the vector loops are compiled for (the engine's, and the editor's loops
    over rows of pixels), and the one they run on.

    Each loop is written once, as the inline template run<kind> of a small struct, and compiled
    once per instruction set by Kernel::dispatch. The kind in use is chosen once when the program
    loads: the best this processor runs, or the one the environment variable TESSALINE_KERNEL
    names ("baseline", "avx2" or "avx512") if the processor can execute it. Tests and benchmarks
    switch it with Kernel::use. */
namespace Kernel
{
/** baseline comes first: a value read before the choice is made is zero, the kernel every
    processor runs. */
enum class Kind
{
    baseline,
    avx2,
    avx512
};

/** Every kind, narrowest first. */
constexpr Kind allKinds[] { Kind::baseline, Kind::avx2, Kind::avx512 };

/** What the choice needs to know about a processor. */
struct Cpu
{
    bool hasAvx2 = false;          // AVX2 and FMA
    bool hasAvx512 = false;        // AVX-512 F, DQ, VL and BW
    bool wideAtFullClock = false;  // runs 512-bit code without lowering the core's clock
};

/** The kind's name, as TESSALINE_KERNEL spells it. */
const char* getName (Kind kind);

/** The processor the program runs on. */
const Cpu& thisCpu();

/** True if a processor can execute the kind's instructions. */
bool canRun (Kind kind, const Cpu& cpu);

/** The kind for a processor when request (a kind's name, or null) asks for one: the requested
    kind, or the widest narrower one the processor runs; the best kind for the processor when the
    request is null or names no kind. */
Kind choose (const Cpu& cpu, const char* request);

/** The kind the vector loops run on now. */
Kind current();

/** Runs the vector loops on kind from now on; returns false, and changes nothing, if this
    processor cannot execute it. */
bool use (Kind kind);
} // namespace Kernel

#if defined(_MSC_VER)
 #define TESSALINE_ALWAYS_INLINE __forceinline
#elif defined(__GNUC__)
 #define TESSALINE_ALWAYS_INLINE inline __attribute__ ((always_inline))
#else
 #define TESSALINE_ALWAYS_INLINE inline
#endif

#if defined(__x86_64__) && defined(__GNUC__)
 #define TESSALINE_X86_KERNELS 1
 #define TESSALINE_TARGET_AVX2 __attribute__ ((target ("avx2,fma")))
 #define TESSALINE_TARGET_AVX512 __attribute__ ((target ("avx512f,avx512dq,avx512vl,avx512bw,fma")))
#else
 #define TESSALINE_X86_KERNELS 0
#endif

namespace Kernel
{
/** Body::run<kind> compiled for each instruction set. Body::run must be TESSALINE_ALWAYS_INLINE,
    and what it calls inline, so that every copy is compiled for its own instruction set. */
template <typename Body>
struct Compiled
{
    template <typename... Args>
    static auto baseline (Args&&... args) { return Body::template run<Kind::baseline> (std::forward<Args> (args)...); }

   #if TESSALINE_X86_KERNELS
    template <typename... Args>
    TESSALINE_TARGET_AVX2 static auto avx2 (Args&&... args) { return Body::template run<Kind::avx2> (std::forward<Args> (args)...); }

    template <typename... Args>
    TESSALINE_TARGET_AVX512 static auto avx512 (Args&&... args) { return Body::template run<Kind::avx512> (std::forward<Args> (args)...); }
   #endif
};

/** Runs Body::run with args, compiled for the current kind, and returns what it returns. */
template <typename Body, typename... Args>
auto dispatch (Args&&... args)
{
   #if TESSALINE_X86_KERNELS
    switch (current())
    {
        case Kind::avx512: return Compiled<Body>::avx512 (std::forward<Args> (args)...);
        case Kind::avx2:   return Compiled<Body>::avx2 (std::forward<Args> (args)...);
        case Kind::baseline: break;
    }
   #endif
    return Compiled<Body>::baseline (std::forward<Args> (args)...);
}
} // namespace Kernel
