// Carving costs: a re-cut of one 32-polygon tile (restore, then cut) against 1, 4 and 8 boxes, the
// welding insert of the clipping mesh per vertex at 1,000 and 60,000 vertices, and, through the
// scene's carving obstacle and the carving system, one obstacle moved on a 16 x 16-tile mesh read
// against the same move on a one-tile mesh in one run, and a still obstacle's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"
#include "Runtime/NavMesh/DynamicMesh.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/TestGameObjects.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

namespace
{
const float kFieldTile = 8.0F;

void SetUpEngine()
{
    static const bool started = [] {
        InitializeEngineClassesOnce();
        ManagerContextInitializeClasses();
        return true;
    }();
    (void)started;
}

// A scene on a field of tiles x tiles tiles of 8 units (36 squares each, leaving the polygon
// references room for the cut pieces) with one carving box in the middle of tile
// (tiles / 2, tiles / 2), cut once.
struct CarvingScene
{
    NavMesh* asset;
    NavMeshSettings* settings;
    NavMeshObstacle* obstacle;
    Vector3f home;

    explicit CarvingScene(int tiles)
    {
        SetUpEngine();
        CleanupNavMeshManager();
        InitializeNavMeshManager();
        asset = static_cast<NavMesh*>(Object::Produce(ClassID(NavMesh)));
        asset->SetMeshData(navmesh::BuildOpenField(tiles, tiles, kFieldTile, 6));
        settings = static_cast<NavMeshSettings*>(Object::Produce(ClassID(NavMeshSettings)));
        settings->SetNavMesh(asset);
        SetManagerPtrInContext(ManagerContext::kNavMeshSettings, settings);
        settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        const float middle = (tiles / 2 + 0.5F) * kFieldTile;
        home = Vector3f(middle, 0.0F, middle);
        GameObject* go = NewGameObjectWithTransform("obstacle", false);
        go->GetTransformPtr()->SetPosition(home);
        obstacle = static_cast<NavMeshObstacle*>(Object::Produce(ClassID(NavMeshObstacle)));
        obstacle->Reset();
        obstacle->m_Carve = true;
        go->AddComponentInternal(obstacle);
        go->Activate();
        Carving().Carve();
    }
    ~CarvingScene()
    {
        DestroyAllGameObjectsAndComponents();
        SetManagerPtrInContext(ManagerContext::kNavMeshSettings, nullptr);
        DestroySingleObject(settings);
        DestroySingleObject(asset);
        CleanupNavMeshManager();
    }
    CarvingScene(const CarvingScene&) = delete;
    CarvingScene& operator=(const CarvingScene&) = delete;

    static NavMeshCarving& Carving() { return *GetNavMeshManager().GetCarvingSystem(); }

    // Moves the box 0.2 to one side or back and carves: one tile restored and re-cut.
    void Move(int step)
    {
        Transform* t = obstacle->GetGameObject().GetTransformPtr();
        t->SetPosition(home + Vector3f((step & 1) ? 0.2F : 0.0F, 0.0F, 0.0F));
        Carving().Carve();
    }
};

// Seconds per move over `moves` moves, after a few untimed ones.
double TimeMoves(CarvingScene& scene, int moves)
{
    for (int i = 0; i < 10; ++i)
        scene.Move(i);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < moves; ++i)
        scene.Move(i);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / moves;
}

void BM_MoveObstacle16x16AgainstOneTile(benchmark::State& state)
{
    const int moves = IsBenchmarkSmokeRun() ? 20 : 2000;
    double one = 0.0, many = 0.0;
    int restoredPerMove = 0;
    for (auto _ : state)
    {
        {
            CarvingScene scene(1);
            one = TimeMoves(scene, moves);
        }
        CarvingScene scene(16);
        many = TimeMoves(scene, moves);
        const int before = CarvingScene::Carving().GetRestoredTileCount();
        scene.Move(moves);
        restoredPerMove = CarvingScene::Carving().GetRestoredTileCount() - before;
    }
    state.counters["us_per_move_1_tile"] = one * 1e6;
    state.counters["us_per_move_16x16"] = many * 1e6;
    state.counters["ratio_16x16_to_1"] = many / one;
    state.counters["tiles_restored_per_move"] = restoredPerMove;
}
BENCHMARK(BM_MoveObstacle16x16AgainstOneTile)->Iterations(1)->Unit(benchmark::kMillisecond);

// A carving box that does not move on the 16 x 16 mesh: the frame's carve asks it once whether it
// needs a rebuild and touches no tile.
void BM_StillObstacleFrame(benchmark::State& state)
{
    CarvingScene scene(16);
    const int before = CarvingScene::Carving().GetRestoredTileCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(CarvingScene::Carving().Carve());
    state.counters["tiles_restored"] = CarvingScene::Carving().GetRestoredTileCount() - before;
}
BENCHMARK(BM_StillObstacleFrame);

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

// Welds `count` distinct grid points into a fresh mesh.
void WeldGrid(int count)
{
    DynamicMesh mesh(1.0F / 1024.0F);
    mesh.Reserve(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        benchmark::DoNotOptimize(
            mesh.AddVertexChecked(Vector3f(static_cast<float>(i % 300) * 0.01F, 0.0F, (i / 300) * 0.01F)));
}

void BM_AddVertexChecked(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
        WeldGrid(count);
    state.counters["ns_per_insert"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddVertexChecked)->Arg(1000)->Arg(60000)->Unit(benchmark::kMicrosecond);

// 60 times the vertices against 1,000, alternately, the best of each: a weld finds its grid point
// in a chain of the same length in both, so linear work takes at most 1.1 x 60 times as long.
void BM_AddVertexCheckedGrowth(benchmark::State& state)
{
    double bestSmall = 0, bestLarge = 0;
    for (auto _ : state)
        for (int round = 0; round < 20; ++round)
        {
            const auto a = std::chrono::steady_clock::now();
            WeldGrid(1000);
            const auto b = std::chrono::steady_clock::now();
            WeldGrid(60000);
            const auto c = std::chrono::steady_clock::now();
            const double s = std::chrono::duration<double>(b - a).count();
            const double l = std::chrono::duration<double>(c - b).count();
            bestSmall = bestSmall == 0 ? s : std::min(bestSmall, s);
            bestLarge = bestLarge == 0 ? l : std::min(bestLarge, l);
        }
    ReportLinearGrowth(state, "growth_60x", bestLarge / bestSmall, 60.0);
}
BENCHMARK(BM_AddVertexCheckedGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
