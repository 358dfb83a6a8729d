// NetworkManager's connection procedure against real loopback sockets: the bounded connect
// (at least three one-second polls, ending early when the attempt completes), the connect to the
// loopback entry with its session key and a guest's login, and the wait for the key giving up on
// the shell's clock. Then the whole procedure as the player loop runs it: the probe of the content
// server over the player's HTTP transfers, a guest's login before the platform reported any id,
// retries one second apart, the retry box and its ten-second line check. The game server listens
// on the game port at the program's own loopback address, the content server on a port of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "tests/Support/WorldAddress.h"
#include "tests/game/network/ConnectionFixture.h"

namespace
{
using namespace connectiontests;

TEST_F(ConnectionTest, AnAttemptPollsAtLeastThreeSecondsAndEndsWhenItCompletes)
{
    LoopbackGameServer listening(0);
    ASSERT_TRUE(listening.Listening());
    int refusedPort;
    {
        LoopbackGameServer gone(0);
        refusedPort = gone.Port();
    }
    servers::StalledListener stalled;
    ASSERT_TRUE(stalled.Listening());
    struct Case
    {
        const char* name;
        int port;
        bool connects;
        double atLeastSeconds; // the wall time the attempt must have taken
    };
    const Case cases[] = {
        {"a listener", listening.Port(), true, 0.0},
        {"nothing listening", refusedPort, false, 0.0},
        {"a listener that never accepts, with MaxTimeout 0", stalled.Port(), false, 2.9},
    };
    NetworkManager::set_MaxTimeout(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        System::Net::Sockets::TcpClient* client = manager->CreateTcpClient(Str("127.0.0.1"), c.port, 0);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(client != nullptr, c.connects);
        if (client != nullptr)
        {
            EXPECT_TRUE(client->get_Connected());
            client->Close();
        }
        EXPECT_GE(took, c.atLeastSeconds);
    }
}

TEST_F(ConnectionTest, AGuestOnTheLoopbackEntryIsKeyedThenPingsThenLogsIn)
{
    LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening());
    SetUpGuest();

    manager->TurnOnWaitUI(true, game::eWaitID::CONNECT);
    manager->m_nReconnectCount = 2;
    manager->CreateTcpClientConnection(eLoginMode::FORMAL, 0);
    ASSERT_TRUE(manager->IsConnected());
    EXPECT_EQ(manager->m_nReconnectCount, 0);
    EXPECT_FALSE(manager->IsTurnOnWaitUI(game::eWaitID::CONNECT));
    EXPECT_EQ(manager->CurRecvBufOffset(), 0);

    // The server keys the connection at once.
    ASSERT_TRUE(StepUntil([&] { Receive(); }, [] { return game::Cipher::NetCipher().InitKey(); }));
    brask::Enumerator wait = manager->WaitCrypt(eLoginMode::FORMAL);
    EXPECT_FALSE(wait.Get()->MoveNext()); // the key is there: the login goes out at once

    ASSERT_TRUE(StepUntil([&] { Receive(); }, [&] { return manager->get_IsFormalLogined(); }));
    ExpectGuestLogin(server.Received());
}

TEST_F(ConnectionTest, RepliesWrittenByteByByteOrTenAtATimeReachTheReceiversAlike)
{
    brask::Ref<Screen> screen = KGameObject::New(Str("Screen"))->AddComponent<Screen>();
    manager->RegMsgReceiver(MSG_COMMAND::SC_PING, screen.Get());
    manager->RegMsgReceiver(MSG_COMMAND::SC_SERVERDATE, screen.Get());
    manager->RegMsgReceiver(MSG_COMMAND::SC_BOX, screen.Get());
    struct Case
    {
        const char* name;
        LoopbackGameServer::WriteMode mode;
        size_t chunk;
    };
    const Case cases[] = {
        {"all in one write", LoopbackGameServer::WriteMode::Coalesced, 0},
        {"one byte per write", LoopbackGameServer::WriteMode::ByteWise, 1},
        {"ten bytes per write", LoopbackGameServer::WriteMode::Chunks, 10},
    };
    std::vector<std::vector<std::string>> runs;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
        ASSERT_TRUE(server.Listening());
        ConnectAndAwaitTheKey();
        server.SetWriteMode(c.mode, c.chunk);
        Calls().clear();
        server.Push(MixedReplies());
        ASSERT_TRUE(StepUntil([&] { Receive(); }, [] { return Calls().size() >= 5; }));
        runs.push_back(Calls());
        manager->Disconnect(false);
    }
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"screen:ping:released", "screen:date:2013:offset", "screen:box",
                                                 "screen:date:2014:offset", "screen:ping:released"}));
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(runs[2], runs[0]);
}

