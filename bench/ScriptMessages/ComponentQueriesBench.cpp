// A component query by the script type of an engine class walks the hierarchy comparing class
// ids only: over a 1,000-object hierarchy it should cost about what the engine's own walk for
// the same class costs (no script calls, no per-object allocation): "ratio", goal at most 1.2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ScriptComponentQueries.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "bench/Support/GoalCounter.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Support/TestGameObjects.h"

void RegisterAllClasses();

namespace KestoEngine
{
KESTO_TEST_SCRIPT_CLASS(Transform, Component)
void Transform::Register(brask::ClassBuilder<Transform>& c)
{
    c.Name("KestoEngine", "Transform", brask::kEngineImage);
}
} // namespace KestoEngine

namespace
{
using Clock = std::chrono::steady_clock;

// A root with 31 children of 31 children each: 993 game objects.
GameObject* BuildHierarchy()
{
    GameObject* root = NewGameObjectWithTransform();
    for (int i = 0; i < 31; ++i)
    {
        GameObject* child = NewGameObjectWithTransform(nullptr, true, root);
        for (int j = 0; j < 31; ++j)
            NewGameObjectWithTransform(nullptr, true, child);
    }
    return root;
}

void BM_TransformsInChildrenByScriptTypeVsEngineWalk(benchmark::State& state)
{
    RegisterAllClasses();
    SetUpScriptTests();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();
    KestoEngine::Transform::StaticClass();
    MakeScriptManager();
    GameObject* root = BuildHierarchy();
    ScriptingObject* type =
        scripting_class_get_object(reinterpret_cast<ScriptingClass*>(KestoEngine::Transform::StaticClass()));

    dynamic_array<Component*> found(kMemTempAlloc);
    double best = 1e30, bestBase = 1e30;
    for (auto _ : state)
    {
        found.clear();
        auto t0 = Clock::now();
        ScriptingGetComponentsOfType(*root, type, true, true, false, false, found);
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(found.data());
        found.clear();
        auto t2 = Clock::now();
        GetComponentsInChildren(*root, false, ClassID(Transform), found);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(found.data());
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
        bestBase = std::min(bestBase, std::chrono::duration<double, std::nano>(t3 - t2).count());
    }
    state.counters["components"] = static_cast<double>(found.size());
    state.counters["query_us"] = best / 1000.0;
    state.counters["engine_walk_us"] = bestBase / 1000.0;
    ReportGoal(state, "ratio", best / bestBase, Goal::AtMost, 1.2);
}
BENCHMARK(BM_TransformsInChildrenByScriptTypeVsEngineWalk)->Iterations(300);
} // namespace
