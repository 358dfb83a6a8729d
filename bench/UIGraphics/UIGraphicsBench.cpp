// The UI package's rebuild pass (the registry's PerformUpdate, through Canvas.ForceUpdateCanvases)
// in a world started as the player starts the script runtime.
// - "ratio": a pass over 1,000 dirty sliced images over a pass over 100, in the same run (goal: at
//   most 12; each image costs one mesh build of nine quads).
// - "heap_calls" and "gc_bytes": process heap calls and collected-heap growth per dirty pass after
//   warm-up (goal: 0 for both: vertex lists come from the pool, component lists from the list
//   pools).
// - "idle_heap_calls" and "idle_gc_bytes": the same per pass with nothing dirty (goal: 0), and
//   "idle_rebuilds", the elements such a pass visits (goal: 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/ScriptWorld.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Sprite.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/ui/graphics/Image.h"

namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

// A 32 x 32 sprite with 8-pixel borders.
K::Sprite* SlicedSprite()
{
    auto* texture = static_cast<::Texture2D*>(Scripting::GetCachedPtrFromScriptingWrapper(K::Texture2D::New(32, 32)));
    auto* sprite = static_cast<::Sprite*>(Object::Produce(ClassID(Sprite)));
    const Rectf rect(0, 0, 32, 32);
    sprite->Initialize(rect, Vector2f(0, 0), Vector4f(8, 8, 8, 8), 100.0f);
    sprite->GetWritableRenderData().texture = PPtr<::Texture2D>(texture);
    sprite->GetWritableRenderData().textureRect = rect;
    return static_cast<K::Sprite*>(Scripting::ScriptingWrapperFor(sprite));
}

std::vector<UI::Image*> SlicedImages(int count, K::Sprite* sprite)
{
    K::GameObject* canvas = NewUIElement("Canvas", nullptr)->get_gameObject();
    canvas->AddComponent<K::Canvas>();
    std::vector<UI::Image*> images;
    for (int i = 0; i < count; ++i)
    {
        UI::Image* image = NewUIElement("Image", canvas)->get_gameObject()->AddComponent<UI::Image>();
        image->set_sprite(sprite);
        image->set_type(UI::Image::Type::Sliced);
        images.push_back(image);
    }
    K::Canvas::ForceUpdateCanvases();
    return images;
}

struct Costs
{
    double seconds = 0, heapCalls = 0, gcBytes = 0;
};

template <class F> Costs Measure(int rounds, F&& step)
{
    for (int r = 0; r < 4; ++r) // warm-up: pools and caches filled
        step();
    const long heap0 = gProcessHeapCalls.load();
    const long gc0 = CollectedHeapBytes();
    const double t0 = ThreadSeconds();
    for (int r = 0; r < rounds; ++r)
        step();
    const double t1 = ThreadSeconds();
    Costs c;
    c.seconds = (t1 - t0) / rounds;
    c.heapCalls = double(gProcessHeapCalls.load() - heap0) / rounds;
    c.gcBytes = double(CollectedHeapBytes() - gc0) / rounds;
    return c;
}

Costs DirtyPasses(const std::vector<UI::Image*>& images, int rounds)
{
    return Measure(rounds, [&] {
        for (UI::Image* image : images)
            image->SetVerticesDirty();
        K::Canvas::ForceUpdateCanvases();
    });
}

void BM_UIRebuildPass(benchmark::State& state)
{
    StartScriptWorldOnce();
    K::Sprite* sprite = SlicedSprite();
    const std::vector<UI::Image*> hundred = SlicedImages(100, sprite);
    const std::vector<UI::Image*> thousand = SlicedImages(1000, sprite);
    const int rounds = IsBenchmarkSmokeRun() ? 2 : 50;
    Costs small, large, idle;
    double idleRebuilds = 0;
    for (auto _ : state)
    {
        small = DirtyPasses(hundred, rounds);
        large = DirtyPasses(thousand, rounds);
        idle = Measure(rounds, [&] {
            idleRebuilds += UI::CanvasUpdateRegistry::get_instance()->m_GraphicRebuildQueue->get_Count();
            K::Canvas::ForceUpdateCanvases();
        });
    }
    state.counters["ns_100"] = small.seconds * 1e9;
    state.counters["ns_1000"] = large.seconds * 1e9;
    ReportGoal(state, "ratio", large.seconds / small.seconds, Goal::AtMost, 12);
    ReportGoal(state, "heap_calls", large.heapCalls + small.heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", large.gcBytes + small.gcBytes, Goal::AtMost, 0);
    ReportGoal(state, "idle_heap_calls", idle.heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "idle_gc_bytes", idle.gcBytes, Goal::AtMost, 0);
    ReportGoal(state, "idle_rebuilds", idleRebuilds, Goal::AtMost, 0);
}
BENCHMARK(BM_UIRebuildPass)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
