/*
 * Brackets a 2 ms sleep with two tick readings and checks that their converted difference is at
 * least 2,000,000 ns.
 */
#include "Runtime/Profiler/TimeHelper.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(TimeHelper, TickDifferencesConvertToNanoseconds)
{
    uint64_t start = GetProfileTicks();
    timespec pause = {0, 2000000}; // 2 ms
    nanosleep(&pause, nullptr);
    uint64_t elapsed = GetProfileTime(GetProfileTicks() - start);
    EXPECT_GE(elapsed, 2000000u);
    EXPECT_LT(elapsed, 10000000000u);
    EXPECT_EQ(GetProfileTime(0), 0u);
}
