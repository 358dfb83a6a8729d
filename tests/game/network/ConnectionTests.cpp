// NetworkManager's connection procedure against real loopback sockets: the bounded connect
// (at least three one-second polls, ending early when the attempt completes), the connect to the
// loopback entry with its session key and a guest's login, and the wait for the key giving up on
// the shell's clock. The game server listens on the fixed game port, so these tests hold the
// net-ports lock.
#include <gc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/login/QelDovraManager.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/Messages.gen.h"
#include "game/network/Cipher.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/network/NetworkManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/input/Input.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Sockets.h"
#include "stand-ins/uikit/Clock.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/StalledListener.h"

namespace
{
using game::eLoginMode;
using game::MSG_COMMAND;
using game::NetworkManager;
using servers::LoopbackGameServer;
using KGameObject = KestoEngine::GameObject;

constexpr double kGenerousSeconds = 10.0;
constexpr int32_t kLoopbackEntry = 5; // custom_1: 127.0.0.1 on the game port

// Calls `step` until `until()` holds or the generous wall-time deadline passes.
bool StepUntil(const std::function<void()>& step, const std::function<bool()>& until)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kGenerousSeconds);
    while (!until())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
    }
    return true;
}

class ConnectionTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        if (GetManagerPtrFromContext(ManagerContext::kDelayedCallManager) == nullptr)
            SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
        KestoEngine::RegisterApplicationScripting();
        KestoEngine::RegisterInputScripting();
        if (GetManagerPtrFromContext(ManagerContext::kTimeManager) == nullptr)
            SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        quiet = std::make_unique<LogCapture>();
        game::services::ResetForTests();
        game::Singleton<game::OptionManager>::ResetForTests();
        game::QelDovraManager::ResetForTests();
        game::Cipher::ResetForTests();
        game::AppBackButtonManager::ResetForTests();
        NetworkManager::ResetForTests();
        KGameObject* backGo = KGameObject::New(Str("AppBackButtonManager"));
        back = backGo->AddComponent<game::AppBackButtonManager>();
        back->MsgBoxNotice = KGameObject::New(Str("MsgBoxNotice"))->AddComponent<game::MsgBoxYNBehaviour>();
        game::OptionManager::get_Instance()->SpecServer = kLoopbackEntry;
        manager = NetworkManager::get_Instance();
        manager->Start();
    }
    void TearDown() override
    {
        // Retries waiting for their second and the receive routine end with the test.
        manager->StopAllCoroutines();
        NetworkManager::ResetForTests();
        game::AppBackButtonManager::ResetForTests();
        quiet.reset();
        ScriptApiTest::TearDown();
        GetDelayedCallManager().ClearAll();
        // As the player loop does: the script handles of stopped coroutines let the engine free
        // their records when they are finalized.
        GC_gcollect();
        brask::RunPendingFinalizers();
    }
    void Receive() { manager->RecvStep(); }

    std::unique_ptr<LogCapture> quiet;
    NetworkManager* manager = nullptr;
    game::AppBackButtonManager* back = nullptr;
};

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
    LoopbackGameServer server(LoopbackGameServer::kPort);
    ASSERT_TRUE(server.Listening());
    game::QelDovraManager* platform = game::QelDovraManager::get_Instance();
    platform->set_GuestUID(Str("guest-1"));
    platform->set_DID(Str("device-1"));
    platform->set_SessionKey(Str("session"));
    platform->set_MacAddress(Str("02:00:00:00:00:00"));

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
    const std::vector<servers::GameFrame> received = server.Received();
    ASSERT_GE(received.size(), 2u); // what the login replies ask for next may follow
    EXPECT_EQ(received[0].id, static_cast<uint16_t>(MSG_COMMAND::CS_PING));
    ASSERT_EQ(received[1].id, static_cast<uint16_t>(MSG_COMMAND::CS_LOGIN));
    ASSERT_EQ(received[1].bytes.size(), 388u);
    game::CS_Login* login =
        game::CNetConverter::ByteArrayToObject<game::CS_Login>(received[1].bytes.data(), received[1].bytes.size(), 0);
    EXPECT_TRUE(login->isGuest);
    EXPECT_EQ(login->nMarket, 2);
    EXPECT_EQ(login->szCountry.View(), "XX");
    EXPECT_EQ(login->szID.View(), "guest-1");
}

TEST_F(ConnectionTest, TheWaitForTheKeyGivesUpOnTheShellsClockAsAFailedConnect)
{
    LoopbackGameServer server(LoopbackGameServer::kPort);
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
} // namespace
