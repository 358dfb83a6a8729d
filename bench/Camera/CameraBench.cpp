// Cameras projecting world points, and the temporary render-texture pool.
// - worldtoscreen_vs_cameraproject: Camera::WorldToScreenPoint with clean matrices against
//   CameraProject with the matrices and viewport fetched once; the ratio is what the getters' dirty
//   checks and the pixel rectangle add (expected close to 1: at most 1.2).
// - rebuilds_per_1000_clean_calls: matrix rebuilds over 1000 projections of an unmoved camera
//   (expected 0).
// - textures_created_after_first_frame: render textures the pool makes over 100 frames of a fixed
//   request pattern, after the first frame (expected 0).
#include <benchmark/benchmark.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/BaselineRatio.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Times single camera projections against a loop that fetches the camera's matrices once, then
// drives the temporary texture pool through repeated identical frames. Both benchmarks get their
// camera from one helper and destroy all game objects at the end. Each iteration overwrites the
// results of the one before, so the reported figures are those of the last iteration.
Camera* MakeCamera()
{
    InitializeEngineClassesOnce();
    RenderManager::SetWindowRect({0.0F, 0.0F, 1024.0F, 768.0F});
    GameObject* go = NewGameObjectWithTransform("camera");
    Camera* camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
    go->GetTransformPtr()->SetPosition(Vector3f(0.0F, 1.0F, -10.0F));
    return camera;
}

void BM_WorldToScreenPoint(benchmark::State& state)
{
    Camera* camera = MakeCamera();
    Vector3f point(0.25F, 0.5F, 3.0F);
    Vector3f sink;
    BaselineRatio measured;
    int rebuilds = 0;
    for (auto _ : state)
    {
        // An uncounted call first: matrices left stale by creating and moving the camera are
        // rebuilt here, before the rebuild counter is read.
        camera->WorldToScreenPoint(point);
        const int before = camera->GetMatrixRebuildCount();
        measured = MeasureAgainstBaseline(
            [&] {
                sink = camera->WorldToScreenPoint(point);
                // Changes the input on each call so that the work cannot be folded into one
                // result. Floats near 0.25 lie about 3e-8 apart, so a step of 1e-6 is not lost to
                // rounding.
                point.x += 1e-6F;
                benchmark::DoNotOptimize(sink);
            },
            [&] {
                int viewport[4];
                RectfToViewport(camera->GetCameraRect(true), viewport);
                // The references are kept for the whole inner loop, which relies on nothing in it
                // changing the camera.
                const Matrix4x4f& cameraToWorld = camera->GetCameraToWorldMatrix();
                const Matrix4x4f& worldToClip = camera->GetWorldToClipMatrix();
                for (int i = 0; i < 1000; ++i)
                {
                    CameraProject(point, cameraToWorld, worldToClip, viewport, sink);
                    point.x += 1e-6F;
                    benchmark::DoNotOptimize(sink);
                }
            },
            100, 1000);
        // The span covers the baseline's getters as well as the measured calls, so a rebuild
        // caused by either would show.
        rebuilds = camera->GetMatrixRebuildCount() - before;
    }
    ReportGoal(state, "worldtoscreen_vs_cameraproject", measured.ratio, Goal::AtMost, 1.2);
    ReportGoal(state, "rebuilds_per_1000_clean_calls", double(rebuilds), Goal::AtMost, 0);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(BM_WorldToScreenPoint)->Iterations(5);

void BM_TempBufferSteadyFrames(benchmark::State& state)
{
    Camera* camera = MakeCamera();
    GetRenderManager().SetCurrentCamera(camera);
    RenderBufferManager::InitRenderBufferManager();
    RenderBufferManager& pool = GetRenderBufferManager();
    int createdAfterFirst = 0;
    for (auto _ : state)
    {
        int afterFirstFrame = 0;
        for (int frame = 0; frame < 100; ++frame)
        {
            // The three buffers are held together before the first is released, so one cannot
            // serve two requests of the same frame. Later frames repeat the same requests and can
            // reuse what was released.
            RenderTexture* shadow = pool.GetTempBuffer(512, 512, kDepthFormat24, kRTFormatShadowMap, 0);
            RenderTexture* half = pool.GetTempBuffer(-2, -2, kDepthFormatNone, kRTFormatARGB32, 0);
            RenderTexture* depth = pool.GetTempBuffer(-1, -1, kDepthFormat24, kRTFormatDepth, 0);
            pool.ReleaseTempBuffer(depth);
            pool.ReleaseTempBuffer(half);
            pool.ReleaseTempBuffer(shadow);
            // Collecting in each frame makes the pool's own discarding part of the test: a buffer
            // dropped too early would have to be made again and would raise the count.
            pool.GarbageCollect(15);
            if (frame == 0)
                afterFirstFrame = pool.GetCreatedCount();
        }
        // Only creations after frame 0 count: if that frame made 3 and the total is still 3, the
        // result is 0.
        createdAfterFirst = pool.GetCreatedCount() - afterFirstFrame;
        // Empties the pool after the count is read, so the next iteration begins with a first
        // frame again.
        pool.Cleanup();
    }
    ReportGoal(state, "textures_created_after_first_frame", double(createdAfterFirst), Goal::AtMost, 0);
    RenderBufferManager::CleanupRenderBufferManager();
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(BM_TempBufferSteadyFrames)->Iterations(3);
} // namespace
