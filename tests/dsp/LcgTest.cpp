#include "EachKernel.h"
#include "dsp/Lcg.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class LcgOnEachKernel : public EachKernel
{
};
} // namespace

TESSALINE_ON_EACH_KERNEL (LcgOnEachKernel);

TEST_P (LcgOnEachKernel, RunsOfValuesAreTheValuesOneByOne)
{
    // Runs shorter than the lanes, exactly as long, and longer with a remainder, from seeds
    // whose products wrap around.
    for (const uint32_t start : { 12345u, 0u, 0xffffffffu, 0x9e3779b9u })
    {
        for (const int count : { 0, 1, 15, 16, 17, 40, 128 })
        {
            uint32_t runSeed = start, oneByOneSeed = start;
            std::vector<float> run ((size_t) count + 1, 7.0f);
            nextLcgValues (runSeed, run.data(), count);

            for (int i = 0; i < count; ++i)
                ASSERT_EQ (run[(size_t) i], nextLcgValue (oneByOneSeed)) << start << ", " << count << ", " << i;
            EXPECT_EQ (run[(size_t) count], 7.0f) << "wrote past the run";
            EXPECT_EQ (runSeed, oneByOneSeed) << start << ", " << count;
        }
    }
}
