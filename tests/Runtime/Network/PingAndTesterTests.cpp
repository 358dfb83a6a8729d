// The ping thread's measurement over an injected socket (and the system's ICMP socket where the
// kernel allows one), the echo request's checksum, the device's addresses, host-name resolution,
// pings queued on the network manager, and the connection tester against the loopback tester.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkUtility.h"
#include "stand-ins/raknet/GetTime.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/NetworkManagerFixture.h"
#include "tests/Support/StartupClock.h"
#include "tools/servers/LoopbackDirectoryServers.h"

using namespace RakNet;

namespace
{
// A scripted socket: each call's result, and what was sent.
struct FakeSocket : PingSocket
{
    int open = 7, timeout = 0, connect = 0, close = 0;
    ssize_t receive = 64;
    int receiveErrno = EAGAIN;
    uint32_t connectedTo = 0;
    std::vector<unsigned char> sent;
    int closes = 0;

    int Open() override
    {
        if (open < 0)
            errno = EACCES;
        return open;
    }
    int SetReceiveTimeout(int, int seconds) override { return seconds == 1 ? timeout : -1; }
    int Connect(int, uint32_t address) override
    {
        connectedTo = address;
        return connect;
    }
    ssize_t Send(int, const void* data, size_t length) override
    {
        sent.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + length);
        return ssize_t(length);
    }
    ssize_t Receive(int, void*, size_t) override
    {
        if (receive < 0)
            errno = receiveErrno;
        return receive;
    }
    int Close(int) override
    {
        ++closes;
        return close;
    }
};

TEST(PingTest, FinishedEchoRequestChecksumsToZero)
{
    unsigned char packet[64];
    BuildEchoRequest(packet);
    EXPECT_EQ(8, packet[0]);
    EXPECT_EQ(0, packet[1]);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(0, packet[i]);
    for (int i = 8; i < 64; ++i)
        EXPECT_EQ('X', packet[i]);
    uint16_t words[32];
    std::memcpy(words, packet, 64);
    EXPECT_EQ(0, makeChecksum(words, 64));
    EXPECT_NE(0, packet[2] | packet[3]);
}

TEST(PingTest, ChecksumFoldsCarriesAndAddsAnOddLastByte)
{
    struct Case
    {
        std::vector<unsigned char> bytes;
        uint16_t expected;
    };
    // Words in memory order on this (little-endian) machine.
    const Case cases[] = {
        {{0x00, 0x00}, 0xFFFF},
        {{0xFF, 0xFF, 0x01, 0x00}, 0xFFFE}, // 0xFFFF + 1 = 0x10000 -> 0x0001, inverted
        {{0x01, 0x00, 0x05}, uint16_t(~uint16_t(0x0006))},
    };
    for (const Case& c : cases)
    {
        std::vector<unsigned char> buffer = c.bytes;
        buffer.push_back(0);
        EXPECT_EQ(c.expected, makeChecksum(reinterpret_cast<uint16_t*>(buffer.data()), int(c.bytes.size())));
    }
}

TEST(PingTest, MeasurementOutcomesOverAnInjectedSocket)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeSocket&)> setUp;
        const char* ip;
        int time; // -2: any time of 0 or more
        bool done;
        int closes;
    };
    const Case cases[] = {
        {"answer", [](FakeSocket&) {}, "10.1.2.3", -2, true, 1},
        {"no answer within the time-out", [](FakeSocket& s) { s.receive = -1; }, "10.1.2.3", -1, true, 1},
        {"nothing to receive", [](FakeSocket& s) { s.receive = 0; }, "10.1.2.3", -1, false, 1},
        {"no socket", [](FakeSocket& s) { s.open = -1; }, "10.1.2.3", -1, false, 0},
        {"options refused", [](FakeSocket& s) { s.timeout = -1; }, "10.1.2.3", -1, false, 1},
        {"connect refused", [](FakeSocket& s) { s.connect = -1; }, "10.1.2.3", -1, false, 1},
        {"no address", [](FakeSocket&) {}, "", -1, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        FakeSocket socket;
        c.setUp(socket);
        Ping* ping = new Ping(c.ip);
        PingImpl(ping, socket);
        // The thread's reference is gone; the holder's remains.
        EXPECT_EQ(1, ping->GetRefCount());
        if (c.time == -2)
        {
            EXPECT_GE(ping->GetTime(), 0);
        }
        else
        {
            EXPECT_EQ(c.time, ping->GetTime());
        }
        EXPECT_EQ(c.done, ping->GetIsDone());
        EXPECT_EQ(c.closes, socket.closes);
        EXPECT_EQ(c.ip[0] == 0, log.Contains("No IP present in PingTime structure."));
        if (!socket.sent.empty())
        {
            EXPECT_EQ(64u, socket.sent.size());
            EXPECT_EQ(inet_addr(c.ip), socket.connectedTo);
        }
        ping->Release();
    }
}

