// One-frame renderers and level-of-detail selection.
// - one_frame_heap_calls_per_frame: the process's heap calls of a frame after the first, where
//   1,000 one-frame mesh renderers are added, culled by one camera, drawn on the OpenGL ES 3.0
//   device over the no-op GL table and cleared (goal 0).
// - lod_masks_10000_vs_1000: the time of one camera's level selection over 10,000 groups against
//   1,000 (goal at most 11: linear). The median of 15 interleaved rounds.
// - probe_walk_steps_per_frame: the most cells the light-probe walk moves through in one frame
//   for a point crossing a regular probe lattice (8 x 8 x 8 cubes of six cells each) by 0.05 units
//   a frame, starting where it was found the frame before (goal at most 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/LightProbes.h"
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
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/LightProbeCells.h"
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
    ReportGoal(state, "one_frame_heap_calls_per_frame", double(heapCalls), Goal::AtMost, 0);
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
    ReportGoal(state, "lod_masks_10000_vs_1000", ratio, Goal::AtMost, 11);
    ReleaseLODGroupManager();
}
BENCHMARK(BM_LODSelection)->Iterations(1)->Unit(benchmark::kMillisecond);

// A lattice of n³ unit cubes, each split into six cells along its main diagonal, with every
// cell's neighbours found through their shared faces (-1 on the lattice's outside).
LightProbeData ProbeLattice(int n)
{
    LightProbeData data;
    const int side = n + 1;
    auto at = [side](int x, int y, int z) { return (z * side + y) * side + x; };
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                data.positions.push_back(Vector3f(float(x), float(y), float(z)));
    data.coefficients.resize(data.positions.size());
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                for (const auto& order : orders)
                {
                    int c[3] = {x, y, z};
                    Tetrahedron cell;
                    cell.indices[0] = at(c[0], c[1], c[2]);
                    for (int k = 0; k < 3; ++k)
                    {
                        c[order[k]] += 1;
                        cell.indices[k + 1] = at(c[0], c[1], c[2]);
                    }
                    SetInnerCellMatrix(data.positions, cell);
                    data.tetrahedra.push_back(cell);
                }
    // The face opposite corner k of cell t, its probe indices sorted.
    auto faceOf = [&data](int t, int k) {
        std::array<int, 3> face;
        int f = 0;
        for (int j = 0; j < 4; ++j)
            if (j != k)
                face[f++] = data.tetrahedra[t].indices[j];
        std::sort(face.begin(), face.end());
        return face;
    };
    std::map<std::array<int, 3>, std::vector<int>> faces;
    for (int t = 0; t < int(data.tetrahedra.size()); ++t)
        for (int k = 0; k < 4; ++k)
            faces[faceOf(t, k)].push_back(t);
    for (int t = 0; t < int(data.tetrahedra.size()); ++t)
        for (int k = 0; k < 4; ++k)
        {
            int other = -1;
            for (int u : faces[faceOf(t, k)])
                if (u != t)
                    other = u;
            data.tetrahedra[t].neighbors[k] = other;
        }
    return data;
}

void BM_ProbeWalk(benchmark::State& state)
{
    const LightProbeData data = ProbeLattice(8);
    int most = 0;
    bool lost = false;
    for (auto _ : state)
    {
        int cell = -1;
        const Vector3f from(0.3F, 0.45F, 0.7F), to(7.6F, 7.2F, 7.4F);
        const int frames = int(Magnitude(to - from) / 0.05F);
        Vector4f weights;
        float t = 0.0F;
        int steps = 0;
        GetLightProbeInterpolationWeights(data, from, cell, weights, t, steps); // the first find
        for (int frame = 1; frame <= frames; ++frame)
        {
            const Vector3f p = Lerp(from, to, float(frame) / float(frames));
            GetLightProbeInterpolationWeights(data, p, cell, weights, t, steps);
            most = std::max(most, steps);
            if (std::min(std::min(weights.x, weights.y), std::min(weights.z, weights.w)) < -1e-4F)
                lost = true;
        }
    }
    ReportGoal(state, "probe_walk_steps_per_frame", most, Goal::AtMost, 2);
    if (lost)
        state.SkipWithError("the walk ended outside the cell holding the point");
}
BENCHMARK(BM_ProbeWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