// The engine's record of the manager's receive routine, or null when none runs.
::Coroutine* ReceiveRoutine(NetworkManager* manager)
{
    auto* behaviour = static_cast<ZedaDurerurod*>(Scripting::GetCachedPtrFromScriptingWrapper(manager));
    CoroutineList& list = behaviour->GetActiveCoroutines();
    for (ListNode<::Coroutine>* node = list.begin(); node != list.end(); node = node->GetNext())
    {
        ::Coroutine* record = node->GetData();
        const char* name =
            record->m_CoroutineMethod.IsNull() ? nullptr : scripting_method_get_name(record->m_CoroutineMethod);
        if (name != nullptr && std::strcmp(name, "RecvRoutine") == 0 && !record->m_DoneRunning)
            return record;
    }
    return nullptr;
}

// Whether the fixed-step pass would leave the receive routine unstepped now (its wait rests).
bool ReceiveRoutineRests(NetworkManager* manager)
{
    ::Coroutine* routine = ReceiveRoutine(manager);
    return routine != nullptr && routine->m_RestTest != nullptr && routine->m_RestTest(routine->m_RestData);
}

void FixedStepPass()
{
    GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
}

// While the connection is quiet the receive routine rests at every fixed step, unstepped; what the
// server sends (whole or in pieces), the end of its stream, its reset, and a close here each end
// the rest as soon as they happen, and the first fixed step after reads them as a routine stepped
// every time would: the reply delivered, or the connection given up and the routine ended.
TEST_F(ConnectionTest, TheReceiveRoutineRestsWhileQuietAndIsSteppedByWhatComes)
{
    brask::Ref<Screen> screen = KGameObject::New(Str("Screen"))->AddComponent<Screen>();
    manager->RegMsgReceiver(MSG_COMMAND::SC_BOX, screen.Get());
    const std::vector<uint8_t> box = Empty(MSG_COMMAND::SC_BOX, game::SC_Box::kPackedSize - 6);
    struct Case
    {
        const char* name;
        std::function<void(LoopbackGameServer&)> act;
        bool staysConnected;
        bool inOneStep; // read whole at the first fixed step after the rest ends
    };
    const Case cases[] = {
        {"a reply", [&](LoopbackGameServer& server) { server.Push({box}); }, true, true},
        {"a reply one byte per write",
         [&](LoopbackGameServer& server) {
             server.SetWriteMode(LoopbackGameServer::WriteMode::ByteWise, 1);
             server.Push({box});
         },
         true, false},
        {"the server closes", [](LoopbackGameServer& server) { server.CloseConnections(); }, false, true},
        {"the server resets",
         [](LoopbackGameServer& server) {
             server.SetResetOnClose(true);
             server.CloseConnections();
         },
         false, true},
        {"closed here", [this](LoopbackGameServer&) { manager->Disconnect(false); }, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
        ASSERT_TRUE(server.Listening());
        ConnectAndAwaitTheKey();
        // Two steps: the one that finds the key's bytes read, then quiet.
        FixedStepPass();
        FixedStepPass();
        ASSERT_NE(ReceiveRoutine(manager), nullptr);
        for (int step = 0; step < 3; ++step)
        {
            EXPECT_TRUE(ReceiveRoutineRests(manager)) << "step " << step;
            FixedStepPass();
        }
        Calls().clear();
        c.act(server);
        ASSERT_TRUE(StepUntil([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); },
                              [&] { return !ReceiveRoutineRests(manager); }));
        const auto done = [&] {
            return c.staysConnected ? Calls() == std::vector<std::string>{"screen:box"}
                                    : !manager->IsConnected() && ReceiveRoutine(manager) == nullptr;
        };
        FixedStepPass();
        if (c.inOneStep)
        {
            EXPECT_TRUE(done());
        }
        ASSERT_TRUE(StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                FixedStepPass();
            },
            done));
        if (c.staysConnected)
        {
            // Quiet again: one step finds nothing more, and the routine rests from there.
            FixedStepPass();
            EXPECT_TRUE(ReceiveRoutineRests(manager));
            EXPECT_TRUE(manager->IsConnected());
        }
        manager->Disconnect(false);
        FixedStepPass();
    }
}

