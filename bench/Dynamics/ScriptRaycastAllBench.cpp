// Physics.RaycastAll from script code over a row of widget boxes the ray passes: the script arrays
// made per call (arrays_per_call, goal 1: the hits go straight from the physics manager's kept list
// into the one script array returned; counted at the runtime's array allocation, which the program
// wraps), the collected heap bytes per call against that array's size (gc_bytes_vs_array, 1 or a
// little above, at most 1.5: the collector rounds to its size classes and counts small objects in batches), the
// process heap calls per call (goal 0 once the list has grown), and the time per call against the
// engine query alone (script_vs_engine_time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "bench/Dynamics/PhysicsBenchWorld.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "scripting-api/physics/Physics.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
long gArraysMade = 0;
} // namespace

// The program links with --wrap of brask_array_new(BraskClass*, uintptr_t) (its mangled name):
// every script array made passes here.
extern "C" BraskArray* __real__Z15brask_array_newP10BraskClassm(BraskClass* elementClass, uintptr_t length);
extern "C" BraskArray* __wrap__Z15brask_array_newP10BraskClassm(BraskClass* elementClass, uintptr_t length)
{
    ++gArraysMade;
    return __real__Z15brask_array_newP10BraskClassm(elementClass, length);
}

namespace
{
namespace K = KestoEngine;

void BM_ScriptRaycastAllMakesOneArrayPerCall(benchmark::State& state)
{
    PhysicsManager& manager = SetUpPhysicsBenchWorld();
    static const bool scripting = [] {
        InitializeScriptingBackend();
        return true;
    }();
    (void)scripting;
    DestroyAllGameObjectsAndComponents();
    const int boxes = static_cast<int>(state.range(0));
    for (int i = 0; i < boxes; ++i)
    {
        GameObject* go = NewGameObjectWithTransform("widget");
        go->GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.0f, 0.25f * static_cast<float>(i)));
        auto* box = static_cast<BoxCollider*>(AddComponent(*go, ClassID(BoxCollider)));
        box->SetSize(Vector3f(1.0f, 1.0f, 0.0f));
    }
    const K::Vector3 origin(0.0f, 0.0f, -10.0f), direction(0.0f, 0.0f, 1.0f);
    const float infinity = std::numeric_limits<float>::infinity();
    const int calls = IsBenchmarkSmokeRun() ? 10 : 2000;
    // Warm-up: handles of the colliders made, the manager's list grown.
    brask::Array<K::RaycastHit>* hits = K::Physics::RaycastAll(origin, direction, infinity, -1);
    double arraysPerCall = 0.0, bytesVsArray = 0.0, heapCallsPerCall = 0.0, ratio = 0.0;
    for (auto _ : state)
    {
        const long bytesBefore = CollectedHeapBytes();
        const long heapBefore = gProcessHeapCalls.load();
        const long arraysBefore = gArraysMade;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
        {
            hits = K::Physics::RaycastAll(origin, direction, infinity, -1);
            benchmark::DoNotOptimize(hits);
        }
        const double scriptSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        heapCallsPerCall = static_cast<double>(gProcessHeapCalls.load() - heapBefore) / calls;
        arraysPerCall = static_cast<double>(gArraysMade - arraysBefore) / calls;
        const double arrayBytes = kBraskArrayHeaderSize + sizeof(K::RaycastHit) * static_cast<double>(boxes);
        bytesVsArray = static_cast<double>(CollectedHeapBytes() - bytesBefore) / calls / arrayBytes;

        const ::Ray ray(Vector3f(0.0f, 0.0f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f));
        const auto engineStart = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            benchmark::DoNotOptimize(manager.RaycastAll(ray, infinity, -1).size());
        ratio = scriptSeconds / std::chrono::duration<double>(std::chrono::steady_clock::now() - engineStart).count();
    }
    if (hits == nullptr || static_cast<int>(hits->Length()) != boxes)
        state.SkipWithError("the ray did not pass every box");
    ReportGoal(state, "arrays_per_call", arraysPerCall, Goal::Exactly, 1);
    ReportGoal(state, "gc_bytes_vs_array", bytesVsArray, Goal::AtMost, 1.5);
    ReportGoal(state, "heap_calls_per_call", heapCallsPerCall, Goal::AtMost, 0);
    state.counters["script_vs_engine_time"] = ratio;
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(BM_ScriptRaycastAllMakesOneArrayPerCall)->Arg(1)->Arg(16)->Arg(256)->Iterations(3);
} // namespace
