#pragma once
// Design rows of one table read from XML and kept alive while a test holds them, found by key: the
// stand-in answer of a design-data lookup the data-table manager would give.
#include <cstdint>
#include <string>

#include "game/data/RowLoader.h"
#include "stand-ins/brask/Brask.h"

namespace testsupport
{
template <class Row> class XmlRows
{
public:
    static void Set(const std::string& xml)
    {
        Held() = brask::GCHandle(game::KeyRows<Row>(game::ReadXmlRows(Row::kRowClass, xml)));
    }
    static void Clear() { Held() = brask::GCHandle(); }
    // The row of the key, or null.
    static Row* Find(int32_t key)
    {
        brask::Ref<Row> row;
        auto* keyed = static_cast<game::KeyedRows<Row>*>(Held().Target());
        return keyed != nullptr && keyed->TryGetValue(key, row) ? row.Get() : nullptr;
    }

private:
    static brask::GCHandle& Held()
    {
        static brask::GCHandle rows;
        return rows;
    }
};
} // namespace testsupport
