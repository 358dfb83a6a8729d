#pragma once
// A step measured against a baseline in the same run, with the heap growth over the measured steps.
#include <chrono>
#include <cstddef>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"

struct BaselineRatio
{
    double ratio = 0.0;      // time of the steps / time of the baseline
    double heapGrowth = 0.0; // bytes in use by operator new after the steps minus before
};

// Runs `step` `warmUp` times, then `count` times timed (the new/delete heap's bytes in use read
// before and after), then `baseline` once, timed.
template <class Step, class Baseline>
BaselineRatio MeasureAgainstBaseline(Step&& step, Baseline&& baseline, int warmUp = 100, int count = 1000)
{
    using Clock = std::chrono::steady_clock;
    BaseAllocator* heap = GetMemoryManager().GetAllocator(kMemNewDelete);
    for (int i = 0; i < warmUp; ++i)
        step();
    const size_t before = heap != nullptr ? heap->GetAllocatedMemorySize() : 0;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        step();
    const auto middle = Clock::now();
    const size_t after = heap != nullptr ? heap->GetAllocatedMemorySize() : 0;
    baseline();
    const auto end = Clock::now();
    BaselineRatio result;
    result.ratio =
        std::chrono::duration<double>(middle - start).count() / std::chrono::duration<double>(end - middle).count();
    result.heapGrowth = static_cast<double>(after) - static_cast<double>(before);
    return result;
}
