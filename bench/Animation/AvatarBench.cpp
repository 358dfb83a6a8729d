// Avatar evaluation and skinning, each against what it is measured by in the same run:
// - one humanoid frame (two layers, a four-clip 2D tree on layer 0, IK on the feet) of the
//   animator's update, after a warm-up: no heap call and no engine allocation outside the
//   temporary allocator (humanoid_frame_heap_calls == 0 and engine_allocations == 0, checked);
// - 64 such humanoids on 4 job workers against the same 64 on none (goal: none_over_four_workers
//   >= 2 where four cores are free; printed with goal_met, not checked, since the machine is shared);
// - the skin matrices of one animator-driven mesh of 256 bones against one of 64 bones
//   (DoCalculateAnimatorSkinMatrices over the same kind of pose; goal:
//   bones256_over_bones64 <= 4.5, the work growing no faster than the bone count).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/TorvelAnimation.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/torvel/memory.h"
#include "Runtime/torvel/skeleton/skeleton.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/HumanoidCrowd.h"
#include "tests/Support/TorvelSkeletons.h"

namespace
{
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One mesh's skin job over a global pose of `bones` nodes, every bone on its own node.
struct SkinJob
{
    torvel::memory::ChainedAllocator allocator{1 << 20};
    std::vector<std::uint16_t> indices;
    std::vector<Matrix4x4f> binds, out;
    CalculateSkinMatricesTask task;

    explicit SkinJob(std::uint32_t bones) : indices(bones), binds(bones), out(bones)
    {
        const torvel::skeleton::Skeleton* skeleton = torvelfixtures::GenericSkeleton(allocator, bones);
        torvel::skeleton::SkeletonPose* local = torvelfixtures::GenericLocalPose(skeleton, allocator);
        torvel::skeleton::SkeletonPose* global = torvel::skeleton::CreateSkeletonPose(skeleton, allocator);
        torvel::skeleton::SkeletonPoseComputeGlobal(skeleton, local, global);
        for (std::uint32_t b = 0; b < bones; ++b)
        {
            indices[b] = std::uint16_t(bones - 1 - b);
            binds[b].SetTRS(Vector3f(0.01f * float(b), -1, 0.5f), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(1, 1, 1));
        }
        task.skeletonPose = global;
        task.boneIndices = indices.data();
        task.rootInverse.SetTRS(Vector3f(-2, 0, 1), Quaternionf(0, 0, 0.6f, 0.8f), Vector3f(1, 1, 1));
        task.boneCount = int(bones);
        task.bindPoses = binds.data();
        task.outPoses = out.data();
    }
    double Run(int rounds)
    {
        return Seconds([&] {
            for (int r = 0; r < rounds; ++r)
            {
                DoCalculateAnimatorSkinMatrices(&task);
                benchmark::DoNotOptimize(out.data());
                benchmark::ClobberMemory();
            }
        });
    }
};

void BM_SkinMatrices256Against64Bones(benchmark::State& state)
{
    SkinJob small(64), large(256);
    const int rounds = IsBenchmarkSmokeRun() ? 10 : 20000;
    double smallTime = 0, largeTime = 0;
    for (auto _ : state)
    {
        small.Run(rounds / 10);
        large.Run(rounds / 10);
        // Interleaved halves so that a noisy moment weighs on both sides.
        for (int half = 0; half < 2; ++half)
        {
            smallTime += small.Run(rounds / 2);
            largeTime += large.Run(rounds / 2);
        }
    }
    ReportGoal(state, "bones256_over_bones64", smallTime > 0 ? largeTime / smallTime : 0.0, Goal::AtMost, 4.5);
}
BENCHMARK(BM_SkinMatrices256Against64Bones)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HumanoidFrameAllocatesNothing(benchmark::State& state)
{
    // The main thread's temporary allocator, as the player starts it.
    static const bool memoryStarted = (MemoryManager::StaticInitialize(), true);
    (void)memoryStarted;
    StartEngineClassesWithMessagesOnce();
    humanoidcrowd::SharedAssets assets;
    JobScheduler none(0, 16);
    humanoidcrowd::Crowd crowd(assets, 1);
    if (!crowd.list[0]->HasControllerState())
    {
        state.SkipWithError("the humanoid has no controller state");
        return;
    }
    // Warm-up: everything a first frame sets up is in place afterwards.
    for (int f = 0; f < 5; ++f)
        crowd.Update(1.0f / 30, &none);
    const int frames = IsBenchmarkSmokeRun() ? 5 : 500;
    long heapCalls = 0;
    std::uint64_t engineCalls = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        MemoryManager& memory = GetMemoryManager();
        const std::uint64_t engineBefore = memory.GetAllocationCallCount();
        const std::uint64_t tempBefore = memory.GetTempAllocationCallCount();
        const long heapBefore = gProcessHeapCalls.load();
        seconds = Seconds([&] {
            for (int f = 0; f < frames; ++f)
                crowd.Update(1.0f / 30, &none);
        });
        heapCalls = gProcessHeapCalls.load() - heapBefore;
        const std::uint64_t temp = memory.GetTempAllocationCallCount() - tempBefore;
        engineCalls = memory.GetAllocationCallCount() - engineBefore - temp;
    }
    if (heapCalls != 0)
        state.SkipWithError("a humanoid frame called the heap");
#if !KESTO_SANITIZE // sanitizer builds serve the temporary allocator's label from the system allocator
    else if (engineCalls != 0)
        state.SkipWithError("a humanoid frame allocated outside the temporary allocator");
#endif
    ReportGoal(state, "humanoid_frame_heap_calls", double(heapCalls) / frames, Goal::AtMost, 0);
#if !KESTO_SANITIZE
    ReportGoal(state, "engine_allocations", double(engineCalls) / frames, Goal::AtMost, 0);
#else
    state.counters["engine_allocations"] = double(engineCalls) / frames; // printed, not judged there
#endif
    state.counters["frame_us"] = seconds * 1e6 / frames;
}
BENCHMARK(BM_HumanoidFrameAllocatesNothing)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SixtyFourHumanoidsOnFourWorkersAgainstNone(benchmark::State& state)
{
    StartEngineClassesWithMessagesOnce();
    humanoidcrowd::SharedAssets assets;
    const int frames = IsBenchmarkSmokeRun() ? 2 : 60;
    auto run = [&](int workers) {
        JobScheduler scheduler(workers, 16);
        humanoidcrowd::Crowd crowd(assets, 64);
        crowd.Update(1.0f / 30, &scheduler);
        return Seconds([&] {
            for (int f = 0; f < frames; ++f)
                crowd.Update(1.0f / 30, &scheduler);
        });
    };
    double none = 0, four = 0;
    for (auto _ : state)
    {
        none = run(0);
        four = run(4);
    }
    ReportGoal(state, "none_over_four_workers", four > 0 ? none / four : 0.0, Goal::AtLeast, 2);
    state.counters["none_ms_per_frame"] = none * 1e3 / frames;
    state.counters["four_workers_ms_per_frame"] = four * 1e3 / frames;
}
BENCHMARK(BM_SixtyFourHumanoidsOnFourWorkersAgainstNone)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
