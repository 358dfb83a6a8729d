// Game-object hot paths. Each benchmark pairs with a baseline measured in the same run; the
// figure to read is the ratio between the two:
// - CachedMatrix vs DirtyMatrix: a cached world-matrix query of a depth-10 transform against the
//   same query after SetCacheDirty (goal: the cached one at least 10x faster);
// - Broadcast vs EmptyLoop16: a message sent to a game object whose 16 components do not handle it
//   against a loop over 16 entries (goal: under 2x; "virtualCalls" counts handler calls: 0);
// - UpdatePass1000: one update pass over 1,000 behaviours ("allocations": the change in live
//   allocations under the labels that lists and containers use, 0; the pass's iterator lives on the
//   stack, so nothing is allocated and freed either);
// - DelayedPass/10000 vs DelayedPass/10: a delayed-call pass with many not-yet-due entries against
//   one with few (goal: within 1.5x).
// Each pair is also timed in one run, in turns, with its goal and goal_met: DirtyOverCachedMatrix,
// BroadcastOverEmptyLoop16 and DelayedPass10000Over10.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/InTurns.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
int g_HandlerCalls = 0;

class BenchBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = 14;
    BenchBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), node(this) {}
    int GetClassIDVirtualInternal() const override { return kClassID; }
    void AddToManager() override { GetBehaviourManager().AddBehaviour(node, 0); }
    void RemoveFromManager() override { GetBehaviourManager().RemoveBehaviour(node); }
    void Update() override { ++updates; }
    static Object* Produce(MemLabelId label, ObjectCreationMode mode)
    {
        return KESTO_NEW_ALIGNED(BenchBehaviour, label, 16)(label, mode);
    }
    BehaviourListNode node;
    int updates = 0;
};

void SetUpEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAllClasses();
    Object::InitializeAllClasses();
    Object::RegisterClass(BenchBehaviour::kClassID, ClassID(Behaviour), "BenchBehaviour", sizeof(BenchBehaviour),
                          &BenchBehaviour::Produce, false);
    Object::InitializeAllClasses();
    GameObject::InitializeMessageIdentifiers();
    Object::CallInitializeClass();
    GameObject::RegisterMessageHandler(
        ClassID(TagManager), kLayerChanged, [](void*, int, MessageData&) { ++g_HandlerCalls; }, 0);
    GameObject::InitializeMessageHandlers();
}

Transform* MakeChain(int depth)
{
    Transform* parent = nullptr;
    for (int i = 0; i < depth; ++i)
    {
        Transform* t = NewGameObjectWithTransform()->GetTransformPtr();
        t->SetLocalTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.1F, 0.2F, 0.3F)), Vector3f(1, 2, 1));
        if (parent != nullptr)
            t->SetParent(parent, SetParentOption::KeepLocalPose);
        parent = t;
    }
    return parent;
}

Transform* RootOf(Transform* t)
{
    while (t->GetParent() != nullptr)
        t = t->GetParent();
    return t;
}

// A game object with 16 components, none of which handles the messages sent to it.
GameObject* GameObjectWith16Colliders()
{
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    for (int i = 0; i < 16; ++i)
        go->AddComponentInternal(static_cast<Component*>(Object::Produce(ClassID(BoxCollider))));
    return go;
}

// The baseline of a broadcast: a loop over 16 entries.
void SumEntries(const std::vector<std::pair<int, void*>>& entries)
{
    int sum = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        sum += entries[i].first;
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
}

