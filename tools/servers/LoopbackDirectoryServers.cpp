/*
 * Keeps an in-memory table of hosts per game type and, as a second service, tests whether a port
 * can be reached. Each service hands its packets to its State's Handle, which picks the work by
 * the first byte and answers through the same service. The public methods run on the caller's
 * thread and share that State, so what both sides touch is either guarded by the mutex or atomic.
 * State is built before Run starts, because packets may arrive from then on.
 */
#include "tools/servers/LoopbackDirectoryServers.h"

#include <map>
#include <mutex>

#include "stand-ins/raknet/DS_Table.h"
#include "stand-ins/raknet/LightweightDatabaseClient.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/TableSerializer.h"
#include "tools/servers/LoopbackService.h"

using namespace RakNet;
using DataStructures::Table;
using loopback::Service;

namespace
{
constexpr uint8_t kIdentifier = 200;
constexpr uint8_t kRedirect = 201;
constexpr uint8_t kText = 202;
constexpr uint8_t kTestRequest = 253;
constexpr uint8_t kTestAnswer = 254;

// Parallel to kHostTypes: entry i of one describes entry i of the other, and MakeColumns walks
// exactly eight of them.
const char* const kHostColumns[] = {
    "NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment"};
const Table::ColumnType kHostTypes[] = {Table::NUMERIC, Table::STRING, Table::NUMERIC, Table::NUMERIC,
                                        Table::NUMERIC, Table::BINARY, Table::NUMERIC, Table::STRING};

// The order fixes the column indices: 0 to 3 are the server's, 4 to 11 the host's and 12 the tag.
// Update writes 0, 3 and 12 by number, so a column added or moved here must be followed there.
void MakeColumns(Table& table)
{
    table.AddColumn("System address", Table::STRING);
    table.AddColumn("System id", Table::NUMERIC);
    table.AddColumn("Last update", Table::NUMERIC);
    table.AddColumn("Row id", Table::NUMERIC);
    for (int i = 0; i < 8; ++i)
        table.AddColumn(kHostColumns[i], kHostTypes[i]);
    table.AddColumn("Tag", Table::STRING);
}
} // namespace

// The service is the last member: its thread is joined before the state it reads goes.
struct LoopbackMasterServer::State
{
    // Guards the tables, nextRow, the redirect ports and the greeting. The counters are atomic and
    // are read without it.
    mutable std::mutex lock;
    std::map<std::string, Table> tables;
    // One sequence for all tables, so a row id is not handed out twice, even across game types.
    unsigned nextRow = 1;
    // A master port of 0 means that no redirect is waiting.
    uint16_t redirectMaster = 0, redirectFacilitator = 0;
    std::string greeting;
    std::atomic<int> updates{0}, queries{0}, removals{0};
    Service service;

    // Sends the waiting redirect once and clears it; true means the request has been answered. The
    // lock is released on return, which Update and Query need, since they take the same
    // non-recursive mutex.
    bool Redirect(const SystemAddress& to)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (redirectMaster == 0)
            return false;
        BitStream out;
        out.Write(uint8_t(kRedirect));
        out.Write(SystemAddress("127.0.0.1", redirectMaster));
        out.Write(SystemAddress("127.0.0.1", redirectFacilitator));
        redirectMaster = 0;
        service.Send(out, to);
        return true;
    }

    void Update(BitStream& in, const Packet& p)
    {
        char header[3];
        std::string name, password;
        uint8_t mode = 0, count = 0;
        bool hasRow = false;
        uint32_t rowId = 0;
        // The row id is on the wire only when the bit before it is set. Everything up to the cell
        // count is read before the tables are touched, so a message cut short here creates no
        // table or row.
        if (!in.Read(header, 3) || !LightweightDatabaseClient::ReadName(in, name) ||
            !LightweightDatabaseClient::ReadPassword(in, password) || !in.Read(mode) || !in.Read(hasRow) ||
            (hasRow && !in.Read(rowId)) || !in.Read(count))
            return;
        std::lock_guard<std::mutex> guard(lock);
        Table& table = tables[name];
        if (table.GetColumnCount() == 0)
            MakeColumns(table);
        // A row id the table does not hold counts as a new row and gets a fresh id. Asked for row
        // 5 after its removal, with nextRow at 8, this adds row 8 and answers 8.
        Table::Row* row = hasRow ? table.GetRowByID(rowId) : nullptr;
        const bool added = row == nullptr;
        if (added)
        {
            rowId = nextRow++;
            row = &table.AddRow(rowId);
        }
        for (uint8_t i = 0; i < count; ++i)
        {
            DatabaseCellUpdate cell;
            if (!cell.Deserialize(in))
                return;
            const int column = table.ColumnIndex(cell.columnName);
            if (column >= 0)
                row->cells[size_t(column)] = cell.cellValue;
        }
        // Written after the host's cells, so the server's values win if the host sent cells with
        // these column names.
        row->cells[0].Set(p.systemAddress.ToString(true).c_str());
        row->cells[3].Set(double(rowId));
        row->cells[12].Set(("loopback-" + std::to_string(rowId)).c_str());
        ++updates;
        if (added)
        {
            BitStream out;
            out.Write(uint8_t(kIdentifier));
            out.Write(uint32_t(rowId));
            service.Send(out, p.systemAddress);
        }
    }

    void Query(BitStream& in, const Packet& p)
    {
        char header[3];
        std::string name, password;
        if (!in.Read(header, 3) || !LightweightDatabaseClient::ReadName(in, name) ||
            !LightweightDatabaseClient::ReadPassword(in, password))
            return;
        // Counts unknown game types too, but not redirected queries, which do not get this far.
        ++queries;
        BitStream out;
        std::lock_guard<std::mutex> guard(lock);
        auto it = tables.find(name);
        if (it == tables.end())
            out.Write(uint8_t(ID_DATABASE_UNKNOWN_TABLE));
        else
        {
            out.Write(uint8_t(ID_DATABASE_QUERY_REPLY));
            TableSerializer::SerializeTable(it->second, out);
        }
        service.Send(out, p.systemAddress);
    }

    // Here the name follows the id byte directly, without the three bytes that Update and Query
    // read first.
    void Remove(BitStream& in)
    {
        std::string name, password;
        uint32_t rowId = 0;
        if (!LightweightDatabaseClient::ReadName(in, name) || !LightweightDatabaseClient::ReadPassword(in, password) ||
            !in.Read(rowId))
            return;
        std::lock_guard<std::mutex> guard(lock);
        auto it = tables.find(name);
        if (it != tables.end())
            it->second.RemoveRow(rowId);
        // Counts the requests that could be read, whether or not a row was there to drop.
        ++removals;
    }

    void Handle(const Packet& p)
    {
        // The false makes the stream read the packet's own bytes without copying them, so it must
        // not outlive the packet.
        BitStream in(p.data, p.length, false);
        in.IgnoreBytes(1);
        switch (p.data[0])
        {
            case ID_NEW_INCOMING_CONNECTION:
            {
                std::lock_guard<std::mutex> guard(lock);
                if (greeting.empty())
                    return;
                BitStream out;
                out.Write(uint8_t(kText));
                // The length goes first and no terminator follows: "hi" is sent as 202, the number
                // 2, then two bytes.
                out.Write(int32_t(greeting.size()));
                out.Write(greeting.data(), uint32_t(greeting.size()));
                service.Send(out, p.systemAddress);
                return;
            }
            case ID_DATABASE_UPDATE_ROW:
                // The redirect is tried first, so a redirected update leaves no row and is not
                // counted. Removals are not redirected.
                if (!Redirect(p.systemAddress))
                    Update(in, p);
                return;
            case ID_DATABASE_QUERY_REQUEST:
                if (!Redirect(p.systemAddress))
                    Query(in, p);
                return;
            case ID_DATABASE_REMOVE_ROW: Remove(in); return;
            default: return;
        }
    }
};

