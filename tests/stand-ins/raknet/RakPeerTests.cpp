// The transport between peers of this project on 127.0.0.1: admission and its refusals, ordered
// messages and remote calls, a tick's messages packed at its flush, time stamps, disconnection
// kinds, unconnected pings, the threaded service, and delivery through a lossy relay. Peers are
// pumped by hand except where the service thread is the point; every wait is a bounded loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "tests/Support/BitStrings.h"
#include "tests/Support/LossyUdpRelay.h"

using namespace RakNet;

namespace
{
// Server and client peers are driven over loopback: a server binds a port the system picks, a
// client connects to it, and the tests assert on the packets that come out. PumpUntil is the
// motor: it services the peers in turn, copies their packets into one list per peer and stops when
// the test's condition holds. Pair builds on it for tests that begin with an established
// connection. Remote calls arrive as plain packets and run when a test hands them to
// HandleRPCPacket, where RecordCall notes them in globals. The relay tests put a forwarding socket
// between the two peers, so there the client addresses the relay's port instead of the server's.
struct PeerDeleter
{
    void operator()(RakPeerInterface* p) const { RakPeerInterface::DestroyInstance(p); }
};
using Peer = std::unique_ptr<RakPeerInterface, PeerDeleter>;

// A copy of one packet, kept because the peer's own packet is given back as soon as it has been
// read. The first byte is the message id, and what follows it depends on that id.
struct Received
{
    SystemAddress from;
    std::vector<uint8_t> bytes;
};

// The pump mode is set before anything opens a socket. With manual true nothing moves until a test
// calls Pump; with false the peer's own thread does the work. Clients never call Startup in these
// tests: Connect is the first thing asked of them.
Peer MakePeer(bool manual = true)
{
    Peer p(RakPeerInterface::GetInstance());
    p->SetManualPump(manual);
    return p;
}

// Port 0 lets the system choose a free port, so tests don't collide; PortOf reads back the one it
// chose. The start is checked with EXPECT because ASSERT needs a function returning void.
Peer MakeServer(unsigned short maxIncoming = 4, bool manual = true)
{
    Peer p = MakePeer(manual);
    SocketDescriptor sd(0, "127.0.0.1");
    EXPECT_TRUE(p->Startup(maxIncoming, 0, &sd, 1));
    p->SetMaximumIncomingConnections(maxIncoming);
    return p;
}

// Pumps every peer and collects their packets until `done` holds; gives up after `rounds` rounds of
// at most 1 ms each.
void PumpUntil(std::vector<RakPeerInterface*> peers, std::vector<std::vector<Received>*> into,
               const std::function<bool()>& done, int rounds = 8000)
{
    // The condition is checked before each round, so one that already holds pumps nothing, and one
    // that is always false pumps exactly `rounds` rounds. Running out of rounds is silent: callers
    // must assert what they waited for.
    for (int i = 0; i < rounds && !done(); ++i)
    {
        for (size_t k = 0; k < peers.size(); ++k)
        {
            // Only the first peer may wait; the others are polled with 0. A round therefore costs
            // one wait however many peers take part.
            peers[k]->Pump(k == 0 ? 1 : 0);
            // Calls are handed out as ordinary packets here, so they land in the list in their
            // order among the messages and the test decides when to run them.
            while (Packet* p = peers[k]->ReceiveIgnoreRPC())
            {
                // The lists run parallel to the peers, so `into` needs an entry for each one. The
                // bytes are copied before the packet goes back to its peer.
                into[k]->push_back({p->systemAddress, std::vector<uint8_t>(p->data, p->data + p->length)});
                peers[k]->DeallocatePacket(p);
            }
        }
    }
}

// Looks at the first byte only, so a stamped message is found under ID_TIMESTAMP and not under the
// id it wraps.
bool HasId(const std::vector<Received>& packets, uint8_t id)
{
    for (const Received& r : packets)
        if (!r.bytes.empty() && r.bytes[0] == id)
            return true;
    return false;
}

uint16_t PortOf(RakPeerInterface& p)
{
    return p.GetInternalID().port;
}
} // namespace

