// Corner-to-corner path queries (search and straight path) on open grids of 100 and 1,000
// polygons, reported as queries per ms and ns per expanded node with the allocations made; and
// box queries in a 1,000-polygon tile with and without its bounding-volume tree. The ratios are
// read between the pairs of one run. Goal: a query allocates nothing once its tile is added
// (allocations, 0); the rest has no figure to meet.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"
#include "bench/Support/GoalCounter.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

namespace
{
struct Grid
{
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int columns = 0, rows = 0;
    ~Grid()
    {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

void MakeGrid(Grid& g, int columns, int rows, bool tree)
{
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = static_cast<float>(std::max(columns, rows));
    params.maxTiles = 1;
    params.maxPolys = columns * rows;
    navmesh::TileInput t;
    navmesh::AddGrid(t, 0, 0, 0, 1.0f, columns, rows);
    t.buildTree = tree;
    const std::vector<unsigned char> set = navmesh::BuildTileSet(params, std::vector<navmesh::TileInput>{t});
    g.mesh = dtAllocNavMesh();
    g.mesh->initTiles(set.data(), static_cast<int>(set.size()));
    g.query = dtAllocNavMeshQuery(g.mesh, 4096);
    g.columns = columns;
    g.rows = rows;
}

void PathQueries(benchmark::State& state)
{
    Grid g;
    const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    MakeGrid(g, columns, rows, true);
    dtQueryFilter f;
    const dtPolyRef base = g.mesh->getPolyRefBase(g.mesh->getTile(0));
    const dtPolyRef start = base, end = base | static_cast<dtPolyRef>(columns * rows - 1);
    const float sp[3] = {0.5f, 0, 0.5f}, ep[3] = {columns - 0.5f, 0, rows - 0.5f};
    dtPolyRef path[4096];
    float pts[64 * 3];
    long long nodes = 0;
    const uint64_t before = GetMemoryManager().GetAllocationCallCount();
    for (auto _ : state)
    {
        int iters = 0, n = 0;
        g.query->initSlicedFindPath(start, end, sp, ep, &f);
        g.query->updateSlicedFindPath(1 << 20, &iters);
        g.query->finalizeSlicedFindPath(path, &n, 4096);
        int m = 0;
        g.query->findStraightPath(sp, ep, path, n, pts, nullptr, nullptr, &m, 64);
        benchmark::DoNotOptimize(m);
        nodes += iters;
    }
    const uint64_t allocations = GetMemoryManager().GetAllocationCallCount() - before;
    state.counters["queries_per_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0, benchmark::Counter::kIsRate);
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(nodes) * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ReportGoal(state, "allocations", static_cast<double>(allocations), Goal::AtMost, 0);
}
BENCHMARK(PathQueries)->Args({10, 10})->Args({40, 25})->Unit(benchmark::kMicrosecond);

class Count : public dtQueryCallback
{
public:
    void processPolygons(const dtMeshTile*, const dtPolyRef*, const dtPoly* const*, int count) override { n += count; }
    long long n = 0;
};

void BoxQueries(benchmark::State& state)
{
    Grid g;
    MakeGrid(g, 40, 25, state.range(0) != 0);
    Count c;
    int k = 0;
    for (auto _ : state)
    {
        const float center[3] = {0.3f + (k * 7 % 39), 0, 0.3f + (k * 11 % 24)};
        const float ext[3] = {0.6f, 0.5f, 0.6f};
        g.mesh->queryPolygons(center, ext, &c);
        k++;
    }
    benchmark::DoNotOptimize(c.n);
    state.SetLabel(state.range(0) ? "tree" : "no tree");
}
BENCHMARK(BoxQueries)->Arg(1)->Arg(0);
} // namespace
