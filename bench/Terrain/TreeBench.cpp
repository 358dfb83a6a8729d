// The tree renderer of a 1 km flat terrain planted with 10,000 and 40,000 trees at fixed random
// spots (one cone prototype of the built-in tree shader), tree distance 500, billboard distance 50,
// cross-fade 20, on the OpenGL ES 3.0 device over the no-op GL table.
// - moving_per_node_40k_vs_10k: the time of a render per node of the batch tree it visited, the
//   camera on a fixed path across the terrain, 40,000 against 10,000 trees (goal at most 1.5), the
//   median of interleaved rounds of the thread's processor time.
// - still_reorders_per_frame, still_batch_meshes_made_per_frame, still_tree_renderers_created_per_frame,
//   still_heap_calls_per_frame: for a still camera after the warm-up renders (the atlas has settled
//   on its mipmapped copy), the far leaves reordered, the batch meshes made, the mesh-tree renderers
//   created, and the process's heap calls in one render with its one-frame renderers cleared
//   (goal 0 each); still_allocator_block_change: the change of the renderer's allocator blocks over
//   those frames (goal 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "bench/Support/CompilingNoOpGL.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
// Plants cone trees on a flat terrain and measures the tree renderer in two ways: how the cost per
// visited node changes from 10,000 to 40,000 trees along a moving path, and what a settled still
// view still allocates or rebuilds. World sets up the device, shaders, prefab and camera that both
// benchmarks use; Planted makes a terrain, Place moves the camera and Render draws one frame. Each
// TreeRenderer lives in an inner block, so it ends before its terrain data is destroyed, and the
// World goes last.
constexpr float kSide = 1000.0F;

struct World
{
    ScriptMapper* registry = nullptr;
    // The shaders, the cone mesh and the material, in the order they were made. The destructor
    // walks it backwards, so the material goes before the mesh and the shaders.
    std::vector<Object*> objects;
    GameObject* prefab = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<GfxDeviceGLES30> device;
    Texture::CapsSource capsSource = nullptr;
    Texture::DeviceSource deviceSource = nullptr;

