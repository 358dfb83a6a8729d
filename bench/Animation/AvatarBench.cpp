// Avatar evaluation and skinning, each against what it is measured by in the same run:
// - the skin matrices of one animator-driven mesh of 256 bones against one of 64 bones
//   (DoCalculateAnimatorSkinMatrices over the same kind of pose; goal:
//   bones256_over_bones64 <= 4.5, the work growing no faster than the bone count).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "Runtime/Animation/TorvelAnimation.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/torvel/memory.h"
#include "Runtime/torvel/skeleton/skeleton.h"
#include "bench/Support/Smoke.h"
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
    state.counters["bones256_over_bones64"] = smallTime > 0 ? largeTime / smallTime : 0.0;
}
BENCHMARK(BM_SkinMatrices256Against64Bones)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
