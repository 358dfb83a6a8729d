// Text ids and the row contract, over generated test rows: hashes, the null-safe helpers, the
// column codecs in both directions, the list shapes, XML rows in document order and the loader's
// two lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/data/ScriptTexts.h"
#include "tests/game/data/TestRowsRows.gen.h"

using namespace game;

namespace
{
// Returns a copy, so the bytes outlive the local writer. An exception from Write passes through to
// the caller.
std::vector<uint8_t> Written(TestRow* row)
{
    GrowingByteWriter w;
    row->Write(w);
    return w.Bytes();
}

class RowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }

    // Gives a row that can be written. Desc has to be set for that, because writing it absent
    // raises; Note and the list columns may stay unset.
    static TestRow* FullRow()
    {
        TestRow* row = TestRow::New();
        row->set_Id(7);
        row->set_Name_ID(S("ch_name_7"));
        row->set_Kind(eTestKind::GK);
        row->set_Rate(1.5f);
        row->set_Desc(S("d"));
        return row;
    }
};
} // namespace

TEST_F(RowTest, SymbolHashesRunOverUtf16Units)
{
    struct Case
    {
        std::string text;
        int32_t hash;
    };
    // The hash is h * 31 + unit with 32-bit wrap-around. For "abc": 97 * 961 + 98 * 31 + 99 =
    // 96354. The accented letter is one UTF-16 unit, 0xE9; hashing its two UTF-8 bytes would give
    // 6214 instead. "undefined" overflows and ends up negative.
    const Case cases[] = {{"abc", 96354}, {"", 0}, {"undefined", -1038130864}, {"\xC3\xA9", 0xE9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Symbol* s = Symbol::New(S(c.text));
        EXPECT_EQ(s->get_HashCode(), c.hash);
        EXPECT_EQ(TextOf(s->get_Str()), c.text);
    }
    Symbol* s = Symbol::New();
    EXPECT_EQ(TextOf(s->get_Str()), "undefined");
    s->set_Str(S("abc"));
    // Setting the text has to renew the hash, since rows are found by it.
    EXPECT_EQ(s->get_HashCode(), 96354);
    EXPECT_EQ(TextOf(s->ToString()), "[Symbol: Str=abc, HashCode=96354]");
    EXPECT_EQ(TextOf(SymbolExt::GetStrSafe(nullptr)), "undefined");
    EXPECT_EQ(SymbolExt::GetHashCodeSafe(nullptr), -1038130864);
    EXPECT_THROW(Symbol::New(nullptr), brask::ScriptException);
    EXPECT_THROW(s->set_Str(nullptr), brask::ScriptException);
    // The refused null left the old text in place, so a failed set does not damage the symbol.
    EXPECT_EQ(TextOf(s->get_Str()), "abc");
}

TEST_F(RowTest, TextIdsTravelAsStringsWithUndefinedForAbsent)
{
    struct Case
    {
        const char* name;
        // Kept apart from an empty id: an absent one is never set and is written as the word
        // undefined, while an empty one is written as a length of 0.
        bool absent;
        std::string id;
        std::vector<uint8_t> bytes; // the text id's bytes in the row
        std::string readBack;
        int32_t hash;
    };
    const Case cases[] = {
        {"absent", true, "", {0x09, 'u', 'n', 'd', 'e', 'f', 'i', 'n', 'e', 'd'}, "undefined", -1038130864},
        {"empty", false, "", {0x00}, "", 0},
        {"abc", false, "abc", {0x03, 'a', 'b', 'c'}, "abc", 96354},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestText* row = TestText::New();
        if (!c.absent)
            row->set_Text_ID(S(c.id));
        row->set_Text_Content(S(""));
        GrowingByteWriter w;
        row->Write(w);
        std::vector<uint8_t> expected = c.bytes;
        expected.push_back(0x00); // the empty content
        EXPECT_EQ(w.Bytes(), expected);
        ByteReader r(w.Bytes().data(), w.Bytes().size());
        TestText* back = TestText::Read(r);
        // Reading always makes a symbol, also for an id that was absent when written. After a
        // round trip an absent id can no longer be told from the text "undefined".
        ASSERT_NE(back->get_Text_ID_Symbol(), nullptr);
        EXPECT_EQ(TextOf(back->get_Text_ID_Symbol()->get_Str()), c.readBack);
        EXPECT_EQ(back->get_Key(), c.hash);
        // Read has to consume exactly what Write produced; a leftover byte would shift every row
        // after this one.
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST_F(RowTest, StringsCarryASevenBitByteCount)
{
    struct Case
    {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // Each byte carries seven bits, lowest first, and its top bit says that another follows. 200
    // is 72 + 1 * 128, so the first byte is 72 with the top bit set, 0xC8, and the second is 1.
    // 127 and 128 lie on either side of the step to two bytes.
    const Case cases[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {200, {0xC8, 0x01}}, {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        GrowingByteWriter w;
        w.WriteString(S(std::string(c.length, 'x')));
        // Has to hold before the next check, which takes a range of this many bytes from the front
        // of the buffer.
        ASSERT_EQ(w.Bytes().size(), c.prefix.size() + c.length);
        EXPECT_EQ(std::vector<uint8_t>(w.Bytes().begin(), w.Bytes().begin() + (long)c.prefix.size()), c.prefix);
        ByteReader r(w.Bytes().data(), w.Bytes().size());
        EXPECT_EQ(r.ReadString()->Length(), static_cast<int32_t>(c.length));
    }
    // A count beyond the data fails instead of reading on.
    const uint8_t cut[] = {0xC8, 0x01, 'a'};
    // The prefix announces 200 bytes, but only one follows.
    ByteReader r(cut, sizeof cut);
    EXPECT_THROW(r.ReadString(), brask::ScriptException);
}

TEST_F(RowTest, RowsReadBackWhatTheyWrote)
{
    TestRow* row = FullRow();
    // Skill_1 stays unset, and the value still reads back from Skill_2: this column keeps its own
    // place, unlike the Passive columns, which move values down.
    row->set_Skill_2(22);
    row->set_Passive_1(5);
    row->set_Friend_List(S("4,9"));
    row->set_Note(S("xml only"));
    const std::vector<uint8_t> bytes = Written(row);
    ByteReader r(bytes.data(), bytes.size());
    TestRow* back = TestRow::Read(r);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back->get_Key(), 7);
    EXPECT_EQ(TextOf(back->get_Name_ID()), "ch_name_7");
    EXPECT_EQ(back->get_Kind(), eTestKind::GK);
    EXPECT_EQ(back->get_Rate(), 1.5f);
    EXPECT_EQ(back->get_Skill_2(), 22);
    EXPECT_EQ(back->get_Passive_1(), 5);
    EXPECT_EQ(TextOf(back->get_Friend_List()), "4,9");
    EXPECT_EQ(back->get_Note(), nullptr); // not in the binary row
    // Writing the row that was read gives identical bytes, although Note was lost on the way, so
    // nothing in the binary form depends on it.
    EXPECT_EQ(Written(back), bytes);
    // The first bytes: the key, then the text id.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5)), (std::vector<uint8_t>{7, 0, 0, 0, 9}));
}

TEST_F(RowTest, WritingAnAbsentStringFailsNamingRowAndColumn)
{
    TestRow* row = FullRow();
    row->set_Desc(nullptr);
    try
    {
        Written(row);
        ADD_FAILURE() << "an absent string was written";
    }
    catch (const brask::ScriptException& e)
    {
        // The message has to name both row and column, since the bytes alone would not tell which
        // value was missing.
        EXPECT_NE(std::string(e.what()).find("TestRow.Desc"), std::string::npos) << e.what();
    }
}

TEST_F(RowTest, AppendListsMoveLaterValuesDown)
{
    TestRow* row = TestRow::New();
    const int32_t values[] = {0, 3, 0, 2, 0};
    // Member pointers let the loop call the five setters in order, which matters because each call
    // fills the first free place.
    void (TestRow::*setters[])(int32_t) = {&TestRow::set_Passive_1, &TestRow::set_Passive_2, &TestRow::set_Passive_3,
                                           &TestRow::set_Passive_4, &TestRow::set_Passive_5};
    for (int i = 0; i < 5; ++i)
        (row->*setters[i])(values[i]);
    // Zeros are dropped. The 3 given to Passive_2 lands in Passive_1 and the 2 given to Passive_4
    // lands in Passive_2, so a setter's number does not decide where its value goes.
    EXPECT_EQ((std::vector<int32_t>{row->get_Passive_1(), row->get_Passive_2(), row->get_Passive_3(),
                                    row->get_Passive_4(), row->get_Passive_5()}),
              (std::vector<int32_t>{3, 2, 0, 0, 0}));
}

TEST_F(RowTest, CommaListsKeepNewPositiveIntegers)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> sets;
        std::string get;
    };
    // In "3,x,3,0,5" the x is no number, the second 3 is a repeat and 0 is not positive, which
    // leaves 3 and 5. A later set adds to the list and does not replace it. 99999999999 exceeds
    // the 32-bit range and is skipped, not wrapped.
    const Case cases[] = {
        {"3,x,3,0,5", {"3,x,3,0,5"}, "3,5"},
        {"not emptied between sets", {"1,2", "2,3"}, "1,2,3"},
        {"negative and blank parts", {"-4, 6 ,,"}, "6"},
        {"empty", {""}, ""},
        {"out of range skipped", {"99999999999,8"}, "8"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestRow* row = TestRow::New();
        for (const std::string& s : c.sets)
            row->set_Friend_List(S(s));
        EXPECT_EQ(TextOf(row->get_Friend_List()), c.get);
    }
    EXPECT_EQ(TextOf(shapes::CommaGet(nullptr)), "");
}

TEST_F(RowTest, XmlAttributesConvertByPropertyType)
{
    struct Case
    {
        const char* name;
        const char* attribute;
        std::string value;
        bool converts;
    };
    const Case cases[] = {
        {"int with sign and blanks", "Id", " -12 ", true},
        {"int that is no number", "Id", "12a", false},
        {"int out of range", "Id", "2147483648", false},
        {"float", "Rate", "2.25", true},
        {"float with exponent", "Rate", "1e3", true},
        {"float with comma", "Rate", "2,5", false},
        {"enum by name", "Kind", "MF", true},
        {"enum by number", "Kind", "4", true},
        {"enum name is case-sensitive", "Kind", "mf", false},
        {"text id takes any text", "Name_ID", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestRow* row = TestRow::New();
        bool converted = true;
        try
        {
            // There are two separate answers: false means the row has no such attribute, while a
            // value that cannot be converted raises. A known name with a good value gives true.
            EXPECT_TRUE(TestRow::SetAttribute(row, c.attribute, S(c.value)));
        }
        catch (const brask::ScriptException&)
        {
            converted = false;
        }
        EXPECT_EQ(converted, c.converts);
    }
    TestRow* row = TestRow::New();
    EXPECT_FALSE(TestRow::SetAttribute(row, "Name_ID_Symbol", S("x")));
    EXPECT_FALSE(TestRow::SetAttribute(row, "Unknown", S("x")));
}

TEST_F(RowTest, XmlRowsApplyAttributesInDocumentOrder)
{
    // Both rows carry a Desc, the first an empty one, because they are written in binary below and
    // an absent Desc would raise there.
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<TestRows>\n"
        "  <TestRow Id=\"1\" Desc=\"\" Passive_3=\"30\" Passive_1=\"10\" Other=\"ignored\" Name_ID=\"n1\"/>\n"
        "  <Something Id=\"2\"/>\n"
        "  <TestRow Id=\"3\" Kind=\"FW\" Note=\"kept\" Desc=\"d\"/>\n"
        "</TestRows>\n";
    RowList* rows = ReadXmlRows(TestRow::kRowClass, xml);
    // The unknown element is skipped, so two rows remain. The casts below rely on this count and
    // on the list holding TestRow objects, which the row class passed in decides.
    ASSERT_EQ(rows->get_Count(), 2);
    auto* first = static_cast<TestRow*>(rows->get_Item(0).Get());
    auto* second = static_cast<TestRow*>(rows->get_Item(1).Get());
    EXPECT_EQ(first->get_Id(), 1);
    // The append list fills in attribute order: Passive_3 first.
    EXPECT_EQ(first->get_Passive_1(), 30);
    // Passive_1="10" comes second in the element and so takes the second place; reordering
    // attributes in a document changes the row.
    EXPECT_EQ(first->get_Passive_2(), 10);
    EXPECT_EQ(TextOf(first->get_Name_ID()), "n1");
    EXPECT_EQ(TextOf(second->get_Name_ID()), "undefined");
    EXPECT_EQ(second->get_Kind(), eTestKind::FW);
    EXPECT_EQ(TextOf(second->get_Note()), "kept");

    // Binary rows of the same table read back row after row until the data ends.
    const std::vector<uint8_t> bytes = WriteBinaryRows(TestRow::kRowClass, rows);
    // No row count is passed in. The reader goes on until the bytes run out, which is why data one
    // byte short has to raise and not end the table quietly.
    RowList* back = ReadBinaryRows(TestRow::kRowClass, bytes.data(), bytes.size());
    ASSERT_EQ(back->get_Count(), 2);
    EXPECT_EQ(static_cast<TestRow*>(back->get_Item(1).Get())->get_Id(), 3);
    // A row that ends early fails the table.
    EXPECT_THROW(ReadBinaryRows(TestRow::kRowClass, bytes.data(), bytes.size() - 1), brask::ScriptException);
}

TEST_F(RowTest, AnUnconvertibleAttributeLogsTheTwoLinesAndEndsTheLoad)
{
    struct Case
    {
        const char* name;
        std::string rows;
        std::vector<std::string> lines;
    };
    // The number in the message is 3 plus the rows already loaded, not a line of the text: all of
    // this XML stands on one line. Two good rows give 5 and none gives 3. The second log line
    // needs a last good key, so a failure in the first row leaves it out.
    const Case cases[] = {
        {"after two rows",
         "<TestRow Id=\"4\"/><TestRow Id=\"9\"/><TestRow Id=\"x\"/>",
         {"TestRow xml error line:5, msg:Input string was not in a correct format. ",
          "TestRow xml last success Key:9  "}},
        {"first row",
         "<TestRow Rate=\"fast\"/>",
         {"TestRow xml error line:3, msg:Input string was not in a correct format. "}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_THROW(ReadXmlRows(TestRow::kRowClass, "<TestRows>" + c.rows + "</TestRows>"), brask::ScriptException);
        // The exact count shows that the first-row case writes no line about a last success.
        ASSERT_EQ(LogCapture::Size(), c.lines.size()) << LogCapture::All();
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_TRUE(LogCapture::Contains(c.lines[i])) << LogCapture::All();
    }
}

static_assert(IDataList<TestRows, TestRow, int32_t>);
// The key type is an integer although the id is a text, because the row is keyed by the hash of
// that id.
static_assert(IData<TestText, int32_t>);

TEST_F(RowTest, TablesAreKeptByKeyAndRefuseARepeatedKey)
{
    RowList* texts = ReadXmlRows(TestText::kRowClass, "<Texts><TestText Text_ID=\"abc\" Text_Content=\"A\"/>"
                                                      "<TestText Text_Content=\"none\"/></Texts>");
    auto* byKey = KeyRows<TestText>(texts);
    // Keyed by the hash of the text id; an absent id is keyed by the hash of "undefined".
    EXPECT_EQ(TextOf(byKey->get_Item(96354)->get_Text_Content()), "A");
    // Since every absent id shares this key, a table can hold only one such row; a second would
    // count as a repeated key.
    EXPECT_EQ(TextOf(byKey->get_Item(-1038130864)->get_Text_Content()), "none");
    // Reading accepts the repeated Id, and only KeyRows refuses it, so the two rows reach the
    // check below.
    RowList* twice = ReadXmlRows(TestRow::kRowClass, "<R><TestRow Id=\"3\"/><TestRow Id=\"3\"/></R>");
    EXPECT_THROW(KeyRows<TestRow>(twice), brask::ScriptException);
}

TEST_F(RowTest, EnumNamesResolveBothWays)
{
    // The values are listed one by one because they are not consecutive: 3 has no name, as the
    // last check shows.
    for (eTestKind k : {eTestKind::NONE, eTestKind::FW, eTestKind::MF, eTestKind::GK})
    {
        SCOPED_TRACE(static_cast<int>(k));
        const char* name = EnumName(k);
        // Stops the test before a null name could reach EnumParse.
        ASSERT_NE(name, nullptr);
        eTestKind back{};
        EXPECT_TRUE(EnumParse(name, back));
        EXPECT_EQ(back, k);
    }
    // A value without a name gives null and no substitute text, so callers have to check the
    // result before using it.
    EXPECT_EQ(EnumName(static_cast<eTestKind>(3)), nullptr);
}
