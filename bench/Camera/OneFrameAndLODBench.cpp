// One-frame renderers and level-of-detail selection.
// - one_frame_heap_calls_per_frame: the process's heap calls of a frame after the first, where
//   1,000 one-frame mesh renderers are added, culled by one camera, drawn on the OpenGL ES 3.0
//   device over the no-op GL table and cleared (goal 0).
// - lod_masks_10000_vs_1000: the time of one camera's level selection over 10,000 groups against
//   1,000 (goal at most 11: linear). The median of 15 interleaved rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/LODGroup.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshIntermediateRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
double Seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Mesh* NewQuad()
{
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(positions, 4);
    mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

// Adds `count` one-frame renderers in front of the camera, culls, draws what is visible, clears.
void OneFrame(Camera& camera, Mesh& mesh, int count)
{
    for (int i = 0; i < count; ++i)
    {
        Matrix4x4f matrix;
        matrix.SetTranslate(Vector3f(float(i % 40) - 20.0F, float(i / 40) - 12.0F, 60.0F));
        AddMeshIntermediateRenderer(matrix, &mesh, PPtr<Material>(), 0, false, false, 0, i % 2 ? &camera : nullptr);
    }
    Kesto::Scene& scene = Kesto::GetScene();
    scene.BeginCameraRender();
    {
        CullResults results;
        camera.Cull(results);
        ChannelAssigns channels;
        for (const VisibleNode& node : results.nodes)
            node.renderer->Render(0, channels);
    }
    scene.EndCameraRender();
    camera.GetIntermediateRenderers().Clear(0);
    scene.ClearIntermediateRenderers();
}

void BM_OneFrameRenderers(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    SetGLNoOpFunctions();
    gGraphicsCaps = GraphicsCaps();
    gGraphicsCaps.gles.maxAttributes = 16;
    gGraphicsCaps.maxTexUnits = 8;
    gGraphicsCaps.maxTexCoords = 8;
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    auto device = std::make_unique<GfxDeviceGLES30>(nullptr);
    SetGfxDevice(device.get());
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
    Mesh* mesh = NewQuad();
    GameObject* go = NewGameObjectWithTransform("camera", false);
    Camera* camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
    go->Activate();

    const int count = 1000;
    long heapCalls = 0;
    for (auto _ : state)
    {
        OneFrame(*camera, *mesh, count);
        const long before = gProcessHeapCalls.load();
        OneFrame(*camera, *mesh, count);
        heapCalls = gProcessHeapCalls.load() - before;
    }
    state.counters["one_frame_heap_calls_per_frame"] = double(heapCalls);
    state.counters["one_frame_heap_calls_per_frame_goal"] = 0;
    if (heapCalls != 0)
        state.SkipWithError("one-frame renderers made heap calls after the first frame");

    DestroyAllGameObjectsAndComponents();
    DestroySingleObject(mesh);
    RenderManager::SetWindowRect({});
    SetGfxDevice(nullptr);
    device.reset();
    RestoreGLFunctions();
}
BENCHMARK(BM_OneFrameRenderers)->Iterations(1)->Unit(benchmark::kMillisecond);

// Seconds of one selection over the manager's records, averaged over `repeats`.
double SelectionTime(const CullingParameters& params, std::vector<unsigned char>& masks, std::vector<float>& fades,
                     int repeats)
{
    LODGroupManager& manager = GetLODGroupManager();
    masks.resize(manager.GetLODGroupCount());
    fades.resize(manager.GetLODGroupCount());
    const double start = Seconds();
    for (int k = 0; k < repeats; ++k)
    {
        manager.CalculateLODMasks(params, masks.data(), fades.data());
        benchmark::DoNotOptimize(masks.data());
    }
    return (Seconds() - start) / repeats;
}

// `count` active groups of three levels spread over a field in front of the camera.
std::vector<GameObject*> NewGroups(int count)
{
    std::vector<GameObject*> groups;
    for (int i = 0; i < count; ++i)
    {
        GameObject* go = NewGameObjectWithTransform("group", false);
        go->GetTransformPtr()->SetPosition(Vector3f(float(i % 100), 0.0F, float(i / 100)));
        AddComponent(*go, ClassID(LODGroup));
        go->Activate();
        groups.push_back(go);
    }
    return groups;
}

void BM_LODSelection(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    const bool smoke = IsBenchmarkSmokeRun();
    const int small = smoke ? 100 : 1000;
    const int large = small * 10;
    const int repeats = smoke ? 1 : 40;
    CullingParameters params;
    params.lodPosition = Vector3f(50.0F, 5.0F, -10.0F);
    params.lodFieldOfView = 60.0F;
    std::vector<unsigned char> masks;
    std::vector<float> fades;
    double ratio = 0.0;
    for (auto _ : state)
    {
        ReleaseLODGroupManager();
        CreateLODGroupManager();
        std::vector<GameObject*> first = NewGroups(small);
        std::vector<double> smallTimes, largeTimes;
        std::vector<GameObject*> rest = NewGroups(large - small);
        // Interleaved rounds: the extra groups are deactivated (their records removed) for the
        // small figure and activated again for the large one.
        for (GameObject* go : rest)
            go->Deactivate(kNormalDeactivate);
        for (int round = 0; round < 15; ++round)
        {
            smallTimes.push_back(SelectionTime(params, masks, fades, repeats));
            for (GameObject* go : rest)
                go->Activate();
            largeTimes.push_back(SelectionTime(params, masks, fades, repeats));
            for (GameObject* go : rest)
                go->Deactivate(kNormalDeactivate);
        }
        ratio = Median(largeTimes) / Median(smallTimes);
        DestroyAllGameObjectsAndComponents();
    }
    state.counters["lod_masks_10000_vs_1000"] = ratio;
    state.counters["lod_masks_10000_vs_1000_goal"] = 11; // at most
    ReleaseLODGroupManager();
}
BENCHMARK(BM_LODSelection)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
