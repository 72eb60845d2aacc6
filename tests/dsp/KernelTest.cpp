/*
 * Covers kernel selection in two steps: the choice made from a described processor and a requested
 * name, and the switch to a kernel on the real processor. The first test passes in made-up
 * processors, so its results do not depend on the machine. The second changes the current kernel,
 * which outlives the test, so it saves the kind it found and puts it back at the end.
 */
#include "dsp/Kernel.h"

#include <gtest/gtest.h>

#include <string>

TEST (Kernel, ChoiceFollowsTheRequestButNeverBeyondTheProcessor)
{
    if (! TESSALINE_X86_KERNELS)
        GTEST_SKIP() << "only the baseline kernel exists on this architecture";

    using Kernel::Kind;
    const Kernel::Cpu plain, avx2 { true, false, false }, avx512 { true, true, false }, wideAvx512 { true, true, true };

    struct Case
    {
        Kernel::Cpu cpu;
        const char* request;
        Kind expected;
    };

    const Case cases[] {
        // No request: the widest kernel, but 512 bits only where they run at full clock.
        { plain, nullptr, Kind::baseline },
        { avx2, nullptr, Kind::avx2 },
        { avx512, nullptr, Kind::avx2 },
        { wideAvx512, nullptr, Kind::avx512 },
        // A request is followed where the processor can execute it, else narrowed.
        { wideAvx512, "baseline", Kind::baseline },
        { wideAvx512, "avx2", Kind::avx2 },
        { avx512, "avx512", Kind::avx512 },
        { avx2, "avx512", Kind::avx2 },
        { plain, "avx512", Kind::baseline },
        { plain, "avx2", Kind::baseline },
        // Names it does not know count as no request.
        { avx512, "AVX2", Kind::avx2 },
        { avx2, "", Kind::avx2 },
        { wideAvx512, "sse4", Kind::avx512 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Kernel::choose (c.cpu, c.request), c.expected)
            << (c.request != nullptr ? c.request : "(none)") << " on " << c.cpu.hasAvx2 << c.cpu.hasAvx512 << c.cpu.wideAtFullClock;
}

TEST (Kernel, UseSwitchesOnlyToKernelsThisProcessorRuns)
{
    const auto previous = Kernel::current();
    EXPECT_TRUE (Kernel::canRun (previous, Kernel::thisCpu()));

    for (auto kind : Kernel::allKinds)
    {
        const bool runnable = Kernel::canRun (kind, Kernel::thisCpu());
        // Going back to baseline before each kind makes a refusal visible: use must return false
        // and leave baseline current, not the kind that the previous round had set.
        Kernel::use (Kernel::Kind::baseline);
        EXPECT_EQ (Kernel::use (kind), runnable) << Kernel::getName (kind);
        EXPECT_EQ (Kernel::current(), runnable ? kind : Kernel::Kind::baseline) << Kernel::getName (kind);
    }

    Kernel::use (previous);
}
