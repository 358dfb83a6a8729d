// Master-server replies as the master-server interface receives them: the first input byte picks
// the message (a host-list table, a row identifier or a text), the rest are its bytes after the id.
// The interface has no network manager and never connects anywhere.
#include <vector>

#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/Common/FuzzTarget.h"
#include "tests/Support/EngineMessages.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/DS_Table.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/TableSerializer.h"

namespace
{
MasterServerInterface* gMaster = nullptr;
int gTables = 0;
// Counts the hosts handed back by DecodeHostList even when it reports failure, while gTables rises
// only on success.
int gHosts = 0;

bool Quiet(LogType, const char*, va_list)
{
    return false;
}

// The order is the selector's meaning, and the seeds' first bytes 0, 1 and 2 depend on it.
const uint8_t kIds[] = {ID_DATABASE_QUERY_REPLY, kMsgMasterServerIdentifier, kMsgMasterServerText};
} // namespace

void KestoFuzzInitialize()
{
    SetLogEntryHandler(&Quiet);
    StartEngineClassesWithMessagesOnce();
    gMaster = static_cast<MasterServerInterface*>(Object::Produce(ClassID(MasterServerInterface)));
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    std::vector<uint8_t> bytes(data, data + size);
    // The selector is overwritten in place by the real id, so the buffer becomes a whole packet: a
    // first byte of 4 gives 4 % 3 = 1, the identifier message.
    bytes[0] = kIds[data[0] % 3];
    if (bytes[0] == ID_DATABASE_QUERY_REPLY)
    {
        // A host list is decoded twice, here directly to count the results and below through
        // ProcessPacket.
        std::vector<HostData> hosts;
        if (MasterServerInterface::DecodeHostList(bytes.data() + 1, unsigned(bytes.size() - 1), "t", hosts))
            ++gTables;
        gHosts += int(hosts.size());
    }
    // The packet only points into `bytes`, which must stay alive and unresized until ProcessPacket
    // returns.
    RakNet::Packet packet;
    packet.data = bytes.data();
    packet.length = uint32_t(bytes.size());
    packet.systemAddress = RakNet::SystemAddress("127.0.0.1", 23466);
    gMaster->ProcessPacket(&packet);
    // The interface lives for the whole run, so its hosts are dropped here to keep one input's
    // list out of the next.
    gMaster->ClearHostList();
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    using DataStructures::Table;
    Table t;
    for (const char* name : {"System address", "System id", "Last update", "Row id"})
        t.AddColumn(name, Table::NUMERIC);
    const Table::ColumnType types[] = {Table::NUMERIC, Table::STRING,  Table::NUMERIC, Table::NUMERIC, Table::NUMERIC,
                                       Table::BINARY,  Table::NUMERIC, Table::STRING,  Table::STRING};
    for (Table::ColumnType type : types)
        t.AddColumn("c", type);
    // The table has 13 columns, the four named ones at 0 to 3 and the nine of `types` at 4 to 12.
    // Cell 5 is thus types[1] (a string), 9 is types[5] (binary), 10 is types[6] (numeric) and 12
    // is types[8] (a string).
    Table::Row& row = t.AddRow(1);
    row.cells[5].Set("Game");
    std::string ips(32, '\0');
    // The address is exactly 8 characters, so the buffer stays 32 bytes long with zeros after it.
    ips.replace(0, 8, "10.0.0.1");
    row.cells[9].Set(ips.data(), int(ips.size()));
    row.cells[10].Set(4000.0);
    row.cells[12].Set("tag");
    RakNet::BitStream table;
    // This byte is the input's selector, not part of the table.
    table.Write(uint8_t(0));
    RakNet::TableSerializer::SerializeTable(t, table);
    std::vector<std::vector<uint8_t>> seeds;
    seeds.emplace_back(table.GetData(), table.GetData() + table.GetNumberOfBytesUsed());
    seeds.push_back({1, 0, 0, 0, 7});
    seeds.push_back({2, 0, 0, 0, 3, 'a', 'b', 'c'});
    return seeds;
}

bool KestoFuzzReplayReached()
{
    return gTables > 0 && gHosts > 0;
}
