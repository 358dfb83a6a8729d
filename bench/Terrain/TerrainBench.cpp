// The terrain's patch quadtree over rolling hills: h = 40 sin(2πx/256) cos(2πz/256) +
// 20 sin(2π(x + z)/97) over 1,024 x 1,024 units, sampled 129 x 129 and 513 x 513, the camera at
// (512, 80, 512), 768 pixels high, 60 degrees, pixel error 5.
// - patches_129, patches_513: the patches drawn; patches_513_vs_129: their ratio (goal at most 2
//   for 16 times the samples).
// - select_per_node_513_vs_129: the time of level selection and transitions (steps 1 and 2) per
//   node visited, 513 against 129 (goal at most 1.5), the median of interleaved rounds of the
//   thread's processor time.
// - still_patch_writes_per_frame, still_heap_calls_per_frame: for a still camera after the first
//   frames, the patches whose vertices or indices are written, and the process's heap calls, in a
//   whole frame of the three steps, the patches drawn on the OpenGL ES 3.0 device over the no-op
//   GL table and the one-frame renderers cleared (goal 0 each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "bench/Support/CompilingNoOpGL.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
constexpr float kTerrainSize = 1024.0F;
constexpr float kHeightScale = 100.0F; // the sample 32766 stands for 100 units
const Vector3f kCamera(512.0F, 80.0F, 512.0F);

TerrainData* HillTerrain(int levels)
{
    auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
    data->Reset();
    const int side = 16 * (1 << levels) + 1;
    const float spacing = kTerrainSize / float(side - 1);
    std::vector<SInt16> heights(static_cast<size_t>(side) * side);
    const double pi = 3.14159265358979;
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
        {
            const double wx = x * spacing, wz = z * spacing;
            const double h =
                40 * std::sin(2 * pi * wx / 256) * std::cos(2 * pi * wz / 256) + 20 * std::sin(2 * pi * (wx + wz) / 97);
            heights[static_cast<size_t>(x) * side + z] = static_cast<SInt16>(std::lround(h / kHeightScale * 32766.0));
        }
    data->GetHeightmap().SetHeights(levels, Vector3f(spacing, kHeightScale, spacing), heights);
    std::vector<int> changed;
    data->GetHeightmap().RecomputeInvalidPatches(changed);
    return data;
}

float LODFactor()
{
    return TerrainRenderer::CalculateLODFactor(0.3F, 60.0F, 768.0F, 5.0F);
}

void Select(TerrainRenderer& renderer)
{
    renderer.RenderStep1(kCamera, LODFactor(), 0, 1000.0F);
    renderer.RenderStep2();
}

int Count(TerrainRenderer& renderer, int visibility)
{
    int count = 0;
    for (const QuadTreeNode& node : renderer.GetNodes())
        count += node.visibility == visibility ? 1 : 0;
    return count;
}

// Seconds of one selection divided by the nodes it visited (drawn and split ones).
double SelectionPerNode(TerrainRenderer& renderer, int repeats)
{
    const double start = ThreadSeconds();
    for (int i = 0; i < repeats; ++i)
        Select(renderer);
    const double seconds = (ThreadSeconds() - start) / repeats;
    const int visited = Count(renderer, QuadTreeNode::kDrawn) + Count(renderer, QuadTreeNode::kSplit);
    return seconds / std::max(visited, 1);
}

void BM_TerrainQuadTree(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    const int repeats = IsBenchmarkSmokeRun() ? 5 : 400;
    TerrainData* small = HillTerrain(3);
    TerrainData* large = HillTerrain(5);
    TerrainRenderer smallRenderer(0, small, Vector3f::zero, -1);
    TerrainRenderer largeRenderer(0, large, Vector3f::zero, -1);
    double perNodeRatio = 0.0;
    int patchesSmall = 0, patchesLarge = 0;
    for (auto _ : state)
    {
        Select(smallRenderer);
        Select(largeRenderer);
        patchesSmall = Count(smallRenderer, QuadTreeNode::kDrawn);
        patchesLarge = Count(largeRenderer, QuadTreeNode::kDrawn);
        std::vector<double> ratios;
        for (int round = 0; round < (IsBenchmarkSmokeRun() ? 1 : 15); ++round)
            ratios.push_back(SelectionPerNode(largeRenderer, repeats) / SelectionPerNode(smallRenderer, repeats));
        perNodeRatio = Median(ratios);
    }
    state.counters["patches_129"] = patchesSmall;
    state.counters["patches_513"] = patchesLarge;
    ReportGoal(state, "patches_513_vs_129", double(patchesLarge) / std::max(patchesSmall, 1), Goal::AtMost, 2);
    ReportGoal(state, "select_per_node_513_vs_129", perNodeRatio, Goal::AtMost, 1.5);
    DestroySingleObject(small);
    DestroySingleObject(large);
}
BENCHMARK(BM_TerrainQuadTree)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TerrainStillCameraFrame(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    SetGLCompilingNoOpFunctions();
    gGraphicsCaps = GraphicsCaps();
    gGraphicsCaps.gles.maxAttributes = 16;
    gGraphicsCaps.maxTexUnits = 8;
    gGraphicsCaps.maxTexCoords = 8;
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    auto device = std::make_unique<GfxDeviceGLES30>(nullptr);
    SetGfxDevice(device.get());
    // The built-in terrain shaders and "Diffuse", found by name as in the player.
    auto* registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
    SetManagerPtrInContext(ManagerContext::kScriptMapper, registry);
    std::vector<Shader*> shaders;
    auto add = [&](const std::string& text, const char* name) {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(text);
        registry->AddShader(shader, name);
        shaders.push_back(shader);
    };
    add(builders::kDiffuseShaderText, "Diffuse");
    add(builders::BuildTerrainSplatShaderText(false), "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    add(builders::BuildTerrainSplatShaderText(true), "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    TerrainData* terrain = HillTerrain(5);
    long heapCalls = 0;
    int writes = 0;
    {
        TerrainRenderer renderer(0, terrain, Vector3f::zero, -1);
        Kesto::Scene& scene = Kesto::GetScene();
        ChannelAssigns channels;
        auto frame = [&] {
            Select(renderer);
            renderer.RenderStep3(nullptr, 0, true, nullptr);
            int pending = 0;
            for (const QuadTreeNode& node : renderer.GetNodes())
                pending += (node.flags & (QuadTreeNode::kRebuildVertices | QuadTreeNode::kRebuildIndices)) != 0;
            const IntermediateRenderers& list = scene.GetIntermediateRenderers();
            for (size_t i = 0; i < list.GetRendererCount(); ++i)
                list.GetSceneNodes()[i].renderer->Render(0, channels);
            scene.ClearIntermediateRenderers();
            return pending;
        };
        for (auto _ : state)
        {
            frame();
            frame();
            const long before = gProcessHeapCalls.load();
            writes = frame();
            heapCalls = gProcessHeapCalls.load() - before;
        }
    }
    ReportGoal(state, "still_patch_writes_per_frame", writes, Goal::AtMost, 0);
    ReportGoal(state, "still_heap_calls_per_frame", double(heapCalls), Goal::AtMost, 0);
    if (writes != 0 || heapCalls != 0)
        state.SkipWithError("a still camera wrote patches or made heap calls after the first frames");
    DestroySingleObject(terrain);
    SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
    DestroySingleObject(registry);
    for (Shader* shader : shaders)
        DestroySingleObject(shader);
    SetGfxDevice(nullptr);
    device.reset();
    RestoreGLFunctions();
}
BENCHMARK(BM_TerrainStillCameraFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