    World()
    {
        InitializeEngineClassesOnce();
        // The no-op GL functions and the capabilities are in place before the device is
        // constructed.
        SetGLCompilingNoOpFunctions();
        gGraphicsCaps = GraphicsCaps();
        gGraphicsCaps.gles.maxAttributes = 16;
        gGraphicsCaps.maxTexUnits = 8;
        gGraphicsCaps.maxTexCoords = 8;
        gGraphicsCaps.hasRenderToTexture = true;
        gGraphicsCaps.npotRT = 2;
        gGraphicsCaps.maxRenderTextureSize = 4096;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        // Points into gGraphicsCaps itself, so it sees the values set above without a copy.
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        device = std::make_unique<GfxDeviceGLES30>(nullptr);
        SetGfxDevice(device.get());
        // Render textures as the player has them, for the billboard atlas.
        capsSource = Texture::GetCapsSource();
        deviceSource = Texture::GetDeviceSource();
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gGraphicsCaps); });
        Texture::SetDeviceSource([] { return &GetGfxDevice(); });
        registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, registry);
        // Set only when the loop meets the leaves shader by its exact name. The material below
        // dereferences it, so the built-in shaders must include that name.
        Shader* tree = nullptr;
        for (const auto& [name, text] : builders::NamedShaders())
            if (name.find("Tree") != std::string::npos)
            {
                auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
                shader->Reset();
                shader->SetScript(text);
                registry->AddShader(shader, name);
                objects.push_back(shader);
                if (name == "Nature/Tree Soft Occlusion Leaves")
                    tree = shader;
            }
        // A cone of 16 sides, 2 wide at its base and 8 high.
        auto* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        mesh->Reset();
        std::vector<Vector3f> vertices;
        std::vector<uint32_t> triangles;
        // Each side gets three vertices of its own, 48 in all, and the base is left open. Side 0
        // joins the apex (0, 8, 0) to about (1.85, 0, 0.77) and (2, 0, 0); side 15 ends at the
        // full turn and closes the ring.
        for (int i = 0; i < 16; ++i)
        {
            const float a0 = float(i) / 16 * 6.2831853F, a1 = float(i + 1) / 16 * 6.2831853F;
            // Taken before the three pushes, so it is the index of this side's apex: 0, 3, 6 and
            // so on.
            const uint32_t base = uint32_t(vertices.size());
            vertices.push_back(Vector3f(0, 8, 0));
            vertices.push_back(Vector3f(2 * std::cos(a1), 0, 2 * std::sin(a1)));
            vertices.push_back(Vector3f(2 * std::cos(a0), 0, 2 * std::sin(a0)));
            triangles.insert(triangles.end(), {base, base + 1, base + 2});
        }
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        mesh->SetIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
        mesh->RecalculateBounds();
        objects.push_back(mesh);
        prefab = NewGameObjectWithTransform("Cone Tree", false);
        static_cast<MeshFilter*>(AddComponent(*prefab, ClassID(MeshFilter)))->SetSharedMesh(mesh);
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*prefab, ClassID(MeshRenderer)));
        Material* material = Material::CreateMaterial(*tree, 0);
        objects.push_back(material);
        // The slot is made before material 0 is put into it.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        GameObject* eye = NewGameObjectWithTransform("Tree Camera", false);
        camera = static_cast<Camera*>(AddComponent(*eye, ClassID(Camera)));
        camera->SetAspect(1.5F);
        camera->SetFov(60);
        camera->SetFar(2000);
        GetRenderManager().SetCurrentCamera(camera);
    }
    // The camera and the prefab go first, since the prefab uses the mesh and the material in the
    // list. The registry outlives the shaders registered in it, and the device outlives all the
    // objects. The GL functions are restored only after the device is gone.
    ~World()
    {
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyObjectHighLevel(&camera->GetGameObject());
        DestroyObjectHighLevel(prefab);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroySingleObject(*it);
        DestroySingleObject(registry);
        Texture::SetCapsSource(capsSource);
        Texture::SetDeviceSource(deviceSource);
        SetGfxDevice(nullptr);
        device.reset();
        RestoreGLFunctions();
    }
    static GameObject* NewGameObjectWithTransform(const char* name, bool)
    {
        return &CreateGameObject(name, "Transform", nullptr);
    }
    // The caller owns the returned terrain data and must destroy it before this World, whose
    // prefab its prototype refers to.
    TerrainData* Planted(int count)
    {
        auto* data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        data->Reset();
        data->GetHeightmap().SetHeights(0, Vector3f(kSide / 16, 10, kSide / 16), std::vector<SInt16>(17 * 17, 0));
        TreeDatabase& trees = data->GetTreeDatabase();
        trees.GetTreePrototypes().push_back({PPtr<GameObject>(prefab), 1.0F});
        trees.RefreshPrototypes();
        // Seeded anew in each call, so the sequence repeats: the first 10,000 trees of the 40,000
        // are exactly those of the smaller terrain, and the larger one is the same forest made
        // four times as dense.
        std::mt19937 random(153);
        std::uniform_real_distribution<float> unit(0.0F, 1.0F);
        for (int i = 0; i < count; ++i)
        {
            TreeInstance tree;
            // Positions are fractions of the terrain's sides, not units.
            tree.position = Vector3f(unit(random), 0, unit(random));
            // One draw serves both scales, so a tree keeps its proportions at 0.8 to 1.2 times its
            // size.
            tree.widthScale = tree.heightScale = 0.8F + 0.4F * unit(random);
            tree.color = ColorRGBA32(255, 255, 255, 255);
            tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
            trees.GetInstances().push_back(tree);
        }
        return data;
    }
    // For t from 0 to 1, x runs from 100 to 900 and z stays within 300 to 700, so the camera never
    // leaves the terrain. The result depends on t alone, which gives both tree counts the same
    // path. At t = 0.25 the camera stands at (300, 20, 700).
    void Place(float t)
    {
        // Across the terrain on a gentle curve, looking along the path.
        const float x = 100 + 800 * t, z = 500 + 200 * std::sin(t * 6.2831853F);
        Transform& transform = *camera->GetGameObject().GetTransformPtr();
        transform.SetPosition(Vector3f(x, 20, z));
        transform.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.2F + 0.3F * std::sin(t * 12.0F)));
    }
    // The clear drops the one-frame renderers from the camera's list. The callers read the
    // renderer's own counters after this returns.
    void Render(TreeRenderer& renderer)
    {
        renderer.Render(*camera, {}, 50, 500, 20, 50, 0);
        camera->GetIntermediateRenderers().Clear(0);
    }
};

