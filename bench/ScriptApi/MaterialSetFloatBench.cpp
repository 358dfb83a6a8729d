// Material.SetFloat(int, float) as scripts call it, through its internal-call slot, against the
// engine material's SetFloat called directly (ratio printed), and what the script form allocates
// per call: nothing from the process heap, the engine's allocators or the collected heap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Material.h"

namespace
{
using Clock = std::chrono::steady_clock;

struct Setup
{
    Material* material = nullptr;
    KestoEngine::Material* handle = nullptr;
    int32_t id = -1;
};
Setup& GetSetup()
{
    static Setup setup = [] {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        InitializeScriptingBackend();
        auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript("Shader \"Bench/Float\" { Properties { _Cutoff (\"Cutoff\", Float) = 0.5 } "
                          "SubShader { Pass { } } }");
        Setup s;
        s.material = Material::CreateMaterial(*shader, 0);
        s.handle = static_cast<KestoEngine::Material*>(Scripting::ScriptingWrapperFor(s.material));
        s.id = KestoEngine::Shader::PropertyToID(brask::String::New("_Cutoff"));
        return s;
    }();
    return setup;
}

void BM_ScriptSetFloatByIdVsEngineSetFloat(benchmark::State& state)
{
    Setup& s = GetSetup();
    const Fennic::FastPropertyName name("_Cutoff");
    float value = 0.0f;
    // The sheet is built and the slot resolved before anything is counted.
    s.handle->SetFloat(s.id, value);
    constexpr int kBatch = 4096;
    double best = 1e30, bestBase = 1e30;
    long heapCalls = 0, engineAllocations = 0, collectedBytes = 0, calls = 0;
    for (auto _ : state)
    {
        const long heapBefore = gProcessHeapCalls.load();
        const long engineBefore = EngineAllocatorState().first;
        const long collectedBefore = CollectedHeapBytes();
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
        {
            value += 1.0f;
            s.handle->SetFloat(s.id, value);
        }
        const auto t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        engineAllocations += EngineAllocatorState().first - engineBefore;
        collectedBytes += CollectedHeapBytes() - collectedBefore;
        calls += kBatch;
        const auto t2 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
        {
            value += 1.0f;
            s.material->SetFloat(name, value);
        }
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(value);
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
        bestBase = std::min(bestBase, std::chrono::duration<double, std::nano>(t3 - t2).count());
    }
    state.counters["ns_per_call"] = best / kBatch;
    state.counters["engine_ns"] = bestBase / kBatch;
    state.counters["ratio"] = best / bestBase;
    ReportGoal(state, "heap_calls_per_call", static_cast<double>(heapCalls) / static_cast<double>(calls), Goal::AtMost,
               0);
    ReportGoal(state, "engine_allocations_per_call",
               static_cast<double>(engineAllocations) / static_cast<double>(calls), Goal::AtMost, 0);
    ReportGoal(state, "collected_bytes_per_call", static_cast<double>(collectedBytes) / static_cast<double>(calls),
               Goal::AtMost, 0);
    if (heapCalls != 0 || engineAllocations != 0 || collectedBytes != 0)
        state.SkipWithError("Material.SetFloat(int, float) allocated");
}
BENCHMARK(BM_ScriptSetFloatByIdVsEngineSetFloat)->Iterations(100);
} // namespace