TEST(PingTest, SystemSocketEndsWithinAboutOneSecondOrSkipsWhereRefused)
{
    const int probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (probe < 0)
        GTEST_SKIP() << "the kernel refuses ICMP datagram sockets (net.ipv4.ping_group_range)";
    close(probe);
    // 192.0.2.0/24 is reserved for documentation: nothing answers there.
    Ping* ping = new Ping("192.0.2.77");
    const Time start = GetTimeMS();
    PingImpl(ping);
    const Time elapsed = GetTimeMS() - start;
    EXPECT_TRUE(ping->GetIsDone());
    EXPECT_EQ(-1, ping->GetTime());
    EXPECT_LT(elapsed, 3000u);
    ping->Release();
}

// A list of interfaces built in memory, as getifaddrs hands one out.
struct Interfaces
{
    std::deque<ifaddrs> entries;
    std::deque<sockaddr_in> addresses;
    std::deque<sockaddr_in6> addresses6;
    std::deque<std::string> names;

    void Add(const char* ip, bool up = true, bool six = false)
    {
        names.push_back(std::string("if") + std::to_string(names.size()));
        ifaddrs entry = {};
        entry.ifa_name = names.back().data();
        entry.ifa_flags = up ? IFF_UP : 0;
        if (six)
        {
            sockaddr_in6 a = {};
            a.sin6_family = AF_INET6;
            addresses6.push_back(a);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&addresses6.back());
        }
        else
        {
            sockaddr_in a = {};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = inet_addr(ip);
            addresses.push_back(a);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&addresses.back());
        }
        if (!entries.empty())
            entries.back().ifa_next = nullptr;
        entries.push_back(entry);
        for (size_t i = 0; i + 1 < entries.size(); ++i)
            entries[i].ifa_next = &entries[i + 1];
    }
    const ifaddrs* List() const { return entries.empty() ? nullptr : &entries.front(); }
};

TEST(AddressTest, GetIPsSkipsLoopbackDownAndNonIPv4AndStopsAtTen)
{
    char ips[10][16];
    Interfaces loopback;
    loopback.Add("127.0.0.1");
    EXPECT_EQ(0, GetIPs(loopback.List(), ips));

    Interfaces many;
    many.Add("127.0.0.1");
    many.Add("10.9.9.9", false);
    many.Add(nullptr, true, true);
    for (int i = 1; i <= 12; ++i)
        many.Add(("10.0.0." + std::to_string(i)).c_str());
    EXPECT_EQ(10, GetIPs(many.List(), ips));
    EXPECT_STREQ("10.0.0.1", ips[0]);
    EXPECT_STREQ("10.0.0.10", ips[9]);
}

TEST(AddressTest, ResolveAddressOnlyWhileTheBinaryAddressIsZero)
{
    LogCapture log;
    SystemAddress known("10.1.1.1", 23466);
    ResolveAddress(known, "", "lookup failed");
    EXPECT_EQ(SystemAddress("10.1.1.1", 23466), known);
    EXPECT_FALSE(log.Contains("lookup failed"));

    SystemAddress local(0u, 23466);
    ResolveAddress(local, "localhost", "lookup failed");
    EXPECT_EQ(SystemAddress("127.0.0.1", 23466), local);

    SystemAddress none(0u, 10737);
    ResolveAddress(none, "", "lookup failed");
    EXPECT_EQ(0u, none.binaryAddress);
    EXPECT_EQ(10737, none.port);
    EXPECT_TRUE(log.Contains("lookup failed"));
}

class ManagerServicesTest : public NetworkManagerFixture
{
protected:
    ScopedStartupClock m_Clock{1000};
};

