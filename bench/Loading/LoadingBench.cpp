// Destroying a hierarchy of about 1,000 objects (333 game objects, each with a transform and one
// more component: 999 objects) in one batch (one object-creation lock, one array allocation) against deleting the same
// objects one by one, each under its own lock. The figure to read: DestroyHierarchy / DeleteOneByOne, which should stay
// at or below 1 (DestroyHierarchyOverOneByOne times the two in one run, in turns). DestroyHierarchy also counts, per
// hierarchy, the object-creation lock acquisitions made outside the object registry itself (locks, expected 1), the
// batches created (batches, expected 1: one array allocation, sized by the counting pass) and the process heap calls
// and operator new calls made while destroying (heap_calls and new_calls, expected 0: nothing but the batch array is
// allocated). The program is linked with LockObjectCreation, CreateBatchDelete and operator new wrapped (-Wl,--wrap) to
// count them.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "bench/Support/EngineClasses.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BatchDeleteObjects.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/InTurns.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/HeapCounting.h"

std::atomic<long> gLockCalls{0};
std::atomic<long> gBatchCalls{0};
std::atomic<long> gNewCalls{0};

extern "C"
{
    void __real__Z18LockObjectCreationv();
    void __wrap__Z18LockObjectCreationv()
    {
        gLockCalls++;
        __real__Z18LockObjectCreationv();
    }
    void* __real__Znwm(size_t size);
    void* __wrap__Znwm(size_t size)
    {
        gNewCalls++;
        return __real__Znwm(size);
    }
    BatchDelete __real__Z17CreateBatchDeletem(size_t count);
    BatchDelete __wrap__Z17CreateBatchDeletem(size_t count)
    {
        gBatchCalls++;
        return __real__Z17CreateBatchDeletem(count);
    }
}

namespace
{
const int kGameObjects = 333;

void SetUpEngine()
{
    InitializeEngineClassesOnce();
}

GameObject* NewGameObject()
{
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    Transform* t = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    t->Reset();
    go->AddComponentInternal(t);
    Component* extra = static_cast<Component*>(Object::Produce(ClassID(MeshFilter)));
    extra->Reset();
    go->AddComponentInternal(extra);
    return go;
}

// A root with the other game objects as its children; all objects are listed for the baseline.
GameObject* BuildHierarchy(std::vector<Object*>* objects)
{
    GameObject* root = NewGameObject();
    for (int i = 1; i < kGameObjects; i++)
        NewGameObject()->GetTransformPtr()->SetParent(root->GetTransformPtr(), SetParentOption::KeepLocalPose);
    if (objects != nullptr)
        Object::FindObjectsOfType(ClassID(Object), objects);
    return root;
}
} // namespace

static void DestroyHierarchy(benchmark::State& state)
{
    SetUpEngine();
    long locks = 0, batches = 0, heapCalls = 0, newCalls = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        GameObject* root = BuildHierarchy(nullptr);
        const long locksBefore = gLockCalls, batchesBefore = gBatchCalls, heapBefore = gProcessHeapCalls,
                   newBefore = gNewCalls;
        state.ResumeTiming();
        DestroyObjectHighLevel(root, false);
        state.PauseTiming();
        locks += gLockCalls - locksBefore;
        batches += gBatchCalls - batchesBefore;
        heapCalls += gProcessHeapCalls - heapBefore;
        newCalls += gNewCalls - newBefore;
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["objects"] = kGameObjects * 3;
    ReportGoal(state, "locks", locks / iterations, Goal::Exactly, 1);
    ReportGoal(state, "batches", batches / iterations, Goal::Exactly, 1);
    ReportGoal(state, "heap_calls", heapCalls / iterations, Goal::AtMost, 0);
    ReportGoal(state, "new_calls", newCalls / iterations, Goal::AtMost, 0);
}
BENCHMARK(DestroyHierarchy);

static void DeleteOneByOne(benchmark::State& state)
{
    SetUpEngine();
    std::vector<Object*> objects;
    for (auto _ : state)
    {
        state.PauseTiming();
        objects.clear();
        BuildHierarchy(&objects);
        state.ResumeTiming();
        for (Object* object : objects)
            DestroySingleObject(object);
    }
    state.counters["objects"] = kGameObjects * 3;
}
BENCHMARK(DeleteOneByOne);

// The two in one run, in turns: the batch destruction's time over the one-by-one deletion's.
static void DestroyHierarchyOverOneByOne(benchmark::State& state)
{
    SetUpEngine();
    auto batch = [] {
        GameObject* root = BuildHierarchy(nullptr);
        const auto start = std::chrono::steady_clock::now();
        DestroyObjectHighLevel(root, false);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<Object*> objects;
    auto oneByOne = [&] {
        objects.clear();
        BuildHierarchy(&objects);
        const auto start = std::chrono::steady_clock::now();
        for (Object* object : objects)
            DestroySingleObject(object);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double ratio = 0;
    for (auto _ : state)
        ratio = FastestInTurnsRatio(IsBenchmarkSmokeRun() ? 1 : 20, batch, oneByOne);
    ReportGoal(state, "hierarchy_over_one_by_one", ratio, Goal::AtMost, 1);
}
BENCHMARK(DestroyHierarchyOverOneByOne)->Iterations(1)->Unit(benchmark::kMillisecond);
