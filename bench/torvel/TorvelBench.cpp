// Torvel skeleton and humanoid solving:
// - SkeletonPoseComputeGlobal over a 1,000-node skeleton against a 100-node one (goal:
//   whole_ratio <= 11, linear work gives about 10);
// - a four-node chain recomputed on the 1,000-node skeleton against the same chain on the
//   100-node one (goal: chain_ratio <= 1.3: a chain's cost does not grow with the skeleton);
// - FullBodySolve on the synthetic humanoid with every goal and look-at weight active: the calls
//   on a counting Torvel allocator (allocator_calls == 0, checked) and the process heap calls
//   (heap_calls == 0, checked) over 1,000 solves.
#include <benchmark/benchmark.h>

#include "Runtime/torvel/human/human.h"
#include "Runtime/torvel/memory.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/torvel/TorvelBenchSupport.h"
#include "tests/Support/TorvelSkeletons.h"

namespace
{
using torvel::skeleton::Skeleton;
using torvel::skeleton::SkeletonPose;

using torvelbench::CountingAllocator;
using torvelbench::Seconds;

// A skeleton of count nodes with its local and global poses. All three come from the allocator
// passed in and are not released here, so that allocator must outlive the struct.
struct Sized
{
    Sized(torvel::memory::Allocator& allocator, std::uint32_t count)
    {
        skeleton = torvelfixtures::GenericSkeleton(allocator, count);
        local = torvelfixtures::GenericLocalPose(skeleton, allocator);
        global = torvel::skeleton::CreateSkeletonPose(skeleton, allocator);
        // Fills the global pose once, so the timed passes start from a complete pose.
        torvel::skeleton::SkeletonPoseComputeGlobal(skeleton, local, global);
    }
    Skeleton* skeleton;
    SkeletonPose* local;
    SkeletonPose* global;
};

void BM_SkeletonPoseComputeGlobal(benchmark::State& state)
{
    torvel::memory::ChainedAllocator allocator(1 << 16);
    Sized small(allocator, 100), large(allocator, 1000);
    const int rounds = IsBenchmarkSmokeRun() ? 20 : 2000;
    // Sums over all iterations, so the ratios below compare total times, not fastest passes.
    double wholeSmall = 0, wholeLarge = 0, chainSmall = 0, chainLarge = 0;
    for (auto _ : state)
    {
        wholeSmall += Seconds([&] {
            for (int i = 0; i < rounds; ++i)
                torvel::skeleton::SkeletonPoseComputeGlobal(small.skeleton, small.local, small.global);
        });
        wholeLarge += Seconds([&] {
            for (int i = 0; i < rounds; ++i)
                torvel::skeleton::SkeletonPoseComputeGlobal(large.skeleton, large.local, large.global);
        });
        // Nodes 1 to 4 form a chain from the root in both skeletons.
        chainSmall += Seconds([&] {
            // A chain is only four nodes, so it is repeated ten times as often as a whole pass,
            // 20,000 times in a full run, to give the timer enough to measure. Both sizes use the
            // same count, so the ratio is unaffected.
            for (int i = 0; i < rounds * 10; ++i)
                torvel::skeleton::SkeletonPoseComputeGlobal(small.skeleton, small.local, small.global, 4, 1);
        });
        chainLarge += Seconds([&] {
            for (int i = 0; i < rounds * 10; ++i)
                torvel::skeleton::SkeletonPoseComputeGlobal(large.skeleton, large.local, large.global, 4, 1);
        });
        benchmark::DoNotOptimize(large.global->m_X[999]);
    }
    // If the small skeleton takes 1 ms and the large one 10 ms, this reports 10, within the limit
    // of 11. A zero time reports 0 instead of dividing by it.
    ReportGoal(state, "whole_ratio", wholeSmall > 0 ? wholeLarge / wholeSmall : 0.0, Goal::AtMost, 11);
    ReportGoal(state, "chain_ratio", chainSmall > 0 ? chainLarge / chainSmall : 0.0, Goal::AtMost, 1.3);
}
BENCHMARK(BM_SkeletonPoseComputeGlobal)->Unit(benchmark::kMillisecond);

// Everything the solver needs is allocated first through the counting allocator; only then are the
// counters read, so a nonzero difference can come only from the solve loop.
void BM_FullBodySolveAllocates(benchmark::State& state)
{
    using namespace torvel::human;
    torvel::memory::ChainedAllocator blocks(1 << 16);
    // Keeps a reference to blocks, which therefore has to be declared first and destroyed last.
    CountingAllocator counting(blocks);
    Human* human = torvelfixtures::SyntheticHumanoid(counting);
    SkeletonPose* local = torvel::skeleton::CreateSkeletonPose(human->m_Skeleton.Get(), counting);
    SkeletonPose* global = torvel::skeleton::CreateSkeletonPose(human->m_Skeleton.Get(), counting);
    SkeletonPose* scratch = torvel::skeleton::CreateSkeletonPose(human->m_Skeleton.Get(), counting);
    HumanPose pose, out;
    RetargetTo(human, &pose, nullptr, math::xform(), &out, local, global);
    // The goals below are offset from global bone positions, so the global pose must be up to date
    // before the loop.
    torvel::skeleton::SkeletonPoseComputeGlobal(human->m_Skeleton.Get(), local, global);
    for (int g = 0; g < kLastGoal; ++g)
    {
        // Two lookups: the goal's table entry gives a human bone, and m_HumanBoneIndex turns that
        // into a skeleton node.
        const std::int32_t end = human->m_HumanBoneIndex[s_HumanGoalInfo[g][0]];
        // Places the goal 0.15 units away from where the bone already is (the root of 0.0025 +
        // 0.01 + 0.01), so the solver has a real distance to close.
        out.m_GoalArray[g].m_X.t = global->m_X[end].t + math::float4(0.05f, 0.1f, 0.1f, 0);
        out.m_GoalArray[g].m_X.q = math::normalize(math::float4(0.1f, 0.2f, 0, 1));
        out.m_GoalArray[g].m_WeightT = 1;
        out.m_GoalArray[g].m_WeightR = 1;
    }
    out.m_LookAtPosition = global->m_X[human->m_HumanBoneIndex[kHead]].t + math::float4(1, 0.3f, 2, 0);
    out.m_LookAtWeight = math::float4(0.5f, 1, 1, 1);
    // A copy of the unsolved pose, because FullBodySolve works on local in place.
    SkeletonPose* start = torvel::skeleton::CreateSkeletonPose(human->m_Skeleton.Get(), counting);
    torvel::skeleton::SkeletonPoseCopy(local, start);

    const long allocatorBefore = counting.calls;
    long heapCalls = 0;
    for (auto _ : state)
    {
        // The counter covers the whole process, so it is read right around the solves to leave out
        // heap calls made between iterations.
        const long heapBefore = gProcessHeapCalls.load();
        for (int i = 0; i < 1000; ++i)
        {
            // Without this restore each solve would start from the previous result, and the
            // thousand solves would not do the same work.
            torvel::skeleton::SkeletonPoseCopy(start, local);
            FullBodySolve(human, &out, local, global, scratch);
        }
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        benchmark::DoNotOptimize(local->m_X[1]);
    }
    const long allocatorCalls = counting.calls - allocatorBefore;
    // One call in any iteration is enough to mark the run as failed; the count is still reported
    // below.
    if (allocatorCalls != 0)
        state.SkipWithError("FullBodySolve called its allocator");
    if (heapCalls != 0)
        state.SkipWithError("FullBodySolve called the process heap");
    ReportGoal(state, "allocator_calls", double(allocatorCalls), Goal::AtMost, 0);
    ReportGoal(state, "heap_calls", double(heapCalls), Goal::AtMost, 0);
}
BENCHMARK(BM_FullBodySolveAllocates)->Unit(benchmark::kMillisecond);
} // namespace
