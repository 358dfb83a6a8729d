#pragma once
// Tables and cells in a bit stream. A table: a 16-bit column count, each column's name (compressed
// text, up to 63 bytes) and 8-bit type, a 32-bit row count, then per row its 32-bit id and one cell
// per column. A cell: a 1 bit when it holds a value, then by the column's type a double, or a
// 32-bit byte count and the bytes. Every count is checked against the bits left before anything
// is allocated, so a short or hostile stream fails cleanly.
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/DS_Table.h"

namespace RakNet
{
class TableSerializer
{
public:
    static void SerializeTable(const DataStructures::Table& table, BitStream& out);
    // False (and `table` emptied) when the bytes do not hold a whole table.
    static bool DeserializeTable(const unsigned char* data, unsigned length, DataStructures::Table& table);
    static bool DeserializeTable(BitStream& in, DataStructures::Table& table);

    static void SerializeCell(BitStream& out, const DataStructures::Table::Cell& cell,
                              DataStructures::Table::ColumnType type);
    static bool DeserializeCell(BitStream& in, DataStructures::Table::Cell& cell,
                                DataStructures::Table::ColumnType type);
};
} // namespace RakNet