TEST(BitStreamTests, ValuesInNetworkOrderBoolsAsOneBit)
{
    BitStream s;
    s.Write(uint32_t(0x01020304));
    s.Write(true);
    s.Write(int16_t(-2));
    // The bool shifts everything after it by one bit: the int16 starts at bit 33, off any byte
    // boundary. -2 is 0xFFFE, hence fifteen ones and a zero.
    EXPECT_EQ(WithoutSpaces("00000001 00000010 00000011 00000100 1 11111111 11111110"), BitStringOf(s));
    uint32_t a = 0;
    bool b = false;
    int16_t c = 0;
    ASSERT_TRUE(s.Read(a));
    ASSERT_TRUE(s.Read(b));
    ASSERT_TRUE(s.Read(c));
    EXPECT_EQ(0x01020304u, a);
    EXPECT_TRUE(b);
    EXPECT_EQ(-2, c);
    // The three reads took all 32 + 1 + 16 = 49 bits, so another value must be refused instead of
    // being made up from bits that were never written.
    uint8_t past = 0;
    EXPECT_FALSE(s.Read(past));
}

TEST(BitStreamTests, WrapsCallerMemoryWithoutCopyingAndCopiesOnWrite)
{
    uint8_t bytes[3] = {0x81, 0x00, 0xFF};
    BitStream s(bytes, 3, false);
    EXPECT_EQ(bytes, s.GetData());
    EXPECT_TRUE(s.ReadBit());
    // Writing appends at the end whatever has been read so far: one bit was read, yet the 7 goes
    // after the 24 wrapped bits and becomes byte 3 of 32 bits. The stream must move to memory of
    // its own first, or it would write past the caller's three bytes.
    s.Write(uint8_t(7));
    EXPECT_NE(bytes, s.GetData());
    EXPECT_EQ(0x81, bytes[0]);
    EXPECT_EQ(32u, s.GetNumberOfBitsUsed());
    EXPECT_EQ(7, s.GetData()[3]);
}

TEST(BitStreamTests, SystemAddressIsTheInvertedAddressThenThePort)
{
    const SystemAddress address("127.0.0.1", 0x1234);
    BitStream s;
    s.Write(address);
    ASSERT_EQ(6u, s.GetNumberOfBytesUsed());
    // Only the address bytes are inverted: 127 becomes 0x80, 0 becomes 0xFF and 1 becomes 0xFE.
    // The port follows as it is, high byte first; 0x1234 is the 4660 in the text form below.
    const uint8_t expected[6] = {uint8_t(~127), 0xFF, 0xFF, uint8_t(~1), 0x12, 0x34};
    EXPECT_EQ(0, std::memcmp(expected, s.GetData(), 6));
    SystemAddress read;
    ASSERT_TRUE(s.Read(read));
    EXPECT_EQ(address, read);
    EXPECT_EQ("127.0.0.1:4660", read.ToString());
}

TEST(RakPeerTests, NoSocketBeforeStartup)
{
    Peer p = MakePeer();
    EXPECT_FALSE(p->IsActive());
    EXPECT_EQ(UNASSIGNED_SYSTEM_ADDRESS, p->GetInternalID());
    BitStream s;
    s.Write(uint8_t(ID_USER_PACKET_ENUM));
    // Without a socket the message is refused at once, not queued for a later start.
    EXPECT_FALSE(p->Send(&s, HIGH_PRIORITY, RELIABLE_ORDERED, 0, SystemAddress("127.0.0.1", 1), false));
    EXPECT_EQ(nullptr, p->Receive());
}

