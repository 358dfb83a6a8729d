#pragma once
// A benchmark program's main that ends what its benchmarks started before main returns, as the
// player's quit does before the player's main returns: a sanitized run then reports only what
// the engine itself loses. `end` runs after the last benchmark, while every object of the
// program's statics and of the main thread still stands.
#include <benchmark/benchmark.h>

#include <type_traits>

#include "Runtime/Scripting/BraskLoader.h"
#include "tests/Support/TestGameObjects.h"

// An `end` that gives back a bool can fail (a child program it stops ended badly, which it prints
// as an error): the program then exits with 1.
template <typename End> int RunBenchmarksThen(int argc, char** argv, End end)
{
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    bool clean = true;
    if constexpr (std::is_same_v<decltype(end()), bool>)
        clean = end();
    else
        end();
    ::benchmark::Shutdown();
    return clean ? 0 : 1;
}

// The end of a benchmark's script world, in the quit's order: every game object and component
// goes (and with them the strong handles on their script objects), then the script runtime's
// part of the quit lets go of its statics and finalizes what is no longer reachable, which frees
// what script objects hold natively (layout margins, text generators, coroutine records).
inline void EndScriptWorld()
{
    DestroyAllGameObjectsAndComponents();
    CleanupBraskAtQuit();
}
