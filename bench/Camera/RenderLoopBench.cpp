// The render loop frame over 200 test renderers with two material slots each (one opaque, one
// transparent), culled and rendered by one camera on the recording device with an empty forward
// path.
// - list_allocations_after_frame_2: times the loop's opaque or transparent list took new storage
//   over 100 frames after the second (expected 0: the lists keep their storage across frames).
// - loop_frame_vs_cull: a frame's cull and render against the cull alone; the ratio is what the
//   render sequence and the entry building add to culling.
#include <benchmark/benchmark.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "bench/Support/BaselineRatio.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/CameraFrame.h"
#include "bench/Support/GoalCounter.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestRenderer.h"

namespace
{
constexpr int kRenderers = 200;

void CullAndRender(Camera& camera, bool render)
{
    RenderManager::UpdateAllRenderers();
    CullAndRenderCamera(camera, render);
}

void BM_RenderLoopFrames(benchmark::State& state)
{
    RegisterTestRenderer();
    InitializeEngineClassesOnce();
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
    RenderLoopPaths paths;
    paths.forwardShader = [](RenderLoopContext&, RenderObjectList&, bool, bool, RenderTexture*, ActiveLights*, bool,
                             bool) {};
    SetRenderLoopPaths(paths);
    Material* opaque = Material::CreateObjectFromCode();
    opaque->SetCustomRenderQueue(2000);
    Material* transparent = Material::CreateObjectFromCode();
    transparent->SetCustomRenderQueue(3000);
    for (int i = 0; i < kRenderers; ++i)
    {
        GameObject* go = NewGameObjectWithTransform("renderer", false);
        go->GetTransformPtr()->SetPosition(Vector3f(float(i % 20) - 10.0F, float(i / 20) - 5.0F, 30.0F));
        auto* renderer = static_cast<TestRenderer*>(AddComponent(*go, ClassID_TestRenderer));
        renderer->SetMaterialCount(2);
        renderer->SetMaterial(PPtr<Material>(opaque), 0);
        renderer->SetMaterial(PPtr<Material>(transparent), 1);
        go->Activate();
    }
    GameObject* cameraObject = NewGameObjectWithTransform("camera", false);
    Camera* camera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
    cameraObject->Activate();
    RenderLoop& loop = camera->GetRenderLoop();

    int listAllocations = 0;
    BaselineRatio measured;
    for (auto _ : state)
    {
        CullAndRender(*camera, true);
        CullAndRender(*camera, true);
        const RenderObjectData* opaqueData = loop.opaqueObjects.data();
        const RenderObjectData* transparentData = loop.transparentObjects.data();
        listAllocations = 0;
        for (int frame = 0; frame < 100; ++frame)
        {
            CullAndRender(*camera, true);
            listAllocations += loop.opaqueObjects.data() != opaqueData ? 1 : 0;
            listAllocations += loop.transparentObjects.data() != transparentData ? 1 : 0;
            opaqueData = loop.opaqueObjects.data();
            transparentData = loop.transparentObjects.data();
        }
        measured = MeasureAgainstBaseline([&] { CullAndRender(*camera, true); },
                                          [&] {
                                              for (int i = 0; i < 100; ++i)
                                                  CullAndRender(*camera, false);
                                          },
                                          10, 100);
    }
    ReportGoal(state, "list_allocations_after_frame_2", double(listAllocations), Goal::AtMost, 0);
    state.counters["loop_frame_vs_cull"] = measured.ratio;
    state.counters["entries_per_frame"] = double(loop.opaqueObjects.size() + loop.transparentObjects.size());
    SetRenderLoopPaths(RenderLoopPaths());
    DestroyAllGameObjectsAndComponents();
    DestroySingleObject(opaque);
    DestroySingleObject(transparent);
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_RenderLoopFrames)->Iterations(3);
} // namespace
