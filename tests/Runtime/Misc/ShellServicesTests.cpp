#include <gtest/gtest.h>

#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Misc/SystemInfo.h"

TEST(SystemInfo, ProcessorCountIsPositiveAndOverridable)
{
    const int device = systeminfo::GetProcessorCount();
    EXPECT_GE(device, 1);
    systeminfo::SetProcessorCountOverride(3);
    EXPECT_EQ(systeminfo::GetProcessorCount(), 3);
    systeminfo::SetProcessorCountOverride(0);
    EXPECT_EQ(systeminfo::GetProcessorCount(), device);
}

namespace
{
double gVirtualNow = 0;
double VirtualClock()
{
    return gVirtualNow;
}
} // namespace

TEST(TimeHelper, MonotonicFromFirstCallAndReplaceable)
{
    const double first = GetTimeSinceStartup();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 60.0);
    EXPECT_GE(GetTimeSinceStartup(), first);

    SetTimeSinceStartupSource(&VirtualClock);
    gVirtualNow = 12.5;
    EXPECT_EQ(GetTimeSinceStartup(), 12.5);
    SetTimeSinceStartupSource(nullptr);
    EXPECT_GE(GetTimeSinceStartup(), first);
    EXPECT_LT(GetTimeSinceStartup(), 60.0);
}
