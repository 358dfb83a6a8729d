// The animator's update, each figure against what it is measured by in the same run:
// - Animator::UpdateAvatars over 256 generic animators (one layer, two states, a clip driving a
//   child's position and a float field each) on no job workers, against the same evaluation
//   stages and writers called in a plain loop over the same data sets (goal:
//   update_over_plain_loop <= 1.5);
// - the update of 1,024 such animators against 256, each the fastest of interleaved rounds (goal:
//   animators1024_over_256 <= 4.5);
// - after a warm-up, a frame calls the heap 0 times and makes 0 engine allocations outside the
//   temporary allocator (frame_heap_calls == 0 and engine_allocations == 0, checked).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/crc32.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "tests/Support/AnimationBindingProbe.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TriggerControllers.h"

namespace
{
// The thread's processor time: on a shared machine wall time counts preemption against the
// longer run.
template <class F> double Seconds(F&& f)
{
    const double start = ThreadSeconds();
    f();
    return ThreadSeconds() - start;
}

constexpr float kFrame = 1.0f / 60;

// Two looping clips moving the child "Box" and the probe's field m_A; states A and B on the
// trigger "Go".
struct GenericAssets : triggercontrollers::GoAssets
{
    GenericAssets()
        : GoAssets(
              {triggercontrollers::PositionBinding("Box"),
               triggercontrollers::FieldBinding("Box", ClassID_AnimationBindingProbe, torvel::processCRC32("m_A"))},
              [](int which, int f) {
                  return std::vector<float>{0.1f * float(f) + float(which), 0, 0, 0.03f * float(f)};
              },
              0.25f, 1, {}, 31, 30, true)
    {
    }
};

struct Rigs
{
    std::vector<GameObject*> objects;
    std::vector<Animator*> animators;

