// Animator bindings, each against what it is measured by in the same run:
// - writing 1,000 bound float fields of 100 components (SetGenericFloatPropertyValues, every
//   value changing, each component awoken once) against a plain loop storing and comparing the
//   same floats through the same pointers (goal: writes_over_plain_loop <= 2), with no heap call
//   while writing (write_heap_calls == 0, checked);
// - building the animation-set bindings of a clip with 4,000 bindings against one with 1,000
//   (goal: four_thousand_over_one_thousand <= 4.4, linear growth);
// - binding 100 identical hierarchies builds their component class's field table from its type
//   tree once (type_tree_walks == 1, checked).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/generic/valuearray.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/AnimationBindingProbe.h"
#include "tests/Support/ControllerFixtures.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TorvelClips.h"

using namespace torvel;
using namespace torvel::animation;

namespace
{
// Names and hashes tie everything here together: ProbeHierarchy names its children "c0", "c1" and
// so on, FieldClip hashes the same names into binding paths, and the engine matches the two when
// bindings are created. Each benchmark builds its clips and bindings first, repeats the measured
// work in its own loop of rounds, and tears down after the last reading. The two constants
// multiply to the 1,000 floats of the write benchmark, and kFields must list fields that the probe
// really has, or those bindings find no target.
constexpr int kComponents = 100;
constexpr int kFieldsPerComponent = 10;
const char* const kFields[kFieldsPerComponent] = {"m_A", "m_B", "m_C", "m_D", "m_E", "m_F", "m_G", "m_H", "m_I", "m_J"};

// Wall time of one call on a clock that cannot jump backwards; whatever the callable does, setup
// included, is counted.
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A root with `components` children "c<i>", each with a probe.
GameObject* ProbeHierarchy(int components)
{
    GameObject* root = NewGameObjectWithTransform("root");
    for (int i = 0; i < components; ++i)
    {
        // The name is half of a contract: FieldClip hashes "c" plus the index as the binding path,
        // so a change to one spelling must be made in both.
        GameObject* child = NewGameObjectWithTransform(("c" + std::to_string(i)).c_str(), true, root);
        AddComponent(*child, ClassID_AnimationBindingProbe, nullptr, nullptr);
    }
    return root;
}

// A clip animating every field of the first `components` probes (or `count` float curves of
// made-up fields when count is given).
AnimationClip* FieldClip(int components, int count = 0)
{
    auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
    clip->Reset();
    // A nonzero count overrides components: FieldClip(100) gives 1,000 curves, FieldClip(1) gives
    // 10, and FieldClip(0, 4000) gives 4,000.
    const int curves = count != 0 ? count : components * kFieldsPerComponent;
    torvelclips::ClipSpec spec;
    spec.denseCurves = static_cast<uint32_t>(curves);
    spec.dense.assign(static_cast<size_t>(curves), 0.0f);
    torvelclips::BuildMuscleClip(*clip, spec);
    for (int i = 0; i < curves; ++i)
    {
        GenericBinding b;
        // Without count, curves run component by component: i = 237 is component 23, field 7,
        // "m_H". With count they go round the 100 paths instead: i = 237 is "c37" with the
        // attribute "f237", so 4,000 curves put 40 on each path.
        const int component = count != 0 ? i % kComponents : i / kFieldsPerComponent;
        b.path = processCRC32(("c" + std::to_string(component)).c_str());
        b.attribute = count != 0 ? processCRC32(("f" + std::to_string(i)).c_str())
                                 : processCRC32(kFields[i % kFieldsPerComponent]);
        b.classID = ClassID_AnimationBindingProbe;
        // One binding is added per dense curve, in curve order, so the binding count matches the
        // curve count given to the spec.
        clip->GetBindingConstant().genericBindings.push_back(b);
    }
    return clip;
}

void BM_FloatWritesAgainstPlainLoop(benchmark::State& state)
{
    StartEngineClassesWithBindingProbe();
    // Starts from an empty cache, so that bindings left by an earlier benchmark play no part.
    ResetGenericAnimationBindingCacheForTests();
    // Controller, set, bindings and values all come from this allocator, so it is declared before
    // them and handed back to the destroy calls.
    memory::ChainedAllocator allocator(1 << 20);
    ControllerConstant* controller = controllerfixtures::RichController(allocator);
    GameObject* root = ProbeHierarchy(kComponents);
    AnimationClip* clip = FieldClip(kComponents);
    AnimationSetBindings* set = CreateAnimationSetBindings(controller, {PPtr<AnimationClip>(clip)}, allocator);
    AnimatorGenericBindingConstant* bindings =
        CreateAnimatorGenericBindings(*set, *root->GetTransformPtr(), nullptr, controller, false, allocator);
    ValueArray* values = CreateValueArray(bindings->controllerBindings->valuesConstant, allocator);
    // The addresses the bindings write to, copied out so that the plain loop stores to the very
    // same memory.
    std::vector<float*> pointers;
    for (uint64_t i = 0; i < bindings->floatCurveCount; ++i)
        pointers.push_back(static_cast<float*>(bindings->floatCurves[i].valuePtr));
    // The size test comes first, so front() is not reached on an empty list. After a skip the
    // state loop below runs zero times and nothing is written through the pointers, while the
    // cleanup at the end still runs.
    if (pointers.size() != size_t(kComponents * kFieldsPerComponent) || pointers.front() == nullptr)
        state.SkipWithError("the fields did not bind");

    const int rounds = IsBenchmarkSmokeRun() ? 10 : 2000;
    // Shared by both timed loops and never reset, so each round differs from what the last one
    // left in the fields. With 2,000 rounds field 0 receives 1 to 2000 from the bindings, then
    // 2001 to 4000 from the plain loop. All these sums are whole numbers small enough for a float
    // to hold exactly, so no change is lost to rounding.
    float base = 0;
    long heapCalls = 0;
    double writes = 0, plain = 0;
    volatile int changedSink = 0;
    for (auto _ : state)
    {
        writes = Seconds([&] {
            for (int r = 0; r < rounds; ++r)
            {
                base += 1.0f;
                // The refill is timed here and in the plain loop alike, so it adds the same work
                // to both sides of the ratio.
                for (uint32_t i = 0; i < values->m_FloatCount; ++i)
                    values->m_FloatValues[i] = base + float(i);
                // The counter is read right around the call, so only the write itself can add to
                // heapCalls.
                const long before = gProcessHeapCalls.load();
                SetGenericFloatPropertyValues(*bindings, *values);
                heapCalls += gProcessHeapCalls.load() - before;
            }
        });
        plain = Seconds([&] {
            int changed = 0;
            for (int r = 0; r < rounds; ++r)
            {
                base += 1.0f;
                for (uint32_t i = 0; i < values->m_FloatCount; ++i)
                    values->m_FloatValues[i] = base + float(i);
                for (size_t i = 0; i < pointers.size(); ++i)
                {
                    const float v = values->m_FloatValues[i];
                    // Compares before storing, since after the store the two would be equal.
                    changed += *pointers[i] != v;
                    *pointers[i] = v;
                }
            }
            // The volatile store makes the count observable, which keeps the compiler from
            // dropping the comparisons.
            changedSink = changed;
        });
    }
    (void)changedSink;
    if (heapCalls != 0)
        state.SkipWithError("writing bound floats called the heap");
    ReportGoal(state, "writes_over_plain_loop", plain > 0 ? writes / plain : 0.0, Goal::AtMost, 2);
    ReportGoal(state, "write_heap_calls", double(heapCalls), Goal::AtMost, 0);
    // The bindings hold raw pointers into the probes' fields, so they go before the hierarchy.
    DestroyAnimatorGenericBindings(bindings, allocator);
    DestroyAnimationSetBindings(set, allocator);
    DestroyObjectHighLevel(root);
    DestroySingleObject(clip);
}
// One iteration is enough because the rounds inside repeat the work; writes and plain are
// assigned, not summed, and would keep only the last iteration.
BENCHMARK(BM_FloatWritesAgainstPlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SetBindingsGrowth(benchmark::State& state)
{
    StartEngineClassesWithBindingProbe();
    memory::ChainedAllocator allocator(1 << 20);
    ControllerConstant* controller = controllerfixtures::RichController(allocator);
    // Zero components is fine here: count decides the size, and no hierarchy is needed because
    // only the set bindings are built.
    AnimationClip* small = FieldClip(0, 1000);
    AnimationClip* large = FieldClip(0, 4000);
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 40;
    double smallTime = 0, largeTime = 0;
    // Each build gets a fresh scratch allocator, so no build reuses memory from the one before.
    // The time covers creating and destroying both the set and the allocator.
    auto build = [&](AnimationClip* clip) {
        return Seconds([&] {
            memory::ChainedAllocator scratch(1 << 20);
            DestroyAnimationSetBindings(CreateAnimationSetBindings(controller, {PPtr<AnimationClip>(clip)}, scratch),
                                        scratch);
        });
    };
    // Alternate builds, the best of each kept, so a moment of other load on the machine decides nothing.
    for (auto _ : state)
        for (int r = 0; r < rounds; ++r)
        {
            const double s = build(small), l = build(large);
            // The first round seeds the minimum; starting from the initial 0 would leave std::min
            // at 0 for good.
            smallTime = r == 0 ? s : std::min(smallTime, s);
            largeTime = r == 0 ? l : std::min(largeTime, l);
        }
    // Four times the bindings should cost four times as much, and 4.4 leaves a tenth of slack on
    // that.
    ReportGoal(state, "four_thousand_over_one_thousand", smallTime > 0 ? largeTime / smallTime : 0.0, Goal::AtMost,
               4.4);
    DestroySingleObject(small);
    DestroySingleObject(large);
}
BENCHMARK(BM_SetBindingsGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdenticalHierarchiesWalkTheTypeTreeOnce(benchmark::State& state)
{
    StartEngineClassesWithBindingProbe();
    memory::ChainedAllocator allocator(1 << 20);
    ControllerConstant* controller = controllerfixtures::RichController(allocator);
    // Ten curves, all on "c0", which is the one child that ProbeHierarchy(1) makes.
    AnimationClip* clip = FieldClip(1);
    AnimationSetBindings* set = CreateAnimationSetBindings(controller, {PPtr<AnimationClip>(clip)}, allocator);
    size_t walks = 0;
    for (auto _ : state)
    {
        // Emptied inside the loop, so the entry count read below covers this iteration's 100
        // hierarchies alone.
        ResetGenericAnimationBindingCacheForTests();
        std::vector<GameObject*> roots;
        std::vector<AnimatorGenericBindingConstant*> constants;
        for (int h = 0; h < 100; ++h)
        {
            roots.push_back(ProbeHierarchy(1));
            constants.push_back(CreateAnimatorGenericBindings(*set, *roots.back()->GetTransformPtr(), nullptr,
                                                              controller, false, allocator));
        }
        // Read while all the hierarchies and their bindings still exist, before the teardown can
        // touch anything.
        walks = GetGenericAnimationBindingCache()->GetGeneratedEntryCount();
        for (size_t h = 0; h < roots.size(); ++h)
        {
            DestroyAnimatorGenericBindings(constants[h], allocator);
            DestroyObjectHighLevel(roots[h]);
        }
    }
    // The test is for exactly one, so a count of 0, where the cache built no table at all, fails
    // as well.
    if (walks != 1)
        state.SkipWithError("the component class's type tree was walked more than once");
    state.counters["type_tree_walks"] = double(walks);
    // The set goes only after every binding constant created from it has been destroyed.
    DestroyAnimationSetBindings(set, allocator);
    DestroySingleObject(clip);
}
BENCHMARK(BM_IdenticalHierarchiesWalkTheTypeTreeOnce)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
