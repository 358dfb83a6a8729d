// The network manager over loopback: an in-process server manager with raw transport peers as its
// clients (and a raw server for the manager as client). Peers are pumped by hand; every wait is a
// bounded loop. Covers the handshake and its bytes, dispatch ids, call routing and the call buffer,
// the removal command, disconnection and the reports of bad input.
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Network/NetworkManager.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/MpRawClient.h"
#include "tests/Support/NetworkManagerFixture.h"
#include "tools/servers/LoopbackNatServers.h"

using namespace RakNet;

namespace
{
using mptest::Bytes;
using mptest::CallHead;
using mptest::MakePeer;
using mptest::Peer;
using mptest::RawClient;
using mptest::TestCall;

// Gives each test a manager with the TestCall handler registered. A test usually starts the
// server, adds raw clients with Join, lets PumpUntil carry the traffic, and then looks at the
// manager's tables and at the messages each client has recorded. Inject takes the shorter way and
// hands bytes straight to the manager without a socket.
class NetworkManagerTest : public NetworkManagerFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because it provides m_Manager. The count of test calls is
        // not part of the fixture, so it is reset here; otherwise runs from an earlier test would
        // be counted in this one.
        NetworkManagerFixture::SetUp();
        m_Manager->RegisterRPC("TestCall", &TestCall);
        mptest::ResetTestCallsRun();
    }

    // Asks for port 0, which leaves the choice to the system, and checks that the manager then
    // reports the real one; Join connects to that.
    void StartServer()
    {
        ASSERT_EQ(0, m_Manager->InitializeServer(8, 0, false));
        ASSERT_NE(0, m_Manager->GetPort());
    }

    // Pumps the manager (through NetworkUpdate) and every client until `done` holds.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 6000)
    {
        // The condition is checked before each round and once more after the last, so a message
        // that arrives in the final round still counts.
        for (int i = 0; i < rounds; ++i)
        {
            if (done())
                return true;
            // A round waits for traffic on one socket: the manager's, or while it has none the
            // first client's (a round that waits nowhere would spin through the bound at once).
            const bool managerWaits = m_Manager->GetPeer()->IsActive();
            // Traffic is taken in first and handled by NetworkUpdate in the same round. The
            // clients come after, so they can see the manager's answer at once, while their own
            // replies are handled in the next round.
            m_Manager->GetPeer()->Pump(1);
            m_Manager->NetworkUpdate();
            for (auto& c : m_Clients)
            {
                c->peer->Pump(!managerWaits && c == m_Clients.front() ? 1 : 0);
                // Moves what the client received into its record, which Has, First and Calls look
                // through.
                c->Drain();
            }
        }
        return done();
    }

    // A client joining directly, or through the relay proxy at `proxyPort`.
    RawClient& Join(uint16_t proxyPort = 0)
    {
        // Each client is held by a unique_ptr, so the reference returned here stays valid when
        // later joins make the vector grow.
        m_Clients.push_back(std::make_unique<RawClient>());
        RawClient& c = *m_Clients.back();
        // Set before connecting: the client's connection goes to the proxy's port, so it must be
        // told separately which server it means.
        if (proxyPort != 0)
            c.proxiedServer = SystemAddress("127.0.0.1", uint16_t(m_Manager->GetPort()));
        EXPECT_TRUE(
            c.peer->Connect("127.0.0.1", proxyPort != 0 ? proxyPort : uint16_t(m_Manager->GetPort()), nullptr, 0));
        // Waits for the whole handshake, not just the connection, so the player has its index and
        // batches when Join returns. EXPECT is used because ASSERT cannot return from a function
        // with a result.
        EXPECT_TRUE(PumpUntil([&] { return c.Has(kMsgClientInit); }));
        return c;
    }

    // The client initialisation as it stands on the wire after its id byte: three signed and two
    // unsigned 32-bit numbers, then `count` batch numbers. With two batches the message is 1 + 5 *
    // 4 + 2 * 4 = 29 bytes long.
    struct Init
    {
        int32_t one, server, own;
        uint32_t size, count;
        std::vector<uint32_t> batches;
    };
    static Init ReadInit(const Bytes& b)
    {
        // The stream reads the caller's bytes in place, without a copy, so `b` must outlive it.
        BitStream s(const_cast<uint8_t*>(b.data()), uint32_t(b.size()), false);
        Init init{};
        s.IgnoreBytes(1);
        EXPECT_TRUE(s.Read(init.one) && s.Read(init.server) && s.Read(init.own) && s.Read(init.size) &&
                    s.Read(init.count));
        for (uint32_t i = 0; i < init.count; ++i)
        {
            uint32_t batch = 0;
            EXPECT_TRUE(s.Read(batch));
            init.batches.push_back(batch);
        }
        // Nothing may follow the last batch; a field added to the message would show up here.
        EXPECT_EQ(0u, s.GetNumberOfUnreadBits());
        return init;
    }

    // Sends a test call from a client to the server.
    void Call(RawClient& c, BitStream& parameters, Time stamp) { ASSERT_TRUE(c.Call(parameters, stamp)); }

    // Hands `bytes` from `from` to ProcessPacket as NetworkUpdate would.
    void Inject(Bytes bytes, const SystemAddress& from)
    {
        // The packet only points at `bytes`, which is this function's own copy. The current packet
        // is therefore cleared again before the function returns, or the manager would keep a
        // pointer to a dead local.
        Packet p;
        p.data = bytes.data();
        p.length = uint32_t(bytes.size());
        p.systemAddress = from;
        m_Manager->SetCurrentPacket(&p);
        m_Manager->ProcessPacket(NetworkManager::DispatchID(p));
        m_Manager->SetCurrentPacket(nullptr);
    }
};
} // namespace

