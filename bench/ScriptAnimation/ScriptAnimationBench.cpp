// The animation script interface's hot calls: Animator.StringToHash on 32-character names as
// scripts call it (UTF-16 to UTF-8 conversion included) against zlib's crc32 of the same UTF-8
// bytes (ratio printed), and Animation.GetStateAtIndex repeated on one state; neither allocates
// from the collected heap, and the state lookup makes no heap call once its script object exists.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/ScriptWorld.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Support/AnimationClipFixtures.h"

namespace
{
using Clock = std::chrono::steady_clock;
namespace K = KestoEngine;

// The terrain benchmark of this program starts the same world, so both go through one start-up.
void StartOnce()
{
    StartScriptWorldOnce();
}

// Eight names of 32 characters each, as script strings and as their UTF-8 bytes.
struct Names
{
    std::vector<brask::GCHandle> handles;
    std::vector<brask::String*> strings;
    std::vector<std::string> bytes;
};
Names& GetNames()
{
    static Names names = [] {
        Names n;
        for (int i = 0; i < 8; ++i)
        {
            std::string text = "Base Layer.State" + std::to_string(1000 + i) + ".Idle-Loop-";
            text.resize(32, 'x');
            brask::String* s = brask::String::New(text);
            n.handles.emplace_back(s);
            n.strings.push_back(s);
            n.bytes.push_back(text);
        }
        return n;
    }();
    return names;
}

void BM_StringToHashVsZlibCrc32(benchmark::State& state)
{
    StartOnce();
    Names& names = GetNames();
    K::Animator::StringToHash(names.strings[0]); // the slot is resolved before anything counts
    constexpr int kBatch = 4096;
    double best = 1e30, bestBase = 1e30;
    long collectedBytes = 0, calls = 0;
    uint32_t sink = 0;
    for (auto _ : state)
    {
        const long collectedBefore = CollectedHeapBytes();
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            sink += uint32_t(K::Animator::StringToHash(names.strings[size_t(i & 7)]));
        const auto t1 = Clock::now();
        collectedBytes += CollectedHeapBytes() - collectedBefore;
        calls += kBatch;
        const auto t2 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
        {
            const std::string& b = names.bytes[size_t(i & 7)];
            sink += uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(b.data()), uInt(b.size())));
        }
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(sink);
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
        bestBase = std::min(bestBase, std::chrono::duration<double, std::nano>(t3 - t2).count());
    }
    state.counters["ns_per_hash"] = best / kBatch;
    state.counters["zlib_ns"] = bestBase / kBatch;
    state.counters["ratio"] = best / bestBase;
    ReportGoal(state, "collected_bytes_per_call", static_cast<double>(collectedBytes) / static_cast<double>(calls),
               Goal::AtMost, 0);
    if (collectedBytes != 0)
        state.SkipWithError("Animator.StringToHash allocated from the collected heap");
}
BENCHMARK(BM_StringToHashVsZlibCrc32)->Iterations(100);

void BM_GetStateAtIndexRepeated(benchmark::State& state)
{
    StartOnce();
    static ::Animation* animation = [] {
        GameObject& go = CreateGameObjectWithHideFlags("Animated", true, 0, "Transform", nullptr);
        auto* a = static_cast<::Animation*>(AddComponent(go, ClassID(Animation), nullptr, nullptr));
        AnimationClip* clip = animfixtures::NewLegacyClip("walk", 1.0f);
        animfixtures::AttachClips(*a, {clip});
        return a;
    }();
    auto* handle = reinterpret_cast<K::Animation*>(Scripting::ScriptingWrapperFor(animation));
    handle->GetStateAtIndex(0); // the first call makes the state's script object
    constexpr int kBatch = 4096;
    long heapCalls = 0, collectedBytes = 0, calls = 0;
    double best = 1e30;
    for (auto _ : state)
    {
        const long heapBefore = gProcessHeapCalls.load();
        const long collectedBefore = CollectedHeapBytes();
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            benchmark::DoNotOptimize(handle->GetStateAtIndex(0));
        const auto t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        collectedBytes += CollectedHeapBytes() - collectedBefore;
        calls += kBatch;
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    state.counters["ns_per_call"] = best / kBatch;
    ReportGoal(state, "heap_calls_per_call", static_cast<double>(heapCalls) / static_cast<double>(calls), Goal::AtMost,
               0);
    ReportGoal(state, "collected_bytes_per_call", static_cast<double>(collectedBytes) / static_cast<double>(calls),
               Goal::AtMost, 0);
    if (heapCalls != 0 || collectedBytes != 0)
        state.SkipWithError("Animation.GetStateAtIndex allocated after the first call");
}
BENCHMARK(BM_GetStateAtIndexRepeated)->Iterations(100);
} // namespace
