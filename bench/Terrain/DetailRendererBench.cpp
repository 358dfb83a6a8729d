// The detail renderer of a 1 km flat terrain with 16 × 16 patches of billboard grass (one object
// in each of a patch's 8 × 8 cells) and a still camera collecting patches, on the OpenGL ES 3.0
// device over the no-op GL table with the built-in detail shaders.
//
// Counters (BM_DetailsStillCamera), for one render after the warm-up renders, its one-frame
// renderers cleared:
//   still_meshes_built_per_frame: patch meshes built (goal 0);
//   still_heap_calls_per_frame: the process's heap calls (goal 0);
//   still_patches_drawn: the patch meshes submitted (information).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/NoOpDeviceGLES30.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
// Builds a flat grass terrain, a fixed camera and a no-op device, then measures what one more
// render costs once the view has settled. GrassWorld sets up the global state (texture sources,
// script mapper, current camera) and its destructor undoes it. The benchmark warms a
// DetailRenderer up with world.Render, then repeats those steps by hand, with the mesh and heap
// totals read on both sides. The renderer lives in an inner block, so it ends before the world
// destroys the terrain data it was given.
constexpr float kSide = 1000.0F;
// Patches along one side: each covers 1000 / 16 = 62.5 units, the same as the heightmap's sample
// spacing below.
constexpr int kPatches = 16;

struct GrassWorld
{
    ScriptMapper* registry = nullptr;
    // The shaders, then the texture, in the order they were made; the destructor walks it
    // backwards. The registry, terrain data and camera are kept out because each has its own place
    // in the teardown.
    std::vector<Object*> objects;
    Camera* camera = nullptr;
    TerrainData* data = nullptr;
    std::unique_ptr<GfxDeviceGLES30> device;
    Texture::CapsSource capsSource = nullptr;
    Texture::DeviceSource deviceSource = nullptr;

    GrassWorld()
    {
        InitializeEngineClassesOnce();
        device = StartNoOpDeviceGLES30();
        // The previous sources are read before they are replaced, so that the destructor can put
        // them back.
        capsSource = Texture::GetCapsSource();
        deviceSource = Texture::GetDeviceSource();
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gGraphicsCaps); });
        Texture::SetDeviceSource([] { return &GetGfxDevice(); });
        registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, registry);
        for (const auto& [name, text] : builders::NamedShaders())
            if (name.find("TerrainEngine/Details") != std::string::npos)
            {
                auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
                shader->Reset();
                shader->SetScript(text);
                registry->AddShader(shader, name);
                objects.push_back(shader);
            }
        auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        texture->Reset();
        texture->InitTexture(16, 16, kTexFormatRGBA32, 0);
        objects.push_back(texture);
        data = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
        data->Reset();
        // 17 x 17 samples make 16 intervals of 62.5 units, 1000 in all. Every sample is 0, so the
        // ground is flat whatever the vertical scale of 10.
        data->GetHeightmap().SetHeights(0, Vector3f(kSide / 16, 10, kSide / 16), std::vector<SInt16>(17 * 17, 0));
        DetailDatabase& details = *data->GetDetailDatabase();
        DetailPrototype grass;
        grass.prototypeTexture = PPtr<Texture2D>(texture);
        grass.renderMode = kDetailBillboard;
        details.GetDetailPrototypes().push_back(grass);
        details.SetPatchCount(kPatches);
        details.GetPatches().resize(size_t(kPatches) * kPatches);
        for (DetailPatch& patch : details.GetPatches())
        {
            // Index 0 is the single grass prototype pushed above. One layer needs 8 x 8 = 64
            // counts, so the 256 patches hold 16,384 objects.
            patch.layerIndices.push_back(0);
            patch.numberOfObjects.assign(64, 1);
        }
        GameObject& eye = CreateGameObject("Grass Camera", "Transform", nullptr);
        camera = static_cast<Camera*>(AddComponent(eye, ClassID(Camera)));
        camera->SetAspect(1.5F);
        camera->SetFov(60);
        camera->SetFar(1000);
        // Near the middle and 3 units above the ground. The turn is about the vertical axis only,
        // so the view stays level.
        eye.GetTransformPtr()->SetPosition(Vector3f(480, 3, 510));
        eye.GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.7F));
        GetRenderManager().SetCurrentCamera(camera);
    }
    // Users go before what they use: the current camera is unset before its object dies, the
    // manager pointer is cleared before the registry dies, and the terrain data goes before the
    // texture its prototype refers to. The device stops last, after all the objects.
    ~GrassWorld()
    {
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyObjectHighLevel(&camera->GetGameObject());
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(data);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroySingleObject(*it);
        DestroySingleObject(registry);
        Texture::SetCapsSource(capsSource);
        Texture::SetDeviceSource(deviceSource);
        StopNoOpDeviceGLES30(device);
    }
    // Clearing after each render keeps the camera's list from growing, so that the count read
    // later holds one render's patches.
    void Render(DetailRenderer& renderer)
    {
        renderer.Render(*camera, 80.0F, 0, 1.0F, true);
        camera->GetIntermediateRenderers().Clear(0);
    }
};

void BM_DetailsStillCamera(benchmark::State& state)
{
    GrassWorld world;
    long heapCalls = 0;
    int built = 0;
    size_t drawn = 0;
    {
        DetailRenderer renderer(PPtr<TerrainData>(world.data), Vector3f(0, 0, 0), -1);
        for (auto _ : state)
        {
            for (int i = 0; i < 5; ++i)
                world.Render(renderer);
            const int before = renderer.GetMeshesBuilt();
            const long heapBefore = gProcessHeapCalls.load();
            // Written out instead of calling world.Render, because the renderer count must be read
            // between the render and the clear. The heap window covers all three calls.
            renderer.Render(*world.camera, 80.0F, 0, 1.0F, true);
            drawn = world.camera->GetIntermediateRenderers().GetRendererCount();
            world.camera->GetIntermediateRenderers().Clear(0);
            heapCalls = gProcessHeapCalls.load() - heapBefore;
            built = renderer.GetMeshesBuilt() - before;
        }
    }
    ReportGoal(state, "still_meshes_built_per_frame", built, Goal::AtMost, 0);
    ReportGoal(state, "still_heap_calls_per_frame", double(heapCalls), Goal::AtMost, 0);
    state.counters["still_patches_drawn"] = double(drawn);
    if (built != 0 || heapCalls != 0)
        state.SkipWithError("a still camera built patch meshes or called the heap");
    // A view with no grass would meet both zero goals without testing anything, so it counts as an
    // error.
    if (drawn == 0)
        state.SkipWithError("the camera saw no grass");
}
BENCHMARK(BM_DetailsStillCamera)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
