#pragma once
// Shared helpers of the design-table tests: the hand-written XML fixtures, rows written to bytes
// and read back, and the script runtime started once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/data/ScriptTexts.h"

namespace tables_test
{
// The text of fixtures/<name> beside these tests.
inline std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(KESTO_TABLE_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class Row> Row* RowAt(game::RowList* rows, int32_t i)
{
    return static_cast<Row*>(rows->get_Item(i).Get());
}

inline std::vector<uint8_t> Bytes(const game::RowClass& rowClass, brask::Object* row)
{
    game::GrowingByteWriter w;
    rowClass.write(row, w);
    return w.Bytes();
}

// Writes the row, reads it back and writes again; the two writings must be equal.
inline brask::Object* RoundTrip(const game::RowClass& rowClass, brask::Object* row)
{
    const std::vector<uint8_t> first = Bytes(rowClass, row);
    game::ByteReader r(first.data(), first.size());
    brask::Object* back = rowClass.read(r);
    EXPECT_TRUE(r.AtEnd()) << rowClass.name;
    EXPECT_EQ(Bytes(rowClass, back), first) << rowClass.name;
    return back;
}

class TableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};
} // namespace tables_test
