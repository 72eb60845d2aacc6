#include "dsp/Kernel.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Kernel
{
namespace
{
// AVX-512 lowers the clock of the whole core on many Intel processors, slowing the host's other
// threads, so the 256-bit kernel serves there. AMD's AVX-512 processors (Zen 4 and later) run it
// at full clock, and there the bank ran more than twice as fast with it as with AVX2 (Zen 5,
// BM_Bank_TessalineBlocks against BM_Bank_TessalineBlocks/kernel:avx2).
Cpu detect()
{
    Cpu cpu;
   #if TESSALINE_X86_KERNELS
    __builtin_cpu_init();
    cpu.hasAvx2 = __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
    cpu.hasAvx512 = cpu.hasAvx2 && __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512dq")
                    && __builtin_cpu_supports ("avx512vl") && __builtin_cpu_supports ("avx512bw");
    cpu.wideAtFullClock = cpu.hasAvx512 && __builtin_cpu_is ("amd");
   #endif
    return cpu;
}

Kind narrower (Kind kind)
{
    switch (kind)
    {
        case Kind::avx512:   return Kind::avx2;
        case Kind::avx2:     return Kind::baseline;
        case Kind::baseline: break;
    }
    return Kind::baseline;
}

/** kind, or the widest narrower kind the processor runs. */
Kind widestUpTo (Kind kind, const Cpu& cpu)
{
    while (! canRun (kind, cpu))
        kind = narrower (kind);
    return kind;
}

// Chosen while the program loads, before any audio runs.
std::atomic<Kind> active { choose (thisCpu(), std::getenv ("TESSALINE_KERNEL")) };
} // namespace

const char* getName (Kind kind)
{
    switch (kind)
    {
        case Kind::avx512:   return "avx512";
        case Kind::avx2:     return "avx2";
        case Kind::baseline: break;
    }
    return "baseline";
}

const Cpu& thisCpu()
{
    static const Cpu cpu = detect();
    return cpu;
}

bool canRun (Kind kind, const Cpu& cpu)
{
    switch (kind)
    {
        case Kind::avx512:   return TESSALINE_X86_KERNELS && cpu.hasAvx512;
        case Kind::avx2:     return TESSALINE_X86_KERNELS && cpu.hasAvx2;
        case Kind::baseline: break;
    }
    return true;
}

Kind choose (const Cpu& cpu, const char* request)
{
    if (request != nullptr)
    {
        for (auto kind : allKinds)
        {
            if (std::strcmp (request, getName (kind)) == 0)
                return widestUpTo (kind, cpu);
        }
    }

    return widestUpTo (cpu.wideAtFullClock ? Kind::avx512 : Kind::avx2, cpu);
}

Kind current()
{
    return active.load (std::memory_order_relaxed);
}

bool use (Kind kind)
{
    if (! canRun (kind, thisCpu()))
        return false;

    active.store (kind, std::memory_order_relaxed);
    return true;
}
} // namespace Kernel
