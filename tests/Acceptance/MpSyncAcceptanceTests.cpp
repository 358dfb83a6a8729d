// Multiplayer sync between two player processes: this one's player serves, a client process (this
// program again) launches its own player and joins through a datagram relay that loses 15 % and
// reorders others. Both create the same shared object "Synced" (a transform observed in mode 1 by a
// view with scene id 900, and a SyncProbe script). In order:
//  1. the server moves the transform by 0.1 per pass, then stops: it sends one initial state and
//     updates only in state passes after a move, and the client ends with the server's position,
//     rotation and scale bit for bit;
//  2. the client's "Hit(int, NetworkMessageInfo)" call in mode 0 runs once on the server's script
//     with the int and the client's player index;
//  3. the server instantiates the listed prefab (two views): the client clones it with the same two
//     view ids and its OnNetworkInstantiate gets the server's index 0; destroying it removes it on both;
//  4. against the loopback master server, the server's registration gives its scripts
//     OnMasterServerEvent 3; the client's host-list query gives it 4 and one host of that game name
//     and port.
// The server steers the client with "Phase" calls; the client answers with "Hit" calls and writes
// what it saw into a report file. Passes run on the virtual clock; waits are bounded in wall time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "stand-ins/raknet/BitStream.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/MpSyncScripts.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/LossyUdpRelay.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/WorldInterface.h"
#include "tools/servers/LoopbackDirectoryServers.h"

using namespace RakNet;

namespace
{
constexpr const char* kRelayPortVariable = "KESTO_MPSYNC_RELAY_PORT";
constexpr const char* kMasterPortVariable = "KESTO_MPSYNC_MASTER_PORT";
constexpr const char* kReportVariable = "KESTO_MPSYNC_REPORT";
constexpr const char* kClientTest = "MpSyncClientProcess.DISABLED_FollowsTheServersPhasesAndReports";
constexpr unsigned kSyncedSceneID = 900;
constexpr const char* kGameType = "kesto-accept";
constexpr const char* kGameName = "Kesto Cup";

bool Got(const std::string& message)
{
    return accept::CountSyncMessage(message) > 0;
}

// Sends the script call `name` with one int from `view`.
bool CallWithInt(NetworkView& view, const char* name, int mode, int32_t value)
{
    BitStream arguments;
    arguments.Write(value);
    return view.RPC(name, mode, arguments);
}

// The bits of the transform's local position, rotation and scale, as text.
std::string TransformBits(Transform& t)
{
    const Vector3f p = t.GetLocalPosition(), s = t.GetLocalScale();
    const Quaternionf r = t.GetLocalRotation();
    std::ostringstream out;
    for (float f : {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z})
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        out << std::hex << bits << " ";
    }
    return out.str();
}

int CountLines(const std::vector<std::string>& lines, const std::string& text, int from = 0)
{
    int n = 0;
    for (size_t i = size_t(from); i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            ++n;
    return n;
}

// The report's "key value" lines.
std::map<std::string, std::string> ReadReport(const std::string& path)
{
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
    {
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            values[line.substr(0, space)] = line.substr(space + 1);
    }
    return values;
}

std::string ViewIDs(GameObject& go)
{
    std::ostringstream out;
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (go.GetComponentClassIDAtIndex(i) == ClassID(NetworkView))
            out << static_cast<NetworkView&>(go.GetComponentAtIndex(i)).GetViewID().ToString() << ";";
    return out.str();
}
} // namespace

