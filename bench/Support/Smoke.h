#pragma once
// Whether the program runs as CTest's smoke run (label benchsmoke), which only checks that every
// benchmark runs to its end: benchmarks with large fixed inputs make them small then.
#include <cstdlib>

inline bool IsBenchmarkSmokeRun()
{
    return std::getenv("KESTO_BENCHMARK_SMOKE") != nullptr;
}