TEST(RakPeerTests, AdmissionAcceptsOrRefusesWithTheRightId)
{
    struct Case
    {
        const char* name;
        const char* serverPassword;
        const char* clientPassword;
        unsigned short maxIncoming;
        bool ban;
        uint8_t clientSees;
    };
    const Case cases[] = {
        {"accepted", "", "", 2, false, ID_CONNECTION_REQUEST_ACCEPTED},
        {"password matches", "pw", "pw", 2, false, ID_CONNECTION_REQUEST_ACCEPTED},
        {"wrong password", "pw", "nope", 2, false, ID_INVALID_PASSWORD},
        {"no free connections", "", "", 0, false, ID_NO_FREE_INCOMING_CONNECTIONS},
        {"banned", "", "", 2, true, ID_CONNECTION_BANNED},
    };
    // Every case gets fresh peers, so a ban, password or limit can't leak into the next one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Peer server = MakeServer(2);
        // The server always starts with two slots and the limit is lowered afterwards. With 0 the
        // server is still running and answers, so the client sees a refusal and not a failed
        // attempt.
        server->SetMaximumIncomingConnections(c.maxIncoming);
        server->SetIncomingPassword(c.serverPassword, int(std::strlen(c.serverPassword)));
        if (c.ban)
            server->AddToBanList("127.0.0.1");
        Peer client = MakePeer();
        ASSERT_TRUE(
            client->Connect("127.0.0.1", PortOf(*server), c.clientPassword, int(std::strlen(c.clientPassword))));
        std::vector<Received> s, k;
        PumpUntil({server.get(), client.get()}, {&s, &k}, [&] { return !k.empty(); });
        // Exactly one packet: a refused client hears the reason once, with no second failure
        // message after it.
        ASSERT_EQ(1u, k.size());
        EXPECT_EQ(c.clientSees, k[0].bytes[0]);
        const bool accepted = c.clientSees == ID_CONNECTION_REQUEST_ACCEPTED;
        // The client can hear of its acceptance before the server's list holds the new connection,
        // so the accepted cases pump on. A refused case skips this, since the server's list stays
        // empty and the wait would use up all its rounds.
        if (accepted)
            PumpUntil({server.get(), client.get()}, {&s, &k}, [&] { return !s.empty(); });
        EXPECT_EQ(accepted, HasId(s, ID_NEW_INCOMING_CONNECTION));
        EXPECT_EQ(accepted ? 1 : 0, server->NumberOfConnections());
        EXPECT_EQ(accepted, client->IsConnected(SystemAddress("127.0.0.1", PortOf(*server))));
    }
}

TEST(RakPeerTests, ConnectingToNothingFailsAfterTheAttempts)
{
    // Starting a server and shutting it down again yields a port that was free a moment ago and
    // has no listener now.
    Peer closed = MakeServer();
    const uint16_t port = PortOf(*closed);
    closed->Shutdown(0);
    Peer client = MakePeer();
    // Two attempts, 100 ms apart, keep the wait for the failure short.
    ASSERT_TRUE(client->Connect("127.0.0.1", port, nullptr, 0, 0, 2, 100));
    std::vector<Received> k;
    PumpUntil({client.get()}, {&k}, [&] { return !k.empty(); });
    ASSERT_EQ(1u, k.size());
    EXPECT_EQ(ID_CONNECTION_ATTEMPT_FAILED, k[0].bytes[0]);
}

namespace
{
// A connected server and client, pumped by hand.
struct Pair
{
    // Members are built in this order and destroyed in reverse, so the client goes before the
    // server it is connected to.
    Peer server = MakeServer();
    Peer client = MakePeer();
    std::vector<Received> s, k;
    SystemAddress serverAddress;
    SystemAddress clientAddress;

