// Two costs of KestoEngine.WWW. Waiting: a coroutine that yields a running request is polled once
// per frame, in the after-Update pass, and the wait allocates nothing per frame (heap calls of the
// process and live allocations of the engine's allocators are counted over the frames). Reading:
// `bytes` makes one copy of the body: measured against the same copy made by hand into a new
// script byte array (ratio, where a second copy would show as about 2: goal at most 1.5), and, for scale, against
// a plain copy into a new native buffer (the collector's allocation costs more than malloc's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/web/WWW.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace
{
// A transfer that is running (or done, with a body) and counts how often it is asked.
class CountingDownload : public WWW
{
public:
    CountingDownload() : WWW(false, 0, 0) {}
    std::string body;
    bool done = false;
    long polls = 0;

    const uint8_t* GetData() override { return reinterpret_cast<const uint8_t*>(body.data()); }
    const uint8_t* GetPartialData() const override { return reinterpret_cast<const uint8_t*>(body.data()); }
    size_t GetSize() override { return body.size(); }
    size_t GetPartialSize() const override { return body.size(); }
    double GetETA() const override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() const override { return done ? 1.0f : 0.0f; }
    float GetUploadProgress() const override { return 1.0f; }
    std::string GetUrl() const override { return "http://127.0.0.1/bench"; }
    bool HasDownloadedOrMayBlock() override { return done; }
    void BlockUntilDone() override {}
    int GetType() const override { return 1; }
    bool IsDownloadingDone() const override
    {
        ++const_cast<CountingDownload*>(this)->polls;
        return done;
    }
};
} // namespace

namespace BenchWeb
{
KestoEngine::WWW* gYielded = nullptr;

class Waiter : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Waiter, KestoEngine::ZedaDurerurod)
public:
    brask::Enumerator Wait() { co_yield gYielded; }
};
void Waiter::Register(brask::ClassBuilder<Waiter>& c)
{
    c.Name("Game", "Waiter").Method("Wait", &Waiter::Wait);
}
} // namespace BenchWeb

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
        KestoEngine::RegisterWebInternalCalls();
        KestoEngine::RegisterCoreScriptingClasses();
        KestoEngine::RegisterBehaviourScriptingClasses();
        KestoEngine::WWW::StaticClass();
        BenchWeb::Waiter::StaticClass();
        StartEngineScriptManager();
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
        SetDelayedCallTimeSource(&kClock);

        GameObject* go = NewGameObjectWithTransform();
        ZedaDurerurod* b = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
        b->Reset();
        GameObject::AddComponentInternal(*go, *b);
        b->SetClass(reinterpret_cast<ScriptingClass*>(BenchWeb::Waiter::StaticClass()), nullptr);
        b->AwakeFromLoad(kActivateAwakeFromLoad);
        return b;
    }();
    return behaviour;
}

// A script WWW holding one reference of `download`.
KestoEngine::WWW* ScriptRequestFor(CountingDownload* download)
{
    KestoEngine::WWW* www = brask::NewObject<KestoEngine::WWW>();
    download->Retain();
    www->m_Ptr = reinterpret_cast<intptr_t>(static_cast<WWW*>(download));
    return www;
}

void BM_CoroutineWaitingOnARunningRequest(benchmark::State& state)
{
    ZedaDurerurod* behaviour = SetUpOnce();
    constexpr int kFrames = 2000;
    double pollsPerFrame = 0.0, nsPerFrame = 0.0;
    long heapCalls = 0, engineGrowth = 0;
    bool resumed = false;
    for (auto _ : state)
    {
        GetDelayedCallManager().ClearAll();
        auto* download = new CountingDownload();
        brask::Ref<KestoEngine::WWW> www = ScriptRequestFor(download);
        BenchWeb::gYielded = www.Get();
        behaviour->StartCoroutine("Wait", nullptr);
        // The wait starts polling from the next frame on.
        gFrame++;
        GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
        const long pollsBefore = download->polls;
        const long heapBefore = gProcessHeapCalls.load();
        const std::pair<long, long> engineBefore = EngineAllocatorState();
        const auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i)
        {
            gFrame++;
            GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
        }
        const auto t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        const std::pair<long, long> engineAfter = EngineAllocatorState();
        engineGrowth += (engineAfter.first - engineBefore.first) + (engineAfter.second - engineBefore.second);
        pollsPerFrame = double(download->polls - pollsBefore) / kFrames;
        nsPerFrame = std::chrono::duration<double, std::nano>(t1 - t0).count() / kFrames;

        download->done = true;
        gFrame++;
        GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
        resumed = download->GetRefCount() == 2; // the coroutine let go: the script object and ours
        www->Dispose();
        download->Release();
        behaviour->StopAllCoroutines();
    }
    if (!resumed)
        state.SkipWithError("the coroutine did not let go of the finished request");
    ReportGoal(state, "polls_per_frame", pollsPerFrame, Goal::Exactly, 1);
    state.counters["wait_ns_per_frame"] = nsPerFrame;
    ReportGoal(state, "heap_calls_during_wait", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "engine_heap_growth_during_wait", static_cast<double>(engineGrowth), Goal::AtMost, 0);
}
BENCHMARK(BM_CoroutineWaitingOnARunningRequest)->Iterations(3);

// Best time of `rounds` runs of `f`, in nanoseconds.
template <class F> double BestNanoseconds(int rounds, F&& f)
{
    double best = 1e30;
    for (int r = 0; r < rounds; ++r)
    {
        const auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
    return best;
}

void BM_BytesAgainstAPlainCopy(benchmark::State& state)
{
    SetUpOnce();
    auto* download = new CountingDownload();
    download->body.assign(size_t(4) << 20, 'x');
    download->done = true;
    brask::Ref<KestoEngine::WWW> www = ScriptRequestFor(download);
    double bytesNs = 0.0, scriptCopyNs = 0.0, copyNs = 0.0;
    for (auto _ : state)
    {
        bytesNs = BestNanoseconds(5, [&] { benchmark::DoNotOptimize(www->get_bytes()); });
        scriptCopyNs = BestNanoseconds(5, [&] {
            auto* copy = brask::Array<uint8_t>::New(download->body.size());
            std::memcpy(copy->Data(), download->body.data(), download->body.size());
            benchmark::DoNotOptimize(copy);
        });
        copyNs = BestNanoseconds(5, [&] {
            std::vector<uint8_t> copy(download->body.size());
            std::memcpy(copy.data(), download->body.data(), copy.size());
            benchmark::DoNotOptimize(copy.data());
        });
    }
    www->Dispose();
    download->Release();
    state.counters["bytes_ns"] = bytesNs;
    state.counters["script_array_copy_ns"] = scriptCopyNs;
    ReportGoal(state, "ratio", bytesNs / scriptCopyNs, Goal::AtMost, 1.5);
    state.counters["plain_native_copy_ns"] = copyNs;
    state.counters["ratio_to_native_copy"] = bytesNs / copyNs;
}
BENCHMARK(BM_BytesAgainstAPlainCopy)->Iterations(3);
} // namespace
