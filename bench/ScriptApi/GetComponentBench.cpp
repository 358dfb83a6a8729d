// GameObject.GetComponent<T>() from script code, with the type object and the class lookup cached
// after the first call: a walk over the component list comparing class ids, no allocation.
// - GetComponentGeneric/N: the generic member on a game object of N components whose last one
//   matches; "engine_walk_ns" is the engine's own QueryComponentImplementation over the same list
//   measured in the same run, "ratio" the script call's time against it; "gc_bytes" the collected
//   heap growth and "allocations" the engine allocations over the whole run (goal: 0 for both).
#include <benchmark/benchmark.h>

#include <gc/gc.h>

#include <chrono>

#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/gameobjects/GameObjectBindings.h"
#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"
#include "scripting-api/services/Debug.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace
{
using Clock = std::chrono::steady_clock;

void SetUpWorld()
{
    static bool done = [] {
        InitializeEngineClassesWithScriptRuntime();
        RegisterGameObjectFamilyInternalCalls();
        KestoEngine::RegisterCoreScriptingClasses();
        KestoEngine::RegisterGameObjectScriptingClasses();
        KestoEngine::KestoException::StaticClass();
        StartEngineScriptManager();
        return true;
    }();
    (void)done;
}

// A game object of `count` components: box colliders, then its transform last.
GameObject* BuildGameObject(int count)
{
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    for (int i = 0; i + 1 < count; ++i)
    {
        Component* c = static_cast<Component*>(Object::Produce(ClassID(BoxCollider)));
        c->Reset();
        go->AddComponentInternal(c);
    }
    Transform* t = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    t->Reset();
    go->AddComponentInternal(t);
    go->Activate();
    return go;
}

double EngineAllocations()
{
    const MemLabelId labels[] = {kMemNewDelete, kMemDynamicArray, kMemTempAlloc, kMemBaseObject};
    double total = 0;
    for (MemLabelId label : labels)
        total += GetMemoryManager().GetAllocator(label)->GetNumberOfAllocations();
    return total;
}

void GetComponentGeneric(benchmark::State& state)
{
    SetUpWorld();
    GameObject* go = BuildGameObject(static_cast<int>(state.range(0)));
    auto* handle = static_cast<KestoEngine::GameObject*>(Scripting::ScriptingWrapperFor(go));
    brask::GCHandle keep(handle);
    // The first call resolves the internal call and makes the handle of the transform.
    KestoEngine::Transform* expected = handle->GetComponent<KestoEngine::Transform>();
    const int rounds = 1000;

    const size_t gcBefore = GC_get_total_bytes();
    const double allocationsBefore = EngineAllocations();
    double scriptNs = 0, engineNs = 0;
    int64_t calls = 0;
    for (auto _ : state)
    {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < rounds; ++i)
        {
            KestoEngine::Transform* found = handle->GetComponent<KestoEngine::Transform>();
            if (found != expected)
                state.SkipWithError("wrong component");
            benchmark::DoNotOptimize(found);
        }
        Clock::time_point t1 = Clock::now();
        for (int i = 0; i < rounds; ++i)
        {
            Component* found = go->QueryComponentImplementation(ClassID(Transform));
            benchmark::DoNotOptimize(found);
        }
        Clock::time_point t2 = Clock::now();
        scriptNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        engineNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        calls += rounds;
    }
    // Read before the counters are stored: storing them allocates.
    const double allocations = EngineAllocations() - allocationsBefore;
    const double gcBytes = static_cast<double>(GC_get_total_bytes() - gcBefore);
    state.counters["script_ns"] = scriptNs / static_cast<double>(calls);
    state.counters["engine_walk_ns"] = engineNs / static_cast<double>(calls);
    state.counters["ratio"] = scriptNs / engineNs;
    ReportGoal(state, "gc_bytes", gcBytes, Goal::AtMost, 0);
    ReportGoal(state, "allocations", allocations, Goal::AtMost, 0);
}
BENCHMARK(GetComponentGeneric)->Arg(2)->Arg(8)->Arg(32);
} // namespace
