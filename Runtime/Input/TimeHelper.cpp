#include "Runtime/Input/TimeHelper.h"

#include <atomic>
#include <chrono>

namespace
{
std::atomic<TimeSinceStartupSource> gSource{nullptr};

double MonotonicSinceFirstCall()
{
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

double GetTimeSinceStartup()
{
    TimeSinceStartupSource source = gSource.load(std::memory_order_acquire);
    return source != nullptr ? source() : MonotonicSinceFirstCall();
}

void SetTimeSinceStartupSource(TimeSinceStartupSource source)
{
    gSource.store(source, std::memory_order_release);
}

TimeSinceStartupSource GetTimeSinceStartupSource()
{
    return gSource.load(std::memory_order_acquire);
}
