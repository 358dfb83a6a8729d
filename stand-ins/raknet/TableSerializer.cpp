/*
 * Writes a whole table to a bit stream and rebuilds it from one. The columns go first because a
 * cell's type is not stored with the cell: the reader takes it from the column already added.
 * Reading clears the target first and again on failure, so a caller never sees half a table.
 */
#include "stand-ins/raknet/TableSerializer.h"

#include "stand-ins/raknet/StringCompressor.h"

using DataStructures::Table;

namespace RakNet
{
namespace
{
// Shared by the writer's cut and the reader's buffer; a smaller limit on the reading side would
// refuse names that are still being written.
constexpr int kColumnNameLimit = 64;
// The least bits a column (empty name: 16-bit length, 1 bit, 8-bit type) and a row (id and one
// empty-cell bit per column) take.
constexpr uint32_t kMinColumnBits = 16 + 1 + 8;
} // namespace

void TableSerializer::SerializeCell(BitStream& out, const Table::Cell& cell, Table::ColumnType type)
{
    out.Write(!cell.isEmpty);
    if (cell.isEmpty)
        return;
    if (type == Table::NUMERIC)
    {
        out.Write(cell.i);
        return;
    }
    out.Write(uint32_t(cell.c.size()));
    out.Write(cell.c.data(), uint32_t(cell.c.size()));
}

bool TableSerializer::DeserializeCell(BitStream& in, Table::Cell& cell, Table::ColumnType type)
{
    cell.Clear();
    bool hasValue = false;
    if (!in.Read(hasValue))
        return false;
    if (!hasValue)
        return true;
    if (type == Table::NUMERIC)
    {
        double value = 0;
        if (!in.Read(value))
            return false;
        cell.Set(value);
        return true;
    }
    uint32_t size = 0;
    // Widened to 64 bits before the multiplication: a size of 0x20000000 times 8 would wrap to 0
    // in 32 bits and pass the check.
    if (!in.Read(size) || uint64_t(size) * 8 > in.GetNumberOfUnreadBits())
        return false;
    std::string bytes(size, '\0');
    if (size > 0 && !in.Read(bytes.data(), size))
        return false;
    cell.Set(bytes.data(), int(size));
    return true;
}

void TableSerializer::SerializeTable(const Table& table, BitStream& out)
{
    out.Write(uint16_t(table.GetColumnCount()));
    for (const Table::ColumnDescriptor& column : table.GetColumns())
    {
        StringCompressor::Instance()->EncodeString(column.columnName.c_str(), kColumnNameLimit, &out);
        out.Write(uint8_t(column.columnType));
    }
    out.Write(uint32_t(table.GetRowCount()));
    for (const auto& [id, row] : table.GetRows())
    {
        out.Write(uint32_t(id));
        // A row with fewer cells than the table has columns is filled up with empty ones, since
        // the reader expects one per column.
        for (size_t i = 0; i < table.GetColumns().size(); ++i)
            SerializeCell(out, i < row.cells.size() ? row.cells[i] : Table::Cell(), table.GetColumns()[i].columnType);
    }
}

bool TableSerializer::DeserializeTable(const unsigned char* data, unsigned length, Table& table)
{
    BitStream in(const_cast<uint8_t*>(data), length, false);
    return DeserializeTable(in, table);
}

bool TableSerializer::DeserializeTable(BitStream& in, Table& table)
{
    table.Clear();
    uint16_t columns = 0;
    // Four columns, for example, need at least 4 * 25 = 100 more bits.
    if (!in.Read(columns) || uint64_t(columns) * kMinColumnBits > in.GetNumberOfUnreadBits())
        return false;
    for (uint16_t i = 0; i < columns; ++i)
    {
        char name[kColumnNameLimit];
        uint8_t type = 0;
        // The type is range-checked before the cast, so no value above BINARY reaches the enum.
        if (!StringCompressor::Instance()->DecodeString(name, kColumnNameLimit, &in) || !in.Read(type) ||
            type > Table::BINARY)
        {
            table.Clear();
            return false;
        }
        table.AddColumn(name, Table::ColumnType(type));
    }
    uint32_t rows = 0;
    // Ten rows of three columns need at least 10 * (32 + 3) = 350 bits.
    if (!in.Read(rows) || uint64_t(rows) * (32 + columns) > in.GetNumberOfUnreadBits())
    {
        table.Clear();
        return false;
    }
    for (uint32_t r = 0; r < rows; ++r)
    {
        uint32_t id = 0;
        if (!in.Read(id))
        {
            table.Clear();
            return false;
        }
        Table::Row& row = table.AddRow(id);
        for (uint16_t i = 0; i < columns; ++i)
            if (!DeserializeCell(in, row.cells[i], table.GetColumns()[i].columnType))
            {
                table.Clear();
                return false;
            }
    }
    return true;
}
} // namespace RakNet
