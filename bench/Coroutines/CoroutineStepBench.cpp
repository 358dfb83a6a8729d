// One coroutine step that yields null (MoveNext, Current, and scheduling the next step as a
// delayed call) against the delayed call alone: the same after-Update pass running a call that
// schedules its successor. The step allocates nothing beyond the delayed-call record: heap calls
// of the process and live allocations of the engine's allocators are counted over the steps.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace BenchCoroutines
{
class Spinner : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Spinner, KestoEngine::ZedaDurerurod)
public:
    brask::Enumerator Spin()
    {
        for (;;)
            co_yield nullptr;
    }
};
void Spinner::Register(brask::ClassBuilder<Spinner>& c)
{
    c.Name("Game", "Spinner").Method("Spin", &Spinner::Spin);
}
} // namespace BenchCoroutines

namespace
{
using Clock = std::chrono::steady_clock;

int gFrame = 1;
const DelayedCallTimeSource kClock = {[](void*) { return 1.0; }, [](void*) { return gFrame; }, nullptr};

ZedaDurerurod* SetUpOnce()
{
    static ZedaDurerurod* behaviour = [] {
        InitializeEngineClassesWithScriptRuntime();
        KestoEngine::RegisterBehaviourInternalCalls();
        KestoEngine::RegisterCoreScriptingClasses();
        KestoEngine::RegisterBehaviourScriptingClasses();
        BenchCoroutines::Spinner::StaticClass();
        StartEngineScriptManager();
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
        SetDelayedCallTimeSource(&kClock);

        GameObject* go = NewGameObjectWithTransform();
        ZedaDurerurod* b = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
        b->Reset();
        GameObject::AddComponentInternal(*go, *b);
        b->SetClass(reinterpret_cast<ScriptingClass*>(BenchCoroutines::Spinner::StaticClass()), nullptr);
        b->AwakeFromLoad(kActivateAwakeFromLoad);
        return b;
    }();
    return behaviour;
}

// The baseline's call: schedules its successor the way a null yield does.
void Reschedule(Object* object, void*)
{
    CallDelayed(&Reschedule, PPtr<Object>(object), 0.0F, nullptr, 0.0F, nullptr,
                DelayedCallMode::AfterUpdate | DelayedCallMode::WaitNextFrame);
}

// Nanoseconds per after-Update pass, best of `rounds` rounds of `passes` frames.
double BestPassNanoseconds(int rounds, int passes)
{
    double best = 1e30;
    for (int r = 0; r < rounds; ++r)
    {
        const auto t0 = Clock::now();
        for (int i = 0; i < passes; ++i)
        {
            gFrame++;
            GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
        }
        const auto t1 = Clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / passes);
    }
    return best;
}

void BM_CoroutineStepYieldingNullAgainstABareDelayedCall(benchmark::State& state)
{
    ZedaDurerurod* behaviour = SetUpOnce();
    DelayedCallManager& calls = GetDelayedCallManager();
    double bare = 0.0, step = 0.0;
    long heapCalls = 0, engineGrowth = 0;
    for (auto _ : state)
    {
        calls.ClearAll();
        Reschedule(behaviour, nullptr);
        bare = BestPassNanoseconds(5, 2000);
        calls.ClearAll();

        // The record is returned only when the coroutine waits for its next step.
        if (behaviour->StartCoroutine("Spin", nullptr) == nullptr)
            state.SkipWithError("the coroutine did not start");
        BestPassNanoseconds(1, 10); // warm the pass
        const long heapBefore = gProcessHeapCalls.load();
        const std::pair<long, long> engineBefore = EngineAllocatorState();
        step = BestPassNanoseconds(5, 2000);
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        const std::pair<long, long> engineAfter = EngineAllocatorState();
        engineGrowth += (engineAfter.first - engineBefore.first) + (engineAfter.second - engineBefore.second);
        behaviour->StopAllCoroutines();
    }
    state.counters["bare_delayed_call_ns"] = bare;
    state.counters["coroutine_step_ns"] = step;
    state.counters["ratio"] = step / bare;
    ReportGoal(state, "heap_calls_during_steps", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "engine_heap_growth_during_steps", static_cast<double>(engineGrowth), Goal::AtMost, 0);
}
BENCHMARK(BM_CoroutineStepYieldingNullAgainstABareDelayedCall)->Iterations(3);
} // namespace
