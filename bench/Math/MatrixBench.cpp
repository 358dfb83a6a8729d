// Bulk bone-matrix products (base × pose[i] × bindPose[i], in place as skinning calls it)
// against a memcpy of the same bytes, the baseline of this run.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Math/Matrix4x4.h"
#include "bench/Support/GoalCounter.h"
#include "Runtime/Math/Matrix4x4_NEON64.h"

namespace
{
std::vector<Matrix4x4f> MakeMatrices(int count, float seed)
{
    std::vector<Matrix4x4f> m(count);
    for (int i = 0; i < count; ++i)
        m[i].SetTRS(Vector3f(seed * i, 1, 2), EulerToQuaternion(Vector3f(0.1F * i, seed, 0.3F)), Vector3f(1, 1, 1));
    return m;
}

struct BoneProducts
{
    explicit BoneProducts(int count) : poses(MakeMatrices(count, 0.5F)), bind(MakeMatrices(count, -0.25F)), out(poses)
    {
        base.SetTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.2F, 0.4F, 0.6F)), Vector3f(2, 2, 2));
    }

    // Seconds of one in-place product of every matrix, as skinning calls it (out is the pose array).
    // The poses are put back first, untimed: glibc's memcpy of 64 KiB over lines the product has
    // just written runs three times slower than the product itself on this processor, and timed
    // with it, it made the product look super-linear.
    double TimeInPlace()
    {
        std::memcpy(out.data(), poses.data(), out.size() * sizeof(Matrix4x4f));
        const auto start = std::chrono::steady_clock::now();
        MultiplyMatrixArrayWithBase4x4_NEON(&base, out.data(), bind.data(), out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::vector<Matrix4x4f> poses, bind, out;
    Matrix4x4f base;
};

void BM_MultiplyMatrixArrayWithBase(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    BoneProducts products(count);
    for (auto _ : state)
        state.SetIterationTime(products.TimeInPlace());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MultiplyMatrixArrayWithBase)->Arg(64)->Arg(1024)->UseManualTime();

// 16 times the bones against one set, the best of many alternating rounds of each: linear work
// takes at most 1.1 x 16 times as long (counter growth_1024_vs_64).
void BM_BoneProductsGrowth(benchmark::State& state)
{
    BoneProducts small(64), large(1024);
    double bestSmall = 0, bestLarge = 0;
    for (auto _ : state)
        for (int round = 0; round < 50; ++round)
        {
            const double s = small.TimeInPlace();
            const double l = large.TimeInPlace();
            bestSmall = bestSmall == 0 ? s : std::min(bestSmall, s);
            bestLarge = bestLarge == 0 ? l : std::min(bestLarge, l);
        }
    ReportLinearGrowth(state, "growth_1024_vs_64", bestLarge / bestSmall, 16.0);
}
BENCHMARK(BM_BoneProductsGrowth)->Iterations(5);

void BM_Baseline_CopyMatrices(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<Matrix4x4f> poses = MakeMatrices(count, 0.5F);
    std::vector<Matrix4x4f> out(count);
    for (auto _ : state)
    {
        std::memcpy(out.data(), poses.data(), count * sizeof(Matrix4x4f));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Baseline_CopyMatrices)->Arg(64)->Arg(1024);

// Product and copy timed in the same iterations: "ratio_vs_memcpy" is the time of the bone
// products over copying the same matrices.
void BM_MultiplyMatrixArrayWithBase_Ratio(benchmark::State& state)
{
    const int count = 1024;
    const std::vector<Matrix4x4f> poses = MakeMatrices(count, 0.5F);
    const std::vector<Matrix4x4f> bind = MakeMatrices(count, -0.25F);
    std::vector<Matrix4x4f> out(count), copy(count);
    Matrix4x4f base;
    base.SetTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.2F, 0.4F, 0.6F)), Vector3f(2, 2, 2));
    using Clock = std::chrono::steady_clock;
    Clock::duration multiplyTime{}, copyTime{};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        MultiplyMatrixArrayWithBase4x4_NEON(&base, poses.data(), bind.data(), out.data(), count);
        benchmark::DoNotOptimize(out.data());
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), poses.data(), count * sizeof(Matrix4x4f));
        benchmark::DoNotOptimize(copy.data());
        const auto t2 = Clock::now();
        multiplyTime += t1 - t0;
        copyTime += t2 - t1;
    }
    state.counters["ratio_vs_memcpy"] =
        std::chrono::duration<double>(multiplyTime).count() / std::chrono::duration<double>(copyTime).count();
}
BENCHMARK(BM_MultiplyMatrixArrayWithBase_Ratio);

void BM_InvertMatrix4x4_Full(benchmark::State& state)
{
    Matrix4x4f p;
    p.SetPerspective(60.0F, 1.5F, 0.3F, 1000.0F);
    Matrix4x4f inv;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(p);
        InvertMatrix4x4_Full(p.GetPtr(), inv.GetPtr());
        benchmark::DoNotOptimize(inv);
    }
}
BENCHMARK(BM_InvertMatrix4x4_Full);
} // namespace
