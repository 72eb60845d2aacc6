#pragma once

#include "dsp/Kernel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Kernel
{
/** Lets GoogleTest print a kernel by its name. */
inline void PrintTo (Kind kind, std::ostream* os)
{
    *os << getName (kind);
}
} // namespace Kernel

/** Base of a fixture whose tests run once per kernel, with that kernel in force; a kernel this
    processor cannot execute is skipped, by name. Each test file derives its own fixture and
    instantiates it with TESSALINE_ON_EACH_KERNEL, which puts the kernel's name in the case name. */
class EachKernel : public testing::TestWithParam<Kernel::Kind>
{
protected:
    void SetUp() override
    {
        if (! Kernel::use (GetParam()))
            GTEST_SKIP() << "this processor cannot run the " << Kernel::getName (GetParam()) << " kernel";
    }

    void TearDown() override { Kernel::use (previous); }

private:
    const Kernel::Kind previous = Kernel::current();
};

/** The case name of a kernel's run: its name, e.g. "avx2". */
inline std::string kernelCaseName (const testing::TestParamInfo<Kernel::Kind>& info)
{
    return Kernel::getName (info.param);
}

#define TESSALINE_ON_EACH_KERNEL(fixture) \
    INSTANTIATE_TEST_SUITE_P (, fixture, testing::ValuesIn (Kernel::allKinds), kernelCaseName)
