// Idle frames of the UI controls in a world started as the player starts the script runtime: one
// overlay canvas with a canvas scaler whose result does not change, and N scroll rects at rest
// (content inside its view, no velocity). A frame is what the script manager runs: every Update,
// then every LateUpdate.
// - "ns_per_rect_10" and "ns_per_rect_100": a frame's time over the number of scroll rects;
//   "ratio" the larger of the two over the smaller (goal: at most 1.5; a rect at rest costs the
//   same whatever the number of its neighbours).
// - "heap_calls" and "gc_bytes": process heap calls and collected-heap growth per warm frame
//   (goal: 0 for both).
// - "value_events": the scroll rects' onValueChanged calls per warm frame (goal: 0).
// - "scale_writes": warm frames after which the canvas's scale factor, written behind the scaler's
//   back, was written again (goal: 0: an unchanged result is not rewritten).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/UI/Canvas.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/ScriptWorld.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/events/Events.h"
#include "scripting-api/ui/controls/CanvasScaler.h"
#include "scripting-api/ui/controls/ScrollRect.h"

namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

long gValueEvents = 0;

// Counts the scroll rects' value events.
class ValueCounter : public brask::Object
{
    BRASK_CLASS(ValueCounter, brask::Object)
public:
    void Scrolled(K::Vector2) { ++gValueEvents; }
};
void ValueCounter::Register(brask::ClassBuilder<ValueCounter>& c)
{
    c.Name("", "ValueCounter").Method("Scrolled", &ValueCounter::Scrolled);
}

struct Scene
{
    K::Canvas* canvas = nullptr;
    K::GameObject* root = nullptr;
    K::RectTransform* firstContent = nullptr;
    UI::CanvasScaler* scaler = nullptr;
};

// The canvas, its scaler and `count` scroll rects, each a 200 x 100 view over a 200 x 100 content.
Scene Build(int count)
{
    Scene s;
    s.root = NewUIElement("Canvas", nullptr)->get_gameObject();
    s.canvas = s.root->AddComponent<K::Canvas>();
    static_cast<::Canvas*>(Scripting::GetCachedPtrFromScriptingWrapper(s.canvas))
        ->SetRenderMode(::Canvas::kScreenSpaceOverlay);
    s.scaler = s.root->AddComponent<UI::CanvasScaler>();
    ValueCounter* counter = brask::NewObject<ValueCounter>();
    BraskMethod* scrolled = brask_class_get_method_from_name(ValueCounter::StaticClass(), "Scrolled", 1);
    for (int i = 0; i < count; ++i)
    {
        K::GameObject* view = NewUIElement("View", s.root)->get_gameObject();
        K::RectTransform* content = NewUIElement("Content", view);
        auto* scroll = view->AddComponent<UI::ScrollRect>();
        scroll->set_content(content);
        if (i == 0)
            s.firstContent = content;
        scroll->get_onValueChanged()->AddListener(K::Events::KestoAction<K::Vector2>::Create(counter, scrolled));
    }
    K::Canvas::ForceUpdateCanvases();
    return s;
}

void Frame()
{
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
}

struct Costs
{
    double seconds = 0, heapCalls = 0, gcBytes = 0, valueEvents = 0, scaleWrites = 0;
};

// Whether a frame runs the scaler's Update and the scroll rects' LateUpdate: a new scale factor of
// the scaler reaches the canvas, and a content moved behind its rect's back is reported.
bool FramesRunTheControls(const Scene& s)
{
    const long events0 = gValueEvents;
    s.firstContent->set_anchoredPosition(K::Vector2(0, 10));
    s.scaler->set_scaleFactor(2);
    Frame();
    const bool ran = gValueEvents > events0 && s.canvas->get_scaleFactor() == 2.0f;
    s.firstContent->set_anchoredPosition(K::Vector2(0, 0));
    s.scaler->set_scaleFactor(1);
    Frame();
    return ran && s.canvas->get_scaleFactor() == 1.0f;
}

Costs IdleFrames(const Scene& s, int frames)
{
    for (int f = 0; f < 8; ++f)
        Frame();
    Costs c;
    const long events0 = gValueEvents;
    const long heap0 = gProcessHeapCalls.load();
    const long gc0 = CollectedHeapBytes();
    const double t0 = ThreadSeconds();
    for (int f = 0; f < frames; ++f)
        Frame();
    const double t1 = ThreadSeconds();
    c.seconds = (t1 - t0) / frames;
    c.heapCalls = double(gProcessHeapCalls.load() - heap0) / frames;
    c.gcBytes = double(CollectedHeapBytes() - gc0) / frames;
    c.valueEvents = double(gValueEvents - events0) / frames;
    // Outside the timed frames: a scale written behind the scaler's back must stay.
    constexpr float kSentinel = 7.0f;
    for (int f = 0; f < 16; ++f)
    {
        s.canvas->set_scaleFactor(kSentinel);
        Frame();
        if (s.canvas->get_scaleFactor() != kSentinel)
            ++c.scaleWrites;
    }
    s.canvas->set_scaleFactor(1.0f);
    return c;
}

void BM_UIControlsIdleFrames(benchmark::State& state)
{
    ValueCounter::StaticClass();
    StartScriptWorldOnce();
    const int frames = IsBenchmarkSmokeRun() ? 4 : 2000;
    Costs small, large;
    for (auto _ : state)
    {
        // One scene at a time: the managers run every active behaviour.
        Scene ten = Build(10);
        if (!FramesRunTheControls(ten))
        {
            state.SkipWithError("a frame does not run the scaler's Update or the scroll rects' LateUpdate");
            return;
        }
        small = IdleFrames(ten, frames);
        ten.root->SetActive(false);
        Scene hundred = Build(100);
        large = IdleFrames(hundred, frames / 4 > 0 ? frames / 4 : 1);
        hundred.root->SetActive(false);
    }
    const double perRect10 = small.seconds / 10, perRect100 = large.seconds / 100;
    state.counters["ns_per_rect_10"] = perRect10 * 1e9;
    state.counters["ns_per_rect_100"] = perRect100 * 1e9;
    ReportGoal(state, "ratio", std::max(perRect10, perRect100) / std::min(perRect10, perRect100), Goal::AtMost, 1.5);
    ReportGoal(state, "heap_calls", std::max(small.heapCalls, large.heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", std::max(small.gcBytes, large.gcBytes), Goal::AtMost, 0);
    ReportGoal(state, "value_events", small.valueEvents + large.valueEvents, Goal::AtMost, 0);
    ReportGoal(state, "scale_writes", small.scaleWrites + large.scaleWrites, Goal::AtMost, 0);
}
BENCHMARK(BM_UIControlsIdleFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
