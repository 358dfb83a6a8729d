#include "Runtime/Profiler/TimeHelper.h"

#include <ctime>

namespace
{
// The tick counter's timebase: ticks * numerator / denominator gives nanoseconds. The monotonic
// clock counts in nanoseconds, so the ratio is 1/1.
struct Timebase
{
    uint32_t numerator;
    uint32_t denominator;
};

Timebase ReadTimebase()
{
    return Timebase{1, 1};
}
} // namespace

uint64_t GetProfileTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

uint64_t GetProfileTime(uint64_t ticks)
{
    // Read once, on first use.
    static const Timebase timebase = ReadTimebase();
    if (timebase.denominator == 0)
        return 0;
    return ticks * timebase.numerator / timebase.denominator;
}
