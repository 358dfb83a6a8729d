// One frame of skinned-mesh deformation (UpdateAllSkinnedMeshes) on the OpenGL ES 3.0 device over
// the no-op GL table: a renderer with 1,000 bones against one with 100, ten vertices a bone.
// - ratio: time of the large frame over the small one (linear work gives about 10; goal at most 11).
// - heap_calls_per_frame: process heap calls of one frame after the first.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Compares the update time of two skinned renderers that differ in bone count and so, at a fixed
// number of vertices per bone, in vertex count. MakeSkinned builds the mesh, its skin and the bone
// objects; FrameSeconds then shows one renderer, runs the static update repeatedly and hides it
// again. BM_SkinnedMeshFrame installs the device before building either renderer and divides the
// two best times. One heap-call maximum is passed by reference through both measurements, so it
// covers both sizes.
const int kVerticesPerBone = 10;

// A renderer of `bones` bones, each moving its own run of ten vertices.
SkinnedMeshRenderer* MakeSkinned(int bones, std::vector<Object*>& made)
{
    const int count = bones * kVerticesPerBone;
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The caller destroys the meshes itself, after the game objects whose renderers use them, so
    // each one is recorded here.
    made.push_back(mesh);
    std::vector<Vector3f> positions(static_cast<size_t>(count));
    std::vector<Vector3f> normals(static_cast<size_t>(count), Vector3f(0, 0, 1));
    std::vector<BoneInfluence> influences(static_cast<size_t>(count));
    std::vector<uint32_t> triangles;
    for (int i = 0; i < count; ++i)
    {
        positions[i] = Vector3f(float(i) * 0.01F, float(i % 3), 0);
        // The weights sum to 1, and the modulo wraps the second bone to stay in range: with 100
        // bones, vertex 995 gets bones 99 and (99 + 1) % 100 = 0.
        influences[i] = {{0.75F, 0.25F, 0, 0}, {i / kVerticesPerBone, (i / kVerticesPerBone + 1) % bones, 0, 0}};
        // Neighbouring triangles share two vertices, so n vertices give n - 2 triangles: 1,000
        // vertices make 998 triangles, or 2,994 indices. The test keeps the last index below
        // count.
        if (i + 2 < count)
            triangles.insert(triangles.end(), {uint32_t(i), uint32_t(i + 1), uint32_t(i + 2)});
    }
    mesh->SetVertices(positions.data(), uint32_t(count));
    mesh->SetNormals(normals.data(), uint32_t(count));
    mesh->SetIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    mesh->SetSkin(influences.data(), uint32_t(count));
    // One bind pose per bone, matching the length of the bone list built below.
    mesh->SetBindPoses(std::vector<Matrix4x4f>(static_cast<size_t>(bones), Matrix4x4f::identity));

    GameObject* go = &CreateGameObject("Skinned", "Transform", nullptr);
    std::vector<PPtr<Transform>> boneList;
    for (int b = 0; b < bones; ++b)
    {
        GameObject* bone = &CreateGameObject("Bone", "Transform", nullptr);
        bone->GetTransformPtr()->SetLocalPosition(Vector3f(float(b), 0, 0));
        boneList.push_back(PPtr<Transform>(bone->GetTransformPtr()));
    }
    auto* renderer = static_cast<SkinnedMeshRenderer*>(AddComponent(*go, ClassID(SkinnedMeshRenderer)));
    renderer->SetQuality(2);
    renderer->SetBones(boneList);
    renderer->SetMesh(mesh);
    renderer->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return renderer;
}

// Returns the fastest of the timed frames, or 0 when frames is 0. heapCalls is raised, never
// reset, so the caller must set it to zero before the first call.
double FrameSeconds(SkinnedMeshRenderer& renderer, int frames, long& heapCalls)
{
    // The static update is given no renderer, so this call and BecameInvisible at the end are what
    // keep the two sizes apart. A renderer left visible would add its work to the other's time.
    renderer.BecameVisible();
    // Runs outside both the clock and the heap count, so one-off set-up work does not show up in
    // the figures.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kSkinPassRegular, nullptr); // first frame
    double best = 0;
    for (int f = 0; f < frames; ++f)
    {
        const long before = gProcessHeapCalls.load();
        const auto a = std::chrono::steady_clock::now();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kSkinPassRegular, nullptr);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        // Keeps the worst frame, not a sum: frames with 0, 2 and 1 heap calls report 2.
        heapCalls = std::max(heapCalls, gProcessHeapCalls.load() - before);
        // Zero stands for "no sample yet"; without that case std::min would hold best at 0 for
        // good.
        best = best == 0 ? seconds : std::min(best, seconds);
    }
    renderer.BecameInvisible();
    return best;
}

void BM_SkinnedMeshFrame(benchmark::State& state)
{
    InitializeEngineClassesOnce();
    SetGLNoOpFunctions();
    gGraphicsCaps = GraphicsCaps();
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    auto device = std::make_unique<GfxDeviceGLES30>(nullptr);
    SetGfxDevice(device.get());

    std::vector<Object*> made;
    SkinnedMeshRenderer* small = MakeSkinned(100, made);
    SkinnedMeshRenderer* large = MakeSkinned(1000, made);
    const int frames = IsBenchmarkSmokeRun() ? 2 : 20;
    double ratio = 0;
    long heapCalls = 0;
    for (auto _ : state)
    {
        const double smallSeconds = FrameSeconds(*small, frames, heapCalls);
        const double largeSeconds = FrameSeconds(*large, frames, heapCalls);
        // 10,000 vertices against 1,000 give about 10 when the work is linear, so the limit of 11
        // leaves a tenth for fixed costs and noise.
        ratio = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
    }
    ReportGoal(state, "ratio", ratio, Goal::AtMost, 11);
    state.counters["heap_calls_per_frame"] = static_cast<double>(heapCalls);

    DestroyObjectHighLevel(&small->GetGameObject());
    DestroyObjectHighLevel(&large->GetGameObject());
    for (Object* object : made)
        DestroySingleObject(object);
    // The global device pointer is cleared while the unique_ptr still owns the device, which is
    // freed when the function returns. The renderers and meshes go first, with the device still
    // installed.
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_SkinnedMeshFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
