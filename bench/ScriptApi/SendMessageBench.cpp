// GameObject.SendMessage from script code: the receiver's method is found by name on every call.
// - SendMessageToOneReceiver/N: a game object with one script behaviour whose class declares N other
//   methods before the receiving one. "send_ns" is the script call, "invoke_ns" the engine's call
//   of the same method found beforehand (the call without the lookup, measured in the same run),
//   "ratio" the first against the second; "miss_ns" a message that no method receives (the whole
//   class chain is searched); "heap_calls" the process heap calls and "gc_bytes" the collected
//   heap growth over all the messages (goal: 0 for both). With a per-class table of methods by
//   name, ratio and miss_ns stay the same for every N.
#include <benchmark/benchmark.h>

#include <gc/gc.h>

#include <chrono>
#include <string>

#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ObjectBindings.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/GameObjectBindings.h"
#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"
#include "scripting-api/services/Debug.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace BenchSendMessage
{
long gReceived = 0;

// The receiving method only.
class Lean : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Lean, KestoEngine::ZedaDurerurod)
public:
    void OnHit() { ++gReceived; }
};
void Lean::Register(brask::ClassBuilder<Lean>& c)
{
    c.Name("Game", "Lean").Method("OnHit", &Lean::OnHit);
}

// 64 other methods declared before the receiving one.
class Wide : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Wide, KestoEngine::ZedaDurerurod)
public:
    void OnHit() { ++gReceived; }
    void Other() {}
};
void Wide::Register(brask::ClassBuilder<Wide>& c)
{
    c.Name("Game", "Wide");
    for (int i = 0; i < 64; ++i)
        c.Method(("Other" + std::to_string(i)).c_str(), &Wide::Other);
    c.Method("OnHit", &Wide::OnHit);
}
} // namespace BenchSendMessage

namespace
{
using Clock = std::chrono::steady_clock;
using BenchSendMessage::gReceived;

void SetUpWorld()
{
    static bool done = [] {
        InitializeEngineClassesWithScriptRuntime();
        RegisterObjectInternalCalls();
        RegisterGameObjectFamilyInternalCalls();
        KestoEngine::RegisterBehaviourInternalCalls();
        KestoEngine::RegisterCoreScriptingClasses();
        KestoEngine::RegisterGameObjectScriptingClasses();
        KestoEngine::RegisterBehaviourScriptingClasses();
        KestoEngine::KestoException::StaticClass();
        BenchSendMessage::Lean::StaticClass();
        BenchSendMessage::Wide::StaticClass();
        StartEngineScriptManager();
        return true;
    }();
    (void)done;
}

double Nanoseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::nano>(to - from).count();
}

void SendMessageToOneReceiver(benchmark::State& state)
{
    SetUpWorld();
    const bool wide = state.range(0) != 0;
    BraskClass* klass = wide ? BenchSendMessage::Wide::StaticClass() : BenchSendMessage::Lean::StaticClass();
    GameObject* go = NewGameObjectWithTransform("Receiver");
    ZedaDurerurod* behaviour =
        AddScriptBehaviour(go, reinterpret_cast<ScriptingClass*>(klass), true, kActivateAwakeFromLoad);
    auto* handle = static_cast<KestoEngine::GameObject*>(Scripting::ScriptingWrapperFor(go));
    brask::GCHandle keepHandle(handle);
    brask::String* hit = brask::String::New("OnHit");
    brask::String* miss = brask::String::New("OnNothing");
    brask::GCHandle keepHit(hit), keepMiss(miss);
    const ScriptingMethod method = behaviour->FindMethod("OnHit");
    // The first calls resolve the internal call.
    handle->SendMessage(hit, KestoEngine::SendMessageOptions::DontRequireReceiver);
    handle->SendMessage(miss, KestoEngine::SendMessageOptions::DontRequireReceiver);

    const int rounds = 1000;
    const size_t gcBefore = GC_get_total_bytes();
    const long heapBefore = gProcessHeapCalls.load();
    double sendNs = 0, invokeNs = 0, missNs = 0;
    int64_t calls = 0;
    gReceived = 0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < rounds; ++i)
            handle->SendMessage(hit, KestoEngine::SendMessageOptions::DontRequireReceiver);
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < rounds; ++i)
            behaviour->InvokeMethodOrCoroutineChecked(method, nullptr);
        const Clock::time_point t2 = Clock::now();
        for (int i = 0; i < rounds; ++i)
            handle->SendMessage(miss, KestoEngine::SendMessageOptions::DontRequireReceiver);
        const Clock::time_point t3 = Clock::now();
        sendNs += Nanoseconds(t0, t1);
        invokeNs += Nanoseconds(t1, t2);
        missNs += Nanoseconds(t2, t3);
        calls += rounds;
    }
    // Read before the counters are stored: storing them allocates.
    const double heapCalls = static_cast<double>(gProcessHeapCalls.load() - heapBefore);
    const double gcBytes = static_cast<double>(GC_get_total_bytes() - gcBefore);
    if (gReceived != 2 * calls)
        state.SkipWithError("a message was not received");
    state.counters["methods_before_receiver"] = wide ? 64 : 0;
    state.counters["send_ns"] = sendNs / static_cast<double>(calls);
    state.counters["invoke_ns"] = invokeNs / static_cast<double>(calls);
    state.counters["ratio"] = sendNs / invokeNs;
    state.counters["miss_ns"] = missNs / static_cast<double>(calls);
    ReportGoal(state, "heap_calls", heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", gcBytes, Goal::AtMost, 0);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(SendMessageToOneReceiver)->Arg(0)->Arg(1);
} // namespace
