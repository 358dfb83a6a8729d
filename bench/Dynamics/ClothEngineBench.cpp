// The engine's cloth components at work:
// - BM_InteractiveClothAndRendererAgainstBareBullet: a 32 x 32 interactive cloth hanging from two
//   box colliders at its far corners steps 300 fixed steps of 0.02 s (its fixed update, the
//   physics manager's step) and its cloth renderer refills and draws it after every step on a
//   recording device; against the bare Bullet soft body of the same sheet (goal: engine / Bullet
//   <= 1.3). The runs alternate and the best of each counts.
// - BM_HeapCallsOver100RunningClothSteps: once the cloth runs, 100 fixed steps with the
//   renderer's take-over of each step (goal: no heap call and no engine allocation left over).
// - BM_FourSkinnedScenesOnFourWorkers: one frame of the skinned cloth pass (the jobs of the
//   clothing scenes on a scheduler of four workers, and their wait) with four 32 x 32 skinned
//   cloths in four scenes, against the same frame with one of them alone (goal: <= 1.5).
//
// Counters:
//   engine_vs_bullet, engine_vs_bullet_goal_max, engine_ms, bullet_ms
//   heap_calls_100_steps, engine_live_allocations_growth_100_steps (goal 0 each)
//   four_scenes_vs_one, four_scenes_vs_one_goal_max, one_scene_frame_us, four_scenes_frame_us
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "bench/Dynamics/ClothBenchSupport.h"
#include "bench/Dynamics/PhysicsBenchWorld.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
using clothbench::kSpacing;
using clothbench::Result;
using clothbench::Sheet;

// The sheet as an engine mesh, with normals up and uv.
Mesh* SheetMesh(const Sheet& sheet)
{
    std::vector<Vector3f> points, normals;
    std::vector<Vector2f> uvs;
    for (size_t i = 0; i < sheet.points.size(); i += 3)
    {
        points.emplace_back(sheet.points[i], sheet.points[i + 1], sheet.points[i + 2]);
        normals.emplace_back(0.0f, 1.0f, 0.0f);
        uvs.emplace_back(sheet.points[i], sheet.points[i + 2]);
    }
    std::vector<uint32_t> indices(sheet.indices.begin(), sheet.indices.end());
    auto* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->AwakeFromLoad(kDefaultAwakeFromLoad);
    mesh->SetVertices(points.data(), static_cast<uint32_t>(points.size()));
    mesh->SetNormals(normals.data(), static_cast<uint32_t>(normals.size()));
    mesh->SetUv(0, uvs.data(), static_cast<uint32_t>(uvs.size()));
    mesh->SetSubMeshCount(1, false);
    mesh->SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles);
    return mesh;
}

ChannelAssigns PositionNormalUv()
{
    ChannelAssigns channels;
    for (ShaderChannel c : {kShaderChannelVertex, kShaderChannelNormal, kShaderChannelTexCoord0})
        channels.Bind(c, ChannelAssigns::GetDefaultComponent(c));
    return channels;
}

