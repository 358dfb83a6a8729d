/*
 * Builds each database request in a local bit stream, field by field in the order the reader must
 * follow, then hands it to the attached peer for sending. Names and passwords go through shared
 * static helpers, so writer and reader keep one form. Without an attached peer a request is
 * dropped silently.
 */
#include "stand-ins/raknet/LightweightDatabaseClient.h"

#include <cstring>

#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/StringCompressor.h"
#include "stand-ins/raknet/TableSerializer.h"

namespace RakNet
{
void DatabaseCellUpdate::Serialize(BitStream& out) const
{
    LightweightDatabaseClient::WriteName(out, columnName);
    out.Write(uint8_t(columnType));
    TableSerializer::SerializeCell(out, cellValue, columnType);
}

bool DatabaseCellUpdate::Deserialize(BitStream& in)
{
    std::string name;
    uint8_t type = 0;
    // The checks stop at the first failed read, and the type byte is range-checked before it is
    // cast to the enum, so a value above BINARY is rejected with the members still untouched.
    if (!LightweightDatabaseClient::ReadName(in, name) || !in.Read(type) || type > DataStructures::Table::BINARY)
        return false;
    std::memset(columnName, 0, sizeof(columnName));
    // Relies on the name being at most 31 bytes, which holds when the decoder ends its text inside
    // ReadName's 32-byte buffer; the zeroed array then supplies the terminator.
    std::memcpy(columnName, name.data(), name.size());
    columnType = DataStructures::Table::ColumnType(type);
    return TableSerializer::DeserializeCell(in, cellValue, columnType);
}

void LightweightDatabaseClient::WriteName(BitStream& out, const char* text)
{
    StringCompressor::Instance()->EncodeString(text != nullptr ? text : "", kDatabaseNameLimit, &out);
}

bool LightweightDatabaseClient::ReadName(BitStream& in, std::string& text)
{
    char buffer[kDatabaseNameLimit];
    if (!StringCompressor::Instance()->DecodeString(buffer, kDatabaseNameLimit, &in))
        return false;
    text = buffer;
    return true;
}

void LightweightDatabaseClient::WritePassword(BitStream& out, const char* password)
{
    // A null and an empty password are the same on the wire, a single 0 bit, and ReadPassword
    // turns both into an empty string.
    const bool has = password != nullptr && password[0] != 0;
    out.Write(has);
    if (has)
        WriteName(out, password);
}

bool LightweightDatabaseClient::ReadPassword(BitStream& in, std::string& password)
{
    password.clear();
    bool has = false;
    if (!in.Read(has))
        return false;
    return !has || ReadName(in, password);
}

void LightweightDatabaseClient::SendRequest(const BitStream& request, const SystemAddress& target, bool broadcast)
{
    if (GetRakPeerInterface() != nullptr)
        GetRakPeerInterface()->Send(&request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, target, broadcast);
}

void LightweightDatabaseClient::QueryTable(const unsigned char header[3], const char* tableName, const char* password,
                                           const SystemAddress& target, bool broadcast)
{
    BitStream out;
    out.Write(uint8_t(ID_DATABASE_QUERY_REQUEST));
    out.Write(reinterpret_cast<const char*>(header), 3);
    WriteName(out, tableName);
    WritePassword(out, password);
    out.Write(uint8_t(0));
    out.Write(uint8_t(0));
    out.Write(uint8_t(0));
    SendRequest(out, target, broadcast);
}

void LightweightDatabaseClient::UpdateRow(const unsigned char header[3], const char* tableName, const char* password,
                                          unsigned char updateMode, bool hasRowId, unsigned rowId,
                                          const DatabaseCellUpdate* cells, unsigned char cellCount,
                                          const SystemAddress& target, bool broadcast)
{
    BitStream out;
    out.Write(uint8_t(ID_DATABASE_UPDATE_ROW));
    out.Write(reinterpret_cast<const char*>(header), 3);
    WriteName(out, tableName);
    WritePassword(out, password);
    out.Write(uint8_t(updateMode));
    // Takes a single bit, as the password flag does, so the fields after it need not start on a
    // byte boundary and must be read back in exactly this order.
    out.Write(hasRowId);
    if (hasRowId)
        out.Write(uint32_t(rowId));
    out.Write(uint8_t(cellCount));
    // `cells` must hold at least `cellCount` entries; with a count of 0 it is not touched.
    for (unsigned i = 0; i < cellCount; ++i)
        cells[i].Serialize(out);
    SendRequest(out, target, broadcast);
}

void LightweightDatabaseClient::RemoveRow(const char* tableName, const char* password, unsigned rowId,
                                          const SystemAddress& target, bool broadcast)
{
    BitStream out;
    out.Write(uint8_t(ID_DATABASE_REMOVE_ROW));
    WriteName(out, tableName);
    WritePassword(out, password);
    out.Write(uint32_t(rowId));
    SendRequest(out, target, broadcast);
}
} // namespace RakNet
