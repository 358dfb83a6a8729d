// The master-server interface against the loopback master server: registration and its refusals,
// periodic updates only on change, host-list queries, redirects and texts; and the decoding of
// host-list tables with malformed rows. The host registers the device's addresses: here the test
// world's own loopback address stands in for the device's one interface, so the registration
// holds an address also on a machine (a network namespace) whose only interface is loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <functional>
#include <limits>
#include <string>

#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkUtility.h"
#include "stand-ins/raknet/DS_Table.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/TableSerializer.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/NetworkManagerFixture.h"
#include "tests/Support/StartupClock.h"
#include "tests/Support/WorldAddress.h"
#include "tests/Support/WorldInterface.h"
#include "tools/servers/LoopbackDirectoryServers.h"

using namespace RakNet;
using DataStructures::Table;

namespace
{
// Bound at namespace scope, so the object outlives each test that hands its address to
// SetInterfaceSource.
const InterfaceSource& kWorldInterfaces = testworld::WorldInterfaces();

// Adds a master-server interface and a loopback master server to the network fixture. Both belong
// to the fixture object, which gtest builds anew for each test, so the server's counts of updates,
// queries and removals start afresh and no registration carries over.
class MasterServerTest : public NetworkManagerFixture
{
protected:
    // The interface source is set before the base set-up, so nothing that runs there sees the
    // machine's own interfaces.
    void SetUp() override
    {
        SetInterfaceSource(&kWorldInterfaces);
        NetworkManagerFixture::SetUp();
        m_Master = static_cast<MasterServerInterface*>(Object::Produce(ClassID(MasterServerInterface)));
        SetManagerPtrInContext(ManagerContext::kMasterServerInterface, m_Master);
        // The loopback server's port is asked for at run time; a fixed number could collide with
        // another process.
        m_Master->SetMasterServerAddress(SystemAddress("127.0.0.1", m_Server.Port()));
    }
    // Undoes SetUp in reverse. The context entry is cleared before the object is destroyed, so a
    // lookup through the context cannot find a dead pointer.
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kMasterServerInterface, nullptr);
        DestroySingleObject(m_Master);
        NetworkManagerFixture::TearDown();
        SetInterfaceSource(nullptr);
    }

    // Frames of both managers until `done` holds.
    bool UpdateUntil(const std::function<bool()>& done, int rounds = 4000)
    {
        // The lambda adds the master-server interface's update to the frames that the fixture runs
        // for the network manager.
        return FramesUntil(
            done, [&] { m_Master->NetworkUpdate(); }, rounds);
    }
    // Frames for a while, for checks that something did not happen.
    void Settle()
    {
        // The condition never holds, so all 60 rounds run and the false result carries no meaning.
        UpdateUntil([] { return false; }, 60);
    }

    // Starts the server and waits until the master server has given the row an identifier; -1
    // means none yet. It expects exactly one update, so it fits only as a test's first
    // registration. A failed ASSERT leaves this helper but not the calling test.
    void RegisterServer(const char* name = "Kesto match")
    {
        ASSERT_EQ(0, m_Manager->InitializeServer(4, 0, false));
        m_Master->RegisterHost("kesto-test", name, "friendly");
        ASSERT_TRUE(UpdateUntil([&] { return m_Master->GetHostIdentifier() != -1; }));
        EXPECT_TRUE(m_Master->IsRegistered());
        EXPECT_EQ(1, m_Server.Updates());
    }

    // Needs a running server, because it connects to the manager's port. The client goes into
    // m_Clients before it connects, and the wait compares with the size of that list, so earlier
    // clients must still be connected.
    void JoinPlayer()
    {
        m_Clients.push_back(std::make_unique<mptest::RawClient>());
        mptest::RawClient& c = *m_Clients.back();
        ASSERT_TRUE(c.peer->Connect("127.0.0.1", uint16_t(m_Manager->GetPort()), nullptr, 0));
        ASSERT_TRUE(UpdateUntil([&] { return m_Manager->GetConnectionCount() == int(m_Clients.size()); }));
    }

    // The tests move this clock with Advance, so they cross the time limits of registration and
    // update without sleeping.
    ScopedStartupClock m_Clock{1000};
    LoopbackMasterServer m_Server;
    MasterServerInterface* m_Master = nullptr;
};