    Pair()
    {
        serverAddress = SystemAddress("127.0.0.1", PortOf(*server));
        EXPECT_TRUE(client->Connect("127.0.0.1", serverAddress.port, nullptr, 0));
        // Both ends must report the connection before a test starts; stopping at the client's
        // acceptance could leave the server's packet to turn up in the test's own counts.
        Pump([&] { return HasId(k, ID_CONNECTION_REQUEST_ACCEPTED) && HasId(s, ID_NEW_INCOMING_CONNECTION); });
        // The first packet the server got carries the client's address as the server sees it. If
        // the wait ran out, the list may be empty and the address stays unset.
        if (!s.empty())
            clientAddress = s[0].from;
        // The admission packets are dropped so that tests can count from zero, as in "exactly one
        // packet arrived".
        s.clear();
        k.clear();
    }
    void Pump(const std::function<bool()>& done) { PumpUntil({server.get(), client.get()}, {&s, &k}, done); }
};

// RecordCall is registered as a bare function pointer without a context argument, so it reports
// through globals. They outlive a test: each user resets the one it reads before making its call.
std::vector<std::string> g_Calls;
Time g_CallStamp = 0;
void RecordCall(RPCParameters* p)
{
    // The argument size comes in bits and is rounded up to whole bytes: 32 bits give (32 + 7) / 8
    // = 4.
    BitStream in(p->input, (p->numberOfBitsOfData + 7) / 8, false);
    uint32_t value = 0;
    in.Read(value);
    g_Calls.push_back(std::string(p->functionName) + ":" + std::to_string(value));
    g_CallStamp = p->remoteTimestamp;
}
} // namespace

TEST(RakPeerTests, ReliableOrderedMessagesAndCallsKeepTheirOrder)
{
    Pair pair;
    pair.server->RegisterAsRemoteProcedureCall("Count", &RecordCall);
    for (uint32_t i = 0; i < 20; ++i)
    {
        BitStream s;
        // Even numbers go as messages and odd ones as calls, all on ordering channel 0, so the two
        // kinds must keep one common order and not just an order each.
        if (i % 2 == 0)
        {
            s.Write(uint8_t(ID_USER_PACKET_ENUM));
            s.Write(i);
            ASSERT_TRUE(pair.client->Send(&s, HIGH_PRIORITY, RELIABLE_ORDERED, 0, pair.serverAddress, false));
        }
        else
        {
            s.Write(i);
            ASSERT_TRUE(pair.client->RPC("Count", &s, HIGH_PRIORITY, RELIABLE_ORDERED, 0, pair.serverAddress, false,
                                         nullptr, nullptr));
        }
    }
    pair.Pump([&] { return pair.s.size() >= 20; });
    ASSERT_EQ(20u, pair.s.size());
    g_Calls.clear();
    for (uint32_t i = 0; i < 20; ++i)
    {
        const Received& r = pair.s[i];
        EXPECT_EQ(i % 2 == 0 ? ID_USER_PACKET_ENUM : ID_RPC, r.bytes[0]) << i;
        if (r.bytes[0] == ID_RPC)
        {
            // An empty answer means the call ran; anything else is the error text. The call has
            // run by the time this returns, which is why the last recorded entry can be compared
            // at once.
            EXPECT_EQ("", pair.server->HandleRPCPacket(reinterpret_cast<const char*>(r.bytes.data()),
                                                       int(r.bytes.size()), r.from));
            EXPECT_EQ("Count:" + std::to_string(i), g_Calls.back());
        }
    }
}

