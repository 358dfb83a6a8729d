// One fixed step of 500 running effects of four families, 125 each: label alpha blinks, smooth
// slider fills, constant shakes and two-scale pumps, each changing its property every step;
// against 500 direct writes of the same properties in the same run. "effects_ns" and "direct_ns"
// per step, "ratio" the first against the second (goal: within 2), "heap_calls" (process heap
// calls) and "gc_bytes" (collected heap growth) over all effect steps (goal: 0 each).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/ProgressBars.h"
#include "game/ui-widgets/effects/ScalePumping.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace
{
using namespace toolkit_bench;
using KestoEngine::Quaternion;
using KestoEngine::Vector3;

// Long enough that no effect ends during the run.
constexpr float kForever = 1.0e6f;

// The name is made into a script string on every call, so the script runtime must be up before the
// first use.
KestoEngine::GameObject* NewObject(const char* name)
{
    return KestoEngine::GameObject::New(brask::String::New(name));
}

// Each effect family is built beside a plain object of the same kind, so the direct writes never
// touch an object an effect drives. Google Benchmark may call this function several times with
// different iteration counts, so each call builds its own objects and clears them at the end.
void EffectsStep(benchmark::State& state)
{
    StartToolkitWorldOnRealTime([] {});
    // A smoke run makes 4 * 5 = 20 effects instead of 500.
    const int perFamily = IsBenchmarkSmokeRun() ? 5 : 125;
    std::vector<game::CLabelColorAlphaFlash*> blinks;
    std::vector<game::CSmoothIncreaseUISlider*> bars;
    std::vector<game::CCameraShake2*> shakes;
    std::vector<game::CScalePumping2*> pumps;
    std::vector<zunda::UILabel*> labels;
    std::vector<zunda::UISlider*> sliders;
    std::vector<KestoEngine::Transform*> shaken, pumped;
    // The vectors hold plain pointers only; these handles keep the collected objects alive until
    // the last step has run.
    std::vector<brask::GCHandle> keep;
    for (int i = 0; i < perFamily; ++i)
    {
        KestoEngine::GameObject* go = NewObject("blink");
        // The object stays inactive until the label and timing fields are set, so the blink first
        // becomes active fully configured.
        go->SetActive(false);
        zunda::UILabel* label = go->AddComponent<zunda::UILabel>();
        auto* blink = go->AddComponent<game::CLabelColorAlphaFlash>();
        blink->m_LabelAlpha = label;
        blink->m_AlphaValue = 0.25f;
        blink->m_TickTime = 0.0f; // a flip every step
        go->SetActive(true);
        blinks.push_back(blink);

        go = NewObject("bar");
        go->AddComponent<zunda::UISlider>();
        auto* bar = go->AddComponent<game::CSmoothIncreaseUISlider>();
        bar->SetParam(0.0f, 1.0f, kForever, 0.0f);
        bars.push_back(bar);

        go = NewObject("shake");
        auto* shake = go->AddComponent<game::CCameraShake2>();
        shake->StartShake(5.0f, 5.0f, kForever, 0.0f);
        shakes.push_back(shake);

        go = NewObject("pump");
        auto* pump = go->AddComponent<game::CScalePumping2>();
        pump->SetScalePumpingParam(Vector3(1, 1, 1), Vector3(1.3f, 1.3f, 1), Vector3(1, 1, 1));
        // 1 << 30 is 1,073,741,824, a count the run cannot use up.
        pump->SetPumpingOption(1 << 30, 0.0f, kForever);
        pumps.push_back(pump);

        for (KestoEngine::ZedaDurerurod* effect :
             std::initializer_list<KestoEngine::ZedaDurerurod*>{blink, bar, shake, pump})
            keep.emplace_back(effect);

        KestoEngine::GameObject* plain = NewObject("plain label");
        labels.push_back(plain->AddComponent<zunda::UILabel>());
        plain = NewObject("plain slider");
        sliders.push_back(plain->AddComponent<zunda::UISlider>());
        shaken.push_back(NewObject("plain shaken")->get_transform());
        pumped.push_back(NewObject("plain pumped")->get_transform());
        for (KestoEngine::Object* o :
             std::initializer_list<KestoEngine::Object*>{labels.back(), sliders.back(), shaken.back(), pumped.back()})
            keep.emplace_back(o);
    }
    // A first step each: every effect under way.
    const auto step = [&] {
        // FixedUpdate is called by hand, family by family, so the timed span holds the effects'
        // own work and no engine loop around it.
        for (auto* e : blinks)
            e->FixedUpdate();
        for (auto* e : bars)
            e->FixedUpdate();
        for (auto* e : shakes)
            e->FixedUpdate();
        for (auto* e : pumps)
            e->FixedUpdate();
    };
    // This step runs before any counter is read, so whatever the effects set up on first use does
    // not count against the goals of zero.
    step();
    double effectsNs = 0, directNs = 0;
    long steps = 0, heapCalls = 0, gcBytes = 0;
    bool flag = false;
    float value = 0.0f;
    for (auto _ : state)
    {
        // Both counters are read before t0 and again after t1, which keeps the cost of reading
        // them out of the effects' time.
        const long heapBefore = gProcessHeapCalls.load();
        const long gcBefore = CollectedHeapBytes();
        const Clock::time_point t0 = Clock::now();
        step();
        const Clock::time_point t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        gcBytes += CollectedHeapBytes() - gcBefore;
        // The same properties written directly: the alpha flipped, the fill moved on, a random
        // offset and tilt, the scale switched.
        flag = !flag;
        // The fill grows by 0.02 / 1,000,000 = 2e-8 a step. Starting from zero, a float still
        // resolves so small a change, so successive writes differ.
        value += 0.02f / kForever;
        const Clock::time_point t2 = Clock::now();
        // The flag is true on the first measured step, so the alpha goes 0.25, 1, 0.25 and so on,
        // never repeating the value of the step before.
        for (zunda::UILabel* l : labels)
            l->set_alpha(flag ? 0.25f : 1.0f);
        for (zunda::UISlider* s : sliders)
            s->set_sliderValue(value);
        for (KestoEngine::Transform* t : shaken)
        {
            Vector3 p = KestoEngine::Random::get_insideUnitSphere() * 5.0f;
            // Dropping z flattens the random point, leaving an offset at most 5 units long in the
            // xy plane.
            p.z = 0.0f;
            t->set_localPosition(p);
            const float r1 = KestoEngine::Random::Range(-5.0f, 5.0f);
            const float r2 = KestoEngine::Random::Range(-5.0f, 5.0f);
            // Each draw lies within 5 either way, so the tilt about x and y stays within 0.2 * 5 =
            // 1.
            t->set_localRotation(Quaternion::Euler(0.2f * r1, 0.2f * r2, 0.0f));
        }
        for (KestoEngine::Transform* t : pumped)
            t->set_localScale(flag ? Vector3(1, 1, 1) : Vector3(1.3f, 1.3f, 1));
        const Clock::time_point t3 = Clock::now();
        effectsNs += Nanoseconds(t0, t1);
        directNs += Nanoseconds(t2, t3);
        ++steps;
    }
    state.counters["effects"] = 4.0 * perFamily;
    state.counters["effects_ns"] = effectsNs / static_cast<double>(steps);
    state.counters["direct_ns"] = directNs / static_cast<double>(steps);
    // Both totals cover the same number of steps, so their quotient equals that of the per-step
    // averages.
    ReportGoal(state, "ratio", effectsNs / directNs, Goal::AtMost, 2);
    // This is a sum over the whole run, not an average: a single heap call in one step misses the
    // goal.
    ReportGoal(state, "heap_calls", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", static_cast<double>(gcBytes), Goal::AtMost, 0);
    // The handles go before the objects they hold; no pointer in the vectors may be used after
    // this.
    keep.clear();
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(EffectsStep);
} // namespace