LoopbackMasterServer::LoopbackMasterServer(const LoopbackServiceOptions& options) : m_State(std::make_unique<State>())
{
    m_State->service.Run(options, [s = m_State.get()](const Packet& p) { s->Handle(p); });
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares it.
LoopbackMasterServer::~LoopbackMasterServer() = default;

uint16_t LoopbackMasterServer::Port() const
{
    return m_State->service.port;
}

// Both ports change under one lock, so a redirect cannot mix an old and a new one. A master port
// of 0 cancels a waiting redirect.
void LoopbackMasterServer::SetRedirect(uint16_t masterPort, uint16_t facilitatorPort)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->redirectMaster = masterPort;
    m_State->redirectFacilitator = facilitatorPort;
}

void LoopbackMasterServer::SetGreeting(const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->greeting = text;
}

int LoopbackMasterServer::Updates() const
{
    return m_State->updates;
}

int LoopbackMasterServer::Queries() const
{
    return m_State->queries;
}

int LoopbackMasterServer::Removals() const
{
    return m_State->removals;
}

int LoopbackMasterServer::Rows(const std::string& gameType) const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    // Looks up with find, since operator[] would create the table and a later query would no
    // longer be answered as unknown.
    auto it = m_State->tables.find(gameType);
    return it != m_State->tables.end() ? int(it->second.GetRowCount()) : 0;
}

struct LoopbackConnectionTester::State
{
    // These values are independent of each other, so atomics suffice without a mutex.
    std::atomic<bool> answer{false};
    std::atomic<int> natType{0};
    std::atomic<int> requestedPort{0};
    Service service;

    void Handle(const Packet& p)
    {
        BitStream in(p.data, p.length, false);
        in.IgnoreBytes(1);
        if (p.data[0] == kTestRequest)
        {
            int32_t port = 0;
            if (!in.Read(port))
                return;
            // Stored before the answer or the connection goes out, so a caller that has seen
            // either can already read the port.
            requestedPort = port;
            if (answer)
            {
                BitStream out;
                out.Write(uint8_t(kTestAnswer));
                service.Send(out, p.systemAddress);
            }
            else
                service.peer->Connect("127.0.0.1", uint16_t(port), nullptr, 0);
        }
        else if (p.data[0] == ID_NAT_TYPE_DETECTION_REQUEST)
        {
            BitStream out;
            out.Write(uint8_t(ID_NAT_TYPE_DETECTION_RESULT));
            // The type travels as one byte, so only 0 to 255 arrive unchanged; 300 would be sent
            // as 44.
            out.Write(uint8_t(natType.load()));
            service.Send(out, p.systemAddress);
        }
    }
};

LoopbackConnectionTester::LoopbackConnectionTester(const LoopbackServiceOptions& options)
    : m_State(std::make_unique<State>())
{
    m_State->service.Run(options, [s = m_State.get()](const Packet& p) { s->Handle(p); });
}

LoopbackConnectionTester::~LoopbackConnectionTester() = default;

uint16_t LoopbackConnectionTester::Port() const
{
    return m_State->service.port;
}

void LoopbackConnectionTester::SetAnswerInstead(bool answer)
{
    m_State->answer = answer;
}

void LoopbackConnectionTester::SetNatType(int type)
{
    m_State->natType = type;
}

// Stays 0 until a test request with a readable port has come in.
int LoopbackConnectionTester::RequestedPort() const
{
    return m_State->requestedPort;
}
