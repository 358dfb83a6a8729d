#pragma once
// A table of typed columns and rows keyed by a row id (rows walk in id order), as the lightweight
// database plug-in sends and receives it. A cell is empty, a number (double), a text or binary
// bytes; `i` holds a number's value or the byte count of a text or binary cell.
#include <map>
#include <string>
#include <vector>

namespace DataStructures
{
class Table
{
public:
    enum ColumnType
    {
        NUMERIC = 0,
        STRING = 1,
        BINARY = 2,
    };

    struct Cell
    {
        bool isEmpty = true;
        double i = 0;
        std::string c;

        void Set(double value);
        void Set(const char* text);
        void Set(const char* data, int size);
        void Clear();
        bool operator==(const Cell& o) const { return isEmpty == o.isEmpty && i == o.i && c == o.c; }
    };

    struct ColumnDescriptor
    {
        std::string columnName;
        ColumnType columnType = NUMERIC;
    };

    struct Row
    {
        std::vector<Cell> cells;
    };

    // The new column's index.
    unsigned AddColumn(const char* name, ColumnType type);
    // The column of `name`, or -1.
    int ColumnIndex(const char* name) const;
    // A row of empty cells under `rowId` (replacing one already there).
    Row& AddRow(unsigned rowId);
    Row* GetRowByID(unsigned rowId);
    bool RemoveRow(unsigned rowId);
    void Clear();

    const std::vector<ColumnDescriptor>& GetColumns() const { return m_Columns; }
    const std::map<unsigned, Row>& GetRows() const { return m_Rows; }
    std::map<unsigned, Row>& GetRows() { return m_Rows; }
    unsigned GetColumnCount() const { return unsigned(m_Columns.size()); }
    unsigned GetRowCount() const { return unsigned(m_Rows.size()); }

private:
    std::vector<ColumnDescriptor> m_Columns;
    std::map<unsigned, Row> m_Rows;
};
} // namespace DataStructures
