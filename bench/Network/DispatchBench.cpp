// The receive side's costs, each against a baseline in the same run:
//  - a pass of the frame splitter over a full 64 KiB buffer of complete frames and a 5-byte
//    incomplete tail, against one copy of the whole buffer (goal: far below 1, at most 0.5,
//    since only the tail moves to the front);
//  - the delivery of one message to a receiver whose class has 400 methods, against the same to a
//    receiver with 10 (the handler is found by name at every delivery; goal: at most 1.5);
//  - the same through the reply table, which finds each owner's handlers once when it is filled
//    and then takes one lookup by command per reply (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/network/FrameSplitter.h"
#include "game/messages/ReplyTable.h"
#include "game/network/MsgReceivers.h"
#include "stand-ins/brask/Brask.h"

namespace DispatchBenchClasses
{
// Receivers whose handler stands after `decoys` other methods.
template <int Decoys> class Receiver : public brask::Object
{
    BRASK_CLASS(Receiver, brask::Object)
public:
    int64_t m_Sum;
    void Decoy(game::SC_Ping*) {}
    void OnRecv_SC_Ping(game::SC_Ping* msg) { m_Sum += msg->timestamp; }
};
template <int Decoys> void Receiver<Decoys>::Register(brask::ClassBuilder<Receiver>& c)
{
    static const std::string name = "DispatchBenchReceiver" + std::to_string(Decoys);
    c.Name("", name.c_str());
    static std::vector<std::string> names;
    for (int i = 0; i < Decoys; ++i)
        names.push_back("OnRecv_SC_Decoy" + std::to_string(i));
    for (const std::string& n : names)
        c.Method(n.c_str(), &Receiver::Decoy);
    c.Method("OnRecv_SC_Ping", &Receiver::OnRecv_SC_Ping);
}
} // namespace DispatchBenchClasses

namespace
{
using namespace DispatchBenchClasses;

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

template <class F> double Time(int rounds, F&& f)
{
    const auto a = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
    {
        f();
        benchmark::ClobberMemory();
    }
    return Seconds(std::chrono::steady_clock::now() - a);
}

// Fills the splitter's buffer with frames of an unknown command (skipped where they lie) and the
// first 5 bytes of one more.
int32_t FillWithFrames(game::FrameSplitter& splitter)
{
    constexpr int32_t kFrame = 8192;
    constexpr int32_t kTail = 5;
    uint8_t* bytes = splitter.RecvBuf()->Data();
    std::memset(bytes, 0, game::FrameSplitter::kBufferSize);
    int32_t pos = 0;
    while (pos + kFrame + kTail <= game::FrameSplitter::kBufferSize)
    {
        bytes[pos] = 0x60; // command 0xEA60: no message of that id
        bytes[pos + 1] = 0xEA;
        std::memcpy(bytes + pos + 2, &kFrame, 4);
        pos += kFrame;
    }
    bytes[pos] = 0x60;
    bytes[pos + 1] = 0xEA;
    return pos + kTail;
}

void BM_ProcMsgsMovesOnlyTheTail(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    game::FrameSplitter splitter;
    const auto onFrame = [](game::NetMessage*, int32_t) {};
    const int32_t total = FillWithFrames(splitter);
    for (auto _ : state)
    {
        splitter.ProcMsgs(total, onFrame);
        FillWithFrames(splitter);
    }
    const int rounds = IsBenchmarkSmokeRun() ? 2 : 20000;
    std::vector<uint8_t> from(game::FrameSplitter::kBufferSize, 1), to(game::FrameSplitter::kBufferSize);
    const double copy = Time(rounds, [&] { std::memmove(to.data(), from.data(), from.size()); });
    double pass = 0;
    for (int i = 0; i < rounds; ++i)
    {
        FillWithFrames(splitter);
        pass += Time(1, [&] { splitter.ProcMsgs(total, onFrame); });
    }
    ReportGoal(state, "pass_vs_buffer_copy", pass / copy, Goal::AtMost, 0.5);
    state.counters["kept_bytes"] = splitter.CurRecvBufOffset();
}
BENCHMARK(BM_ProcMsgsMovesOnlyTheTail);

void BM_DispatchByHandlerName(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    brask::Ref<game::SC_Ping> msg = game::SC_Ping::New();
    msg->timestamp = 1;
    brask::Ref<Receiver<10>> few = brask::NewObject<Receiver<10>>();
    brask::Ref<Receiver<400>> many = brask::NewObject<Receiver<400>>();
    for (auto _ : state)
        game::MsgReceivers::ProcMsg(msg, many);
    // Alternating batches, the fastest of each kept: the machine's load and clock changes touch
    // both sides alike.
    const int rounds = IsBenchmarkSmokeRun() ? 2 : 50000;
    double tenNames = 1e30, manyNames = 1e30;
    for (int batch = 0; batch < (IsBenchmarkSmokeRun() ? 1 : 10); ++batch)
    {
        tenNames = std::min(tenNames, Time(rounds, [&] { game::MsgReceivers::ProcMsg(msg, few); }));
        manyNames = std::min(manyNames, Time(rounds, [&] { game::MsgReceivers::ProcMsg(msg, many); }));
    }
    ReportGoal(state, "400_vs_10_names", manyNames / tenNames, Goal::AtMost, 1.5);
    state.counters["delivered"] = static_cast<double>(few->m_Sum + many->m_Sum);
}
BENCHMARK(BM_DispatchByHandlerName);

void BM_DispatchThroughReplyTable(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    brask::Ref<game::SC_Ping> msg = game::SC_Ping::New();
    msg->timestamp = 1;
    brask::Ref<Receiver<10>> few = brask::NewObject<Receiver<10>>();
    brask::Ref<Receiver<400>> many = brask::NewObject<Receiver<400>>();
    game::ReplyTable fewRoutes, manyRoutes;
    fewRoutes.InstallOwner(brask::ClassOf<Receiver<10>>());
    manyRoutes.InstallOwner(brask::ClassOf<Receiver<400>>());
    for (auto _ : state)
        manyRoutes.Dispatch(msg, 0, many, false);
    const int rounds = IsBenchmarkSmokeRun() ? 2 : 50000;
    double tenNames = 1e30, manyNames = 1e30;
    for (int batch = 0; batch < (IsBenchmarkSmokeRun() ? 1 : 10); ++batch)
    {
        tenNames = std::min(tenNames, Time(rounds, [&] { fewRoutes.Dispatch(msg, 0, few, false); }));
        manyNames = std::min(manyNames, Time(rounds, [&] { manyRoutes.Dispatch(msg, 0, many, false); }));
    }
    ReportGoal(state, "table_400_vs_10_names", manyNames / tenNames, Goal::AtMost, 1.5);
    state.counters["routes"] = fewRoutes.Count() + manyRoutes.Count();
    state.counters["delivered"] = static_cast<double>(few->m_Sum + many->m_Sum);
}
BENCHMARK(BM_DispatchThroughReplyTable);
} // namespace

BENCHMARK_MAIN();
