#pragma once
// The calling thread's processor time, and the median of measured values: on a shared machine a
// longer step is likelier to be preempted, which wall time would count against it, and one slowed
// round moves a median little.
#include <algorithm>
#include <ctime>
#include <vector>

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
