// The toolkit's moving parts per frame.
// - RunningTweens: 500 looping position tweens on real time, each frame one Update per tween,
//   against 500 direct local-position writes of the same interpolated values in the same run.
//   "tween_ns" and "direct_ns" per frame, "ratio" the first against the second; "heap_calls"
//   (process heap calls) and "gc_bytes" (collected heap growth) over all tween frames, goal 0 each.
// - IdleList: a 200-item list with a vertical scroll bar at rest, each frame the draggable panel's
//   and the panel's late updates. Counted over all frames (goal: 0 each): "bounds" (content bounds
//   computed), "bar_alpha_changes" (the bar's alpha written with a new value), "heap_calls";
//   "frame_ns" per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/ToolkitWorld.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "Runtime/Input/TimeHelper.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestList.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISprite.h"

namespace BenchMotion
{
long gBoundsComputed = 0;

// A draggable panel that counts the content bounds it computes.
class CountingDraggablePanel : public zunda::UIDraggablePanel
{
    BRASK_CLASS(CountingDraggablePanel, zunda::UIDraggablePanel)
public:
    void Ctor() { UIDraggablePanel::Ctor(); }
    Bounds get_bounds() override
    {
        if (!mCalculatedBounds)
            ++gBoundsComputed;
        return UIDraggablePanel::get_bounds();
    }
};
void CountingDraggablePanel::Register(brask::ClassBuilder<CountingDraggablePanel>& c)
{
    c.Name("", "CountingDraggablePanel").Constructor(&CountingDraggablePanel::Ctor);
}
} // namespace BenchMotion

namespace
{
using namespace toolkit_bench;
using KestoEngine::Vector3;

void SetUpWorld()
{
    StartToolkitWorldOnRealTime([] { BenchMotion::CountingDraggablePanel::StaticClass(); });
}

void RunningTweens(benchmark::State& state)
{
    SetUpWorld();
    const int count = IsBenchmarkSmokeRun() ? 20 : 500;
    std::vector<zunda::TweenPosition*> tweens;
    std::vector<brask::GCHandle> keep;
    std::vector<KestoEngine::Transform*> direct;
    for (int i = 0; i < count; ++i)
    {
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("tweened"));
        zunda::TweenPosition* t = zunda::TweenPosition::Begin(go, 2.0f, Vector3(100, float(i), 0));
        t->style = zunda::UITweener::Style::Loop;
        t->method = zunda::UITweener::Method::EaseInOut;
        tweens.push_back(t);
        keep.emplace_back(t);
        KestoEngine::GameObject* plain = KestoEngine::GameObject::New(brask::String::New("written"));
        direct.push_back(plain->get_transform());
        keep.emplace_back(plain);
    }
    // A first frame starts every tween.
    for (zunda::TweenPosition* t : tweens)
        t->Update();
    double tweenNs = 0, directNs = 0;
    long frames = 0;
    long heapCalls = 0, gcBytes = 0;
    float factor = 0.0f;
    for (auto _ : state)
    {
        g_RealTime += 0.016;
        const long heapBefore = gProcessHeapCalls.load();
        const long gcBefore = CollectedHeapBytes();
        const Clock::time_point t0 = Clock::now();
        for (zunda::TweenPosition* t : tweens)
            t->Update();
        const Clock::time_point t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        gcBytes += CollectedHeapBytes() - gcBefore;
        factor += 0.008f;
        if (factor > 1.0f)
            factor -= 1.0f;
        const Clock::time_point t2 = Clock::now();
        for (size_t i = 0; i < direct.size(); ++i)
            direct[i]->set_localPosition(Vector3(100, float(i), 0) * factor);
        const Clock::time_point t3 = Clock::now();
        tweenNs += Nanoseconds(t0, t1);
        directNs += Nanoseconds(t2, t3);
        ++frames;
    }
    state.counters["tweens"] = count;
    state.counters["tween_ns"] = tweenNs / static_cast<double>(frames);
    state.counters["direct_ns"] = directNs / static_cast<double>(frames);
    state.counters["ratio"] = tweenNs / directNs;
    ReportGoal(state, "heap_calls", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", static_cast<double>(gcBytes), Goal::AtMost, 0);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(RunningTweens);

void IdleList(benchmark::State& state)
{
    SetUpWorld();
    testlist::ListSpec spec;
    spec.count = IsBenchmarkSmokeRun() ? 20 : 200;
    spec.dragClass = BenchMotion::CountingDraggablePanel::StaticClass();
    testlist::List list = testlist::MakeList(spec);
    brask::GCHandle keepPanel(list.panel);
    // A vertical bar of two sprites beside the list.
    KestoEngine::GameObject* barGo = KestoEngine::GameObject::New(brask::String::New("Scroll Bar"));
    zunda::UIScrollBar* bar = barGo->AddComponent<zunda::UIScrollBar>();
    for (const char* name : {"Background", "Foreground"})
    {
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New(name));
        go->get_transform()->set_parent(barGo->get_transform());
        go->get_transform()->set_localScale(Vector3(20, 200, 1));
        zunda::UISprite* s = go->AddComponent<zunda::UISprite>();
        if (name[0] == 'B')
            bar->set_background(s);
        else
            bar->set_foreground(s);
    }
    bar->set_direction(zunda::UIScrollBar::Direction::Vertical);
    list.drag->verticalScrollBar = bar;
    list.drag->Start();
    bar->Start();
    // Settle: bar faded in, layout done, panel built.
    for (int i = 0; i < 30; ++i)
    {
        g_RealTime += 0.016;
        list.drag->LateUpdate();
        bar->Update();
        list.panel->LateUpdate();
    }
    BenchMotion::gBoundsComputed = 0;
    long alphaChanges = 0, heapCalls = 0, frames = 0;
    double frameNs = 0;
    for (auto _ : state)
    {
        g_RealTime += 0.016;
        const float alpha = bar->get_alpha();
        const long heapBefore = gProcessHeapCalls.load();
        const Clock::time_point t0 = Clock::now();
        list.drag->LateUpdate();
        bar->Update();
        list.panel->LateUpdate();
        frameNs += Nanoseconds(t0, Clock::now());
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        alphaChanges += bar->get_alpha() != alpha ? 1 : 0;
        ++frames;
    }
    state.counters["items"] = spec.count;
    state.counters["frame_ns"] = frameNs / static_cast<double>(frames);
    ReportGoal(state, "bounds", static_cast<double>(BenchMotion::gBoundsComputed), Goal::AtMost, 0);
    ReportGoal(state, "bar_alpha_changes", static_cast<double>(alphaChanges), Goal::AtMost, 0);
    ReportGoal(state, "heap_calls", static_cast<double>(heapCalls), Goal::AtMost, 0);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(IdleList);
} // namespace