void CachedMatrix(benchmark::State& state)
{
    SetUpEngine();
    Transform* leaf = MakeChain(10);
    Matrix4x4f m;
    leaf->CalculateTransformMatrix(m);
    for (auto _ : state)
    {
        leaf->CalculateTransformMatrix(m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(CachedMatrix);

void DirtyMatrix(benchmark::State& state)
{
    SetUpEngine();
    Transform* leaf = MakeChain(10);
    Transform* root = RootOf(leaf);
    Matrix4x4f m;
    for (auto _ : state)
    {
        root->SetCacheDirty();
        leaf->CalculateTransformMatrix(m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(DirtyMatrix);

void Broadcast(benchmark::State& state)
{
    SetUpEngine();
    GameObject* go = GameObjectWith16Colliders();
    g_HandlerCalls = 0;
    MessageData data;
    for (auto _ : state)
    {
        go->SendMessageAny(kTransformChildrenChanged, data);
        benchmark::ClobberMemory();
    }
    ReportGoal(state, "virtualCalls", g_HandlerCalls, Goal::AtMost, 0);
}
BENCHMARK(Broadcast);

void EmptyLoop16(benchmark::State& state)
{
    SetUpEngine();
    std::vector<std::pair<int, void*>> entries(16, std::make_pair(65, nullptr));
    for (auto _ : state)
        SumEntries(entries);
}
BENCHMARK(EmptyLoop16);

void UpdatePass1000(benchmark::State& state)
{
    SetUpEngine();
    GameObject* go = NewGameObjectWithTransform();
    for (int i = 0; i < 1000; ++i)
        go->AddComponentInternal(static_cast<Component*>(Object::Produce(BenchBehaviour::kClassID)));
    GetBehaviourManager().Update();
    const MemLabelId labels[] = {kMemNewDelete, kMemDynamicArray, kMemTempAlloc, kMemBaseObject};
    auto count = [&]() {
        double total = 0;
        for (MemLabelId label : labels)
            total += GetMemoryManager().GetAllocator(label)->GetNumberOfAllocations();
        return total;
    };
    const double before = count();
    for (auto _ : state)
        GetBehaviourManager().Update();
    ReportGoal(state, "allocations", count() - before, Goal::AtMost, 0);
}
BENCHMARK(UpdatePass1000);

double s_Now = 0.0;
const DelayedCallTimeSource kClock = {[](void*) { return s_Now; }, [](void*) { return 1; }, nullptr};

void DelayedPass(benchmark::State& state)
{
    SetUpEngine();
    SetDelayedCallTimeSource(&kClock);
    DelayedCallManager* manager = static_cast<DelayedCallManager*>(Object::Produce(ClassID(DelayedCallManager)));
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, manager);
    GameObject* target = NewGameObjectWithTransform();
    for (int i = 0; i < state.range(0); ++i)
        CallDelayed([](Object*, void*) {}, target, 1000.0F + i, nullptr, 0.0F, nullptr, 2);
    for (auto _ : state)
        manager->Update(2);
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, nullptr);
    delete_object_internal(manager);
}
BENCHMARK(DelayedPass)->Arg(10)->Arg(10000);

// The pairs above, each timed in one run against its baseline, with the goals.
// Calls of each side per turn (a hundred in the smoke run).
const int kPairCalls = IsBenchmarkSmokeRun() ? 100 : 100000;

void DirtyOverCachedMatrix(benchmark::State& state)
{
    SetUpEngine();
    Transform* leaf = MakeChain(10);
    Transform* root = RootOf(leaf);
    Matrix4x4f m;
    leaf->CalculateTransformMatrix(m);
    double ratio = 0;
    for (auto _ : state)
        ratio = FastestInTurnsRatio(
            5,
            [&] {
                return SecondsOf(kPairCalls, [&] {
                    root->SetCacheDirty();
                    leaf->CalculateTransformMatrix(m);
                    benchmark::DoNotOptimize(m);
                });
            },
            [&] {
                return SecondsOf(kPairCalls, [&] {
                    leaf->CalculateTransformMatrix(m);
                    benchmark::DoNotOptimize(m);
                });
            });
    ReportGoal(state, "dirty_over_cached", ratio, Goal::AtLeast, 10);
}
BENCHMARK(DirtyOverCachedMatrix)->Iterations(1);

void BroadcastOverEmptyLoop16(benchmark::State& state)
{
    SetUpEngine();
    GameObject* go = GameObjectWith16Colliders();
    std::vector<std::pair<int, void*>> entries(16, std::make_pair(65, nullptr));
    MessageData data;
    double ratio = 0;
    for (auto _ : state)
        ratio = FastestInTurnsRatio(
            5,
            [&] {
                return SecondsOf(kPairCalls, [&] {
                    go->SendMessageAny(kTransformChildrenChanged, data);
                    benchmark::ClobberMemory();
                });
            },
            [&] { return SecondsOf(kPairCalls, [&] { SumEntries(entries); }); });
    ReportGoal(state, "broadcast_over_loop", ratio, Goal::AtMost, 2);
}
BENCHMARK(BroadcastOverEmptyLoop16)->Iterations(1);

void DelayedPass10000Over10(benchmark::State& state)
{
    SetUpEngine();
    SetDelayedCallTimeSource(&kClock);
    DelayedCallManager* many = static_cast<DelayedCallManager*>(Object::Produce(ClassID(DelayedCallManager)));
    DelayedCallManager* few = static_cast<DelayedCallManager*>(Object::Produce(ClassID(DelayedCallManager)));
    GameObject* target = NewGameObjectWithTransform();
    for (DelayedCallManager* manager : {many, few})
    {
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, manager);
        for (int i = 0; i < (manager == many ? 10000 : 10); ++i)
            CallDelayed([](Object*, void*) {}, target, 1000.0F + i, nullptr, 0.0F, nullptr, 2);
    }
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, nullptr);
    double ratio = 0;
    for (auto _ : state)
        ratio = FastestInTurnsRatio(
            5, [&] { return SecondsOf(kPairCalls, [&] { many->Update(2); }); },
            [&] { return SecondsOf(kPairCalls, [&] { few->Update(2); }); });
    ReportGoal(state, "pass_10000_over_10", ratio, Goal::AtMost, 1.5);
    delete_object_internal(many);
    delete_object_internal(few);
}
BENCHMARK(DelayedPass10000Over10)->Iterations(1);
} // namespace