// Seconds of the path's renders divided by the nodes they visited.
double MovingPerNode(World& world, TreeRenderer& renderer, int steps)
{
    long visited = 0;
    // The timed span also takes in placing the camera and clearing the list, a cost that is the
    // same for both tree counts at each step.
    const double start = ThreadSeconds();
    for (int i = 0; i < steps; ++i)
    {
        // t stops one step short of 1: with 60 steps the last is 59 / 60, about 0.98.
        world.Place(float(i) / float(steps));
        world.Render(renderer);
        // Read after every render and added up, so it is taken as the count of the latest render,
        // not a running total.
        visited += renderer.GetVisitedNodes();
    }
    // The lower bound of 1 avoids a division by zero if no node was visited.
    return (ThreadSeconds() - start) / double(std::max(visited, 1L));
}

void BM_TreesMovingCamera(benchmark::State& state)
{
    World world;
    TerrainData* small = world.Planted(10000);
    TerrainData* large = world.Planted(40000);
    double ratio = 0;
    {
        // Both renderers live through all rounds, so what they build in the first round is there
        // for the later ones.
        TreeRenderer smallRenderer(small->GetTreeDatabase(), Vector3f(0, 0, 0), -1);
        TreeRenderer largeRenderer(large->GetTreeDatabase(), Vector3f(0, 0, 0), -1);
        const int steps = IsBenchmarkSmokeRun() ? 4 : 60;
        for (auto _ : state)
        {
            std::vector<double> ratios;
            // Each round times both sizes close together, so a slow spell tends to affect both
            // parts of a ratio. The median of nine then discards odd rounds, including a first one
            // slowed by set-up work. A smoke run has a single round, whose ratio is the result.
            for (int round = 0; round < (IsBenchmarkSmokeRun() ? 1 : 9); ++round)
                ratios.push_back(MovingPerNode(world, largeRenderer, steps) /
                                 MovingPerNode(world, smallRenderer, steps));
            ratio = Median(ratios);
        }
    }
    ReportGoal(state, "moving_per_node_40k_vs_10k", ratio, Goal::AtMost, 1.5);
    DestroySingleObject(small);
    DestroySingleObject(large);
}
BENCHMARK(BM_TreesMovingCamera)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TreesStillCamera(benchmark::State& state)
{
    World world;
    TerrainData* data = world.Planted(10000);
    long heapCalls = 0;
    int reorders = 0, batchMeshes = 0;
    long renderersCreated = 0, blockChange = 0;
    {
        TreeRenderer renderer(data->GetTreeDatabase(), Vector3f(0, 0, 0), -1);
        // Placed once, at about (340, 20, 690), and not moved again.
        world.Place(0.3F);
        for (auto _ : state)
        {
            // The atlas settles on its mipmapped copy after 16 still renders.
            for (int i = 0; i < 20; ++i)
                world.Render(renderer);
            // Baselines taken after the warm-up, so what the first renders created is not counted.
            const size_t renderers = renderer.GetTreeRendererCount();
            const size_t blocks = renderer.GetAllocatorBlockCount();
            const long before = gProcessHeapCalls.load();
            world.Render(renderer);
            heapCalls = gProcessHeapCalls.load() - before;
            // These two are read before any further render and without a baseline, so they stand
            // for the measured render alone.
            reorders = renderer.GetReorderCount();
            batchMeshes = renderer.GetBatchMeshesMade();
            // Five more renders widen the window for the two differences below to six renders,
            // which also shows growth that does not come in every frame.
            for (int i = 0; i < 5; ++i)
                world.Render(renderer);
            // Both counts are converted before the subtraction, so a drop gives a negative number
            // instead of wrapping round.
            renderersCreated = long(renderer.GetTreeRendererCount()) - long(renderers);
            blockChange = long(renderer.GetAllocatorBlockCount()) - long(blocks);
        }
    }
    ReportGoal(state, "still_reorders_per_frame", reorders, Goal::AtMost, 0);
    ReportGoal(state, "still_batch_meshes_made_per_frame", batchMeshes, Goal::AtMost, 0);
    ReportGoal(state, "still_tree_renderers_created_per_frame", double(renderersCreated), Goal::AtMost, 0);
    ReportGoal(state, "still_heap_calls_per_frame", double(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "still_allocator_block_change", double(blockChange), Goal::AtMost, 0);
    // Stricter than the goals above: a block count that shrank, say by 1, meets "at most 0" but
    // still fails here, because any change means the storage had not settled.
    if (reorders != 0 || batchMeshes != 0 || renderersCreated != 0 || heapCalls != 0 || blockChange != 0)
        state.SkipWithError("a still camera reordered, made meshes or renderers, called the heap or grew storage");
    DestroySingleObject(data);
}
BENCHMARK(BM_TreesStillCamera)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