TEST_F(MasterServerTest, RegistrationRefusals)
{
    struct Case
    {
        const char* type;
        const char* name;
        bool running;
        const char* error;
    };
    // The order of the rows matters: the first starts the server, the second finds it running, and
    // the third shuts it down to get the refusal for a host that is not running.
    const Case cases[] = {
        {"", "Game", true, "Empty game type given during host registration, aborting"},
        {"kesto-test", "", true, "Empty game name given during host registration, aborting"},
        {"kesto-test", "Game", false, "It's not possible to register a host until it is running."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        LogCapture log;
        // Port 0 is how the manager shows that it has no open server; starting a second time is
        // avoided.
        if (c.running && m_Manager->GetPort() == 0)
        {
            ASSERT_EQ(0, m_Manager->InitializeServer(4, 0, false));
        }
        if (!c.running)
            m_Manager->Disconnect(0, true);
        m_Master->RegisterHost(c.type, c.name, "");
        EXPECT_TRUE(log.Contains(c.error));
        EXPECT_FALSE(m_Master->IsPendingRegister());
        EXPECT_FALSE(m_Master->IsRegistered());
    }
}

TEST_F(MasterServerTest, RegisteredHostIsListedForAClientQuery)
{
    RegisterServer();
    EXPECT_EQ(1, m_Server.Rows("kesto-test"));
    m_Master->QueryHostList("kesto-test");
    EXPECT_TRUE(m_Master->IsPendingQuery());
    ASSERT_TRUE(UpdateUntil([&] { return !m_Master->GetHostList().empty(); }));
    // A reference into the interface's own list, so it is read to the end before more frames run.
    const HostData& host = m_Master->GetHostList().front();
    EXPECT_EQ("kesto-test", host.gameType);
    EXPECT_EQ("Kesto match", host.gameName);
    EXPECT_EQ("friendly", host.comment);
    EXPECT_EQ(m_Manager->GetPort(), host.port);
    EXPECT_EQ(1, host.connectedPlayers);
    // The host counts itself: no client has joined, yet one player is connected, and the 4
    // connections asked for give a limit of 5.
    EXPECT_EQ(5, host.playerLimit);
    EXPECT_FALSE(host.passwordProtected);
    EXPECT_EQ(0, host.useNat);
    EXPECT_FALSE(host.tag.empty());
    // The device's addresses: the world's loopback address.
    ASSERT_EQ(1u, host.ip.size());
    EXPECT_EQ(testworld::Address(), host.ip[0]);

    // Unregistering removes the row.
    m_Master->UnregisterHost();
    // The removal is a message that needs frames to arrive, so the wait watches the master
    // server's count and only then looks at the rows.
    ASSERT_TRUE(UpdateUntil([&] { return m_Server.Removals() == 1; }));
    EXPECT_EQ(0, m_Server.Rows("kesto-test"));
    EXPECT_EQ(-1, m_Master->GetHostIdentifier());
}

TEST_F(MasterServerTest, SecondRegistrationWithinTwoSecondsDoesNothing)
{
    RegisterServer();
    m_Clock.Advance(1.5);
    m_Master->RegisterHost("kesto-test", "Kesto match", "friendly");
    Settle();
    EXPECT_EQ(1, m_Server.Updates());
    // Now 2.5 seconds after the first registration but only 1.0 after the ignored one. The update
    // that follows shows that an ignored call does not start the two seconds again.
    m_Clock.Advance(1.0);
    m_Master->RegisterHost("kesto-test", "Kesto match", "friendly");
    ASSERT_TRUE(UpdateUntil([&] { return m_Server.Updates() == 2; }));
}

TEST_F(MasterServerTest, PeriodicUpdateOnlyWhenTheRowChanged)
{
    RegisterServer();
    // Eleven seconds are enough for a periodic update, as the second half shows, but the row is
    // unchanged and nothing is sent.
    m_Clock.Advance(11);
    Settle();
    EXPECT_EQ(1, m_Server.Updates());
    // The new player changes the connected count in the row, which makes the next periodic update
    // go out.
    JoinPlayer();
    m_Clock.Advance(11);
    ASSERT_TRUE(UpdateUntil([&] { return m_Server.Updates() == 2; }));
    // The update carried the identifier: the same row.
    EXPECT_EQ(1, m_Server.Rows("kesto-test"));
}

TEST_F(MasterServerTest, OneCharacterGameNameGetsNoPeriodicUpdates)
{
    // The same steps as in the periodic test, where they lead to a second update; only the length
    // of the name differs. The one update counted at the end is the registration itself.
    RegisterServer("G");
    JoinPlayer();
    m_Clock.Advance(11);
    Settle();
    EXPECT_EQ(1, m_Server.Updates());
}

TEST_F(MasterServerTest, RedirectOnAClientQueriesTheNewMasterServer)
{
    LoopbackMasterServer other;
    m_Server.SetRedirect(other.Port(), 50005);
    LogCapture log;
    m_Master->QueryHostList("kesto-test");
    // The query is not lost in the redirect: it reaches the second server, while the first one
    // counts none.
    ASSERT_TRUE(UpdateUntil([&] { return other.Queries() == 1; }));
    EXPECT_EQ(SystemAddress("127.0.0.1", other.Port()), m_Master->GetMasterServerAddress());
    EXPECT_EQ(0, m_Server.Queries());
    // The new master server has no table of that type.
    ASSERT_TRUE(UpdateUntil([&] { return log.Contains("Unkown game type"); }));
}

TEST_F(MasterServerTest, TextFromTheMasterServerIsReported)
{
    m_Server.SetGreeting("maintenance at noon");
    LogCapture log;
    // The query is what brings the interface into contact with the master server; the greeting
    // must be set before that.
    m_Master->QueryHostList("kesto-test");
    EXPECT_TRUE(UpdateUntil([&] { return log.Contains("Message from master server: maintenance at noon"); }));
}

TEST_F(MasterServerTest, QueryWhilePendingOnlyRefreshesTheQueryTime)
{
    // No frame runs in this test, so the first query is certain to be pending when the second
    // comes. The second one's game type is dropped and only its time is kept.
    m_Master->QueryHostList("kesto-test");
    ASSERT_TRUE(m_Master->IsPendingQuery());
    m_Clock.Advance(5);
    m_Master->QueryHostList("other-type");
    EXPECT_EQ(m_Clock.Get(), m_Master->GetLastQueryTime());
    EXPECT_EQ("kesto-test", m_Master->GetGameType());
}

// A reply table as the master server builds it: four columns of its own, the host's eight, a tag.
Table ReplyTable()
{
    // AddHost fills the cells by position, from 4 for NAT to 10 for the port and 12 for the tag,
    // so the order of the columns must not change.
    Table t;
    t.AddColumn("System address", Table::STRING);
    t.AddColumn("System id", Table::NUMERIC);
    t.AddColumn("Last update", Table::NUMERIC);
    t.AddColumn("Row id", Table::NUMERIC);
    t.AddColumn("NAT", Table::NUMERIC);
    t.AddColumn("Game name", Table::STRING);
    t.AddColumn("Connected players", Table::NUMERIC);
    t.AddColumn("Player limit", Table::NUMERIC);
    t.AddColumn("Password protected", Table::NUMERIC);
    t.AddColumn("IP address", Table::BINARY);
    t.AddColumn("Port", Table::NUMERIC);
    t.AddColumn("Comment", Table::STRING);
    t.AddColumn("Tag", Table::STRING);
    return t;
}

// Cells 0 to 3 and the comment in cell 11 stay unset. Without a tag, cell 12 stays unset too,
// which makes the row malformed.
void AddHost(Table& t, unsigned id, const std::string& name, const std::string& ips, double port, bool tag = true)
{
    Table::Row& r = t.AddRow(id);
    r.cells[4].Set(1.0);
    r.cells[5].Set(name.c_str());
    // Decodes to 2: the fraction is cut off, not rounded.
    r.cells[6].Set(2.9);
    r.cells[7].Set(8.0);
    r.cells[8].Set(1.0);
    r.cells[9].Set(ips.data(), int(ips.size()));
    r.cells[10].Set(port);
    if (tag)
        r.cells[12].Set("tag");
}

std::string Slots(std::initializer_list<const char*> ips, size_t extra = 0)
{
    std::string bytes;
    for (const char* ip : ips)
    {
        std::string slot(16, '\0');
        // The same count is replaced and inserted, so the slot keeps its 16 bytes; an address of
        // 16 characters leaves no room for a terminating zero.
        slot.replace(0, std::min<size_t>(16, std::strlen(ip)), ip, std::min<size_t>(16, std::strlen(ip)));
        bytes += slot;
    }
    return bytes + std::string(extra, '\0');
}

std::vector<unsigned char> Serialized(const Table& t)
{
    BitStream s;
    TableSerializer::SerializeTable(t, s);
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
}

TEST(HostListDecodeTest, MalformedRowsAreSkippedOneByOne)
{
    Table t = ReplyTable();
    AddHost(t, 1, "Good", Slots({"10.0.0.1", "10.0.0.2", "", "10.0.0.9"}), 4000);
    AddHost(t, 2, "Port zero", Slots({"10.0.0.1"}), 0);
    AddHost(t, 3, "No tag", Slots({"10.0.0.1"}), 4000, false);
    AddHost(t, 4, "No address", "", 4000);
    AddHost(t, 5, "Twenty bytes", Slots({"10.0.0.1"}, 4), 4001);
    AddHost(t, 6, "Sixteen digits", Slots({"1234567890123456"}), 4002);
    LogCapture log;
    const std::vector<unsigned char> bytes = Serialized(t);
    std::vector<HostData> hosts;
    ASSERT_TRUE(MasterServerInterface::DecodeHostList(bytes.data(), unsigned(bytes.size()), "kesto-test", hosts));
    // Rows 2, 3 and 4 are dropped with one report each; rows 1, 5 and 6 are kept in their order.
    ASSERT_EQ(3u, hosts.size());
    EXPECT_EQ("Good", hosts[0].gameName);
    EXPECT_EQ((std::vector<std::string>{"10.0.0.1", "10.0.0.2"}), hosts[0].ip);
    EXPECT_EQ(2, hosts[0].connectedPlayers);
    EXPECT_EQ(8, hosts[0].playerLimit);
    EXPECT_TRUE(hosts[0].passwordProtected);
    EXPECT_EQ("", hosts[0].comment);
    EXPECT_EQ("tag", hosts[0].tag);
    EXPECT_EQ("Twenty bytes", hosts[1].gameName);
    // 16 + 4 = 20 bytes are no whole number of slots: the row stays, but without even its first
    // address.
    EXPECT_TRUE(hosts[1].ip.empty());
    EXPECT_EQ((std::vector<std::string>{"1234567890123456"}), hosts[2].ip);
    EXPECT_EQ(3, log.Count("Received malformed data in the host list from the master server"));
    EXPECT_TRUE(log.Contains("Malformed data inside IP information packet. Size was 20"));
}

TEST(HostListDecodeTest, NumbersBeyondAnIntReadAsZero)
{
    // A port that is not a number or lies beyond an int reads as 0, so its row is malformed; the
    // counts of a kept row read as 0 the same way.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    Table t = ReplyTable();
    unsigned id = 1;
    for (double port : {nan, inf, -inf, 1e300, -3e9, 4294967296.0})
        AddHost(t, id++, "Bad port", Slots({"10.0.0.1"}), port);
    // The loop has used ids 1 to 6, so this row is 7. Its port is good, which keeps the row while
    // its counts are spoilt below.
    AddHost(t, id, "Bad counts", Slots({"10.0.0.1"}), 4000);
    t.GetRowByID(id)->cells[4].Set(nan);
    t.GetRowByID(id)->cells[6].Set(1e20);
    t.GetRowByID(id)->cells[7].Set(-inf);
    LogCapture log;
    const std::vector<unsigned char> bytes = Serialized(t);
    std::vector<HostData> hosts;
    ASSERT_TRUE(MasterServerInterface::DecodeHostList(bytes.data(), unsigned(bytes.size()), "t", hosts));
    ASSERT_EQ(1u, hosts.size());
    EXPECT_EQ("Bad counts", hosts[0].gameName);
    EXPECT_EQ(4000, hosts[0].port);
    EXPECT_EQ(0, hosts[0].useNat);
    EXPECT_EQ(0, hosts[0].connectedPlayers);
    EXPECT_EQ(0, hosts[0].playerLimit);
    EXPECT_EQ(6, log.Count("Received malformed data in the host list from the master server"));
}

TEST(HostListDecodeTest, TruncatedOrHostileTablesDecodeToNothing)
{
    Table t = ReplyTable();
    AddHost(t, 1, "Good", Slots({"10.0.0.1"}), 4000);
    const std::vector<unsigned char> bytes = Serialized(t);
    std::vector<HostData> hosts;
    for (size_t cut : {size_t(0), size_t(1), bytes.size() / 2, bytes.size() - 1})
    {
        // One entry is put in first, so the empty list afterwards shows that a failed decode
        // clears its output.
        hosts.assign(1, HostData());
        EXPECT_FALSE(MasterServerInterface::DecodeHostList(bytes.data(), unsigned(cut), "t", hosts)) << cut;
        EXPECT_TRUE(hosts.empty());
    }
    // A row count far beyond the bytes is refused before anything is allocated.
    BitStream hostile;
    // Six bytes in all: no columns in 16 bits, then the row count in 32, with no row behind it.
    hostile.Write(uint16_t(0));
    hostile.Write(uint32_t(0xFFFFFFFFu));
    EXPECT_FALSE(MasterServerInterface::DecodeHostList(hostile.GetData(), hostile.GetNumberOfBytesUsed(), "t", hosts));
}
} // namespace
