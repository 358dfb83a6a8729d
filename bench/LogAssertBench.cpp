// A report that a log-entry handler suppresses costs formatting only; compared with a plain
// vsnprintf of the same text.
#include "Runtime/Utilities/LogAssert.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
bool Suppress(LogType, const char*, va_list)
{
    return false;
}
} // namespace

static void BM_SuppressedReport(benchmark::State& state)
{
    SetLogEntryHandler(&Suppress);
    for (auto _ : state)
        DebugStringToFile("a warning of ordinary length", 0, "", 42, kScriptingWarning);
    SetLogEntryHandler(nullptr);
}
BENCHMARK(BM_SuppressedReport);

static void BM_BaselineSnprintf(benchmark::State& state)
{
    char buf[256];
    for (auto _ : state)
    {
        snprintf(buf, sizeof buf, "%s (Filename: %s Line: %li)\n", "a warning of ordinary length", "", 42L);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_BaselineSnprintf);
