// The UI package's event dispatch, in a world started as the player starts the script runtime.
// - "ratio": ExecuteHierarchy of a click from the bottom of a chain of 16 objects whose topmost
//   has the handler, over the same from a single object with the handler, in the same run (goal:
//   at most 20; each level costs one handler search).
// - "heap_calls" and "gc_bytes": process heap calls and collected-heap growth per dispatch, after
//   warm-up (goal: 0 for both); "frame_heap_calls" and "frame_gc_bytes": the same per Update of an
//   idle event system with its touch module running and no touch (goal: 0).
#include <benchmark/benchmark.h>

#include <chrono>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/event-systems/TouchInputModule.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"

namespace BenchUIEvents
{
long gClicks = 0;

class ClickCounter : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClickCounter, KestoEngine::ZedaDurerurod)
public:
    void OnPointerClick(KestoEngine::EventSystems::PointerEventData*) { ++gClicks; }
};
void ClickCounter::Register(brask::ClassBuilder<ClickCounter>& c)
{
    c.Name("Bench", "ClickCounter");
    KestoEngine::EventSystems::ImplementHandlers<KestoEngine::EventSystems::IPointerClickHandler>(c);
    c.Method("OnPointerClick", &ClickCounter::OnPointerClick);
}
} // namespace BenchUIEvents

namespace
{
namespace K = KestoEngine;
namespace ES = KestoEngine::EventSystems;
using Clock = std::chrono::steady_clock;

void StartWorld()
{
    static const bool started = [] {
        StartEngineClassesWithMessagesOnce();
        InitializeScriptingBackend();
        StartEngineScriptManager();
        Scripting::InstallScriptMessagesIntoBindings();
        InstallFrameManagers();
        auto* input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
        input->Reset();
        SetManagerPtrInContext(ManagerContext::kInputManager, input);
        iphone::SetTouchScreenSize(1024, 768);
        iphone::InputInit();
        return true;
    }();
    (void)started;
}

// A chain of `length` objects, the handler on the topmost; returns the bottom one.
K::GameObject* Chain(int length)
{
    K::GameObject* top = K::GameObject::New(brask::String::New("top"));
    top->AddComponent<BenchUIEvents::ClickCounter>();
    K::GameObject* bottom = top;
    for (int i = 1; i < length; ++i)
    {
        K::GameObject* next = K::GameObject::New(brask::String::New("link"));
        next->get_transform()->set_parent(bottom->get_transform());
        bottom = next;
    }
    return bottom;
}

struct Costs
{
    double seconds = 0, heapCalls = 0, gcBytes = 0;
};

template <class F> Costs Measure(int rounds, F&& step)
{
    for (int r = 0; r < 8; ++r) // warm-up: pools and caches filled
        step();
    const long heap0 = gProcessHeapCalls.load();
    const long gc0 = CollectedHeapBytes();
    const auto t0 = Clock::now();
    for (int r = 0; r < rounds; ++r)
        step();
    const auto t1 = Clock::now();
    Costs c;
    c.seconds = std::chrono::duration<double>(t1 - t0).count() / rounds;
    c.heapCalls = double(gProcessHeapCalls.load() - heap0) / rounds;
    c.gcBytes = double(CollectedHeapBytes() - gc0) / rounds;
    return c;
}

void BM_UIEventDispatch(benchmark::State& state)
{
    StartWorld();
    ES::EventSystem* system = K::GameObject::New(brask::String::New("EventSystem"))->AddComponent<ES::EventSystem>();
    system->get_gameObject()->AddComponent<ES::TouchInputModule>();
    brask::Ref<ES::PointerEventData> data = ES::PointerEventData::New(system);
    K::GameObject* single = Chain(1);
    K::GameObject* deep = Chain(16);
    ES::EventFunction<ES::IPointerClickHandler>* click = ES::ExecuteEvents::get_pointerClickHandler();
    const int rounds = IsBenchmarkSmokeRun() ? 10 : 20000;
    Costs one, sixteen, frame;
    for (auto _ : state)
    {
        one = Measure(rounds, [&] { ES::ExecuteEvents::ExecuteHierarchy(single, data, click); });
        sixteen = Measure(rounds, [&] { ES::ExecuteEvents::ExecuteHierarchy(deep, data, click); });
        frame = Measure(rounds, [&] {
            InputProcess();
            system->Update();
        });
    }
    benchmark::DoNotOptimize(BenchUIEvents::gClicks);
    state.counters["ns_chain_1"] = one.seconds * 1e9;
    state.counters["ns_chain_16"] = sixteen.seconds * 1e9;
    ReportGoal(state, "ratio", sixteen.seconds / one.seconds, Goal::AtMost, 20);
    ReportGoal(state, "heap_calls", sixteen.heapCalls + one.heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", sixteen.gcBytes + one.gcBytes, Goal::AtMost, 0);
    ReportGoal(state, "frame_heap_calls", frame.heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "frame_gc_bytes", frame.gcBytes, Goal::AtMost, 0);
}
BENCHMARK(BM_UIEventDispatch)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
