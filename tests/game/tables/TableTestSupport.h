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

// The XML rows of `element` under another element name (a subclass's table with the same rows).
inline std::string Renamed(std::string xml, const std::string& element, const std::string& to)
{
    const std::string open = "<" + element + " ";
    for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1))
        xml.replace(at + 1, element.size(), to);
    return xml;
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

// The column kinds of a binary row, in order: 'i' a 32-bit integer, 'f' a float, 's' a string
// (text id). Walks the bytes by that layout and answers the values as text, or fails when they do
// not fit.
inline std::vector<std::string> Walk(const std::vector<uint8_t>& bytes, const std::string& layout)
{
    std::vector<std::string> out;
    game::ByteReader r(bytes.data(), bytes.size());
    for (char kind : layout)
    {
        if (kind == 'i')
            out.push_back(std::to_string(r.Read<int32_t>()));
        else if (kind == 'f')
            out.push_back(std::to_string(r.Read<float>()));
        else
            out.push_back(TextOf(r.ReadString()));
    }
    EXPECT_TRUE(r.AtEnd()) << r.Remaining() << " bytes left after " << layout.size() << " columns";
    return out;
}

// The class name of the script exception `action` raises; "" when it raises none.
template <class F> std::string RaisedName(F&& action)
{
    try
    {
        action();
    }
    catch (const brask::ScriptException& e)
    {
        return brask_class_get_name(e.Exception()->GetClass());
    }
    return "";
}

class TableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};
} // namespace tables_test
