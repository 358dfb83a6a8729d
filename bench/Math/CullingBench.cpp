// Plane–box culling throughput. The figure is tests per second (items_per_second); the baseline
// loop reads the same boxes and does one comparison each, so the ratio of the two shows the
// cost of the six plane tests themselves on this machine.

#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
std::vector<AABB> MakeBoxes(int count)
{
    std::vector<AABB> boxes;
    boxes.reserve(count);
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i)
        boxes.emplace_back(Vector3f(next() * 8 - 4, next() * 8 - 4, -5 - next() * 40),
                           Vector3f(next(), next(), next()));
    return boxes;
}

// The six inward planes of a perspective frustum (from the rows of the projection matrix).
void MakeFrustumPlanes(Plane planes[6])
{
    Matrix4x4f p;
    p.SetPerspective(60.0F, 1.0F, 0.3F, 100.0F);
    const Vector4f r0 = p.GetRow(0), r1 = p.GetRow(1), r2 = p.GetRow(2), r3 = p.GetRow(3);
    const Vector4f rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
    {
        planes[i].SetABCD(rows[i].x, rows[i].y, rows[i].z, rows[i].w);
        planes[i].NormalizeUnsafe();
    }
}

// The culling pass: how many of the boxes the six plane tests keep.
int CullPass(const std::vector<AABB>& boxes, const Plane planes[6])
{
    int visible = 0;
    for (const AABB& box : boxes)
        visible += IntersectAABBPlaneBounds(box, planes, 6) ? 1 : 0;
    return visible;
}

// The baseline pass: the same boxes read, one comparison each.
int ReadPass(const std::vector<AABB>& boxes)
{
    int count = 0;
    for (const AABB& box : boxes)
    {
        benchmark::DoNotOptimize(box);
        count += box.m_Center.z < 0.0F ? 1 : 0;
    }
    return count;
}

// The timed loop of culling passes over the boxes; returns how many tests kept their box.
int RunCullPasses(benchmark::State& state, const std::vector<AABB>& boxes)
{
    Plane planes[6];
    MakeFrustumPlanes(planes);
    int visible = 0;
    for (auto _ : state)
    {
        visible += CullPass(boxes, planes);
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * boxes.size());
    return visible;
}

void BM_IntersectAABBPlaneBounds6(benchmark::State& state)
{
    const std::vector<AABB> boxes = MakeBoxes(4096);
    const int visible = RunCullPasses(state, boxes);
    state.counters["visible_fraction"] = static_cast<double>(visible) / (state.iterations() * boxes.size());
}
BENCHMARK(BM_IntersectAABBPlaneBounds6);

// Every box inside: all six planes are always evaluated (the worst case).
void BM_IntersectAABBPlaneBounds6_AllVisible(benchmark::State& state)
{
    std::vector<AABB> boxes = MakeBoxes(4096);
    for (AABB& b : boxes)
        b.m_Center = Vector3f(b.m_Center.x * 0.05F, b.m_Center.y * 0.05F, -20.0F);
    RunCullPasses(state, boxes);
}
BENCHMARK(BM_IntersectAABBPlaneBounds6_AllVisible);

// Both loops in one run: the counter "ratio_vs_read" is the culling time over the time of
// reading the same boxes, a figure that holds on a noisy machine.
void BM_IntersectAABBPlaneBounds6_Ratio(benchmark::State& state)
{
    const std::vector<AABB> boxes = MakeBoxes(4096);
    Plane planes[6];
    MakeFrustumPlanes(planes);
    using Clock = std::chrono::steady_clock;
    Clock::duration cullTime{}, readTime{};
    int visible = 0, count = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        visible += CullPass(boxes, planes);
        benchmark::DoNotOptimize(visible);
        const auto t1 = Clock::now();
        count += ReadPass(boxes);
        benchmark::DoNotOptimize(count);
        const auto t2 = Clock::now();
        cullTime += t1 - t0;
        readTime += t2 - t1;
    }
    const double cullSeconds = std::chrono::duration<double>(cullTime).count();
    state.counters["tests_per_second"] = static_cast<double>(state.iterations()) * boxes.size() / cullSeconds;
    state.counters["ratio_vs_read"] = cullSeconds / std::chrono::duration<double>(readTime).count();
}
BENCHMARK(BM_IntersectAABBPlaneBounds6_Ratio);

void BM_Baseline_ReadBoxes(benchmark::State& state)
{
    const std::vector<AABB> boxes = MakeBoxes(4096);
    int count = 0;
    for (auto _ : state)
    {
        count += ReadPass(boxes);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * boxes.size());
}
BENCHMARK(BM_Baseline_ReadBoxes);
} // namespace