TEST(MpSyncAcceptance, TwoPlayersSyncCallInstantiateAndFindEachOtherThroughTheMasterServer)
{
    ASSERT_TRUE(accept::LaunchPlayer());
    accept::PrepareTestScripts();
    ASSERT_TRUE(accept::RunPasses(2));
    NetworkManager& manager = GetNetworkManager();
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    ASSERT_NE(nullptr, master) << "no master-server interface from mainData";
    ASSERT_TRUE(accept::AddSyncProbeToPrefab());
    NetworkView* synced = accept::AddSyncedObject(kSyncedSceneID);
    Transform& transform = *synced->GetGameObject().GetTransformPtr();

    // 4, server side: registration with the loopback master server, the host's address the test
    // world's loopback one (a machine whose only interface is loopback lists none of its own).
    SetInterfaceSource(&testworld::WorldInterfaces());
    struct SystemInterfacesAgain
    {
        ~SystemInterfacesAgain() { SetInterfaceSource(nullptr); }
    } systemInterfacesAgain;
    LoopbackServiceOptions serviceOptions;
    serviceOptions.maxSeconds = 90.0;
    LoopbackMasterServer directory(serviceOptions);
    ASSERT_EQ(0, manager.InitializeServer(8, 0, false));
    master->SetMasterServerAddress(SystemAddress("127.0.0.1", directory.Port()));
    master->RegisterHost(kGameType, kGameName, "acceptance");
    ASSERT_TRUE(accept::RunPassesUntil([] { return Got("OnMasterServerEvent 3"); })) << "no registration answer";

    LossyUdpRelayOptions lossy;
    lossy.dropRate = 0.15;
    lossy.delayRate = 0.25;
    lossy.maxDelayMs = 30;
    lossy.seed = 157;
    lossy.maxSeconds = 90.0;
    LossyUdpRelay relay(uint16_t(manager.GetPort()), lossy);
    ASSERT_NE(0, relay.Port());
    const std::string report = testfolders::TestPath("mpsync-client-report.txt");
    accept::ChildTestProcess client(kClientTest,
                                    {std::string(kRelayPortVariable) + "=" + std::to_string(relay.Port()),
                                     std::string(kMasterPortVariable) + "=" + std::to_string(directory.Port()),
                                     std::string(kReportVariable) + "=" + report},
                                    testfolders::TestPath("mpsync-client.log"));
    ASSERT_TRUE(client.Started());
    // The state messages the server sends show at debug level 2, from the join on.
    manager.SetDebugLevel(2);
    const int startLine = int(accept::JournalLines().size());
    ASSERT_TRUE(accept::RunPassesUntil([] { return Got("OnPlayerConnected 1"); }, 30.0)) << "the client did not join:\n"
                                                                                         << client.Log();

    // 1. Moves, then a still period.
    for (int pass = 0; pass < 20; ++pass)
    {
        transform.SetLocalPosition(transform.GetLocalPosition() + Vector3f(0.1f, 0, 0));
        ASSERT_TRUE(accept::RunPasses(1));
    }
    // One more state pass may carry the last move; after it nothing changes.
    ASSERT_TRUE(accept::RunPasses(10));
    const int stillLine = int(accept::JournalLines().size());
    ASSERT_TRUE(accept::RunPasses(30));
    manager.SetDebugLevel(0);
    const std::vector<std::string> lines = accept::JournalLines();
    EXPECT_EQ(1, CountLines(lines, "Sending generic initial state update", startLine));
    EXPECT_GT(CountLines(lines, "Sending generic state update,", startLine), 0);
    EXPECT_EQ(0, CountLines(lines, "Sending generic state update,", stillLine)) << "updates while unmoved";
    const std::string serverBits = TransformBits(transform);
    ASSERT_TRUE(CallWithInt(*synced, "Phase", 1, 1));

    // 2. The client's call in mode 0.
    ASSERT_TRUE(accept::RunPassesUntil([] { return Got("Hit 7 from 1"); }, 30.0)) << "no call from the client:\n"
                                                                                  << client.Log();
    ASSERT_TRUE(accept::RunPasses(5));
    EXPECT_EQ(1, accept::CountSyncMessage("Hit 7 from 1"));

    // 3. Instantiation and destruction of the listed prefab.
    GameObject* prefab = manager.GetAssetToPrefab().begin()->second;
    ASSERT_NE(nullptr, prefab);
    Object* made = manager.Instantiate(*prefab, Vector3f(1, 2, 3), Quaternionf::identity(), 0);
    ASSERT_NE(nullptr, made);
    GameObject& clone = *static_cast<GameObject*>(made);
    const std::string cloneIDs = ViewIDs(clone);
    const NetworkViewID firstView = clone.QueryComponent<NetworkView>()->GetViewID();
    // The clone's first view id goes along, so the client knows which views to look at.
    ASSERT_FALSE(firstView.IsSceneID());
    ASSERT_TRUE(clone.IsActive());
    ASSERT_EQ(clone.QueryComponent<NetworkView>(), manager.ViewIDToNetworkView(firstView))
        << "the clone's view is not listed";
    ASSERT_TRUE(CallWithInt(*synced, "Phase", 1, int32_t(10000 + firstView.m_ID)));
    ASSERT_TRUE(accept::RunPassesUntil([] { return Got("Hit 100 from 1"); }, 30.0)) << "the client made no clone:\n"
                                                                                    << client.Log();
    manager.NetworkDestroy(firstView);
    EXPECT_EQ(nullptr, manager.ViewIDToNetworkView(firstView));
    ASSERT_TRUE(accept::RunPassesUntil([] { return Got("Hit 101 from 1"); }, 30.0))
        << "the client's clone was not destroyed";

    // 4, client side.
    ASSERT_TRUE(CallWithInt(*synced, "Phase", 1, 3));
    EXPECT_TRUE(accept::RunPassesUntil([&] { return !client.Running(); }, 40.0)) << "the client process still runs";
    ASSERT_EQ(0, client.ExitCode()) << "the client process failed:\n" << client.Log();

    std::map<std::string, std::string> seen = ReadReport(report);
    EXPECT_EQ(serverBits, seen["transform"]) << "the client's transform differs from the server's";
    EXPECT_EQ(cloneIDs, seen["clone"]);
    EXPECT_EQ("0", seen["instantiate-sender"]);
    EXPECT_EQ("1", seen["master-event-4"]);
    EXPECT_EQ(std::string("1 ") + kGameName + " " + std::to_string(manager.GetPort()), seen["hosts"]);
    manager.Disconnect(100, true);
    accept::RunPasses(1);
}

