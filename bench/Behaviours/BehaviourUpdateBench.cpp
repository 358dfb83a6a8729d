// Update dispatch of script behaviours: a scene of 10,000 behaviours of which 1,000 have Update
// against a scene of only those 1,000. Behaviours without Update never join the update list, so
// the larger scene should cost about the same per pass (goal: at most 1.2x). The dispatch itself
// allocates nothing: every malloc of the process is counted around the passes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Support/TestGameObjects.h"

// Builds game objects with script components and times whole passes of the behaviour manager with
// its own clock. The updaters are created first and measured alone; the idle objects join them
// inside the first iteration, so the small scene has to be timed before the large one exists.
// Allocation counters are read before and after the large scene's passes, and the differences are
// summed over the iterations. One shared setup routine registers the classes before either script
// class is used.
void RegisterAllClasses();

namespace BenchProbes
{
class Ticker : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Ticker, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Ticks;
    void Update() { m_Ticks++; }
};
void Ticker::Register(brask::ClassBuilder<Ticker>& c)
{
    c.Name("Bench", "Ticker").Field("m_Ticks", &Ticker::m_Ticks).Method("Update", &Ticker::Update);
}

// Publishes an Awake but no Update, which makes its behaviours the idle 9,000 of the large scene.
class Still : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Still, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Value;
    void Awake() { m_Value = 1; }
};
void Still::Register(brask::ClassBuilder<Still>& c)
{
    c.Name("Bench", "Still").Field("m_Value", &Still::m_Value).Method("Awake", &Still::Awake);
}
} // namespace BenchProbes

namespace
{
using Clock = std::chrono::steady_clock;

void SetUpOnce()
{
    // The static flag limits the registration below to once per process, however often the
    // benchmark function is entered.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAllClasses();
    SetUpScriptTests();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();
    BenchProbes::Ticker::StaticClass();
    BenchProbes::Still::StaticClass();
    MakeScriptManager();
    KestoEngine::RegisterCoreScriptingClasses();
}

// Wires up one behaviour by hand. The awake call comes last, when the component already has both
// its game object and its script class.
GameObject* NewBehaviourObject(ScriptingClass* klass)
{
    GameObject* go = NewGameObjectWithTransform();
    ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
    behaviour->Reset();
    GameObject::AddComponentInternal(*go, *behaviour);
    behaviour->SetClass(klass, nullptr);
    behaviour->AwakeFromLoad(kDidLoadFromDisk);
    return go;
}

// Returns the fastest pass, since interruptions can only add time: passes of 900, 700 and 800 ns
// give 700. With no passes the result stays at the start value 1e30.
double BestPassNanoseconds(int passes)
{
    double best = 1e30;
    for (int i = 0; i < passes; ++i)
    {
        const auto t0 = Clock::now();
        GetBehaviourManager().Update();
        const auto t1 = Clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    return best;
}

void BM_UpdateTenThousandOfWhichOneThousandUpdate(benchmark::State& state)
{
    SetUpOnce();
    ScriptingClass* ticker = reinterpret_cast<ScriptingClass*>(BenchProbes::Ticker::StaticClass());
    ScriptingClass* still = reinterpret_cast<ScriptingClass*>(BenchProbes::Still::StaticClass());
    const long setupStart = gProcessHeapCalls.load();
    std::vector<GameObject*> updaters;
    for (int i = 0; i < 1000; ++i)
        updaters.push_back(NewBehaviourObject(ticker));
    GetBehaviourManager().Update(); // joins the pending behaviours
    // Shows that the counting sees the engine's allocations at all.
    state.counters["allocations_creating_1000"] = static_cast<double>(gProcessHeapCalls.load() - setupStart);

    double small = 1e30, large = 1e30;
    long allocations = 0;
    long engineGrowth = 0;
    std::vector<GameObject*> others;
    for (auto _ : state)
    {
        // True only in the first iteration, because the 9,000 objects pushed below keep the vector
        // filled afterwards.
        if (others.empty())
        {
            // The baseline: the 1,000 updaters alone; then the scene grows to 10,000.
            small = BestPassNanoseconds(50);
            for (int i = 0; i < 9000; ++i)
                others.push_back(NewBehaviourObject(still));
            // Takes in the new behaviours before the counters are read, so the cost of joining is
            // not charged to the measured passes.
            GetBehaviourManager().Update();
        }
        const long before = gProcessHeapCalls.load();
        const std::pair<long, long> engineBefore = EngineAllocatorState();
        // Ten iterations of 5 passes give the large scene 50 tries at its minimum, as many as the
        // small scene had.
        large = std::min(large, BestPassNanoseconds(5));
        allocations += gProcessHeapCalls.load() - before;
        const std::pair<long, long> engineAfter = EngineAllocatorState();
        // Sums the net change of both figures, so a rise and an equal fall cancel out: changes of
        // +1 and +64 add 65.
        engineGrowth += (engineAfter.first - engineBefore.first) + (engineAfter.second - engineBefore.second);
    }
    state.counters["scene_1000_ns"] = small;
    state.counters["scene_10000_ns"] = large;
    ReportGoal(state, "ratio", large / small, Goal::AtMost, 1.2);
    ReportGoal(state, "allocations_during_passes", static_cast<double>(allocations), Goal::AtMost, 0);
    state.counters["engine_heap_growth_during_passes"] = static_cast<double>(engineGrowth);
}
BENCHMARK(BM_UpdateTenThousandOfWhichOneThousandUpdate)->Iterations(10);
} // namespace
