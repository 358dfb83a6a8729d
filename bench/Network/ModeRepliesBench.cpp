// The two list replies of the game modes through NetworkManager's dispatch (ProcMsgs): a full
// special-match list (SC_AllSpecialMatch) and an all-star room list (SC_AllStarList), each with
// 1,000 records against the same reply with 100. Every record is read once, so the counters
// "special_1000_vs_100" and "allstar_1000_vs_100" stay near 10 (goal: at most 12, one run).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/TenfoldRatio.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerState.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/NetworkTestWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

void RegisterAllClasses();

namespace
{
using game::NetworkManager;

class NetworkWorld : public ScriptApiTest
{
public:
    void TestBody() override {}
    void Start()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::InitializeMessageHandlers();
        SetUpTestSuite();
        network_test::SetUpConnectionSuite();
        SetUp();
        manager = NetworkManager::get_Instance();
    }
    void Stop() { TearDown(); }

    // Copies the frame to the receive buffer and dispatches it.
    size_t Deliver(const std::vector<uint8_t>& frame)
    {
        std::memcpy(manager->RecvBuf()->Data(), frame.data(), frame.size());
        manager->ProcMsgs(static_cast<int32_t>(frame.size()));
        return game::PlayerState::Instance().matches.SpecialMatches().size() +
               game::PlayerState::Instance().matches.dicAllStarRoomInfo.size();
    }
    NetworkManager* manager = nullptr;
};

std::vector<uint8_t> SpecialList(int records)
{
    FrameBuilder b(46);
    b.I32(records);
    for (int i = 0; i < records; ++i)
    {
        b.I32(10000 + i).U8(1).I32(0).Zeros(3 + 6).U8(0).U8(0); // the match
        b.U32(60).U8(1).U8(0).U8(3).U16(0);                     // open for an hour
    }
    return b.Finish();
}

std::vector<uint8_t> AllStarList(int records)
{
    FrameBuilder b(80);
    b.I32(records);
    for (int i = 0; i < records; ++i)
        b.I64(90000 + i).I32(2).I32(7001).U8(0).U32(300).I32(0).U8(0);
    return b.Finish();
}

// The world is started once for the program and kept.
NetworkWorld& World()
{
    static NetworkWorld* world = [] {
        LogCapture quiet;
        auto* w = new NetworkWorld();
        w->Start();
        return w;
    }();
    return *world;
}

template <std::vector<uint8_t> (*List)(int)> void Ratio(benchmark::State& state, const char* counter)
{
    NetworkWorld& world = World();
    LogCapture quiet;
    const int large = IsBenchmarkSmokeRun() ? 20 : 1000;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 20;
    const std::vector<uint8_t> smallList = List(large / 10), largeList = List(large);
    const double ratio = TenfoldRatio(
        state, rounds, [&] { return world.Deliver(smallList); }, [&] { return world.Deliver(largeList); });
    ReportGoal(state, counter, ratio, Goal::AtMost, 12);
}

void BM_SpecialMatchListOf1000AgainstListOf100(benchmark::State& state)
{
    Ratio<SpecialList>(state, "special_1000_vs_100");
}
void BM_AllStarListOf1000AgainstListOf100(benchmark::State& state)
{
    Ratio<AllStarList>(state, "allstar_1000_vs_100");
}
BENCHMARK(BM_SpecialMatchListOf1000AgainstListOf100)->Iterations(5);
BENCHMARK(BM_AllStarListOf1000AgainstListOf100)->Iterations(5);
} // namespace