// The client side of the test above, run only in the process it starts (disabled in a plain run).
TEST(MpSyncClientProcess, DISABLED_FollowsTheServersPhasesAndReports)
{
    const char* relayPort = std::getenv(kRelayPortVariable);
    const char* masterPort = std::getenv(kMasterPortVariable);
    const char* reportPath = std::getenv(kReportVariable);
    ASSERT_TRUE(relayPort != nullptr && masterPort != nullptr && reportPath != nullptr)
        << "run by the server test only";
    ASSERT_TRUE(accept::LaunchPlayer());
    accept::PrepareTestScripts();
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(accept::AddSyncProbeToPrefab());
    NetworkView* synced = accept::AddSyncedObject(kSyncedSceneID);
    Transform& transform = *synced->GetGameObject().GetTransformPtr();
    NetworkManager& manager = GetNetworkManager();
    std::ofstream report(reportPath);

    ASSERT_EQ(0, manager.Connect("127.0.0.1", std::atoi(relayPort), ""));
    ASSERT_TRUE(accept::RunPassesUntil([] { return Got("OnConnectedToServer"); }, 20.0));

    ASSERT_TRUE(accept::RunPassesUntil([] { return Got("Phase 1"); }, 30.0));
    report << "transform " << TransformBits(transform) << "\n";
    ASSERT_TRUE(CallWithInt(*synced, "Hit", 0, 7));

    // The clone, by its first view id (the server sends it as "Phase" 10000 + id after instantiating).
    NetworkViewID firstID;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            for (const std::string& m : accept::SyncMessages())
                if (m.rfind("Phase 1", 0) == 0 && m.size() > 10)
                    firstID.SetAllocatedID(uint32_t(std::stoi(m.substr(6)) - 10000));
            return Got("OnNetworkInstantiate from 0") && firstID.m_ID != 0;
        },
        30.0))
        << ::testing::PrintToString(accept::SyncMessages());
    NetworkView* first = manager.ViewIDToNetworkView(firstID);
    ASSERT_NE(nullptr, first) << "no clone with view " << firstID.ToString();
    report << "clone " << ViewIDs(first->GetGameObject()) << "\n";
    report << "instantiate-sender 0\n";
    ASSERT_TRUE(CallWithInt(*synced, "Hit", 0, 100));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return manager.ViewIDToNetworkView(firstID) == nullptr; }, 30.0));
    ASSERT_TRUE(CallWithInt(*synced, "Hit", 0, 101));

    ASSERT_TRUE(accept::RunPassesUntil([] { return Got("Phase 3"); }, 30.0));
    MasterServerInterface& master = GetMasterServerInterface();
    master.SetMasterServerAddress(SystemAddress("127.0.0.1", uint16_t(std::atoi(masterPort))));
    master.QueryHostList(kGameType);
    ASSERT_TRUE(accept::RunPassesUntil([] { return Got("OnMasterServerEvent 4"); }, 20.0));
    report << "master-event-4 " << accept::CountSyncMessage("OnMasterServerEvent 4") << "\n";
    const std::vector<HostData>& hosts = master.GetHostList();
    report << "hosts " << hosts.size();
    if (!hosts.empty())
        report << " " << hosts[0].gameName << " " << hosts[0].port;
    report << "\n";
    report.close();
    manager.Disconnect(100, true);
    accept::RunPasses(1);
}