// The hanging cloth of a sheet, with its renderer and its two corner boxes.
struct HangingCloth
{
    HangingCloth(const Sheet& sheet, Mesh* mesh)
    {
        const float far = (sheet.n - 1) * kSpacing;
        for (float x : {0.0f, far})
        {
            GameObject* corner = NewGameObjectWithTransform("corner");
            corner->GetTransformPtr()->SetPosition(Vector3f(x, 0.0f, far));
            auto* box = static_cast<BoxCollider*>(AddComponent(*corner, ClassID(BoxCollider)));
            box->SetSize(Vector3f(0.04f, 0.04f, 0.04f));
            corners.push_back(box);
        }
        go = NewGameObjectWithTransform("cloth");
        cloth = static_cast<InteractiveCloth*>(Object::Produce(ClassID(InteractiveCloth)));
        cloth->SetMesh(PPtr<Mesh>(mesh));
        cloth->SetThickness(0.01f);
        for (BoxCollider* box : corners)
        {
            ClothAttachment attachment;
            attachment.m_Collider = PPtr<Collider>(box);
            cloth->GetAttachedColliders().push_back(attachment);
        }
        go->AddComponentInternal(cloth);
        renderer = static_cast<ClothRenderer*>(Object::Produce(ClassID(ClothRenderer)));
        go->AddComponentInternal(renderer);
    }
    ~HangingCloth()
    {
        DestroyObjectHighLevel(go);
        for (BoxCollider* box : corners)
            DestroyObjectHighLevel(&box->GetGameObject());
    }
    // One fixed step: the cloth's fixed update, then the physics manager's step.
    void Step(PhysicsManager& manager)
    {
        cloth->FixedUpdate();
        manager.FixedUpdate();
    }
    GameObject* go = nullptr;
    InteractiveCloth* cloth = nullptr;
    ClothRenderer* renderer = nullptr;
    std::vector<BoxCollider*> corners;
};

Result RunEngine(PhysicsManager& manager, const Sheet& sheet, Mesh* mesh, int steps)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    Result result;
    {
        HangingCloth hanging(sheet, mesh);
        const ChannelAssigns channels = PositionNormalUv();
        const double start = ThreadSeconds();
        for (int i = 0; i < steps; ++i)
        {
            hanging.Step(manager);
            hanging.renderer->Render(0, channels);
            device.ClearRecording();
        }
        result.seconds = ThreadSeconds() - start;
        result.lowest = 1e9f;
        const dynamic_array<Vector3f>& positions = hanging.cloth->GetRenderPositions();
        for (uint32_t i = 0; i < hanging.cloth->GetRenderVertexCount(); ++i)
            result.lowest = std::min(result.lowest, positions[i].y);
    }
    SetGfxDevice(nullptr);
    return result;
}

void BM_InteractiveClothAndRendererAgainstBareBullet(benchmark::State& state)
{
    PhysicsManager& manager = SetUpPhysicsBenchWorld();
    const bool smoke = IsBenchmarkSmokeRun();
    const Sheet sheet(smoke ? 8 : 32);
    const int steps = smoke ? 20 : 300;
    Mesh* mesh = SheetMesh(sheet);
    Result engine, bullet;
    engine.seconds = bullet.seconds = 1e30;
    int round = 0;
    for (auto _ : state)
    {
        for (int side = 0; side < 2; ++side)
        {
            const bool engineNow = (side + round) % 2 == 0;
            const Result run = engineNow ? RunEngine(manager, sheet, mesh, steps) : clothbench::RunBullet(sheet, steps);
            Result& best = engineNow ? engine : bullet;
            if (run.seconds < best.seconds)
                best = run;
        }
        ++round;
    }
    DestroySingleObject(mesh);
    const double ratio = engine.seconds / bullet.seconds;
    ReportGoal(state, "engine_vs_bullet", ratio, Goal::AtMost, 1.3);
    state.counters["engine_ms"] = engine.seconds * 1e3;
    state.counters["bullet_ms"] = bullet.seconds * 1e3;
    state.counters["engine_lowest"] = engine.lowest;
    state.counters["bullet_lowest"] = bullet.lowest;
    state.SetLabel(ratio <= 1.3 ? "engine/Bullet within its goal of 1.3" : "engine/Bullet ABOVE its goal of 1.3");
    if (std::fabs(engine.lowest - bullet.lowest) > 0.05f * std::max(1.0f, std::fabs(bullet.lowest)))
        state.SkipWithError("the engine's and Bullet's sheets hang differently");
}
BENCHMARK(BM_InteractiveClothAndRendererAgainstBareBullet)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_HeapCallsOver100RunningClothSteps(benchmark::State& state)
{
    PhysicsManager& manager = SetUpPhysicsBenchWorld();
    const Sheet sheet(IsBenchmarkSmokeRun() ? 8 : 32);
    Mesh* mesh = SheetMesh(sheet);
    long heapCalls = 0, liveGrowth = 0;
    {
        HangingCloth hanging(sheet, mesh);
        for (int i = 0; i < 10; ++i)
        {
            hanging.Step(manager);
            hanging.renderer->UpdateClothVerticesFromPhysics();
        }
        for (auto _ : state)
        {
            const long callsBefore = gProcessHeapCalls.load();
            const long liveBefore = EngineAllocatorState().first;
            for (int i = 0; i < 100; ++i)
            {
                hanging.Step(manager);
                hanging.renderer->UpdateClothVerticesFromPhysics();
            }
            heapCalls = gProcessHeapCalls.load() - callsBefore;
            liveGrowth = EngineAllocatorState().first - liveBefore;
        }
    }
    DestroySingleObject(mesh);
    ReportGoal(state, "heap_calls_100_steps", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "engine_live_allocations_growth_100_steps", static_cast<double>(liveGrowth), Goal::AtMost, 0);
}
BENCHMARK(BM_HeapCallsOver100RunningClothSteps)->Iterations(3);

