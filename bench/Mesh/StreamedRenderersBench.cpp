// The renderers that stream their geometry at every draw, on the OpenGL ES 3.0 device over the
// no-op GL table.
// - BM_SpriteBatches: 1,000 sprite renderers (four vertices, six indices each) through
//   SpriteRenderer::RenderMultiple against writing the same vertices with
//   TransformSpriteVerticesNEON into a plain buffer; ratio = batches / plain (goal <= 3), and the
//   process heap calls of one frame after the first (goal 0).
// - BM_TrailDraw: one trail of 1,000 points drawn against one of 100; ratio (goal <= 11, linear
//   work gives about 10) and heap calls of one draw after the first.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Filters/Mesh/TrailRenderer.h"
#include "Runtime/Filters/Mesh/TransformVertex.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Measures two renderers that write their vertices anew for each draw, keeping the fastest sample
// of each side. Both benchmarks begin with StartDevice, bind the same three channels and make one
// unmeasured draw before sampling. The sprite benchmark compares batched rendering with a bare
// vertex transform of the same instances, while the trail benchmark compares two lengths of the
// same renderer. Heap calls are read around the renderer's own call and kept as a maximum. Scene
// objects are destroyed before the global device pointer is cleared.
const int kSprites = 1000;

// The callable is a template parameter, not a std::function, so wrapping a lambda costs no heap
// allocation that the callers' heap counts would pick up.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The caller owns the device, while the global set here is a plain pointer to it. Each benchmark
// must therefore hold the result until its end and call SetGfxDevice(nullptr) before it goes out
// of scope. The capabilities are reset and their GLES pointer set before the device is
// constructed.
std::unique_ptr<GfxDeviceGLES30> StartDevice()
{
    InitializeEngineClassesOnce();
    SetGLNoOpFunctions();
    gGraphicsCaps = GraphicsCaps();
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    auto device = std::make_unique<GfxDeviceGLES30>(nullptr);
    SetGfxDevice(device.get());
    return device;
}

ChannelAssigns PositionColorUv()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    return channels;
}

void BM_SpriteBatches(benchmark::State& state)
{
    auto device = StartDevice();
    Sprite* sprite = static_cast<Sprite*>(Object::Produce(ClassID(Sprite)));
    sprite->Initialize(Rectf(0, 0, 32, 32), Vector2f(0, 0), Vector4f(0, 0, 0, 0), 32);
    SpriteRenderData& rd = sprite->GetWritableRenderData();
    for (const Vector3f& p :
         {Vector3f(-0.5F, -0.5F, 0), Vector3f(0.5F, -0.5F, 0), Vector3f(0.5F, 0.5F, 0), Vector3f(-0.5F, 0.5F, 0)})
        rd.vertices.push_back(SpriteVertex{p, Vector2f(0, 0)});
    // Two triangles sharing the diagonal from corner 0 to corner 2 cover the unit square.
    rd.indices = {0, 1, 2, 0, 2, 3};
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);

    std::vector<GameObject*> objects;
    std::vector<BatchInstanceData> instances(kSprites);
    for (int i = 0; i < kSprites; ++i)
    {
        GameObject* go = &CreateGameObject("Sprite", "Transform", nullptr);
        // Lays the sprites out in rows of 40: sprite 85 sits at x = 5, y = 2, and 1,000 sprites
        // fill 25 rows.
        go->GetTransformPtr()->SetLocalPosition(Vector3f(float(i % 40), float(i / 40), 0));
        auto* renderer = static_cast<SpriteRenderer*>(AddComponent(*go, ClassID(SpriteRenderer)));
        renderer->SetSprite(sprite);
        instances[size_t(i)].renderer = renderer;
        // The matrix is taken once, after the position is set. Moving a sprite later would need it
        // read again, as both timed sides use this copy.
        instances[size_t(i)].xform = renderer->GetTransformInfo().worldMatrix;
        objects.push_back(go);
    }
    const ChannelAssigns channels = PositionColorUv();
    // Four vertices of 24 bytes per sprite: a position of 12, a colour of 4 and a UV of 8. That
    // makes 96 bytes a sprite and 96,000 in all.
    std::vector<uint8_t> plain(size_t(kSprites) * 4 * 24);
    const int frames = IsBenchmarkSmokeRun() ? 2 : 50;
    double batches = 0, direct = 0;
    long heapCalls = 0;
    for (auto _ : state)
    {
        SpriteRenderer::RenderMultiple(instances.data(), instances.size(), channels); // first frame
        for (int f = 0; f < frames; ++f)
        {
            const long before = gProcessHeapCalls.load();
            const double b =
                Seconds([&] { SpriteRenderer::RenderMultiple(instances.data(), instances.size(), channels); });
            // Read before the plain transform runs, so the count covers the batched call alone.
            heapCalls = std::max(heapCalls, gProcessHeapCalls.load() - before);
            const double d = Seconds([&] {
                // Each sprite writes its own 96-byte slot, so sprite 2 starts at byte 192. The
                // source size passed is that of four SpriteVertex records, which is separate from
                // the 24-byte output stride.
                for (int i = 0; i < kSprites; ++i)
                    TransformSpriteVerticesNEON(plain.data() + size_t(i) * 4 * 24, instances[size_t(i)].xform,
                                                4 * sizeof(SpriteVertex), rd.vertices.data(),
                                                ColorRGBA32(255, 255, 255, 255), false, false);
                benchmark::DoNotOptimize(plain.data());
            });
            // The first frame seeds both minimums, so the initial zeros never win the comparison.
            batches = f == 0 ? b : std::min(batches, b);
            direct = f == 0 ? d : std::min(direct, d);
        }
    }
    ReportGoal(state, "ratio", direct > 0 ? batches / direct : 0, Goal::AtMost, 3);
    ReportGoal(state, "heap_calls_per_frame", static_cast<double>(heapCalls), Goal::AtMost, 0);
    // The renderers refer to the sprite, so their objects are destroyed before it.
    for (GameObject* go : objects)
        DestroyObjectHighLevel(go);
    DestroySingleObject(sprite);
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_SpriteBatches)->Iterations(1)->Unit(benchmark::kMillisecond);

