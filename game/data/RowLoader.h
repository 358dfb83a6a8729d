#pragma once
// Loading and writing whole tables through a row class's contract (RowColumns.h):
//   - XML: one row per element named exactly as the row class (others, the root among them, make
//     none); attributes applied in document order through the setter table; attributes that name
//     no property are ignored. A value that does not convert logs the two row-handler lines and
//     ends the load (the error goes on); malformed XML raises FormatException with the reader's
//     message.
//   - Binary: rows back to back until the data ends; a row that ends early ends the load.
//   - Holders: a table kept by its rows' Key (a repeated key ends the load) or as the list itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/RowColumns.h"

namespace game
{
using RowList = System::Collections::Generic::List<brask::Ref<brask::Object>>;

RowList* ReadXmlRows(const RowClass& rowClass, std::string_view xml);
RowList* ReadBinaryRows(const RowClass& rowClass, const uint8_t* data, size_t length);
std::vector<uint8_t> WriteBinaryRows(const RowClass& rowClass, RowList* rows);

template <class Row> using KeyOf = decltype(std::declval<Row*>()->get_Key());
template <class Row> using KeyedRows = System::Collections::Generic::Dictionary<KeyOf<Row>, brask::Ref<Row>>;

// The rows of a table by their Key; a second row with a key already held raises ArgumentException.
template <class Row> KeyedRows<Row>* KeyRows(RowList* rows)
{
    static_assert(IData<Row, KeyOf<Row>>);
    KeyedRows<Row>* byKey = KeyedRows<Row>::New();
    for (int32_t i = 0; i < rows->get_Count(); ++i)
    {
        Row* row = static_cast<Row*>(rows->get_Item(i).Get());
        const KeyOf<Row> key = row->get_Key();
        if (byKey->ContainsKey(key))
        {
            const std::string message = std::string("An item with the same key has already been added. Key: ") +
                                        std::to_string(static_cast<int64_t>(key));
            brask::Throw<System::ArgumentException>(message.c_str());
        }
        byKey->Add(key, row);
    }
    return byKey;
}
} // namespace game
