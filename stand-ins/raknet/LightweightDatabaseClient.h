#pragma once
// The lightweight database plug-in's client: queries a whole table, updates a row and removes a
// row on a database server (the master server keeps one table per game type). Requests:
//   query  (ID_DATABASE_QUERY_REQUEST): id, the three header bytes, table name, password, then three
//          8-bit counts (columns, filters, row ids), all 0: the whole table;
//   update (ID_DATABASE_UPDATE_ROW): id, the three header bytes, table name, password, 8-bit update
//          mode, a 1 bit and the 32-bit row id or a 0 bit, 8-bit cell count, the cells;
//   remove (ID_DATABASE_REMOVE_ROW): id, table name, password, 32-bit row id.
// Table names are compressed texts up to 31 bytes; the password is a 0 bit when there is none, else
// a 1 bit and the compressed text. Every request goes HIGH_PRIORITY, RELIABLE_ORDERED, channel 0.
#include <string>

#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/DS_Table.h"
#include "stand-ins/raknet/RakPeerInterface.h"

namespace RakNet
{
constexpr int kDatabaseNameLimit = 32;

// One cell of a row update: the column it goes to, the column's type and the value.
struct DatabaseCellUpdate
{
    char columnName[kDatabaseNameLimit] = {};
    DataStructures::Table::ColumnType columnType = DataStructures::Table::NUMERIC;
    DataStructures::Table::Cell cellValue;

    void Serialize(BitStream& out) const;
    bool Deserialize(BitStream& in);
};

class LightweightDatabaseClient : public PluginInterface2
{
public:
    void QueryTable(const unsigned char header[3], const char* tableName, const char* password,
                    const SystemAddress& target, bool broadcast);
    void UpdateRow(const unsigned char header[3], const char* tableName, const char* password, unsigned char updateMode,
                   bool hasRowId, unsigned rowId, const DatabaseCellUpdate* cells, unsigned char cellCount,
                   const SystemAddress& target, bool broadcast);
    void RemoveRow(const char* tableName, const char* password, unsigned rowId, const SystemAddress& target,
                   bool broadcast);

    // The parts every request shares, for the server side: a name or password as written above.
    static void WriteName(BitStream& out, const char* text);
    static bool ReadName(BitStream& in, std::string& text);
    static void WritePassword(BitStream& out, const char* password);
    static bool ReadPassword(BitStream& in, std::string& password);

private:
    void SendRequest(const BitStream& request, const SystemAddress& target, bool broadcast);
};
} // namespace RakNet
