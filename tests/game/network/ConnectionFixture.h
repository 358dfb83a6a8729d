#pragma once
// The fixtures of the connection tests over real loopback sockets: NetworkManager started with its
// boxes on the loopback entry (ConnectionTest), and the same driven frame by frame on the shell's
// clock with the player's HTTP transfers (PlayerLoopConnection). The game server listens on the
// game port at the program's own loopback address, the content server on a port the system picks.
#include <gc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/AppBackButtonManager.h"
#include "tests/Support/MessageBoxWorld.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/login/QelDovraManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/LoginRules.h"
#include "game/messages/Messages.gen.h"
#include "game/core/Cipher.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/network/NetworkManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/web/WWW.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/DateTimeNow.h"
#include "stand-ins/brask/Sockets.h"
#include "stand-ins/uikit/Clock.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PollTransfers.h"
#include "tests/Support/ShellClockLoop.h"
#include "tests/game/network/ReplyScreen.h"
#include "tests/game/network/NetworkTestWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "tools/servers/LoopbackContentServer.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/StalledListener.h"
#include "tests/Support/GameClassLists.h"

namespace connectiontests
{
using namespace NetworkManagerProbes;
using game::eLoginMode;
using game::eNetworkState;
using game::MSG_COMMAND;
using game::NetworkManager;
using servers::LoopbackContentServer;
using servers::LoopbackGameServer;
using KGameObject = KestoEngine::GameObject;

constexpr double kGenerousSeconds = 10.0;
constexpr int32_t kLoopbackEntry = 5; // custom_1: 127.0.0.1 on the game port

// Calls `step` until `until()` holds or the generous wall-time deadline passes.
inline bool StepUntil(const std::function<void()>& step, const std::function<bool()>& until)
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
        network_test::SetUpConnectionSuite();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        quiet = std::make_unique<LogCapture>();
        network_test::ResetConnectionSingletons();
        game::AppBackButtonManager::ResetForTests();
        NetworkManager::ResetForTests();
        // The player's asset record outlives a test; a guest choice made by one must not log the next in.
        game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = false;
        KGameObject* backGo = KGameObject::New(Str("AppBackButtonManager"));
        back = backGo->AddComponent<game::AppBackButtonManager>();
        back->MsgBoxNotice = testsupport::NewYesNoBox("MsgBoxNotice", false);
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
    // Connects to the game server on the loopback entry and reads until its session key is in.
    void ConnectAndAwaitTheKey()
    {
        manager->CreateTcpClientConnection(eLoginMode::NONE, 0);
        ASSERT_TRUE(manager->IsConnected());
        ASSERT_TRUE(StepUntil([&] { Receive(); }, [] { return game::Cipher::NetCipher().InitKey(); }));
    }
    static void SetUpGuest()
    {
        // The platform's guest creation, and the login screen's guest choice. The manager's own
        // start-up (the platform modules and the device registration) is not part of these tests.
        game::QelDovraManager::get_Instance()->set_enabled(false);
        game::QelDovraManager::get_Instance()->GuestCallback(
            Str(R"({"error_code":0,"type":"guest/create","guest_uid":"guest-1","did":"device-1"})"));
        game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = true;
    }
    // A guest's login as the server read it: one ping, then the login with this uid (what its
    // replies ask for next may follow).
    static void ExpectGuestLogin(const std::vector<servers::GameFrame>& received, std::string_view uid = "guest-1")
    {
        ASSERT_GE(received.size(), 2u);
        EXPECT_EQ(received[0].id, static_cast<uint16_t>(MSG_COMMAND::CS_PING));
        ASSERT_EQ(received[1].id, static_cast<uint16_t>(MSG_COMMAND::CS_LOGIN));
        ASSERT_EQ(received[1].bytes.size(), 388u);
        game::CS_Login* login = game::CNetConverter::ByteArrayToObject<game::CS_Login>(received[1].bytes.data(),
                                                                                       received[1].bytes.size(), 0);
        EXPECT_TRUE(login->isGuest);
        EXPECT_EQ(login->nMarket, 2);
        EXPECT_EQ(login->szCountry.View(), "XX");
        EXPECT_EQ(login->szID.View(), uid);
    }

    std::unique_ptr<LogCapture> quiet;
    NetworkManager* manager = nullptr;
    game::AppBackButtonManager* back = nullptr;
};

constexpr double kFrame = testsupport::ShellClockLoop::kFrame;

// The device's clock stands still, so every ping comes back within the one second of a good line.
inline int64_t StillNow()
{
    return 635000000000000000;
}

// The procedure as the player runs it: coroutines and delayed calls stepped frame by frame on the
// shell's clock, the player's HTTP transfers driving the probes. A transfer started in a frame is
// finished before the clock moves on (the content server stamps each probe with the clock), and
// waits on the game server hold the clock, so nothing here depends on how fast the machine is.
class PlayerLoopConnection : public ConnectionTest
{
protected:
    static void SetUpTestSuite()
    {
        ConnectionTest::SetUpTestSuite();
        KestoEngine::RegisterWebInternalCalls();
        // The classes the connection's screens and receivers are found by, as the player's
        // start-up registers them.
        testsupport::RegisterGameClassLists();
    }
    void SetUp() override
    {
        ConnectionTest::SetUp();
        InstallPlatformWWW();
        System::SetDateTimeNowSource(&StillNow);
        loop = std::make_unique<testsupport::ShellClockLoop>();
        clock = &loop->Clock();
        start = clock->now();
        NetworkManager::set_RetryCnt(2);
        NetworkManager::set_MaxTimeout(0);
    }
    void TearDown() override
    {
        testsupport::PollTransfersUntil([] { return testsupport::ActiveTransferCount() == 0; }, kGenerousSeconds);
        ConnectionTest::TearDown();
        WWW::SetPlatformCreateFunction(nullptr);
        loop.reset();
        System::SetDateTimeNowSource(nullptr);
    }
    // One pass of the loop, the clock then moved on by `seconds`.
    void Frame(double seconds) { ASSERT_TRUE(loop->Frame(seconds, kGenerousSeconds)); }
    // Every frame due up to `time` after `start` (the clock then reads one frame past it).
    void RunThrough(double time)
    {
        while (clock->now() <= start + time)
            Frame(kFrame);
    }
    // Frames with the clock held until `until()` holds.
    bool SettleUntil(const std::function<bool()>& until)
    {
        return StepUntil([&] { Frame(0.0); }, until);
    }
    // The probes' times after `start`.
    std::vector<double> ProbeTimes(const LoopbackContentServer& content)
    {
        std::vector<double> times;
        for (const LoopbackContentServer::Probe& probe : content.Probes())
            times.push_back(probe.at - start);
        return times;
    }
    static std::vector<uint16_t> Ids(const std::vector<servers::GameFrame>& frames)
    {
        std::vector<uint16_t> ids;
        for (const servers::GameFrame& f : frames)
            ids.push_back(f.id);
        return ids;
    }
    std::unique_ptr<testsupport::ShellClockLoop> loop;
    uikit::VirtualClock* clock = nullptr;
    double start = 0.0;
};

} // namespace connectiontests
