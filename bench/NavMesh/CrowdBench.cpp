// Crowd steps on open fields at equal density: 100 and 1,000 agents on the calling thread (ns per
// agent and heap calls per step, goal 0 once warm; the per-agent cost at 1,000 is read against 100
// in one run, goal at most 1.1: ten times the agents in at most eleven times the time),
// 1,000 agents split over all hardware threads against the calling thread alone (speed-up), and
// ground heights through a terrain-backed height query against geometry-only heights (ratio).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/NavMesh/DetourCrowd/DetourCrowd.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Terrain/TerrainData.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

namespace
{
const float kSpacing = 3.0f;
const float kTile = 32.0f;
const float kDt = 1.0f / 30.0f;

// A field of square tiles wide enough for n agents `kSpacing` apart, and a crowd on it whose
// agents each walk half the field's width along x (wrapping round), crossing each other.
struct Field
{
    dtNavMesh* mesh = nullptr;
    dtCrowd* crowd = nullptr;
    std::vector<dtCrowdHandle> agents;
    std::vector<float> home;
    float side = 0.0f;

    Field(int n, JobScheduler* scheduler, const dtHeightQuery* heights = nullptr)
    {
        const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        const int tiles = static_cast<int>(std::ceil((perRow * kSpacing + 2.0f) / kTile));
        side = tiles * kTile;
        const std::vector<unsigned char> set = navmesh::BuildOpenField(tiles, tiles, kTile, 8);
        mesh = dtAllocNavMesh();
        mesh->initTiles(set.data(), static_cast<int>(set.size()));
        crowd = dtAllocCrowd();
        crowd->init(4, 100);
        crowd->setNavMesh(mesh, 5.0f);
        crowd->setHeightMeshQuery(heights);
        crowd->setJobScheduler(scheduler);
        dtCrowdAgentParams p{};
        p.radius = 0.5f;
        p.height = 2.0f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = 3.5f;
        p.priority = 49;
        p.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_AUTO_BRAKING;
        p.obstacleAvoidanceType = 3;
        p.walkableMask = 0xffffffff;
        for (int i = 0; i < n; ++i)
        {
            const float pos[3] = {1.5f + (i % perRow) * kSpacing, 0.0f, 1.5f + (i / perRow) * kSpacing};
            dtCrowdHandle h = -1;
            crowd->addAgent(h, pos, &p);
            agents.push_back(h);
            home.insert(home.end(), pos, pos + 3);
        }
        Send(true);
    }
    ~Field()
    {
        dtFreeCrowd(crowd);
        dtCrowdResetJobQueries();
        dtFreeNavMesh(mesh);
    }
    // Every agent half the field away along x (out) or home.
    void Send(bool out)
    {
        for (size_t i = 0; i < agents.size(); ++i)
        {
            const float* h = &home[i * 3];
            const float x = out ? std::fmod(h[0] + side * 0.5f, side) : h[0];
            const float target[3] = {x, 0.0f, h[2]};
            dtPolyRef ref = 0;
            float nearest[3];
            crowd->getNavMeshQuery()->findNearestPoly(target, crowd->getQueryExtents(),
                                                      crowd->getAgentFilter(agents[i]), &ref, nearest);
            if (ref != 0)
                crowd->requestMoveTarget(agents[i], ref, nearest);
        }
    }
    void Step() { crowd->update(kDt, nullptr); }
    // Steps until every path search is served, so that the measured steps are crowd steps of
    // walking agents at the same density whatever the crowd's size.
    void Warm()
    {
        while (crowd->getMoveRequestCount() > 0)
            Step();
        for (int i = 0; i < 5; ++i)
            Step();
    }
};

double SecondsPerStep(Field& field, int steps)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        field.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps;
}

