#pragma once
// The profiler's time base: ticks of a monotonic high-resolution clock and their conversion to
// nanoseconds. Callers take two tick readings and convert the difference.
#include <cstdint>

// The current reading of the monotonic tick counter.
uint64_t GetProfileTicks();
// Nanoseconds for a count (or difference) of ticks.
uint64_t GetProfileTime(uint64_t ticks);
