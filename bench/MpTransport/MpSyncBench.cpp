// The state pass of a server's network views over the transport on 127.0.0.1, with one joined
// client: N views (scene ids below 1024) observing their transforms, a tenth of them moving by
// (1, 1, 1) per pass. Reported per pass after warm-up: the bytes of state messages the server sends
// per moving view in mode 1 (goal: exactly 26: the time-stamp prefix, the id, the view id, ten change
// bits and three positions, 202 bits) and per view in mode 2 (goal: 52), the time per view (goal: at
// 1,000 views within 1.1 times that at 100: ten times the views in at most eleven times the time) and
// the heap calls of the pass (goal: 0). Each figure is printed beside its goal, with goal_met.
// The pass's messages leave in the transport's one flush at the end of the update, which the pass's
// time includes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/MpRawClient.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
using Clock = std::chrono::steady_clock;

struct PassFigures
{
    bool ok = false;
    double bytesPerMovingView = 0;
    double bytesPerView = 0;
    double secondsPerView = 0;
    double heapCallsPerPass = 0;
};

// A server manager with `count` views in `mode` and one client; `passes` measured passes.
PassFigures RunPasses(int count, int mode, int passes)
{
    PassFigures figures;
    auto* manager = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    manager->GetPeer()->SetManualPump(true);
    manager->SetSendRate(1e9f);
    std::vector<Transform*> transforms;
    if (manager->InitializeServer(4, 0, false) == 0)
    {
        auto client = std::make_unique<mptest::RawClient>();
        client->peer->Connect("127.0.0.1", uint16_t(manager->GetPort()), nullptr, 0);
        for (int i = 0; i < 5000 && manager->GetConnectionCount() == 0; ++i)
        {
            manager->GetPeer()->Pump(1);
            manager->NetworkUpdate();
            client->peer->Pump(0);
            client->Drain();
        }
        for (int i = 0; i < count; ++i)
        {
            GameObject* go = NewGameObjectWithTransform("Synced");
            auto* view = static_cast<NetworkView*>(Object::Produce(ClassID(NetworkView)));
            GameObject::AddComponentInternal(*go, *view);
            view->Reset();
            view->SetStateSynchronization(mode);
            view->AwakeFromLoad(kDefaultAwakeFromLoad);
            NetworkViewID id;
            id.SetSceneID(uint32_t(1 + i));
            view->SetViewID(id);
            transforms.push_back(go->GetTransformPtr());
        }
        // Services both ends so the connection stays healthy (unreliable messages beyond the
        // client's socket buffer are dropped there: the bytes are counted as the server sends them).
        auto collect = [&] {
            for (int round = 0; round < 50; ++round)
            {
                manager->GetPeer()->Pump(0);
                client->peer->Pump(round == 0 ? 1 : 0);
                client->Drain();
            }
            client->received.clear();
        };
        const int moving = count / 10;
        auto move = [&] {
            for (int i = 0; i < moving; ++i)
                transforms[size_t(i)]->SetLocalPosition(transforms[size_t(i)]->GetLocalPosition() + Vector3f(1, 1, 1));
        };
        // Warm-up: the initial states go out, the records and the transport's free lists fill.
        for (int i = 0; i < 3 && manager->GetConnectionCount() == 1; ++i)
        {
            move();
            manager->NetworkUpdate();
            collect();
        }
        double seconds = 0;
        long heapCalls = 0;
        size_t bytes = 0;
        for (int pass = 0; pass < passes && manager->GetConnectionCount() == 1; ++pass)
        {
            move();
            const uint64_t sentBefore = manager->GetPeer()->GetMessageBytesSent();
            const long before = gProcessHeapCalls.load();
            const auto start = Clock::now();
            manager->NetworkUpdate();
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
            heapCalls += gProcessHeapCalls.load() - before;
            bytes += size_t(manager->GetPeer()->GetMessageBytesSent() - sentBefore);
            collect();
            figures.ok = true;
        }
        figures.bytesPerMovingView = moving > 0 ? double(bytes) / passes / moving : 0;
        figures.bytesPerView = double(bytes) / passes / count;
        figures.secondsPerView = seconds / passes / count;
        figures.heapCallsPerPass = double(heapCalls) / passes;
    }
    DestroyAllGameObjectsAndComponents();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(manager);
    return figures;
}

void Start()
{
    StartEngineClassesWithMessagesOnce();
    InstallFrameManagers();
}

void BM_StatePassBytesAndHeapCalls(benchmark::State& state)
{
    Start();
    const int count = int(state.range(0));
    const int mode = int(state.range(1));
    const int passes = IsBenchmarkSmokeRun() ? 3 : 20;
    BenchGoals goals(state);
    for (auto _ : state)
    {
        const PassFigures f = RunPasses(count, mode, passes);
        if (!f.ok)
        {
            state.SkipWithError("the client did not join the server on 127.0.0.1");
            return;
        }
        if (mode == kStateSyncReliableDeltaCompressed)
            goals.AtMost("bytes_per_moving_view", f.bytesPerMovingView, 26);
        else
            goals.AtMost("bytes_per_view", f.bytesPerView, 52);
        goals.AtMost("heap_calls_per_pass", f.heapCallsPerPass, 0);
        state.counters["ns_per_view"] = f.secondsPerView * 1e9;
    }
}
BENCHMARK(BM_StatePassBytesAndHeapCalls)
    ->Args({100, kStateSyncReliableDeltaCompressed})
    ->Args({1000, kStateSyncReliableDeltaCompressed})
    ->Args({100, kStateSyncUnreliable})
    ->Args({1000, kStateSyncUnreliable})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The time per view at 1,000 views against 100 in one run (unreliable mode: every view sends).
void BM_StatePassTimePerViewScaling(benchmark::State& state)
{
    Start();
    const int passes = IsBenchmarkSmokeRun() ? 3 : 30;
    BenchGoals goals(state);
    for (auto _ : state)
    {
        const PassFigures small = RunPasses(100, kStateSyncUnreliable, passes);
        const PassFigures large = RunPasses(1000, kStateSyncUnreliable, passes);
        if (!small.ok || !large.ok || small.secondsPerView <= 0)
        {
            state.SkipWithError("the client did not join the server on 127.0.0.1");
            return;
        }
        goals.AtMost("ratio_1000_vs_100", large.secondsPerView / small.secondsPerView, 1.1);
    }
}
BENCHMARK(BM_StatePassTimePerViewScaling)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
