/*
 * Answers with the override while it is above 0, and otherwise asks the system afresh on each
 * call.
 */
#include "Runtime/Threads/ProcessorCount.h"

#include <atomic>
#include <unistd.h>

namespace
{
std::atomic<int> s_ProcessorCountOverride{0};
}

namespace systeminfo
{
int GetProcessorCount()
{
    int overridden = s_ProcessorCountOverride.load(std::memory_order_relaxed);
    if (overridden > 0)
        return overridden;
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, which becomes 1 here.
    return count < 1 ? 1 : static_cast<int>(count);
}

void SetProcessorCountOverride(int count)
{
    s_ProcessorCountOverride.store(count > 0 ? count : 0, std::memory_order_relaxed);
}
} // namespace systeminfo
