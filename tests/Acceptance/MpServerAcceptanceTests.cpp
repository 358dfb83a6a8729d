// The multiplayer server in the running player: the player's own network manager (from mainData)
// starts a server on a port the system picks, raw transport peers on 127.0.0.1 join it, directly or
// through the loopback relay proxy, and a recorder behaviour on the first scene's "Probe" object
// shows what the scripts receive. Passes run on the virtual clock; waits are bounded in wall time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Network/NetworkManager.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "tests/Acceptance/MpServerScripts.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/MpRawClient.h"
#include "tools/servers/LoopbackNatServers.h"

using namespace RakNet;
using mptest::RawClient;

namespace
{
bool Received(const std::string& message)
{
    const std::vector<std::string> messages = accept::NetMessages();
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

class MpServerAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(accept::LaunchPlayer());
        accept::PrepareTestScripts();
        ASSERT_TRUE(accept::AddNetRecorder());
        ASSERT_TRUE(accept::RunPasses(2));
        ASSERT_NE(nullptr, GetNetworkManagerPtr());
        GetNetworkManager().RegisterRPC("TestCall", &mptest::TestCall);
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, GetNetworkManagerPtr());
        accept::ClearNetMessages();
        mptest::ResetTestCallsRun();
    }
    void TearDown() override
    {
        m_Clients.clear();
        NetworkManager& manager = GetNetworkManager();
        manager.Disconnect(100, true);
        manager.SetUseProxy(false);
        accept::RunPasses(1);
    }

    // Runs passes, taking each client's packets, until `done` holds.
    bool PassUntil(const std::function<bool()>& done)
    {
        return accept::RunPassesUntil([&] {
            for (auto& c : m_Clients)
                c->Drain();
            return done();
        });
    }

    // A client joining directly, or through the relay proxy at `proxyPort`; serviced on its thread.
    RawClient& Join(uint16_t proxyPort = 0)
    {
        m_Clients.push_back(std::make_unique<RawClient>(false));
        RawClient& c = *m_Clients.back();
        const uint16_t serverPort = uint16_t(GetNetworkManager().GetPort());
        if (proxyPort != 0)
            c.proxiedServer = SystemAddress("127.0.0.1", serverPort);
        EXPECT_TRUE(c.peer->Connect("127.0.0.1", proxyPort != 0 ? proxyPort : serverPort, nullptr, 0));
        EXPECT_TRUE(PassUntil([&] { return c.Has(kMsgClientInit); })) << "no 129 for the client";
        return c;
    }

    std::vector<std::unique_ptr<RawClient>> m_Clients;
};
} // namespace

TEST_F(MpServerAcceptance, ServerThroughRelayProxyIsInitializedAndProxiedClientGetsItsInitWrapped)
{
    LoopbackRelayProxy proxy;
    ASSERT_NE(0, proxy.Port());
    NetworkManager& manager = GetNetworkManager();
    manager.SetUseProxy(true);
    manager.SetProxyAddress(SystemAddress("127.0.0.1", proxy.Port()));
    ASSERT_EQ(0, manager.InitializeServer(8, 0, false));
    ASSERT_TRUE(PassUntil([] { return Received("OnServerInitialized -2"); })) << "the scripts were not told";
    EXPECT_EQ(proxy.Port(), manager.GetRelayPort());
    EXPECT_FALSE(Received("OnServerInitialized 0")) << "through the proxy the server waits for its relay port";

    RawClient& proxied = Join(proxy.Port());
    ASSERT_TRUE(proxied.Has(kMsgClientInit));
    // The server's 129 left it wrapped in 134 (the proxy unwrapped it for the client).
    const std::vector<uint8_t> unwrapped = proxy.UnwrappedToClients();
    EXPECT_NE(unwrapped.end(), std::find(unwrapped.begin(), unwrapped.end(), uint8_t(kMsgClientInit)));
    ASSERT_EQ(1, manager.GetConnectionCount());
    const PlayerTable entry = manager.GetPlayerAddresses()[0];
    EXPECT_TRUE(entry.m_Proxied);
    EXPECT_EQ(1, entry.m_PlayerIndex);
    EXPECT_TRUE(PassUntil([] { return Received("OnPlayerConnected 1"); }));
}

TEST_F(MpServerAcceptance, BufferedCallFromClientOneReachesClientTwoAndLateClientThreeRightAfterItsInit)
{
    NetworkManager& manager = GetNetworkManager();
    ASSERT_EQ(0, manager.InitializeServer(8, 0, false));
    EXPECT_TRUE(Received("OnServerInitialized 0"));
    RawClient& c1 = Join();
    RawClient& c2 = Join();

    BitStream parameters;
    mptest::CallHead(parameters, 120, 5).Write(int32_t(77));
    ASSERT_TRUE(c1.Call(parameters, RakNet::GetTime()));
    ASSERT_TRUE(PassUntil([&] { return c2.Calls().size() == 1; })) << "client 2 got no call";
    EXPECT_EQ(std::vector<std::string>{"TestCall"}, c2.Calls());
    EXPECT_TRUE(c1.Calls().empty()) << "the caller got its own call back";
    ASSERT_EQ(1u, manager.GetRPCBuffer().size());
    EXPECT_EQ(1, manager.GetRPCBuffer().front().m_Sender);

    RawClient& c3 = Join();
    ASSERT_TRUE(PassUntil([&] { return c3.Calls().size() == 1; })) << "the late client got no buffered call";
    size_t initAt = c3.received.size(), callAt = c3.received.size();
    for (size_t i = 0; i < c3.received.size(); ++i)
    {
        if (c3.received[i][0] == kMsgClientInit)
            initAt = i;
        if (c3.received[i][0] == ID_TIMESTAMP && c3.received[i].size() > 9 && c3.received[i][9] == ID_RPC)
            callAt = i;
    }
    ASSERT_LT(initAt, c3.received.size());
    EXPECT_EQ(initAt + 1, callAt) << "the buffered call does not follow the 129 at once";
    EXPECT_TRUE(c1.Calls().empty());
    EXPECT_EQ(1u, c2.Calls().size());
    EXPECT_EQ(1, mptest::TestCallsRun());
}
