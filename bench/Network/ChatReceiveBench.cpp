// The chat client's receive step (decipher in place, split, the C2C_Talk handler keeping its line
// with the kept list at its cap of 50) for 60 player lines: 60 reads of one frame against one read
// of all 60. The work per frame is the same, so the counter "per_frame_60_vs_1" (the time per frame
// of the batched reads over that of the single ones) stays near 1 (goal: at most 1.2, one run).
// And the reply to the chat's ping (SC_Talk_Switch, every 10 s while the chat is open), received
// 100 times after a first one: the collected-heap bytes per reply (goal: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
// Only the collected heap is counted here: the process's heap calls are not wrapped.
#define KESTO_HEAP_COUNTING_SHARED
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/ChatMessages.gen.h"
#include "game/network/ChatNetworkManager.h"
#include "game/core/Cipher.h"
#include "game/social/ChatMessage.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/network/NetworkTestWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

void RegisterAllClasses();

namespace
{
using game::ChatNetworkManager;

class ChatWorld : public ScriptApiTest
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
        chat = ChatNetworkManager::get_Instance();
        for (int i = 0; i < ChatNetworkManager::c_MAX_CHATLOG; ++i)
            chat->SendChatMessage(game::ChatMessage::New(game::eChatType::NORMAL, "w", "kept"));
    }
    // One read of `plain`: enciphered as the server's stream would, then deciphered in place and
    // split as RecvRoutine does.
    void Receive(const std::vector<uint8_t>& plain)
    {
        game::Cipher& cipher = game::Cipher::ChatNetCipher();
        game::XRC4 server = cipher.RCipher;
        game::ByteArray* buffer = chat->RecvBuf();
        server.codeBlock(plain.data(), buffer->Data(), plain.size());
        cipher.DecryptSelf(buffer, static_cast<int32_t>(plain.size()), 0);
        chat->ProcMsgs(static_cast<int32_t>(plain.size()));
    }
    ChatNetworkManager* chat = nullptr;
};

ChatWorld& World()
{
    static ChatWorld* world = [] {
        LogCapture quiet;
        auto* w = new ChatWorld();
        w->Start();
        return w;
    }();
    return *world;
}

std::vector<uint8_t> Talk(int n)
{
    game::C2C_Talk* talk = game::C2C_Talk::New();
    talk->nickname.SetBytes("Rival");
    talk->chat.SetBytes("line " + std::to_string(n));
    game::ByteArray* bytes = game::CNetConverter::ObjectToByteArray(talk);
    return std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->Length());
}

void BM_ChatReceiveSixtyFramesInOneReadAgainstOnePerRead(benchmark::State& state)
{
    ChatWorld& world = World();
    LogCapture quiet;
    constexpr int kFrames = 60;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 20;
    std::vector<std::vector<uint8_t>> single;
    std::vector<uint8_t> batch;
    for (int i = 0; i < kFrames; ++i)
    {
        single.push_back(Talk(i));
        batch.insert(batch.end(), single.back().begin(), single.back().end());
    }
    double bestSingle = 0, bestBatch = 0;
    for (auto _ : state)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            for (const std::vector<uint8_t>& frame : single)
                world.Receive(frame);
        const auto b = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            world.Receive(batch);
        const auto c = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(b - a).count();
        const double t = std::chrono::duration<double>(c - b).count();
        bestSingle = bestSingle == 0 ? s : std::min(bestSingle, s);
        bestBatch = bestBatch == 0 ? t : std::min(bestBatch, t);
    }
    if (world.chat->UnShowedMsg()->get_Count() != ChatNetworkManager::c_MAX_CHATLOG)
        state.SkipWithError("the kept lines left their cap");
    ReportGoal(state, "per_frame_60_vs_1", bestSingle > 0 ? bestBatch / bestSingle : 0.0, Goal::AtMost, 1.2);
}
BENCHMARK(BM_ChatReceiveSixtyFramesInOneReadAgainstOnePerRead)->Iterations(5);

void BM_ChatPingReply(benchmark::State& state)
{
    ChatWorld& world = World();
    LogCapture quiet;
    constexpr int kReplies = 100;
    game::SC_Talk_Switch* reply = game::SC_Talk_Switch::New();
    reply->on = 1;
    game::ByteArray* bytes = game::CNetConverter::ObjectToByteArray(reply);
    const std::vector<uint8_t> frame(bytes->Data(), bytes->Data() + bytes->Length());
    world.Receive(frame);
    long collected = 0;
    for (auto _ : state)
    {
        const long before = CollectedHeapBytes();
        for (int i = 0; i < kReplies; ++i)
            world.Receive(frame);
        collected = CollectedHeapBytes() - before;
    }
    ReportGoal(state, "collected_heap_bytes_per_ping_reply", double(collected) / kReplies, Goal::AtMost, 0);
}
BENCHMARK(BM_ChatPingReply)->Iterations(1);
} // namespace
