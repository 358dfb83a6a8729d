// The toolkit's flip-books per frame.
// - PlayingFlipBooks: 200 looping UISpriteAnimations of eight frames at 30 frames per second on a
//   1/60 s game clock, each frame one Update per animation, against 200 direct spriteName and
//   MakePixelPerfect writes of the same frame names in the same run. "anim_ns" and "direct_ns" per
//   frame, "ratio" the first against the second (goal: within 1.5); "heap_calls" (process heap
//   calls) over all animation frames (goal 0) and "rebuilds" (frame lists built during the frames,
//   goal 0: only a prefix or language change rebuilds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/TestAtlas.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace
{
using namespace toolkit_bench;
constexpr int kFrames = 8;
constexpr double kFrameTime = 1.0 / 60.0;

void PlayingFlipBooks(benchmark::State& state)
{
    StartToolkitWorldOnRealTime([] { zunda::UISpriteAnimation::StaticClass(); });
    const int count = IsBenchmarkSmokeRun() ? 20 : 200;
    std::vector<testatlas::Entry> entries;
    std::vector<brask::GCHandle> names;
    for (int i = 0; i < kFrames; ++i)
    {
        // The entries point at these names: a deque keeps each where it is as more are added.
        static std::deque<std::string> texts;
        texts.push_back("fx_" + std::to_string(i));
        const float x = static_cast<float>(i * 8);
        entries.push_back({texts.back().c_str(), KestoEngine::Rect(x, 0, 8, 8), KestoEngine::Rect(x, 0, 8, 8),
                           KestoEngine::Color32(255, 0, 0, 255)});
        names.emplace_back(brask::String::New(texts.back()));
    }
    zunda::UIAtlas* atlas = testatlas::MakeAtlas("flipbook", 64, 8, entries);
    brask::GCHandle keepAtlas(atlas);
    std::vector<zunda::UISpriteAnimation*> anims;
    std::vector<zunda::UISprite*> direct;
    std::vector<brask::GCHandle> keep;
    for (int i = 0; i < count; ++i)
    {
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("animated"));
        zunda::UISprite* sprite = go->AddComponent<zunda::UISprite>();
        sprite->set_atlas(atlas);
        zunda::UISpriteAnimation* anim = go->AddComponent<zunda::UISpriteAnimation>();
        anim->set_namePrefix(brask::String::New("fx_"));
        anim->Start();
        anim->Reset();
        anims.push_back(anim);
        keep.emplace_back(anim);
        KestoEngine::GameObject* plain = KestoEngine::GameObject::New(brask::String::New("written"));
        zunda::UISprite* written = plain->AddComponent<zunda::UISprite>();
        written->set_atlas(atlas);
        direct.push_back(written);
        keep.emplace_back(written);
    }
    double now = 10.0;
    GetTimeManager().SetTime(now);
    zunda::UISpriteAnimation::ResetRebuildCountForTests();
    double animNs = 0, directNs = 0;
    long frames = 0, heapCalls = 0;
    for (auto _ : state)
    {
        now += kFrameTime;
        GetTimeManager().SetTime(now);
        const long heapBefore = gProcessHeapCalls.load();
        const Clock::time_point t0 = Clock::now();
        for (zunda::UISpriteAnimation* a : anims)
            a->Update();
        const Clock::time_point t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        // The direct writes show the frame an animation shows now, as it would.
        brask::String* name = static_cast<brask::String*>(names[anims[0]->GetCurIndex()].Target());
        const Clock::time_point t2 = Clock::now();
        for (zunda::UISprite* s : direct)
        {
            s->set_spriteName(name);
            s->MakePixelPerfect();
        }
        const Clock::time_point t3 = Clock::now();
        animNs += Nanoseconds(t0, t1);
        directNs += Nanoseconds(t2, t3);
        ++frames;
    }
    state.counters["animations"] = count;
    state.counters["anim_ns"] = animNs / static_cast<double>(frames);
    state.counters["direct_ns"] = directNs / static_cast<double>(frames);
    ReportGoal(state, "ratio", animNs / directNs, Goal::AtMost, 1.5);
    ReportGoal(state, "heap_calls", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "rebuilds", static_cast<double>(zunda::UISpriteAnimation::RebuildCount()), Goal::AtMost, 0);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(PlayingFlipBooks);
} // namespace
