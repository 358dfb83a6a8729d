// Scene culling through baked occlusion data against frustum culling alone.
// - occlusion_vs_frustum_16_rooms: 10,000 static renderers spread over 16 rooms in a 4 x 4 grid,
//   each room joined to its neighbours by a door, the camera in a corner room looking across the
//   grid; the time of one camera's culling with the baked data against the same camera with
//   occlusion culling off, each the median of batches of the thread's processor time (goal: at
//   most 0.5).
// - visible_with_occlusion, visible_frustum_only: the renderers each culling keeps.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestRenderer.h"
#include "tools/occlusion/OcclusionBaker.h"

namespace
{
constexpr int kGrid = 4;              // rooms along x and along z
constexpr float kRoomSize = 20.0F;    // along x and z
constexpr float kRoomHeight = 10.0F;  // along y
constexpr int kRendererCount = 10000; // spread evenly over the rooms

void InitializeOnce()
{
    static const bool done = [] {
        MemoryManager::StaticInitialize();
        InitializeEngineClassesOnce(true, &RegisterTestRenderer);
        RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
        return true;
    }();
    (void)done;
}

// The rooms, a door in the middle of every wall two rooms share, and the renderers' boxes as the
// objects (user id = index into the renderer table).
occlusionbake::Input Rooms(const std::vector<TestRenderer*>& renderers)
{
    occlusionbake::Input input;
    auto room = [](int x, int z) { return static_cast<uint32_t>(z * kGrid + x); };
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x)
            input.rooms.push_back(occlusionbake::MakeBox(x * kRoomSize, 0, z * kRoomSize, (x + 1) * kRoomSize,
                                                         kRoomHeight, (z + 1) * kRoomSize));
    const uint32_t firstDoorUserId = static_cast<uint32_t>(renderers.size());
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x)
        {
            const float x0 = x * kRoomSize, z0 = z * kRoomSize, half = kRoomSize * 0.5F;
            const uint32_t id = firstDoorUserId + static_cast<uint32_t>(input.doors.size());
            if (x + 1 < kGrid)
                input.doors.push_back(
                    {room(x, z), room(x + 1, z), id,
                     occlusionbake::MakeBox(x0 + kRoomSize, 0, z0 + half - 2, x0 + kRoomSize, 6, z0 + half + 2)});
            const uint32_t id2 = firstDoorUserId + static_cast<uint32_t>(input.doors.size());
            if (z + 1 < kGrid)
                input.doors.push_back(
                    {room(x, z), room(x, z + 1), id2,
                     occlusionbake::MakeBox(x0 + half - 2, 0, z0 + kRoomSize, x0 + half + 2, 6, z0 + kRoomSize)});
        }
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        AABB box;
        renderers[i]->GetWorldAABB(box);
        const Vector3f min = box.GetMin(), max = box.GetMax();
        input.objects.push_back(
            {static_cast<uint32_t>(i), occlusionbake::MakeBox(min.x, min.y, min.z, max.x, max.y, max.z)});
    }
    return input;
}

std::vector<TestRenderer*> AddRenderers()
{
    uint32_t seed = 777u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    std::vector<TestRenderer*> renderers;
    for (int i = 0; i < kRendererCount; ++i)
    {
        const int room = i % (kGrid * kGrid);
        const float x0 = (room % kGrid) * kRoomSize, z0 = (room / kGrid) * kRoomSize;
        GameObject* go = NewGameObjectWithTransform(nullptr, false);
        go->GetTransformPtr()->SetPosition(Vector3f(x0 + 1.0F + next() * (kRoomSize - 2.0F),
                                                    1.0F + next() * (kRoomHeight - 2.0F),
                                                    z0 + 1.0F + next() * (kRoomSize - 2.0F)));
        auto* renderer = static_cast<TestRenderer*>(AddComponent(*go, ClassID_TestRenderer));
        renderer->SetLocalBounds(AABB(Vector3f::zero, Vector3f(0.5F, 0.5F, 0.5F)));
        go->Activate();
        renderers.push_back(renderer);
    }
    RenderManager::UpdateAllRenderers();
    return renderers;
}

// Seconds per culling (the median of batches), and the renderers the last culling kept.
double TimeCulling(Camera& camera, int count, size_t& visible)
{
    Kesto::Scene& scene = Kesto::GetScene();
    auto cull = [&] {
        scene.BeginCameraRender();
        {
            CullResults results;
            camera.Cull(results);
            visible = results.nodes.size();
            benchmark::DoNotOptimize(results.nodes.data());
        }
        scene.EndCameraRender();
    };
    cull();
    GetMemoryManager().FrameMaintenance(false);
    std::vector<double> batches;
    for (int b = 0; b < 9; ++b)
    {
        const double start = ThreadSeconds();
        for (int i = 0; i < count; ++i)
            cull();
        batches.push_back((ThreadSeconds() - start) / count);
    }
    return Median(batches);
}

void BM_OcclusionVersusFrustum16Rooms(benchmark::State& state)
{
    InitializeOnce();
    const int repeats = IsBenchmarkSmokeRun() ? 1 : 20;
    double ratio = 0.0;
    size_t visibleOcclusion = 0, visibleFrustum = 0;
    for (auto _ : state)
    {
        Kesto::Scene::ResetForTests();
        Renderer::ResetClassStateForTests();
        const std::vector<TestRenderer*> renderers = AddRenderers();
        const std::vector<uint8_t> pvs = occlusionbake::Bake(Rooms(renderers));
        SceneSettings* settings = static_cast<SceneSettings*>(Object::Produce(ClassID(SceneSettings)));
        settings->SetPVSData(pvs.data(), pvs.size());
        settings->SetPVSObjectsArray(std::vector<PPtr<Renderer>>(renderers.begin(), renderers.end()));
        SetManagerPtrInContext(ManagerContext::kSceneSettings, settings);
        settings->AwakeFromLoad(kDefaultAwakeFromLoad);

        // In the corner room, looking across the grid.
        GameObject* cameraObject = NewGameObjectWithTransform("camera", false);
        cameraObject->GetTransformPtr()->SetPosition(Vector3f(2.0F, 3.0F, 2.0F));
        cameraObject->GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.25F * 3.1415927F));
        Camera* camera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
        cameraObject->Activate();

        camera->SetUseOcclusionCulling(true);
        const double occlusion = TimeCulling(*camera, repeats, visibleOcclusion);
        camera->SetUseOcclusionCulling(false);
        const double frustum = TimeCulling(*camera, repeats, visibleFrustum);
        ratio = occlusion / frustum;

        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        DestroySingleObject(settings);
        DestroyAllGameObjectsAndComponents();
        Kesto::Scene::ResetForTests();
    }
    ReportGoal(state, "occlusion_vs_frustum_16_rooms", ratio, Goal::AtMost, 0.5);
    state.counters["visible_with_occlusion"] = double(visibleOcclusion);
    state.counters["visible_frustum_only"] = double(visibleFrustum);
}
BENCHMARK(BM_OcclusionVersusFrustum16Rooms)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