void CrowdStep(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    JobScheduler none(0, 2);
    Field field(n, &none);
    field.Warm();
    const uint64_t engineBefore = GetMemoryManager().GetAllocationCallCount();
    const long processBefore = gProcessHeapCalls.load();
    long long steps = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        field.Step();
        ++steps;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double engineCalls = static_cast<double>(GetMemoryManager().GetAllocationCallCount() - engineBefore);
    const double processCalls = static_cast<double>(gProcessHeapCalls.load() - processBefore);
    state.counters["ns_per_agent"] = steps > 0 ? seconds * 1e9 / (static_cast<double>(steps) * n) : 0.0;
    ReportGoal(state, "heap_calls_per_step", steps > 0 ? (engineCalls + processCalls) / steps : 0.0, Goal::AtMost, 0);
}
BENCHMARK(CrowdStep)->Arg(100)->Arg(1000)->Iterations(60)->Unit(benchmark::kMicrosecond);

// Per-agent cost at 1,000 agents over the cost at 100, measured in one run.
void CrowdLinearity(benchmark::State& state)
{
    const int steps = IsBenchmarkSmokeRun() ? 5 : 60;
    JobScheduler none(0, 2);
    for (auto _ : state)
    {
        Field small(100, &none), large(1000, &none);
        small.Warm();
        large.Warm();
        const double perAgentSmall = SecondsPerStep(small, steps) / 100.0;
        const double perAgentLarge = SecondsPerStep(large, steps) / 1000.0;
        state.counters["ns_per_agent_100"] = perAgentSmall * 1e9;
        state.counters["ns_per_agent_1000"] = perAgentLarge * 1e9;
        ReportGoal(state, "ratio_1000_to_100", perAgentLarge / perAgentSmall, Goal::AtMost, 1.1);
    }
}
BENCHMARK(CrowdLinearity)->Iterations(1)->Unit(benchmark::kMillisecond);

// 1,000 agents with every hardware thread as a worker against the calling thread alone.
void CrowdSpeedUp(benchmark::State& state)
{
    const int steps = IsBenchmarkSmokeRun() ? 5 : 60;
    const int workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    JobScheduler none(0, 2), all(workers, 4);
    for (auto _ : state)
    {
        Field serial(1000, &none);
        serial.Warm();
        const double one = SecondsPerStep(serial, steps);
        Field parallel(1000, &all);
        parallel.Warm();
        const double many = SecondsPerStep(parallel, steps);
        state.counters["workers"] = workers;
        state.counters["speed_up"] = one / many;
    }
}
BENCHMARK(CrowdSpeedUp)->Iterations(1)->Unit(benchmark::kMillisecond);

// 100 agents whose ground heights come through a terrain-backed height query, against the same
// crowd on geometry-only heights.
void CrowdTerrainHeights(benchmark::State& state)
{
    const int steps = IsBenchmarkSmokeRun() ? 5 : 60;
    // A flat terrain at the ground's height over the whole field (32 units a side for 100 agents),
    // answered by the terrain manager the terrain data class installs.
    InitializeEngineClassesOnce(false);
    auto* terrainData = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
    terrainData->Reset();
    terrainData->GetHeightmap().SetHeights(0, Vector3f(2.0f, 10.0f, 2.0f), std::vector<SInt16>(17 * 17, 0));
    std::vector<HeightmapData> heightmaps(1);
    heightmaps[0].terrainData.SetInstanceID(terrainData->GetInstanceID());
    HeightMeshQuery heights;
    heights.Init(&heightmaps, 0.42f);
    JobScheduler none(0, 2);
    for (auto _ : state)
    {
        Field geometry(100, &none);
        geometry.Warm();
        const double plain = SecondsPerStep(geometry, steps);
        Field terrain(100, &none, &heights);
        terrain.Warm();
        const double backed = SecondsPerStep(terrain, steps);
        state.counters["terrain_to_geometry"] = backed / plain;
    }
    DestroySingleObject(terrainData);
}
BENCHMARK(CrowdTerrainHeights)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