    Rigs(GenericAssets& assets, int count)
    {
        for (int r = 0; r < count; ++r)
        {
            GameObject* go = NewGameObjectWithTransform(("Rig" + std::to_string(r)).c_str());
            GameObject* box = NewGameObjectWithTransform("Box", true, go);
            AddComponent(*box, ClassID_AnimationBindingProbe);
            auto* animator = static_cast<Animator*>(AddComponent(*go, ClassID(Animator)));
            animator->SetRuntimeAnimatorController(assets.controller);
            animator->AwakeFromLoad(kDefaultAwakeFromLoad);
            objects.push_back(go);
            animators.push_back(animator);
        }
        // Out of the manager: the benchmark steps them itself.
        AnimatorManager::ResetForTests();
    }
    ~Rigs()
    {
        for (GameObject* go : objects)
            DestroyObjectHighLevel(go);
    }
    void Update()
    {
        Animator::UpdateAvatars(animators.data(), animators.size(), kFrame, true, false, 0);
        Animator::UpdateAvatars(animators.data(), animators.size(), kFrame, false, true, 0);
    }
    // The same stages and writers, straight over the data sets.
    void PlainLoop()
    {
        using namespace torvel::animation;
        for (Animator* animator : animators)
        {
            const Animator::TorvelDataSet& d = animator->GetDataSet();
            d.m_AvatarInput->m_DeltaTime = kFrame;
            EvaluateAvatarSM(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory,
                             d.m_AvatarWorkspace, d.m_ControllerConstant, d.m_AnimationSetBindings->animationSet);
            EvaluateAvatarLayers(d.m_GenericBindingConstant->controllerBindings, d.m_AvatarInput, d.m_AvatarOutput,
                                 d.m_AvatarMemory, d.m_AvatarWorkspace, d.m_AnimationSetMemory);
        }
        for (Animator* animator : animators)
        {
            const Animator::TorvelDataSet& d = animator->GetDataSet();
            Transform& transform = *animator->GetGameObject().GetTransformPtr();
            SetGenericTransformPropertyValues(*d.m_GenericBindingConstant, *d.m_AvatarOutput->m_DynamicValues,
                                              &transform);
            SetTransformPropertyApplyMainThread(transform, *d.m_GenericBindingConstant, *d.m_AvatarBindingConstant);
            SetGenericFloatPropertyValues(*d.m_GenericBindingConstant, *d.m_AvatarOutput->m_DynamicValues);
            SetGenericPPtrPropertyValues(*d.m_GenericBindingConstant, *d.m_AvatarOutput->m_DynamicValues);
        }
    }
};

void StartOnce()
{
    static const bool started = (MemoryManager::StaticInitialize(), StartEngineClassesWithBindingProbe(), true);
    (void)started;
    AnimatorManager::SetJobScheduler(nullptr);
}

void BM_UpdateAgainstPlainLoop(benchmark::State& state)
{
    StartOnce();
    GenericAssets assets;
    Rigs rigs(assets, 256);
    rigs.Update();
    const int frames = IsBenchmarkSmokeRun() ? 2 : 200;
    double update = 0, plain = 0;
    for (auto _ : state)
    {
        // Interleaved halves so that a noisy moment weighs on both sides.
        for (int half = 0; half < 2; ++half)
        {
            update += Seconds([&] {
                for (int f = 0; f < frames / 2 + 1; ++f)
                    rigs.Update();
            });
            plain += Seconds([&] {
                for (int f = 0; f < frames / 2 + 1; ++f)
                    rigs.PlainLoop();
            });
        }
    }
    ReportGoal(state, "update_over_plain_loop", plain > 0 ? update / plain : 0.0, Goal::AtMost, 1.5);
    state.counters["update_us_per_frame"] = update * 1e6 / (frames + 2);
}
BENCHMARK(BM_UpdateAgainstPlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Animators1024Against256(benchmark::State& state)
{
    StartOnce();
    GenericAssets assets;
    Rigs small(assets, 256), large(assets, 1024);
    small.Update();
    large.Update();
    const int frames = IsBenchmarkSmokeRun() ? 2 : 10;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 16;
    // Each side's fastest round: on a machine shared with other work a round can only be slowed
    // by it, and the rounds take turns so that neither size always follows the other.
    double smallTime = 1e30, largeTime = 1e30, smallPlain = 1e30, largePlain = 1e30;
    auto fastest = [frames](double& best, auto step) {
        best = std::min(best, Seconds([&] {
                            for (int f = 0; f < frames; ++f)
                                step();
                        }));
    };
    for (auto _ : state)
        for (int round = 0; round < rounds; ++round)
        {
            Rigs& first = round % 2 == 0 ? small : large;
            Rigs& second = round % 2 == 0 ? large : small;
            double& firstTime = round % 2 == 0 ? smallTime : largeTime;
            double& secondTime = round % 2 == 0 ? largeTime : smallTime;
            double& firstPlain = round % 2 == 0 ? smallPlain : largePlain;
            double& secondPlain = round % 2 == 0 ? largePlain : smallPlain;
            fastest(firstTime, [&] { first.Update(); });
            fastest(secondTime, [&] { second.Update(); });
            fastest(firstPlain, [&] { first.PlainLoop(); });
            fastest(secondPlain, [&] { second.PlainLoop(); });
        }
    ReportGoal(state, "animators1024_over_256", largeTime / smallTime, Goal::AtMost, 4.5);
    // The same growth of the plain stage loop, printed for comparison.
    state.counters["plain_loop_1024_over_256"] = largePlain / smallPlain;
}
BENCHMARK(BM_Animators1024Against256)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameAllocatesNothing(benchmark::State& state)
{
    StartOnce();
    GenericAssets assets;
    Rigs rigs(assets, 256);
    for (int f = 0; f < 5; ++f)
        rigs.Update();
    const int frames = IsBenchmarkSmokeRun() ? 5 : 500;
    long heapCalls = 0;
    std::uint64_t engineCalls = 0;
    for (auto _ : state)
    {
        MemoryManager& memory = GetMemoryManager();
        const std::uint64_t engineBefore = memory.GetAllocationCallCount();
        const std::uint64_t tempBefore = memory.GetTempAllocationCallCount();
        const long heapBefore = gProcessHeapCalls.load();
        for (int f = 0; f < frames; ++f)
            rigs.Update();
        heapCalls = gProcessHeapCalls.load() - heapBefore;
        const std::uint64_t temp = memory.GetTempAllocationCallCount() - tempBefore;
        engineCalls = memory.GetAllocationCallCount() - engineBefore - temp;
    }
    if (heapCalls != 0)
        state.SkipWithError("an animator frame called the heap");
#if !KESTO_SANITIZE // sanitizer builds serve the temporary allocator's label from the system allocator
    else if (engineCalls != 0)
        state.SkipWithError("an animator frame allocated outside the temporary allocator");
#endif
    ReportGoal(state, "frame_heap_calls", double(heapCalls) / frames, Goal::AtMost, 0);
#if !KESTO_SANITIZE
    ReportGoal(state, "engine_allocations", double(engineCalls) / frames, Goal::AtMost, 0);
#else
    state.counters["engine_allocations"] = double(engineCalls) / frames; // printed, not judged there
#endif
}
BENCHMARK(BM_FrameAllocatesNothing)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