TEST(RakPeerTests, CallErrorsComeBackAsText)
{
    Pair pair;
    // A call by hand: the id, the name's length, the name, then four bytes for the size of the
    // arguments, here zero.
    const uint8_t unknown[] = {ID_RPC, 3, 'A', 'b', 'c', 0, 0, 0, 0};
    EXPECT_EQ(
        "Remote call 'Abc' is not registered",
        pair.server->HandleRPCPacket(reinterpret_cast<const char*>(unknown), sizeof(unknown), pair.clientAddress));
    // The length promises nine letters and one follows, so reading the name must stop at the
    // packet's end.
    const uint8_t cut[] = {ID_RPC, 9, 'A'};
    EXPECT_NE("", pair.server->HandleRPCPacket(reinterpret_cast<const char*>(cut), sizeof(cut), pair.clientAddress));
    // With the name registered, the next packet can only fail by its size: it announces 0x0100 =
    // 256 but carries a single byte.
    pair.server->RegisterAsRemoteProcedureCall("Abc", &RecordCall);
    const uint8_t longer[] = {ID_RPC, 3, 'A', 'b', 'c', 0, 0, 1, 0, 0xFF};
    EXPECT_NE("",
              pair.server->HandleRPCPacket(reinterpret_cast<const char*>(longer), sizeof(longer), pair.clientAddress));
}

TEST(RakPeerTests, TimeStampsArriveInTheReceiversClock)
{
    Pair pair;
    pair.server->RegisterAsRemoteProcedureCall("Count", &RecordCall);
    // A stamp 250 ms in the past tells a converted stamp from one taken on arrival, which would
    // miss the tolerance of 50 below.
    const Time stamp = GetTime() - 250;
    BitStream s;
    s.Write(uint32_t(5));
    ASSERT_TRUE(
        pair.client->RPC("Count", &s, HIGH_PRIORITY, RELIABLE_ORDERED, 0, pair.serverAddress, false, &stamp, nullptr));
    pair.Pump([&] { return !pair.s.empty(); });
    ASSERT_EQ(1u, pair.s.size());
    ASSERT_EQ(ID_TIMESTAMP, pair.s[0].bytes[0]);
    // The stamp travels in front of the call: one id byte and eight bytes of time put the call's
    // own id at index 9.
    ASSERT_EQ(ID_RPC, pair.s[0].bytes[9]);
    // Cleared so that a stamp left by an earlier call can't satisfy the check.
    g_CallStamp = 0;
    EXPECT_EQ("", pair.server->HandleRPCPacket(reinterpret_cast<const char*>(pair.s[0].bytes.data()),
                                               int(pair.s[0].bytes.size()), pair.clientAddress));
    // Both ends share this process's clock, so the measured offset is within the round trip.
    EXPECT_NEAR(double(stamp), double(g_CallStamp), 50.0);
}

TEST(RakPeerTests, NotifiedDisconnectAndTimeOutAreTold)
{
    {
        Pair pair;
        pair.client->CloseConnection(pair.serverAddress, true);
        pair.Pump([&] { return !pair.s.empty(); });
        ASSERT_EQ(1u, pair.s.size());
        EXPECT_EQ(ID_DISCONNECTION_NOTIFICATION, pair.s[0].bytes[0]);
        EXPECT_TRUE(pair.k.empty()); // the closing side is not told
    }
    {
        Pair pair;
        // Shutting down a whole server must tell its clients just as closing a single connection
        // does. The pair goes on pumping both peers until the client has heard.
        pair.server->Shutdown(100);
        pair.Pump([&] { return !pair.k.empty(); });
        ASSERT_EQ(1u, pair.k.size());
        EXPECT_EQ(ID_DISCONNECTION_NOTIFICATION, pair.k[0].bytes[0]);
    }
}

TEST(RakPeerTests, UnconnectedPingIsAnsweredWithPong)
{
    Peer server = MakeServer();
    // The pinger is started like a server because it never connects: the ping goes out from a peer
    // that has no connection at all.
    Peer pinger = MakeServer();
    ASSERT_TRUE(pinger->Ping("127.0.0.1", PortOf(*server), false));
    std::vector<Received> s, k;
    PumpUntil({server.get(), pinger.get()}, {&s, &k}, [&] { return !k.empty(); });
    ASSERT_EQ(1u, k.size());
    EXPECT_EQ(ID_PONG, k[0].bytes[0]);
    EXPECT_EQ(PortOf(*server), k[0].from.port);
    // The ping is answered inside the transport, so the pinged side's user never sees a packet for
    // it.
    EXPECT_TRUE(s.empty());
}