// Skinned cloths on skinned mesh renderers of the sheet, each in a clothing scene of its own.
std::vector<GameObject*> SkinnedCloths(Mesh* mesh, int count)
{
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i)
    {
        GameObject* go = NewGameObjectWithTransform("cape");
        auto* renderer = static_cast<SkinnedMeshRenderer*>(AddComponent(*go, ClassID(SkinnedMeshRenderer)));
        renderer->SetMesh(PPtr<Mesh>(mesh));
        go->AddComponentInternal(static_cast<SkinnedCloth*>(Object::Produce(ClassID(SkinnedCloth))));
        objects.push_back(go);
    }
    return objects;
}

// Wall time of one frame of the skinned cloth pass, the median of `frames`.
double FrameSeconds(PhysicsManager& manager, int frames)
{
    std::vector<double> times;
    for (int i = 0; i < frames; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        manager.UpdateSkinnedClothes();
        manager.FinishUpdatingSkinnedClothes();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(times);
}

void BM_FourSkinnedScenesOnFourWorkers(benchmark::State& state)
{
    PhysicsManager& manager = SetUpPhysicsBenchWorld();
    systeminfo::SetProcessorCountOverride(5);
    CreateJobScheduler();
    const bool smoke = IsBenchmarkSmokeRun();
    const Sheet sheet(smoke ? 8 : 32);
    const int frames = smoke ? 5 : 100;
    Mesh* mesh = SheetMesh(sheet);
    double one = 0.0, four = 0.0;
    for (auto _ : state)
    {
        std::vector<GameObject*> alone = SkinnedCloths(mesh, 1);
        FrameSeconds(manager, frames / 5 + 1);
        one = FrameSeconds(manager, frames);
        for (GameObject* go : alone)
            DestroyObjectHighLevel(go);
        std::vector<GameObject*> together = SkinnedCloths(mesh, 4);
        FrameSeconds(manager, frames / 5 + 1);
        four = FrameSeconds(manager, frames);
        for (GameObject* go : together)
            DestroyObjectHighLevel(go);
    }
    DestroySingleObject(mesh);
    DestroyJobScheduler();
    systeminfo::SetProcessorCountOverride(0);
    const double ratio = four / one;
    ReportGoal(state, "four_scenes_vs_one", ratio, Goal::AtMost, 1.5);
    state.counters["one_scene_frame_us"] = one * 1e6;
    state.counters["four_scenes_frame_us"] = four * 1e6;
    state.SetLabel(ratio <= 1.5 ? "four scenes within 1.5 x one" : "four scenes ABOVE 1.5 x one");
}
BENCHMARK(BM_FourSkinnedScenesOnFourWorkers)->Iterations(1)->UseRealTime();
} // namespace
