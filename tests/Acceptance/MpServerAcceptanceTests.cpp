// The multiplayer server in the running player: the player's own network manager (from mainData)
// starts a server on a port the system picks, raw transport peers on 127.0.0.1 join it, directly or
// through the loopback relay proxy, and a recorder behaviour on the first scene's "Probe" object
// shows what the scripts receive. A second player, this program started again as a client process,
// joins through a lossy datagram relay. Passes run on the virtual clock; waits are bounded in wall time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Network/NetworkManager.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/MpServerScripts.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/LossyUdpRelay.h"
#include "tests/Support/MpRawClient.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackNatServers.h"

using namespace RakNet;
using mptest::RawClient;

namespace
{
// The client process reads the relay's port and where to write its report from these.
constexpr const char* kClientPortVariable = "KESTO_MP_CLIENT_PORT";
constexpr const char* kClientReportVariable = "KESTO_MP_CLIENT_REPORT";
constexpr const char* kClientTest = "MpClientProcess.DISABLED_ConnectsThroughTheRelayAndReportsItsBatches";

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

// Two player processes: this one's player serves, a client process (this program again) launches its
// own player and connects through a relay that loses 10 % of the datagrams and reorders others. The
// client process ends by itself; it is killed when it has not after 30 s.
TEST_F(MpServerAcceptance, ClientPlayerProcessConnectsThroughALossyRelayAndHoldsItsTwoBatches)
{
    NetworkManager& manager = GetNetworkManager();
    ASSERT_EQ(0, manager.InitializeServer(8, 0, false));
    LossyUdpRelayOptions lossy;
    lossy.dropRate = 0.1;
    lossy.delayRate = 0.25;
    lossy.maxDelayMs = 30;
    lossy.seed = 156;
    lossy.maxSeconds = 30.0;
    LossyUdpRelay relay(uint16_t(manager.GetPort()), lossy);
    ASSERT_NE(0, relay.Port());

    const std::string report = testfolders::TestPath("client-report.txt");
    accept::ChildTestProcess client(kClientTest,
                                    {std::string(kClientPortVariable) + "=" + std::to_string(relay.Port()),
                                     std::string(kClientReportVariable) + "=" + report},
                                    testfolders::TestPath("client.log"));
    ASSERT_TRUE(client.Started());
    EXPECT_TRUE(accept::RunPassesUntil([&] { return !client.Running(); }, 30.0)) << "the client process still runs";
    ASSERT_EQ(0, client.ExitCode()) << "the client process failed:\n" << client.Log();

    EXPECT_TRUE(Received("OnPlayerConnected 1"));
    std::vector<uint32_t> allocated;
    const std::vector<int>& owners = manager.GetNetworkViewIDAllocator().GetBatchOwners();
    for (size_t batch = 0; batch < owners.size(); ++batch)
        if (owners[batch] == 1)
            allocated.push_back(uint32_t(batch));
    EXPECT_EQ(2u, allocated.size());
    std::vector<uint32_t> held;
    std::ifstream in(report);
    for (uint32_t batch = 0; in >> batch;)
        held.push_back(batch);
    EXPECT_EQ(allocated, held) << "the client does not hold the batches allocated for it";
}

// The client side of the test above, run only in the process it starts (disabled in a plain run).
// Launches this process's player, connects its network manager to the relay's port and writes the
// view-id batches it then holds to the report file.
TEST(MpClientProcess, DISABLED_ConnectsThroughTheRelayAndReportsItsBatches)
{
    const char* port = std::getenv(kClientPortVariable);
    const char* report = std::getenv(kClientReportVariable);
    ASSERT_TRUE(port != nullptr && report != nullptr) << "run by the server test only";
    ASSERT_TRUE(accept::LaunchPlayer());
    accept::PrepareTestScripts();
    ASSERT_TRUE(accept::AddNetRecorder());
    ASSERT_TRUE(accept::RunPasses(2));
    NetworkManager& manager = GetNetworkManager();
    ASSERT_EQ(0, manager.Connect("127.0.0.1", std::atoi(port), ""));
    ASSERT_TRUE(accept::RunPassesUntil([] { return Received("OnConnectedToServer"); }, 20.0))
        << "the client's scripts were not told it connected";
    EXPECT_TRUE(manager.IsClient());
    EXPECT_EQ(1, manager.GetPlayerIndex());
    {
        std::ofstream out(report);
        for (uint32_t batch : manager.GetNetworkViewIDAllocator().GetReceivedBatches())
            out << batch << "\n";
    }
    manager.Disconnect(100, true);
    accept::RunPasses(1);
}
