/*
 * Keeps each row's cell vector as long as the column list: a new column widens the rows already
 * there, and a new row starts with one empty cell per column.
 */
#include "stand-ins/raknet/DS_Table.h"

#include <cstring>

namespace DataStructures
{
void Table::Cell::Set(double value)
{
    isEmpty = false;
    i = value;
    c.clear();
}

void Table::Cell::Set(const char* text)
{
    Set(text, text != nullptr ? int(std::strlen(text)) : 0);
}

void Table::Cell::Set(const char* data, int size)
{
    isEmpty = false;
    c.assign(data != nullptr && size > 0 ? data : "", size > 0 ? size_t(size) : 0);
    // A size of zero or less stores no bytes and a count of 0, yet the cell still counts as
    // filled.
    i = double(c.size());
}

void Table::Cell::Clear()
{
    isEmpty = true;
    i = 0;
    c.clear();
}

unsigned Table::AddColumn(const char* name, ColumnType type)
{
    m_Columns.push_back({name, type});
    for (auto& row : m_Rows)
        row.second.cells.resize(m_Columns.size());
    return unsigned(m_Columns.size() - 1);
}

int Table::ColumnIndex(const char* name) const
{
    for (size_t i = 0; i < m_Columns.size(); ++i)
        if (m_Columns[i].columnName == name)
            return int(i);
    return -1;
}

Table::Row& Table::AddRow(unsigned rowId)
{
    Row& row = m_Rows[rowId];
    // Discards whatever cells the id had. The returned reference survives later additions of other
    // rows, because map nodes do not move.
    row.cells.assign(m_Columns.size(), Cell());
    return row;
}

Table::Row* Table::GetRowByID(unsigned rowId)
{
    auto it = m_Rows.find(rowId);
    return it != m_Rows.end() ? &it->second : nullptr;
}

bool Table::RemoveRow(unsigned rowId)
{
    return m_Rows.erase(rowId) != 0;
}

void Table::Clear()
{
    m_Columns.clear();
    m_Rows.clear();
}
} // namespace DataStructures