// A time stamp prefix takes 9 bytes, the id 27 and 8 bytes of time, so the real id is the tenth
// byte. With 10 bytes the result is 129; with 9 there is nothing behind the prefix and 27 itself
// is returned. An empty packet gives 255.
TEST(NetworkManagerDispatchTests, TimeStampPrefixIsLookedThroughFromTenBytes)
{
    struct Case
    {
        Bytes bytes;
        int id;
    } cases[] = {
        {{27, 0, 0, 0, 0, 0, 0, 0, 1}, 27},
        {{27, 0, 0, 0, 0, 0, 0, 0, 1, 129}, 129},
        {{131, 0, 0, 0, 1}, 131},
        {{}, 255},
    };
    for (Case& c : cases)
    {
        Packet p;
        p.data = c.bytes.data();
        p.length = uint32_t(c.bytes.size());
        EXPECT_EQ(c.id, NetworkManager::DispatchID(p)) << c.bytes.size();
    }
}

TEST_F(NetworkManagerTest, IdleManagerIsNeitherRoleAndOpensNoSocket)
{
    EXPECT_FALSE(m_Manager->IsServer());
    EXPECT_FALSE(m_Manager->IsClient());
    EXPECT_FALSE(m_Manager->GetPeer()->IsActive());
    EXPECT_EQ(0, m_Manager->GetPort());
    // Updates alone must not open the socket either.
    for (int i = 0; i < 10; ++i)
        m_Manager->NetworkUpdate();
    EXPECT_FALSE(m_Manager->GetPeer()->IsActive());
    EXPECT_EQ(15.0f, m_Manager->GetSendRate());
}

