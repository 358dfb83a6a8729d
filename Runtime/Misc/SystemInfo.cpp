#include "Runtime/Misc/SystemInfo.h"

#include <atomic>
#include <thread>

namespace
{
std::atomic<int> gProcessorCountOverride{0};
}

int systeminfo::GetProcessorCount()
{
    const int overridden = gProcessorCountOverride.load(std::memory_order_relaxed);
    if (overridden > 0)
        return overridden;
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

void systeminfo::SetProcessorCountOverride(int count) { gProcessorCountOverride.store(count, std::memory_order_relaxed); }
