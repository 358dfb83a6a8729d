#pragma once
// A test fixture of the player's game connection on a live loopback server: the client's
// NetworkManager connected to servers::LoopbackGameServer on the game port and keyed (no login),
// stepped by the player loop on the shell's clock with the local clock held; the player's and the
// shop's holders empty. The server listens on the game port at the program's own loopback address (WorldAddress.h).
#include <gc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "tests/Support/WorldAddress.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/login/QelDovraManager.h"
#include "game/core/Cipher.h"
#include "game/network/NetworkManager.h"
#include "game/player/ScreenServices.h"
#include "game/shop/ShopState.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/input/Input.h"
#include "stand-ins/brask/DateTimeNow.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/Support/ShellClockLoop.h"
#include "tests/game/network/NetworkTestWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "tools/servers/LoopbackGameServer.h"

namespace loopback_player
{
constexpr double kGenerousSeconds = 10.0;
constexpr int32_t kLoopbackEntry = 5; // custom_1: 127.0.0.1 on the game port
inline int64_t StillNow()
{
    static const int64_t heldAt = System::DateTime::New(2026, 1, 1, 12).get_Ticks();
    return heldAt;
}

inline uint16_t Id(game::MSG_COMMAND c)
{
    return static_cast<uint16_t>(c);
}

// A request a builder made, the bytes the server must read for it and, where given, a check of
// its fields read back with the server's copy of the codec.
struct RequestCase
{
    const char* name;
    game::NetMessage* msg;
    std::vector<uint8_t> expected;
    std::function<void(const std::vector<uint8_t>&)> decoded;
};

class LoopbackPlayerConnection : public ScriptApiTest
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
        game::NetworkManager::ResetForTests();
        player_world::Reset();
        game::ShopState::ResetForTests();
        game::ResetScreenServicesForTests();
        System::SetDateTimeNowSource(&StillNow);
        game::OptionManager::get_Instance()->SpecServer = kLoopbackEntry;
        loop = std::make_unique<testsupport::ShellClockLoop>();
        manager = game::NetworkManager::get_Instance();
        manager->Start();
        if (StartsServer())
        {
            server =
                std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort, testworld::Address());
            ASSERT_TRUE(server->Listening());
        }
        // Connected and keyed, without a login.
        manager->CreateTcpClientConnection(game::eLoginMode::NONE, 0);
        ASSERT_TRUE(manager->IsConnected());
        ASSERT_TRUE(FramesUntil([] { return game::Cipher::NetCipher().InitKey(); }));
    }
    void TearDown() override
    {
        manager->StopAllCoroutines();
        manager->Disconnect(false);
        server.reset();
        game::NetworkManager::ResetForTests();
        player_world::Reset();
        game::ShopState::ResetForTests();
        loop.reset();
        System::SetDateTimeNowSource(nullptr);
        quiet.reset();
        ScriptApiTest::TearDown();
        GetDelayedCallManager().ClearAll();
        GC_gcollect();
        brask::RunPendingFinalizers();
    }
    // False in a child process whose server runs in the test that started it.
    virtual bool StartsServer() const { return true; }
    // Frames of the player loop, the clock held, until `until()` holds or the wall-time deadline passes.
    bool FramesUntil(const std::function<bool()>& until)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kGenerousSeconds);
        while (!until())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (!loop->Frame(0.0, kGenerousSeconds))
                return false;
        }
        return true;
    }
    // Sends the request and waits for it behind its ping; its bytes as the server read them (empty
    // when it never arrived).
    std::vector<uint8_t> SendAndReceive(game::NetMessage* msg)
    {
        const size_t before = server->Received().size();
        const uint16_t id = Id(msg->msgBase.msg);
        EXPECT_TRUE(manager->ReqSendMsg(msg, false));
        // The request arrives after its ping (a keep-alive ping may come too).
        size_t at = 0;
        const bool arrived = FramesUntil([&] {
            const std::vector<servers::GameFrame> received = server->Received();
            for (at = before; at < received.size(); ++at)
                if (received[at].id == id)
                    return true;
            return false;
        });
        EXPECT_TRUE(arrived);
        if (!arrived)
            return {};
        const std::vector<servers::GameFrame> received = server->Received();
        EXPECT_GT(at, before);
        EXPECT_EQ(received[at - 1].id, Id(game::MSG_COMMAND::CS_PING));
        return received[at].bytes;
    }
    // Each request goes out behind its ping as its expected bytes and decodes to its fields.
    void ExpectRequestsGoOut(std::span<const RequestCase> cases)
    {
        for (const RequestCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            ASSERT_NE(c.msg, nullptr);
            const std::vector<uint8_t> bytes = SendAndReceive(c.msg);
            EXPECT_EQ(bytes, c.expected);
            if (c.decoded && !bytes.empty())
                c.decoded(bytes);
        }
    }
    // The requests the server read, pings left out.
    std::vector<servers::GameFrame> Requests() const
    {
        std::vector<servers::GameFrame> requests;
        for (const servers::GameFrame& f : server->Received())
            if (f.id != Id(game::MSG_COMMAND::CS_PING))
                requests.push_back(f);
        return requests;
    }

    std::unique_ptr<LogCapture> quiet;
    std::unique_ptr<testsupport::ShellClockLoop> loop;
    std::unique_ptr<servers::LoopbackGameServer> server;
    game::NetworkManager* manager = nullptr;
};
} // namespace loopback_player