TEST(RakPeerTests, ServiceThreadsCarryMessagesWithoutPumping)
{
    Peer server = MakeServer(4, false);
    Peer client = MakePeer(false);
    ASSERT_TRUE(client->Connect("127.0.0.1", PortOf(*server), nullptr, 0));
    const SystemAddress to("127.0.0.1", PortOf(*server));
    std::vector<uint8_t> got;
    bool sent = false;
    for (int i = 0; i < 5000 && got.size() < 3; ++i)
    {
        if (Packet* p = client->Receive())
        {
            // Messages go out only once the connection stands, and `sent` keeps that to one batch.
            if (p->data[0] == ID_CONNECTION_REQUEST_ACCEPTED && !sent)
            {
                for (uint8_t v = 0; v < 3; ++v)
                {
                    BitStream s;
                    s.Write(uint8_t(ID_USER_PACKET_ENUM));
                    s.Write(v);
                    client->Send(&s, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
                }
                sent = true;
            }
            client->DeallocatePacket(p);
        }
        if (Packet* p = server->Receive())
        {
            if (p->data[0] == ID_USER_PACKET_ENUM)
                got.push_back(p->data[1]);
            server->DeallocatePacket(p);
        }
        // The sleep leaves the service threads time to work and bounds the whole wait at 5000
        // rounds.
        RakSleep(1);
    }
    EXPECT_EQ((std::vector<uint8_t>{0, 1, 2}), got);
}

TEST(RakPeerTests, LossyRelayDeliversReliableOrderedOnceInOrderAndNeverOldSequenced)
{
    Peer server = MakeServer();
    LossyUdpRelayOptions options;
    options.dropRate = 0.2;
    // Losses of a message and its acknowledgement again and again make the transport back off for
    // longer than the pumping lasts, or give the link up: that is not what this case checks.
    options.passEachWayAfterADrop = true;
    options.duplicateRate = 0.1;
    options.delayRate = 0.2;
    options.seed = 156;
    LossyUdpRelay relay(PortOf(*server), options);
    Peer client = MakePeer();
    ASSERT_TRUE(client->Connect("127.0.0.1", relay.Port(), nullptr, 0));
    std::vector<Received> s, k;
    PumpUntil({server.get(), client.get()}, {&s, &k}, [&] { return HasId(k, ID_CONNECTION_REQUEST_ACCEPTED); });
    ASSERT_TRUE(HasId(k, ID_CONNECTION_REQUEST_ACCEPTED));
    const SystemAddress to("127.0.0.1", relay.Port());
    constexpr uint32_t kCount = 1000;
    for (uint32_t i = 0; i < kCount; ++i)
    {
        BitStream m;
        m.Write(uint8_t(ID_USER_PACKET_ENUM));
        m.Write(i);
        ASSERT_TRUE(client->Send(&m, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false));
        BitStream u;
        u.Write(uint8_t(ID_USER_PACKET_ENUM + 1));
        u.Write(i);
        ASSERT_TRUE(client->Send(&u, HIGH_PRIORITY, UNRELIABLE_SEQUENCED, 1, to, false));
        // Every 50th message two rounds are pumped, as the condition is always false. That spreads
        // the traffic over 20 bursts during sending, so loss and delay act on a moving stream.
        if (i % 50 == 0)
            PumpUntil(
                {server.get(), client.get()}, {&s, &k}, [] { return false; }, 2);
    }
    std::vector<uint32_t> ordered, sequenced;
    // Undoes the stream's network order: the bytes 0, 0, 1, 44 after the id give 256 + 44 = 300.
    auto value = [](const Received& r) {
        return uint32_t(r.bytes[1]) << 24 | uint32_t(r.bytes[2]) << 16 | uint32_t(r.bytes[3]) << 8 | r.bytes[4];
    };
    size_t seen = 0;
    PumpUntil(
        {server.get(), client.get()}, {&s, &k},
        [&] {
            // The condition doubles as the collector: `seen` remembers how far the list has been
            // sorted, so each check looks only at new packets. Admission packets match neither id
            // and are passed over.
            for (; seen < s.size(); ++seen)
            {
                if (s[seen].bytes[0] == ID_USER_PACKET_ENUM)
                    ordered.push_back(value(s[seen]));
                else if (s[seen].bytes[0] == ID_USER_PACKET_ENUM + 1)
                    sequenced.push_back(value(s[seen]));
            }
            return ordered.size() >= kCount;
        },
        30000);
    // The count and the values together show once-only delivery: a repeated message would shift
    // all later values by one place.
    ASSERT_EQ(kCount, ordered.size());
    for (uint32_t i = 0; i < kCount; ++i)
        ASSERT_EQ(i, ordered[i]);
    // Sequenced messages may be missing, so there is no count to check, but a repeated or late one
    // would break the strict rise.
    for (size_t i = 1; i < sequenced.size(); ++i)
        ASSERT_LT(sequenced[i - 1], sequenced[i]);
    // Guards the test itself: without a single loss, it would have shown nothing about recovery.
    EXPECT_GT(relay.Dropped(), 0u);
}

// A tick's messages are queued by Send and leave together at the flush: 100 small reliable messages
// and their acknowledgements cross the relay in a handful of datagrams (a datagram a message, as
// before, would be 100 and as many acknowledgements), and the flush alone sends them, before the
// sender's socket is serviced again.
TEST(RakPeerTests, MessagesOfATickLeavePackedAtTheFlush)
{
    Peer server = MakeServer();
    LossyUdpRelay relay(PortOf(*server), LossyUdpRelayOptions());
    Peer client = MakePeer();
    ASSERT_TRUE(client->Connect("127.0.0.1", relay.Port(), nullptr, 0));
    std::vector<Received> s, k;
    PumpUntil({server.get(), client.get()}, {&s, &k},
              [&] { return HasId(k, ID_CONNECTION_REQUEST_ACCEPTED) && HasId(s, ID_NEW_INCOMING_CONNECTION); });
    ASSERT_TRUE(HasId(k, ID_CONNECTION_REQUEST_ACCEPTED));
    // The admission's own acknowledgements settle first.
    PumpUntil(
        {server.get(), client.get()}, {&s, &k}, [] { return false; }, 50);
    s.clear();
    const SystemAddress to("127.0.0.1", relay.Port());
    constexpr uint32_t kCount = 100;
    // Counted from here so that the datagrams of the admission don't weigh on the limit below.
    const uint64_t before = relay.Forwarded();
    for (uint32_t i = 0; i < kCount; ++i)
    {
        BitStream m;
        m.Write(uint8_t(ID_USER_PACKET_ENUM));
        m.Write(i);
        ASSERT_TRUE(client->Send(&m, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false));
    }
    // After this the client isn't pumped until the messages have been checked, so nothing but the
    // flush can have sent them.
    client->Flush();
    // Only the server is serviced: what it gets, the flush sent.
    PumpUntil({server.get()}, {&s}, [&] { return s.size() >= kCount; });
    ASSERT_EQ(kCount, s.size());
    for (uint32_t i = 0; i < kCount; ++i)
        EXPECT_EQ(i, uint32_t(s[i].bytes[1]) << 24 | uint32_t(s[i].bytes[2]) << 16 | uint32_t(s[i].bytes[3]) << 8 |
                         s[i].bytes[4]);
    PumpUntil(
        {server.get(), client.get()}, {&s, &k}, [] { return false; }, 50);
    // The extra rounds above let acknowledgements and any resends cross too, so the limit of 20
    // covers both directions. One datagram for each message would already make 100.
    EXPECT_LE(relay.Forwarded() - before, 20u);
}
