// The terrain's detail patch meshes: one patch of billboard grass built with 64 and with 1,024
// objects. Building is one pass over the objects plus one copy into the mesh, so the time per
// object should not grow with the count.
//
// Counters:
//   ns_per_object (BM_DetailPatchBuild): build time over the objects of the patch.
//   over_memcpy (BM_DetailPatchBuild): build time over a memcpy of the mesh's vertex bytes.
//   per_object_1024_over_64 (BM_DetailPatchLinear): time per object of the 1,024-object patch over
//     the 64-object one (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainData.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"

namespace
{
// A 65 × 65 rolling terrain with 4 × 4 patches of 8 × 8 cells; patch (1, 2) holds `perCell`
// billboard objects in each cell.
struct DetailWorld
{
    explicit DetailWorld(int perCell)
    {
        InitializeEngineClassesOnce();
        texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        texture->Reset();
        texture->InitTexture(16, 16, kTexFormatRGBA32, 0);
        std::memset(texture->GetRawImageData(), 200, 16 * 16 * 4);
        data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        data->Reset();
        std::vector<SInt16> heights(65 * 65);
        for (size_t i = 0; i < heights.size(); ++i)
            heights[i] = static_cast<SInt16>((i * 37) % 3000);
        data->GetHeightmap().SetHeights(0, Vector3f(2, 40, 2), heights);
        DetailDatabase& details = *data->GetDetailDatabase();
        DetailPrototype proto;
        proto.prototypeTexture = PPtr<Texture2D>(texture);
        proto.renderMode = kDetailBillboard;
        details.GetDetailPrototypes().push_back(proto);
        details.SetPatchCount(4);
        details.GetPatches().resize(16);
        DetailPatch& patch = details.GetPatches()[1 + 2 * 4];
        patch.layerIndices.push_back(0);
        patch.numberOfObjects.assign(64, static_cast<UInt8>(perCell));
        details.UpdateDetailPrototypesIfDirty();
        objects = 64 * perCell;
    }
    ~DetailWorld()
    {
        DestroySingleObject(data);
        DestroySingleObject(texture);
    }
    Mesh* Build()
    {
        return data->GetDetailDatabase()->BuildMesh(1, 2, data->GetHeightmap().GetSize(), -1, kDetailBillboard, 1.0F);
    }
    // Seconds per build, the best of a few runs.
    double SecondsPerBuild(int builds)
    {
        double best = 1e9;
        for (int run = 0; run < 3; ++run)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < builds; ++i)
                DestroySingleObject(Build());
            best = std::min(best,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / builds);
        }
        return best;
    }

    Texture2D* texture = nullptr;
    TerrainData* data = nullptr;
    int objects = 0;
};

// The vertex bytes of a patch of `objects` billboards: four vertices of position, normal, colour,
// two UV sets and a tangent.
size_t VertexBytes(int objects)
{
    return static_cast<size_t>(objects) * 4 * (12 + 12 + 4 + 8 + 8 + 16);
}

double SecondsPerCopy(size_t bytes, int copies)
{
    std::vector<char> from(bytes, 1), to(bytes);
    double best = 1e9;
    for (int run = 0; run < 3; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < copies; ++i)
        {
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / copies);
    }
    return best;
}

void BM_DetailPatchBuild(benchmark::State& state)
{
    DetailWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        DestroySingleObject(world.Build());
    const int builds = IsBenchmarkSmokeRun() ? 2 : 200;
    const double build = world.SecondsPerBuild(builds);
    state.counters["ns_per_object"] = build * 1e9 / world.objects;
    state.counters["over_memcpy"] = build / SecondsPerCopy(VertexBytes(world.objects), builds * 10);
}
BENCHMARK(BM_DetailPatchBuild)->Arg(1)->Arg(16);

void BM_DetailPatchLinear(benchmark::State& state)
{
    DetailWorld small(1), large(16);
    const int builds = IsBenchmarkSmokeRun() ? 2 : 200;
    double ratio = 1e9;
    for (auto _ : state)
    {
        const double a = small.SecondsPerBuild(builds) / small.objects;
        const double b = large.SecondsPerBuild(builds / 4 + 1) / large.objects;
        ratio = std::min(ratio, b / a);
    }
    ReportGoal(state, "per_object_1024_over_64", ratio, Goal::AtMost, 1.5);
}
BENCHMARK(BM_DetailPatchLinear)->Iterations(3);
} // namespace