namespace
{
// A signal handler may write this type; volatile makes the child read the value again after the
// body has run.
volatile sig_atomic_t gTrappedCalls = 0;

// Returning from the handler lets the body go on after the trapped call, so one run counts them
// all and does not stop at the first.
void CountTrappedCall(int, siginfo_t*, void*)
{
    gTrappedCalls = gTrappedCalls + 1;
}

// Runs `body` in a child process in which every system call but the signal return and the exit is
// trapped and counted (and fails); the count is the child's exit status (at most 255), or -1 when the
// child did not exit by itself.
int CountSystemCalls(const std::function<void()>& body)
{
    // A seccomp filter cannot be taken off again, so it is installed in a child. The child works
    // on its own copy of the manager, and the test process stays unfiltered.
    const pid_t child = fork();
    if (child == 0)
    {
        struct sigaction action = {};
        action.sa_sigaction = &CountTrappedCall;
        action.sa_flags = SA_SIGINFO;
        // The handler must be in place before the filter: sigaction is a system call itself and
        // would be trapped afterwards.
        sigaction(SIGSYS, &action, nullptr);
        // Loads the number of the system call and compares it with three allowed ones. The jumps
        // of 3, 2 and 1 all land on the last instruction, which allows; falling through reaches
        // the trap. An instruction added in between changes these distances. The signal return
        // must be allowed, or the handler could not get back to the body.
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rt_sigreturn, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_exit_group, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_exit, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program = {sizeof(filter) / sizeof(filter[0]), filter};
        // Without the no-new-privileges flag the kernel refuses a filter from an unprivileged
        // process. Status 254 lies above the cap of 250 used for counts, so a failed set-up cannot
        // pass for a count.
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            syscall(__NR_exit_group, 254);
        body();
        // Leaves through the raw system call, so the child runs no exit handlers and does not
        // flush output buffers copied from the test process. The cap is needed because an exit
        // status has 8 bits: 256 calls would otherwise read as 0.
        syscall(__NR_exit_group, gTrappedCalls > 250 ? 250 : int(gTrappedCalls));
    }
    int status = 0;
    // A child killed by a signal has no exit status, and -1 matches neither expected count.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
} // namespace

TEST_F(NetworkManagerTest, IdleFrameUpdateMakesNoSystemCall)
{
    // The trap itself is seen: one call made on purpose counts one.
    EXPECT_EQ(1, CountSystemCalls([] { syscall(__NR_getpid); }));
    NetworkManager* manager = m_Manager;
    // A thousand updates, so that a call made only now and then would be counted too.
    EXPECT_EQ(0, CountSystemCalls([manager] {
                  for (int i = 0; i < 1000; ++i)
                      manager->NetworkUpdate();
              }));
    EXPECT_FALSE(m_Manager->GetPeer()->IsActive());
}

TEST_F(NetworkManagerTest, HandshakeGivesIndexInitIndexAndTwoBatches)
{
    StartServer();
    RawClient& first = Join();
    const Init a = ReadInit(*first.First(kMsgClientInit));
    EXPECT_EQ(1, a.one);
    EXPECT_EQ(0, a.server);
    EXPECT_EQ(1, a.own);
    EXPECT_EQ(50u, a.size);
    ASSERT_EQ(2u, a.count);
    ASSERT_EQ(1, m_Manager->GetConnectionCount());
    // Two numberings run side by side: the first client is player 1, since 0 is the server, but
    // has init index 0.
    EXPECT_EQ(0, m_Manager->GetPlayerAddresses()[0].m_InitIndex);

    RawClient& second = Join();
    const Init b = ReadInit(*second.First(kMsgClientInit));
    EXPECT_EQ(2, b.own);
    ASSERT_EQ(2u, b.count);
    // Batches are handed out in sequence, so the second client's pair follows directly on the
    // first one's.
    EXPECT_EQ(a.batches[1] + 1, b.batches[0]);
    EXPECT_EQ(b.batches[0] + 1, b.batches[1]);
    EXPECT_EQ(1, m_Manager->GetPlayerAddresses()[1].m_InitIndex);
    // The owner list is indexed by batch number and holds the player index.
    EXPECT_EQ(a.own, m_Manager->GetNetworkViewIDAllocator().GetBatchOwners()[a.batches[0]]);
    EXPECT_EQ(b.own, m_Manager->GetNetworkViewIDAllocator().GetBatchOwners()[b.batches[1]]);

    // The first leaves; the next reuses init index 0 but gets a new player index.
    first.peer->CloseConnection(first.server, true);
    // The leaving peer is pumped inside the condition as well, so its closing message gets out;
    // the count then falls from 2 to 1.
    ASSERT_TRUE(PumpUntil([&] {
        first.peer->Pump(0);
        return m_Manager->GetConnectionCount() == 1;
    }));
    RawClient& third = Join();
    EXPECT_EQ(3, ReadInit(*third.First(kMsgClientInit)).own);
    const std::vector<PlayerTable> players = m_Manager->GetPlayerAddresses();
    ASSERT_EQ(2u, players.size());
    // The entry of player 1 is gone and the newcomer stands at the end, so the order is 2, 3,
    // although player 3 has the lower init index.
    EXPECT_EQ(2, players[0].m_PlayerIndex);
    EXPECT_EQ(3, players[1].m_PlayerIndex);
    EXPECT_EQ(0, players[1].m_InitIndex);
}

TEST_F(NetworkManagerTest, RelayedBufferedCallReachesAllowedPlayersAndLateJoinerAfterInit)
{
    StartServer();
    RawClient& c1 = Join();
    RawClient& c2 = Join();
    RawClient& c3 = Join();
    // Stops group 0 towards player 3, which is why c3 gets nothing below although it is connected.
    m_Manager->SetSendingGroup(3, 0, false);

    BitStream parameters;
    // Mode 5, as the checks below show, sends the call to the others, not back to the sender, and
    // keeps it in the buffer.
    CallHead(parameters, 120, 5).Write(int32_t(77));
    // Half a second in the past, far more than the tolerance of 100 ms below: a relay that put in
    // its own time would fail the check.
    const Time stamp = RakNet::GetTime() - 500;
    Call(c2, parameters, stamp);
    ASSERT_TRUE(PumpUntil([&] { return c1.Calls().size() == 1; }));
    // Fifty more rounds with a condition that never holds give a wrong delivery time to arrive;
    // without them the empty lists would prove little.
    PumpUntil([&] { return false; }, 50);
    EXPECT_TRUE(c2.Calls().empty());
    EXPECT_TRUE(c3.Calls().empty());
    ASSERT_EQ(1u, m_Manager->GetRPCBuffer().size());
    EXPECT_EQ(2, m_Manager->GetRPCBuffer().front().m_Sender);
    EXPECT_EQ("TestCall", m_Manager->GetRPCBuffer().front().m_Name);

    // The relay keeps the caller's stamp (500 ms old), give or take the clock offsets the peers
    // measured at connect.
    const Bytes* relayed = nullptr;
    // A stamped call has the time stamp id at byte 0, the time in bytes 1 to 8 and the call's id
    // at byte 9, hence the minimum of 10 bytes.
    for (const Bytes& b : c1.received)
        if (b.size() >= 10 && b[0] == ID_TIMESTAMP && b[9] == ID_RPC)
            relayed = &b;
    ASSERT_NE(nullptr, relayed);
    BitStream r(const_cast<uint8_t*>(relayed->data()), uint32_t(relayed->size()), false);
    uint8_t id = 0;
    Time relayedStamp = 0;
    r.Read(id);
    r.Read(relayedStamp);
    EXPECT_NEAR(double(stamp), double(relayedStamp), 100.0);

    // A late joiner gets the buffered call right after its initialisation, with the time of sending.
    const Time beforeJoin = RakNet::GetTime();
    RawClient& c4 = Join();
    ASSERT_TRUE(PumpUntil([&] { return c4.Calls().size() == 1; }));
    // If either message were missing, its index would stay 0 and the comparison below would fail.
    size_t initAt = 0, callAt = 0;
    for (size_t i = 0; i < c4.received.size(); ++i)
    {
        if (c4.received[i][0] == kMsgClientInit)
            initAt = i;
        if (c4.received[i][0] == ID_TIMESTAMP)
            callAt = i;
    }
    EXPECT_EQ(initAt + 1, callAt);
    BitStream replay(c4.received[callAt].data(), uint32_t(c4.received[callAt].size()), false);
    replay.Read(id);
    Time replayStamp = 0;
    replay.Read(replayStamp);
    // Unlike the relay above, the replay does not carry the caller's old stamp.
    EXPECT_GE(replayStamp, beforeJoin);

    // Removing group 0 of any sender and view empties the buffer.
    LogCapture log;
    m_Manager->SetDebugLevel(1);
    // Player -1 and a default view id match any sender and any view, so only the mask chooses, and
    // its bit 0 stands for group 0.
    m_Manager->RemoveRPCs(-1, NetworkViewID(), 1u << 0);
    EXPECT_TRUE(m_Manager->GetRPCBuffer().empty());
    EXPECT_TRUE(LogCapture::Contains("1 RPC function were removed with RemoveRPC"));
}

TEST_F(NetworkManagerTest, RemoveRPCsKeepsCallsOutsideTheMaskPlayerOrView)
{
    StartServer();
    BitStream p;
    NetworkViewID view7, view8;
    view7.SetAllocatedID(7);
    view8.SetAllocatedID(8);
    // Three calls that differ in sender, view and group: a is (1, 7, 0), b is (2, 7, 1) and c is
    // (2, 8, 0).
    m_Manager->AddRPC("a", 1, view7, 0, p);
    m_Manager->AddRPC("b", 2, view7, 1, p);
    m_Manager->AddRPC("c", 2, view8, 0, p);
    // Takes only c: a has another sender and b another group.
    m_Manager->RemoveRPCs(2, NetworkViewID(), 1u << 0);
    ASSERT_EQ(2u, m_Manager->GetRPCBuffer().size());
    // Matches nothing, because c was the only call of view 8; a and b stay.
    m_Manager->RemoveRPCs(-1, view8, ~0u);
    ASSERT_EQ(2u, m_Manager->GetRPCBuffer().size());
    // Takes b, whose group is 1; a has the same view but group 0.
    m_Manager->RemoveRPCs(-1, view7, 1u << 1);
    ASSERT_EQ(1u, m_Manager->GetRPCBuffer().size());
    EXPECT_EQ("a", m_Manager->GetRPCBuffer().front().m_Name);
    // Disconnecting empties the buffer, so no call is left over for the next session.
    m_Manager->Disconnect(0, true);
    EXPECT_TRUE(m_Manager->GetRPCBuffer().empty());
}

TEST_F(NetworkManagerTest, CallToUnconnectedPlayerReportsOnlyThatError)
{
    StartServer();
    RawClient& c1 = Join();
    RawClient& c2 = Join();
    LogCapture log;
    BitStream parameters;
    CallHead(parameters, 5, 3);
    // A set relay bit and the number of the target player follow the head; player 9 does not exist
    // here.
    parameters.Write1();
    parameters.Write(int32_t(9));
    Call(c1, parameters, RakNet::GetTime());
    // The server runs the call even though it cannot pass it on, so the wait is for the handler
    // and not for a message at a client.
    ASSERT_TRUE(PumpUntil([&] { return mptest::TestCallsRun() == 1; }));
    PumpUntil([&] { return false; }, 50);
    EXPECT_EQ(1, LogCapture::Count("Couldn't relay RPC call 'TestCall' because the player 9 is not connected"));
    EXPECT_TRUE(c2.Calls().empty());
    EXPECT_TRUE(m_Manager->GetRPCBuffer().empty());

    // Mode 3 to player 2 reaches only player 2, with the relay bit cleared.
    BitStream toTwo;
    CallHead(toTwo, 5, 3);
    toTwo.Write1();
    toTwo.Write(int32_t(2));
    Call(c1, toTwo, RakNet::GetTime());
    ASSERT_TRUE(PumpUntil([&] { return c2.Calls().size() == 1; }));
    EXPECT_TRUE(c1.Calls().empty());
}

TEST_F(NetworkManagerTest, DepartingPlayerGetsNoBroadcast)
{
    StartServer();
    RawClient& c1 = Join();
    RawClient& c2 = Join();
    (void)c2;
    // While player 1 is being announced as gone, a broadcast skips it.
    std::vector<PlayerTable> players = m_Manager->GetPlayerAddresses();
    // `players` is a copy, so a flag set there would change nothing. GetPlayerEntry gives the
    // entry in the manager's own table.
    PlayerTable* leaving = m_Manager->GetPlayerEntry(players[0].m_Address);
    ASSERT_NE(nullptr, leaving);
    leaving->m_Disconnected = true;
    BitStream p;
    CallHead(p, 1, 1);
    m_Manager->BroadcastRPC("TestCall", &p, HIGH_PRIORITY, UNASSIGNED_SYSTEM_ADDRESS, nullptr, 0);
    // The arrival at c2 proves that the broadcast went out; only then does the silence at c1 mean
    // something.
    ASSERT_TRUE(PumpUntil([&] { return c2.Calls().size() == 1; }));
    PumpUntil([&] { return false; }, 50);
    EXPECT_TRUE(c1.Calls().empty());
}

TEST_F(NetworkManagerTest, ClientTakesInitAndSendsOneRemoveCommand)
{
    // The roles are turned round: a raw peer plays the server and the manager is the client.
    Peer server = MakePeer();
    SocketDescriptor sd(0, "127.0.0.1");
    ASSERT_TRUE(server->Startup(2, 0, &sd, 1));
    server->SetMaximumIncomingConnections(2);
    ASSERT_EQ(0, m_Manager->Connect("127.0.0.1", server->GetInternalID().port, ""));
    std::vector<Bytes> atServer;
    SystemAddress client;
    // A loop of its own, because PumpUntil drives only the peers in m_Clients. It also plays the
    // server's part of the handshake by answering each request for initialisation.
    auto pump = [&](const std::function<bool()>& done, int rounds = 6000) {
        for (int i = 0; i < rounds && !done(); ++i)
        {
            server->Pump(1);
            while (Packet* p = server->ReceiveIgnoreRPC())
            {
                // The bytes are copied, because the packet is given back at the end of this round.
                atServer.emplace_back(p->data, p->data + p->length);
                if (p->data[0] == kMsgRequestClientInit)
                {
                    client = p->systemAddress;
                    BitStream init;
                    init.Write(uint8_t(kMsgClientInit));
                    // The types fix the width on the wire: 4 bytes each. The values follow the
                    // layout of Init: own index 4, batch size 50, and 2 batches, 6 and 7.
                    for (int32_t v : {1, 0, 4})
                        init.Write(v);
                    for (uint32_t v : {50u, 2u, 6u, 7u})
                        init.Write(v);
                    server->Send(&init, HIGH_PRIORITY, RELIABLE_ORDERED, 0, client, false);
                }
                server->DeallocatePacket(p);
            }
            m_Manager->GetPeer()->Pump(0);
            m_Manager->NetworkUpdate();
        }
        return done();
    };
    ASSERT_TRUE(pump([&] { return m_Manager->IsClient(); }));
    EXPECT_EQ(4, m_Manager->GetPlayerIndex());
    EXPECT_EQ((std::vector<uint32_t>{6, 7}), m_Manager->GetNetworkViewIDAllocator().GetReceivedBatches());
    ASSERT_EQ(1, m_Manager->GetConnectionCount());
    // On a client the one connection in the table is the server, which is player 0.
    EXPECT_EQ(0, m_Manager->GetPlayerAddresses()[0].m_PlayerIndex);

    m_Manager->RemoveRPCs(-1, NetworkViewID(), 1u);
    auto removes = [&] {
        int n = 0;
        for (const Bytes& b : atServer)
            n += b[0] == kMsgRemoveRPCs;
        return n;
    };
    ASSERT_TRUE(pump([&] { return removes() == 1; }));
    // After the first command has arrived, fifty more rounds show that no second one follows.
    pump([] { return false; }, 50);
    EXPECT_EQ(1, removes());
    for (const Bytes& b : atServer)
        if (b[0] == kMsgRemoveRPCs)
        {
            // 130, player -1, the zero id in its 16-bit allocated form, mask 1.
            EXPECT_EQ((Bytes{130, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0, 0, 0, 0, 1}), b);
        }

    // The server leaving turns the client back to neither role.
    server->CloseConnection(client, true);
    ASSERT_TRUE(pump([&] { return !m_Manager->IsClient(); }));
    EXPECT_EQ(0, m_Manager->GetConnectionCount());
}

TEST_F(NetworkManagerTest, BadPacketsAreReportedAndDropped)
{
    StartServer();
    // Most of these messages are cut short. The client initialisation instead claims 0xFFFFFFFF
    // batches and carries none, so the count has to be checked against the bytes that are left.
    struct Case
    {
        Bytes bytes;
        const char* report;
    } cases[] = {
        {{200, 1}, "Unhandled message 200 from"},
        {{kMsgRequestClientInit}, "without its protocol version"},
        {{kMsgRemoveRPCs, 0, 0}, "Malformed remove RPCs command"},
        {{kMsgClientInit, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 50, 0xFF, 0xFF, 0xFF, 0xFF},
         "Malformed client initialization"},
        {{kMsgStateUpdate}, "without a view id"},
        {{ID_CONNECTION_LOST}, "A client which was not in the connected player list disconnected. ???"},
        {{ID_RPC, 3, 'a'}, "Malformed remote call"},
    };
    for (Case& c : cases)
    {
        // A new capture for each case, so a report from an earlier one cannot satisfy this one.
        LogCapture log;
        Packet p;
        p.data = c.bytes.data();
        p.length = uint32_t(c.bytes.size());
        // No player has this address, which is what the report for the lost connection is about.
        p.systemAddress = SystemAddress("127.0.0.1", 4000);
        m_Manager->SetCurrentPacket(&p);
        m_Manager->ProcessPacket(NetworkManager::DispatchID(p));
        m_Manager->SetCurrentPacket(nullptr);
        EXPECT_TRUE(LogCapture::Contains(c.report)) << c.report << "\n" << LogCapture::All();
    }
    // None of the packets may leave a trace in the manager: no player was added and the server
    // still runs.
    EXPECT_EQ(0, m_Manager->GetConnectionCount());
    EXPECT_TRUE(m_Manager->IsServer());
}

TEST_F(NetworkManagerTest, NatAndProxyPacketsReportAsTheirCaseAsks)
{
    StartServer();
    m_Manager->SetDebugLevel(2);
    const SystemAddress proxy("127.0.0.1", 4001);
    m_Manager->SetProxyAddress(proxy);
    // The relayed client's address: inverted 127.0.0.1, port 5000.
    const Bytes client = {0x80, 0xFF, 0xFF, 0xFE, 0x13, 0x88};
    // Wraps a message the way the proxy does: the relay id, 6 bytes of client address, then the
    // inner message.
    auto relayed = [&](Bytes tail) {
        Bytes b = {kMsgProxyRelayed};
        b.insert(b.end(), client.begin(), client.end());
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    // A GUID travels as 8 bytes with the most significant first, so this one is reported as target
    // 1.
    const Bytes guid1 = {0, 0, 0, 0, 0, 0, 0, 1};
    auto with = [](Bytes head, const Bytes& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Several messages come once too short and once whole. With a single byte behind its id, the
    // message for an unconnected target has no room for the 8-byte GUID and counts as unhandled;
    // with guid1 it gets its own report. After a failed punchthrough the byte behind the id tells
    // the sides apart: 1 for the initiating one, 0 for the receiving one. `absent` names a report
    // that must not appear, or is null.
    struct Case
    {
        Bytes bytes;
        const char* report;
        const char* absent;
    } cases[] = {
        {{kMsgProxyServerInit, 0, 0, 0, 1, 0, 0}, "No available ports reported", "Successfully initialized"},
        {relayed({ID_CONNECTION_LOST}), "Unhandled relayed message 20 from 127.0.0.1:4001", nullptr},
        {{kMsgProxyRelayed, 1, 2, 3}, "Unhandled message 135", nullptr},
        {relayed({ID_TIMESTAMP, 0, 0}), "Unhandled message 135", nullptr},
        {with({ID_NAT_PUNCHTHROUGH_FAILED, 1}, guid1), "Initiating NAT punchthrough attempt to target 1 failed",
         nullptr},
        {with({ID_NAT_PUNCHTHROUGH_FAILED, 0}, guid1), "Receiving NAT punchthrough attempt from target 1 failed",
         nullptr},
        {{ID_NAT_TARGET_NOT_CONNECTED, 1}, "Unhandled message 69", "not connected to NAT facilitator"},
        {with({ID_NAT_TARGET_NOT_CONNECTED}, guid1), "NAT target 1 not connected to NAT facilitator 127.0.0.1:4001",
         nullptr},
        {{ID_NAT_CONNECTION_TO_TARGET_LOST}, "Unhandled message 71", nullptr},
        {with({ID_NAT_CONNECTION_TO_TARGET_LOST}, guid1), "Connection to target 1 lost", nullptr},
        {with({ID_NAT_PUNCHTHROUGH_SUCCEEDED, 0}, guid1), "Successfully accepted NAT punchthrough connection from",
         nullptr},
        {{ID_PONG}, "Received pong from 127.0.0.1:4001", "Failed to connect"},
        {{ID_CONNECTION_REQUEST_ACCEPTED}, "Connected to proxy server but proxy support not enabled.", nullptr},
    };
    for (Case& c : cases)
    {
        LogCapture log;
        Inject(c.bytes, proxy);
        EXPECT_TRUE(LogCapture::Contains(c.report)) << c.report << "\n" << LogCapture::All();
        if (c.absent != nullptr)
        {
            EXPECT_FALSE(LogCapture::Contains(c.absent)) << c.absent;
        }
    }
    // Holds after all the cases: the proxy's initialisation with zeros in its last two bytes sets
    // no relay port, and no other message adds a player.
    EXPECT_EQ(0, m_Manager->GetRelayPort());
    EXPECT_EQ(0, m_Manager->GetConnectionCount());

    // Each relayed message takes its sender as the proxy.
    const SystemAddress otherProxy("127.0.0.1", 4002);
    Inject(relayed({ID_CONNECTION_LOST}), otherProxy);
    EXPECT_EQ(otherProxy, m_Manager->GetProxyAddress());

    // The old facilitator leaving a server is silent.
    const SystemAddress oldFacilitator("127.0.0.1", 4003);
    m_Manager->SetFacilitatorAddress(oldFacilitator);
    // After the swap port 4004 is the facilitator and 4003 the old one, so the notification below
    // comes from the address that was replaced.
    m_Manager->SwapFacilitatorID(SystemAddress("127.0.0.1", 4004));
    LogCapture log;
    Inject({ID_DISCONNECTION_NOTIFICATION}, oldFacilitator);
    EXPECT_EQ("", LogCapture::All());
}

TEST_F(NetworkManagerTest, ServerThroughRelayProxyGetsPortAndProxiedClientsCallBothWays)
{
    LoopbackRelayProxy proxy;
    ASSERT_NE(0, proxy.Port());
    // The use of the proxy and its address must be set before the server starts, since starting it
    // is what brings the manager to the proxy.
    m_Manager->SetUseProxy(true);
    m_Manager->SetProxyAddress(SystemAddress("127.0.0.1", proxy.Port()));
    ASSERT_EQ(0, m_Manager->InitializeServer(8, 0, false));
    // The relay port comes in a message from the proxy, some rounds after InitializeServer has
    // returned.
    ASSERT_TRUE(PumpUntil([&] { return m_Manager->GetRelayPort() != 0; }));
    EXPECT_EQ(proxy.Port(), m_Manager->GetRelayPort());

    RawClient& proxied = Join(proxy.Port());
    ASSERT_TRUE(proxied.Has(kMsgClientInit));
    ASSERT_EQ(1, m_Manager->GetConnectionCount());
    const PlayerTable entry = m_Manager->GetPlayerAddresses()[0];
    EXPECT_TRUE(entry.m_Proxied);
    // The table holds the client's own address, not the proxy's, although the packets come in
    // through the proxy.
    EXPECT_EQ(proxied.peer->GetInternalID().port, entry.m_Address.port);
    const Init init = ReadInit(*proxied.First(kMsgClientInit));
    EXPECT_EQ(1, init.own);
    EXPECT_EQ(2u, init.batches.size());

    RawClient& direct = Join();
    // A direct client's broadcast reaches the proxied one through the proxy's wrapped call.
    BitStream fromDirect;
    Call(direct, CallHead(fromDirect, 1024, 1), RakNet::GetTime());
    ASSERT_TRUE(PumpUntil([&] { return !proxied.Calls().empty(); }));
    EXPECT_EQ(std::vector<std::string>{"TestCall"}, proxied.Calls());
    // The proxied client's call arrives relayed and runs with the client as its sender.
    BitStream fromProxied;
    Call(proxied, CallHead(fromProxied, 1025, 1), RakNet::GetTime());
    ASSERT_TRUE(PumpUntil([&] { return !direct.Calls().empty(); }));
    // The server has run both calls, the direct client's and the relayed one.
    EXPECT_EQ(2, mptest::TestCallsRun());
    // Still one entry: the proxied client's own call did not come back to it.
    EXPECT_EQ(std::vector<std::string>{"TestCall"}, proxied.Calls());
}

TEST_F(NetworkManagerTest, RelayProxyWithoutPortLeavesRelayPortUnset)
{
    LoopbackRelayProxy proxy;
    // Must be set before the server starts and asks the proxy for a port.
    proxy.SetNoRelayPort(true);
    m_Manager->SetDebugLevel(2);
    m_Manager->SetUseProxy(true);
    m_Manager->SetProxyAddress(SystemAddress("127.0.0.1", proxy.Port()));
    LogCapture log;
    ASSERT_EQ(0, m_Manager->InitializeServer(8, 0, false));
    // The wait is for the report, because a relay port that stays 0 looks the same before and
    // after the answer.
    ASSERT_TRUE(PumpUntil([&] { return LogCapture::Contains("No available ports reported"); }));
    EXPECT_EQ(0, m_Manager->GetRelayPort());
}

TEST_F(NetworkManagerTest, NatPunchthroughThroughFacilitatorEndsInTheHandshakeOrItsFailure)
{
    // Three ways a punchthrough can end: it succeeds, the facilitator does not know the target, or
    // it knows the target but the attempt fails.
    struct Case
    {
        bool knownTarget;
        bool fail;
        const char* report;
    } cases[] = {
        {true, false, "Successfully performed NAT punchthrough to"},
        {false, false, "not connected to NAT facilitator"},
        {true, true, "Initiating NAT punchthrough attempt to target"},
    };
    for (const Case& c : cases)
    {
        LoopbackNatFacilitator facilitator;
        facilitator.SetFailPunchthrough(c.fail);
        const SystemAddress at("127.0.0.1", facilitator.Port());
        // The NAT target: a started raw peer connected to the facilitator.
        m_Clients.clear();
        m_Clients.push_back(std::make_unique<RawClient>());
        RawClient& target = *m_Clients.back();
        SocketDescriptor any(0, "127.0.0.1");
        ASSERT_TRUE(target.peer->Startup(4, 0, &any, 1));
        // The target has to accept incoming connections, because the punched connection arrives
        // there as one.
        target.peer->SetMaximumIncomingConnections(4);
        ASSERT_TRUE(target.peer->Connect("127.0.0.1", facilitator.Port(), nullptr, 0));
        ASSERT_TRUE(PumpUntil([&] { return target.Has(ID_CONNECTION_REQUEST_ACCEPTED); }));

        // Clears what the previous case left in the manager; the settings for this case come after
        // it.
        m_Manager->Disconnect(0, true);
        m_Manager->SetDebugLevel(1);
        m_Manager->SetUseNat(true);
        // No peer has the GUID 12345, so the facilitator has to answer that the target is not
        // connected.
        m_Manager->SetServerGUID(c.knownTarget ? target.peer->GetMyGUID() : RakNetGUID(12345));
        m_Manager->SetFacilitatorAddress(at);
        ASSERT_TRUE(m_Manager->GetPeer()->Startup(4, 0, &any, 1));
        LogCapture log;
        // The test connects the manager's peer to the facilitator itself. From there the manager
        // goes on alone: when the connection is accepted, NetworkUpdate starts the punchthrough.
        ASSERT_TRUE(m_Manager->GetPeer()->Connect("127.0.0.1", facilitator.Port(), nullptr, 0));
        ASSERT_TRUE(PumpUntil([&] { return LogCapture::Contains(c.report); })) << c.report << LogCapture::All();
        EXPECT_TRUE(LogCapture::Contains("Doing NAT punch through to"));
        if (c.knownTarget && !c.fail)
        {
            // The punched connection goes on with the handshake's request to the target.
            EXPECT_TRUE(PumpUntil([&] { return target.Has(kMsgRequestClientInit); }));
            // The server address now has the target's port and no longer leads to the facilitator.
            EXPECT_EQ(target.peer->GetInternalID().port, m_Manager->GetServerAddress().port);
        }
    }
}
