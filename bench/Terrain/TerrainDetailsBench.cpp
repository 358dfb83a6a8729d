// The terrain's physics height field: a downward closest ray on a 513² field against a 17² one
// (the exact walk visits the cells under the ray, so the time should not grow with the field),
// and the sample array of one field build under the terrain label.
//
// Counters:
//   ray_513_over_17 (BM_DownRayRatio): time per downward ray on the 513² field over the 17² one
//     (goal: at most 2).
//   samples_peak_bytes / samples_left_bytes (BM_FieldBuild): how far the terrain label grew while
//     the description was built and handed to the kit (at least 513² × 4 bytes, once), and what
//     is left after the build (goal: 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Terrain/Heightmap.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
class Allocator final : public NxUserAllocator
{
public:
    void* mallocDebug(size_t size, const char*, int, const char*, int) override { return malloc(size); }
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void* realloc(void*, size_t) override { return nullptr; }
    void free(void* memory) override { std::free(memory); }
};
class Errors final : public NxUserOutputStream
{
public:
    void reportError(int, const char*, const char*, int) override {}
    int reportAssertViolation(const char*, const char*, int) override { return 0; }
    void print(const char*) override {}
};

// The kit has one SDK at a time: every world shares it.
NxPhysicsSDK* Sdk()
{
    static Allocator allocator;
    static Errors errors;
    static NxPhysicsSDK* sdk = NxCreatePhysicsSDK(kNxSdkVersion, &allocator, &errors, NxPhysicsSDKDesc(), nullptr);
    return sdk;
}

// One scene with one static height field of n × n rolling samples over 1024 × 80 × 1024 units.
struct World
{
    explicit World(int n)
    {
        sdk = Sdk();
        scene = sdk->createScene(NxSceneDesc());
        std::vector<uint32_t> samples(size_t(n) * n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                samples[size_t(r) * n + c] = uint32_t((r * 37 + c * 91) % 30000) | 1u << 23;
        NxHeightFieldDesc desc;
        desc.nbRows = desc.nbColumns = uint32_t(n);
        desc.samples = samples.data();
        field = sdk->createHeightField(desc);
        NxHeightFieldShapeDesc shape;
        shape.heightField = field;
        shape.heightScale = 80.0f / 32766.0f;
        shape.rowScale = shape.columnScale = 1024.0f / float(n - 1);
        NxActorDesc actor;
        actor.shapes.push_back(&shape);
        scene->createActor(actor);
    }
    ~World()
    {
        sdk->releaseScene(*scene);
        sdk->releaseHeightField(*field);
    }
    // Rays down over a fixed spread of points.
    double SecondsPerRay(int rays)
    {
        const auto start = std::chrono::steady_clock::now();
        NxRaycastHit hit;
        for (int i = 0; i < rays; ++i)
        {
            const float x = float((i * 7919) % 1024) + 0.37f, z = float((i * 104729) % 1024) + 0.61f;
            benchmark::DoNotOptimize(
                scene->raycastClosestShape(NxRay{NxVec3{x, 200.0f, z}, NxVec3{0, -1, 0}}, kNxAllShapes, hit));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rays;
    }
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    NxHeightField* field = nullptr;
};

void BM_DownRay(benchmark::State& state)
{
    World world(int(state.range(0)));
    NxRaycastHit hit;
    int i = 0;
    for (auto _ : state)
    {
        const float x = float((i * 7919) % 1024) + 0.37f, z = float((i * 104729) % 1024) + 0.61f;
        ++i;
        benchmark::DoNotOptimize(
            world.scene->raycastClosestShape(NxRay{NxVec3{x, 200.0f, z}, NxVec3{0, -1, 0}}, kNxAllShapes, hit));
    }
}
BENCHMARK(BM_DownRay)->Arg(17)->Arg(513);

void BM_DownRayRatio(benchmark::State& state)
{
    World small(17), large(513);
    const int rays = IsBenchmarkSmokeRun() ? 100 : 20000;
    double best = 1e9;
    for (auto _ : state)
    {
        // The faster of two runs of each, so that one slow moment does not decide.
        const double a = std::min(small.SecondsPerRay(rays), small.SecondsPerRay(rays));
        const double b = std::min(large.SecondsPerRay(rays), large.SecondsPerRay(rays));
        best = std::min(best, b / a);
    }
    ReportGoal(state, "ray_513_over_17", best, Goal::AtMost, 2);
}
BENCHMARK(BM_DownRayRatio)->Iterations(3);

void BM_FieldBuild(benchmark::State& state)
{
    World world(17);
    Heightmap heightmap(nullptr);
    heightmap.SetHeights(5, Vector3f(2, 80, 2), std::vector<SInt16>(513 * 513, 100));
    BaseAllocator* terrain = GetMemoryManager().GetAllocator(kMemTerrain);
    double peak = 0, left = 0;
    for (auto _ : state)
    {
        const size_t before = terrain->GetAllocatedMemorySize();
        NxHeightFieldDesc desc;
        heightmap.BuildDesc(desc);
        const size_t during = terrain->GetAllocatedMemorySize();
        NxHeightField* field = world.sdk->createHeightField(desc);
        Heightmap::FreeDescSamples(desc);
        peak = double(during - before);
        left = double(terrain->GetAllocatedMemorySize()) - double(before);
        world.sdk->releaseHeightField(*field);
    }
    state.counters["samples_peak_bytes"] = peak;
    ReportGoal(state, "samples_left_bytes", left, Goal::AtMost, 0);
}
BENCHMARK(BM_FieldBuild)->Iterations(3);
} // namespace