TEST_F(ConnectionTest, AServerDateTheServerHoldsOpensTheErrorBoxInTheFirstFixedUpdatePastFiveSeconds)
{
    LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening());
    ConnectAndAwaitTheKey();
    server.Hold(static_cast<uint16_t>(MSG_COMMAND::SC_SERVERDATE));
    manager->TurnOnWaitUI(true, game::eWaitID::QEL_PELLOW);
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(0), false));
    // The server answers the ping; the date then goes out and its reply stays back.
    ASSERT_TRUE(StepUntil([&] { Receive(); },
                          [&] {
                              const std::vector<servers::GameFrame> received = server.Received();
                              return !received.empty() &&
                                     received.back().id == static_cast<uint16_t>(MSG_COMMAND::CS_SERVERDATE);
                          }));
    game::CCheckNetResponse* guard = manager->get_WaitUIObj()->GetComponent<game::CCheckNetResponse>();
    game::MsgBoxYNBehaviour* box = manager->get_ExceptionMsgBox();
    const float step = KestoEngine::Time::get_fixedDeltaTime();
    ASSERT_GT(step, 0.0f);
    float shown = 0;
    while (!box->IsShown() && shown < 6.0f)
    {
        Receive();
        guard->FixedUpdate();
        shown += step;
    }
    EXPECT_GT(shown, 5.0f);
    EXPECT_LE(shown, 5.0f + step);
    EXPECT_EQ(Utf8(box->get_TitleID()), "network_error_title");
    EXPECT_EQ(Utf8(box->get_DescID()), "error_network_3");
    EXPECT_EQ(manager->GetWaitResponseMsgListCount(), 0);
    EXPECT_EQ(manager->GetWaitIDListCount(), 0);
    EXPECT_FALSE(manager->IsTurnOnWaitUI(game::eWaitID::NONE));
}

TEST_F(ConnectionTest, TheWaitForTheKeyGivesUpOnTheShellsClockAsAFailedConnect)
{
    LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening());
    uikit::VirtualClock* clock = uikit::GetVirtualClock();
    ASSERT_NE(clock, nullptr);
    // Failures stay within the retry count: the retry (a second later) is all that follows.
    NetworkManager::set_RetryCnt(5);
    struct Case
    {
        const char* name;
        bool sendsKey;
        std::string keyText;
    };
    const Case cases[] = {
        {"no key", false, ""},
        {"an empty key", true, ""},
        {"a key that is not Base64", true, "%%%%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.SetSendsSessionKey(c.sendsKey);
        server.SetSessionKeyText(c.keyText);
        manager->m_nReconnectCount = 0;
        const int keysSeen = LogCapture::Count("msg=SC_ENCRYPTION");
        manager->CreateTcpClientConnection(eLoginMode::NONE, NetworkManager::get_RetryCnt());
        ASSERT_TRUE(manager->IsConnected());
        // The key frame is read by whichever step comes first (the receive routine's first one, or
        // ours).
        if (c.sendsKey)
        {
            ASSERT_TRUE(
                StepUntil([&] { Receive(); }, [&] { return LogCapture::Count("msg=SC_ENCRYPTION") > keysSeen; }));
        }
        brask::Enumerator wait = manager->WaitCrypt(eLoginMode::NONE);
        EXPECT_TRUE(wait.Get()->MoveNext());
        clock->advance(NetworkManager::kWaitCryptSeconds - 0.1);
        EXPECT_TRUE(wait.Get()->MoveNext());
        EXPECT_TRUE(manager->IsConnected());
        EXPECT_FALSE(game::Cipher::NetCipher().InitKey());
        clock->advance(0.1);
        EXPECT_FALSE(wait.Get()->MoveNext());
        // Given up like a failed connect: closed and counted.
        EXPECT_FALSE(manager->IsConnected());
        EXPECT_EQ(manager->m_nReconnectCount, 1);
    }
}

