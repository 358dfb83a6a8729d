// KestoEvent<string>.Invoke with 4 persistent listeners (event-defined records on one target) and
// 16 runtime listeners, after the first invocation built the persistent calls.
// - "ratio": the invocations' time over calling the 20 listeners' delegates directly with the
//   same argument, measured in the same run (goal: at most 2); each side's time per listener call
//   beside it (event_ns_per_listener, direct_ns_per_listener).
// - "heap_calls" and "gc_bytes": process heap calls and collected-heap growth per invocation
//   (goal: 0 for both).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "scripting-api/events/Events.h"

namespace BenchEvents
{
long gCalls = 0;

class Target : public KestoEngine::Object
{
    BRASK_CLASS(Target, KestoEngine::Object)
public:
    void OnValue(brask::String*) { ++gCalls; }
};
void Target::Register(brask::ClassBuilder<Target>& c)
{
    c.Name("Bench", "Target").Method("OnValue", &Target::OnValue);
}
} // namespace BenchEvents

namespace
{
using namespace KestoEngine::Events;
using Event = KestoEvent<Ref<brask::String>>;
using Action = KestoAction<Ref<brask::String>>;

void BM_EventInvoke(benchmark::State& state)
{
    static bool started = [] {
        brask_init("BRASK Root Domain");
        return true;
    }();
    (void)started;
    auto* target = brask::NewObject<BenchEvents::Target>();
    BraskMethod* method = brask_class_get_method_from_name(BenchEvents::Target::StaticClass(), "OnValue", 1);
    Event* e = Event::New();
    for (int i = 0; i < 4; ++i)
    {
        PersistentCall* p = PersistentCall::New();
        p->m_Target = target;
        p->m_MethodName = brask_string_new_wrapper("OnValue");
        e->m_PersistentCalls->m_Calls->Add(p);
    }
    // The delegates called directly: the 16 runtime ones and 4 alike for the persistent ones.
    auto* direct = brask::Array<Ref<Action>>::New(20);
    for (int i = 0; i < 20; ++i)
    {
        Action* a = Action::Create(target, method);
        (*direct)[i] = a;
        if (i >= 4)
            e->AddListener(a);
    }
    brask::String* arg = brask_string_new_wrapper("value");
    e->Invoke(arg);

    const int kRounds = IsBenchmarkSmokeRun() ? 10 : 20000;
    double heapCalls = 0, gcBytes = 0;
    // The best of each side over the iterations: on a shared machine one pass may lose its core.
    double bestEvent = 0, bestDirect = 0;
    for (auto _ : state)
    {
        using Clock = std::chrono::steady_clock;
        const long heap0 = gProcessHeapCalls.load();
        const long gc0 = CollectedHeapBytes();
        const auto t0 = Clock::now();
        for (int r = 0; r < kRounds; ++r)
            e->Invoke(arg);
        const auto t1 = Clock::now();
        heapCalls = double(gProcessHeapCalls.load() - heap0) / kRounds;
        gcBytes = double(CollectedHeapBytes() - gc0) / kRounds;
        for (int r = 0; r < kRounds; ++r)
            for (int i = 0; i < 20; ++i)
                (*direct)[i]->Invoke(arg);
        const auto t2 = Clock::now();
        const double event = std::chrono::duration<double>(t1 - t0).count();
        const double direct = std::chrono::duration<double>(t2 - t1).count();
        bestEvent = bestEvent == 0 ? event : std::min(bestEvent, event);
        bestDirect = bestDirect == 0 ? direct : std::min(bestDirect, direct);
    }
    const double ratio = bestEvent / bestDirect;
    benchmark::DoNotOptimize(BenchEvents::gCalls);
    // Each listener's call, on each side: which side a run's ratio moved on.
    state.counters["event_ns_per_listener"] = 1e9 * bestEvent / (kRounds * 20.0);
    state.counters["direct_ns_per_listener"] = 1e9 * bestDirect / (kRounds * 20.0);
    ReportGoal(state, "ratio", ratio, Goal::AtMost, 2);
    ReportGoal(state, "heap_calls", heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", gcBytes, Goal::AtMost, 0);
}
BENCHMARK(BM_EventInvoke)->Iterations(7)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