TEST_F(ManagerServicesTest, QueuedPingsRunOneAtATimeOnThePingThread)
{
    Ping* first = m_Manager->PingAddress("");
    Ping* second = m_Manager->PingAddress("");
    EXPECT_EQ(2u, m_Manager->GetPingQueueLength());
    LogCapture log;
    // An idle peer still starts the thread.
    m_Manager->NetworkUpdate();
    EXPECT_EQ(1u, m_Manager->GetPingQueueLength());
    m_Manager->WaitForPingThread();
    EXPECT_EQ(1, first->GetRefCount());
    EXPECT_EQ(2, second->GetRefCount());
    m_Manager->NetworkUpdate();
    m_Manager->WaitForPingThread();
    EXPECT_EQ(0u, m_Manager->GetPingQueueLength());
    EXPECT_EQ(1, second->GetRefCount());
    EXPECT_EQ(2, log.Count("No IP present in PingTime structure."));
    first->Release();
    second->Release();
}

TEST_F(ManagerServicesTest, ManagerReleasesPingsStillQueued)
{
    NetworkManager* other = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    Ping* ping = other->PingAddress("10.0.0.1");
    EXPECT_EQ(2, ping->GetRefCount());
    DestroySingleObject(other);
    EXPECT_EQ(1, ping->GetRefCount());
    ping->Release();
}

TEST_F(ManagerServicesTest, ConnectionTestTimesOutAfterSixtySecondsAndKeepsItsStatus)
{
    LogCapture log;
    // A port nothing listens on: the attempt stays pending for seconds of real time.
    m_Manager->SetConnectionTesterAddress(SystemAddress("127.0.0.1", 9));
    EXPECT_EQ(-1, m_Manager->TestConnection(2, false));
    m_Manager->NetworkUpdate();
    EXPECT_EQ(-1, m_Manager->GetConnectionTestStatus());
    m_Clock.Advance(59);
    m_Manager->NetworkUpdate();
    EXPECT_EQ(-1, m_Manager->GetConnectionTestStatus());
    m_Clock.Advance(2);
    m_Manager->NetworkUpdate();
    EXPECT_EQ(-2, m_Manager->GetConnectionTestStatus());
    EXPECT_EQ(1, log.Count("Timeout during connection test"));
    m_Clock.Advance(100);
    m_Manager->NetworkUpdate();
    EXPECT_EQ(-2, m_Manager->GetConnectionTestStatus());
    EXPECT_EQ(1, log.Count("Timeout during connection test"));
    // Without a forced test the existing result is what the script gets.
    EXPECT_EQ(-2, m_Manager->TestConnection(2, false));
}

TEST_F(ManagerServicesTest, NatTypeDetectionMapsTheServersAnswer)
{
    struct Case
    {
        int natType;
        int status;
    };
    const Case cases[] = {{0, 2}, {1, 7}, {2, 8}, {3, 5}, {4, 6}, {9, -2}};
    LoopbackConnectionTester tester;
    m_Manager->SetConnectionTesterAddress(SystemAddress("127.0.0.1", tester.Port()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.natType);
        LogCapture log;
        tester.SetNatType(c.natType);
        m_Manager->TestConnection(1, true);
        ASSERT_TRUE(FramesUntil([&] { return m_Manager->GetConnectionTestStatus() != -1; }));
        EXPECT_EQ(c.status, m_Manager->GetConnectionTestStatus());
        EXPECT_EQ(c.status == -2, log.Contains("Connection Tester returned invalid NAT type."));
        // The tester's peer is shut down with the result.
        EXPECT_FALSE(m_Manager->GetConnectionTester()->GetPeer()->IsActive());
    }
}

TEST_F(ManagerServicesTest, PublicAddressTestIsReachedBackOrAnswered)
{
    ASSERT_EQ(0, m_Manager->InitializeServer(4, 0, false));
    LoopbackConnectionTester tester;
    m_Manager->SetConnectionTesterAddress(SystemAddress("127.0.0.1", tester.Port()));
    m_Manager->TestConnection(2, true);
    ASSERT_TRUE(FramesUntil([&] { return m_Manager->GetConnectionTestStatus() != -1; }));
    EXPECT_EQ(2, m_Manager->GetConnectionTestStatus());
    EXPECT_EQ(m_Manager->GetPort(), tester.RequestedPort());
    // The tester is not a player of the session.
    EXPECT_EQ(0, m_Manager->GetConnectionCount());

    tester.SetAnswerInstead(true);
    m_Manager->TestConnection(2, true);
    ASSERT_TRUE(FramesUntil([&] { return m_Manager->GetConnectionTestStatus() != -1; }));
    EXPECT_EQ(3, m_Manager->GetConnectionTestStatus());
}
} // namespace