TEST_F(PlayerLoopConnection, ALoginByNameProbesTheContentServerThenLogsInTheGuest)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening());
    LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening());
    SetUpGuest();

    manager->InitByName(Str("guest"));
    EXPECT_TRUE(manager->IsTurnOnWaitUI(game::eWaitID::CONNECT)); // probing
    ASSERT_TRUE(SettleUntil([&] { return manager->get_IsFormalLogined(); }));

    ASSERT_EQ(ProbeTimes(content), std::vector<double>{0.0});
    EXPECT_EQ(manager->m_nReconnectCount, 0);
    EXPECT_FALSE(manager->IsTurnOnWaitUI(game::eWaitID::CONNECT));
    ExpectGuestLogin(server.Received());

    // Connected: a second login by name does nothing, not even a probe.
    manager->InitByName(Str("someone else"));
    Frame(0.0);
    Frame(0.0);
    EXPECT_EQ(content.Probes().size(), 1u);
    EXPECT_EQ(server.Accepted(), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(manager->m_UserID->Data()), manager->m_UserID->Length()),
              "guest");
}

TEST_F(PlayerLoopConnection, AGuestThePlatformReportedNothingForStillLogsInWithThoseFieldsEmpty)
{
    // The player as it starts before any platform sign-in: no guest uid, device id, session key
    // or MAC address. The login must still leave, and the server's answer decide.
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening());
    LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening());
    game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = true; // the login screen's guest choice

    manager->InitByName(Str("guest"));
    ASSERT_TRUE(SettleUntil([&] { return manager->get_IsFormalLogined(); }))
        << testing::PrintToString(Ids(server.Received()));

    const std::vector<servers::GameFrame> received = server.Received();
    ASSERT_NO_FATAL_FAILURE(ExpectGuestLogin(received, ""));
    game::CS_Login* login =
        game::CNetConverter::ByteArrayToObject<game::CS_Login>(received[1].bytes.data(), received[1].bytes.size(), 0);
    EXPECT_EQ(login->szDID.View(), "");
    EXPECT_EQ(login->szSessionKey.View(), "");
    EXPECT_EQ(login->szMacAddr.View(), "");
}

TEST_F(PlayerLoopConnection, AProbeAnsweredOnRetryConnectsWithTheFailureCountCleared)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening());
    content.SetAppInfoStatus(503);
    LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening());
    SetUpGuest();

    manager->InitByName(Str("guest"));
    RunThrough(0.5);
    EXPECT_EQ(manager->m_nReconnectCount, 1);
    EXPECT_TRUE(manager->IsTurnOnWaitUI(game::eWaitID::CONNECT)); // waiting to retry
    EXPECT_FALSE(manager->IsConnected());
    content.SetAppInfoStatus(200);
    RunThrough(1.0 + kFrame);
    ASSERT_TRUE(SettleUntil([&] { return manager->get_IsFormalLogined(); }));

    EXPECT_EQ(ProbeTimes(content), (std::vector<double>{0.0, 1.0 + kFrame}));
    EXPECT_EQ(manager->m_nReconnectCount, 0);
    EXPECT_EQ(server.Accepted(), 1);
    EXPECT_FALSE(manager->get_RetryMsgBox()->IsShown());
}

