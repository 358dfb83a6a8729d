#pragma once
// Linear growth of a step that reads a list: ten passes over a list of n records against one pass
// over a list of 10 n, the best run of each side kept (so a run slowed by other work on the
// machine does not decide). Linear work gives about 10.
#include <benchmark/benchmark.h>

#include <algorithm> // std::min
#include <chrono>

// Runs the state's iterations; each runs `small` 10 x `rounds` times and `large` `rounds` times.
template <class Small, class Large>
double TenfoldRatio(benchmark::State& state, int rounds, Small&& small, Large&& large)
{
    double bestSmall = 0, bestLarge = 0;
    for (auto _ : state)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds * 10; ++r)
            benchmark::DoNotOptimize(small());
        const auto b = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            benchmark::DoNotOptimize(large());
        const auto c = std::chrono::steady_clock::now();
        const double smallTime = std::chrono::duration<double>(b - a).count();
        const double largeTime = std::chrono::duration<double>(c - b).count();
        bestSmall = bestSmall == 0 ? smallTime : std::min(bestSmall, smallTime);
        bestLarge = bestLarge == 0 ? largeTime : std::min(bestLarge, largeTime);
    }
    return bestSmall > 0 ? 10.0 * bestLarge / bestSmall : 0.0;
}
