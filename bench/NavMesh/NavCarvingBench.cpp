// Carving costs: a re-cut of one 32-polygon tile (restore, then cut) against 1, 4 and 8 boxes, and
// the welding insert of the clipping mesh per vertex at 1,000 and 60,000 vertices.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"
#include "Runtime/NavMesh/DynamicMesh.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

namespace
{
void BM_RecutTile(benchmark::State& state)
{
    const int obstacles = static_cast<int>(state.range(0));
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = 8.0F;
    params.maxTiles = 1;
    params.maxPolys = 4096;
    navmesh::TileInput t;
    navmesh::AddGrid(t, 0, 0, 0, 1.0F, 8, 4); // 32 polygons
    const std::vector<unsigned char> set = navmesh::BuildTileSet(params, std::vector<navmesh::TileInput>{t});
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->initTiles(set.data(), static_cast<int>(set.size()));

    std::vector<Matrix4x4f> transforms(obstacles);
    std::vector<Vector3f> extents(obstacles, Vector3f(0.4F, 1.0F, 0.3F));
    std::vector<MinMaxAABB> bounds(obstacles);
    for (int k = 0; k < obstacles; ++k)
    {
        NavMeshCarveData d;
        d.transform.SetTRS(Vector3f(1.0F + 0.8F * k, 0.5F, 1.0F + 0.25F * k),
                           AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.3F * k), Vector3f(1, 1, 1));
        d.extents = extents[k];
        transforms[k] = d.transform;
        bounds[k] = CarveBounds(d);
    }
    int polys = 0;
    for (auto _ : state)
    {
        mesh->restoreTile(set.data(), static_cast<int>(set.size()), 0);
        CarveNavMeshTile(mesh->getTile(0), *mesh, obstacles, transforms.data(), extents.data(), bounds.data());
        polys = mesh->getTile(0)->header->polyCount;
    }
    state.counters["polygons_after"] = polys;
    dtFreeNavMesh(mesh);
}
BENCHMARK(BM_RecutTile)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_AddVertexChecked(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        DynamicMesh mesh(1.0F / 1024.0F);
        mesh.Reserve(static_cast<size_t>(count), 0);
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(
                mesh.AddVertexChecked(Vector3f(static_cast<float>(i % 300) * 0.01F, 0.0F, (i / 300) * 0.01F)));
    }
    state.counters["ns_per_insert"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddVertexChecked)->Arg(1000)->Arg(60000)->Unit(benchmark::kMicrosecond);
} // namespace