TEST_F(PlayerLoopConnection, FailuresAreRetriedASecondApartThenTheRetryBoxShows)
{
    struct Case
    {
        const char* name;
        int probeStatus;   // what the content server answers the probe with
        bool gameServerUp; // something listens on the game port
    };
    const Case cases[] = {
        {"nothing on the game port", 200, false},
        {"the probe fails", 404, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
        network_test::NameTheContentServer(content.BaseUrl());
        ASSERT_TRUE(content.Listening());
        content.SetAppInfoStatus(c.probeStatus);
        std::unique_ptr<LoopbackGameServer> server;
        if (c.gameServerUp)
        {
            server = std::make_unique<LoopbackGameServer>(LoopbackGameServer::kPort, testworld::Address());
            ASSERT_TRUE(server->Listening());
        }
        start = clock->now();
        manager->InitByName(Str("guest"));
        RunThrough(3.0);

        // The first attempt and two retries, each one second after the frame that saw the
        // previous one fail (a finished transfer is handed over in the next frame).
        EXPECT_EQ(ProbeTimes(content), (std::vector<double>{0.0, 1.0 + kFrame, 2.0 + 2 * kFrame}));
        EXPECT_TRUE(manager->get_RetryMsgBox()->IsShown());
        EXPECT_EQ(manager->get_RetryMsgBox()->CurNetworkState, eNetworkState::BAD);
        EXPECT_FALSE(manager->IsTurnOnWaitUI(game::eWaitID::CONNECT));
        EXPECT_FALSE(manager->IsConnected());
        EXPECT_EQ(manager->m_nReconnectCount, 3);
        if (server)
        {
            EXPECT_EQ(server->Accepted(), 0);
        }

        // The box stays; nothing more is tried until its line check.
        RunThrough(3.0 + 5.0);
        EXPECT_EQ(content.Probes().size(), 3u);

        manager->get_RetryMsgBox()->get_gameObject()->SetActive(false);
        manager->StopAllCoroutines();
    }
}

TEST_F(PlayerLoopConnection, TheRetryBoxChecksTheLineEveryTenSeconds)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening());
    // No game server yet: three attempts fail and the box opens in the frame of the last failure.
    manager->InitByName(Str("guest"));
    RunThrough(3.0);
    game::MsgBoxNetworkRetry* box = manager->get_RetryMsgBox();
    ASSERT_TRUE(box->IsShown());
    ASSERT_EQ(content.Probes().size(), 3u);
    const double opened = ProbeTimes(content).back() + kFrame;

    LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening());
    RunThrough(opened + 10.0 - kFrame);
    EXPECT_EQ(content.Probes().size(), 3u);
    EXPECT_EQ(server.Accepted(), 0);

    // Ten seconds on, the line is bad: it reconnects without a login and pings; the answer makes
    // it good.
    RunThrough(opened + 10.0);
    ASSERT_EQ(content.Probes().size(), 4u);
    EXPECT_EQ(ProbeTimes(content).back(), opened + 10.0);
    ASSERT_TRUE(SettleUntil([&] { return box->CurNetworkState == eNetworkState::GOOD; }));
    EXPECT_EQ(Ids(server.Received()), std::vector<uint16_t>{static_cast<uint16_t>(MSG_COMMAND::CS_PING)});
    EXPECT_FALSE(box->IsReqUpdateState);
    EXPECT_FALSE(manager->get_IsFormalLogined());

    // After a frame's pause, ten seconds later the good line gets a ping over the same connection;
    // the server keeps its answer back.
    const double second = opened + 10.0 + kFrame + 10.0;
    server.Hold(static_cast<uint16_t>(MSG_COMMAND::SC_PING));
    RunThrough(second - kFrame);
    EXPECT_EQ(server.Received().size(), 1u);
    RunThrough(second);
    ASSERT_TRUE(server.WaitForReceived(2, kGenerousSeconds));
    const std::vector<servers::GameFrame> received = server.Received();
    EXPECT_EQ(received.back().id, static_cast<uint16_t>(MSG_COMMAND::CS_PING));
    EXPECT_EQ(received.back().connection, 1);
    EXPECT_TRUE(box->IsReqUpdateState);
    EXPECT_EQ(content.Probes().size(), 4u);

    // Unanswered at the next check: the line is bad, the connection is dropped and made again.
    const double third = second + kFrame + 10.0;
    RunThrough(third - kFrame);
    EXPECT_EQ(box->CurNetworkState, eNetworkState::GOOD);
    RunThrough(third);
    EXPECT_EQ(box->CurNetworkState, eNetworkState::BAD);
    ASSERT_EQ(content.Probes().size(), 5u);
    EXPECT_EQ(ProbeTimes(content).back(), third);
    ASSERT_TRUE(SettleUntil([&] { return server.Accepted() == 2; }));
    EXPECT_TRUE(box->IsShown());
}
} // namespace