// A trail of `points` recorded points, one unit apart along x.
TrailRenderer* MakeTrail(int points)
{
    GameObject* go = &CreateGameObject("Trail", "Transform", nullptr);
    auto* trail = static_cast<TrailRenderer*>(AddComponent(*go, ClassID(TrailRenderer)));
    // A very long lifetime keeps early points from expiring while later ones are recorded, so the
    // trail keeps its intended length.
    trail->SetTime(1e9F);
    // Below the one-unit step between positions, so no step is too short to record a point.
    trail->SetMinVertexDistance(0.1F);
    for (int p = 0; p < points; ++p)
    {
        // The move has to come before the update, which samples the transform's current position.
        go->GetTransformPtr()->SetLocalPosition(Vector3f(float(p), 0, 0));
        trail->UpdateRenderer();
    }
    return trail;
}

// Returns the fastest of the timed draws and raises heapCalls to the worst count seen. Both trails
// share that counter, so a heap call in either one shows in the reported figure.
double DrawSeconds(TrailRenderer& trail, const ChannelAssigns& channels, int frames, long& heapCalls)
{
    trail.Render(0, channels); // first draw
    double best = 0;
    for (int f = 0; f < frames; ++f)
    {
        const long before = gProcessHeapCalls.load();
        const double s = Seconds([&] { trail.Render(0, channels); });
        heapCalls = std::max(heapCalls, gProcessHeapCalls.load() - before);
        best = f == 0 ? s : std::min(best, s);
    }
    return best;
}

void BM_TrailDraw(benchmark::State& state)
{
    auto device = StartDevice();
    GameObject* cameraObject = &CreateGameObject("Camera", "Transform", nullptr);
    cameraObject->GetTransformPtr()->SetLocalPosition(Vector3f(0, 0, -10));
    auto* camera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
    // Render is passed no camera, so the current one is set here before any draw. It stands 10
    // units off the line along which the trails lie.
    GetRenderManager().SetCurrentCamera(camera);
    TrailRenderer* small = MakeTrail(100);
    TrailRenderer* large = MakeTrail(1000);
    const ChannelAssigns channels = PositionColorUv();
    const int frames = IsBenchmarkSmokeRun() ? 2 : 50;
    double ratio = 0;
    long heapCalls = 0;
    for (auto _ : state)
    {
        const double smallSeconds = DrawSeconds(*small, channels, frames, heapCalls);
        const double largeSeconds = DrawSeconds(*large, channels, frames, heapCalls);
        // Segments number one less than points, so linear work gives 999 / 99, about 10.1, which
        // is still under the limit of 11.
        ratio = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
    }
    ReportGoal(state, "ratio", ratio, Goal::AtMost, 11);
    ReportGoal(state, "heap_calls_per_frame", static_cast<double>(heapCalls), Goal::AtMost, 0);
    // Cleared before the camera object is destroyed, so the render manager is not left with a
    // pointer to a dead camera.
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyObjectHighLevel(&small->GetGameObject());
    DestroyObjectHighLevel(&large->GetGameObject());
    DestroyObjectHighLevel(cameraObject);
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_TrailDraw)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
