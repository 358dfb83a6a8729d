// The box and drop tables: the drop table's append list and its binary row without a 20th card,
// the box row's layout, and the card list of a box by season.
#include <algorithm>
#include <cstdio>
#include <set>

#include "game/tables/BoxesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
// Copies a script list into a vector so that a failed comparison prints its values.
std::vector<int32_t> Entries(IntList* list)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        out.push_back(list->get_Item(i));
    return out;
}

// A drop row whose attributes Drop_Card001.. hold the given values in order.
std::string DropXml(int32_t id, const std::vector<int32_t>& cards)
{
    std::string xml = "<Drop Drop_id=\"" + std::to_string(id) + "\"";
    char column[32];
    for (size_t i = 0; i < cards.size(); ++i)
    {
        // The number is padded to three digits and starts at 1, so index 0 gives Drop_Card001. A
        // zero in the list is written out as an attribute too, which lets a test place an empty
        // column between filled ones.
        std::snprintf(column, sizeof column, "Drop_Card%03zu", i + 1);
        xml += std::string(" ") + column + "=\"" + std::to_string(cards[i]) + "\"";
    }
    return xml + "/>";
}

Drop* DropOf(const std::vector<int32_t>& cards)
{
    // The row goes through the XML reader with id 1, so these tests cover the reader's append rule
    // and not just the getters.
    return RowAt<Drop>(ReadXmlRows(Drop::kRowClass, "<Drops>" + DropXml(1, cards) + "</Drops>"), 0);
}

// The ints of a binary row.
std::vector<int32_t> Ints(const std::vector<uint8_t>& bytes)
{
    std::vector<int32_t> out;
    ByteReader r(bytes.data(), bytes.size());
    while (!r.AtEnd())
        out.push_back(r.Read<int32_t>());
    return out;
}

// Holds the lookup tables for as long as a test runs. The holders are shared by all tests, so they
// are reset after each one, and a test that never calls Hold starts without tables.
class BoxDropTest : public TableTest
{
protected:
    void TearDown() override { TableHolders::Reset(); }

    // Characters: id, Ch_Value, Ch_Appear. Drops: id and cards. Both become the rows' lookups.
    void Hold(const std::string& characters, const std::string& drops)
    {
        // Box queries find drops and characters through the shared holders, so both tables must be
        // set before GetDropCharList is called.
        m_Characters =
            KeyRows<Character>(ReadXmlRows(Character::kRowClass, "<Characters>" + characters + "</Characters>"));
        m_Drops = KeyRows<Drop>(ReadXmlRows(Drop::kRowClass, "<Drops>" + drops + "</Drops>"));
        TableHolders::SetCharacters(m_Characters);
        TableHolders::SetDrops(m_Drops);
    }

    // Ch_Appear is the season that the box query filters by, and Ch_Value is what it sorts by.
    static std::string Char(int32_t id, int32_t value, int32_t season)
    {
        return "<Character Ch_ID=\"" + std::to_string(id) + "\" Ch_Value=\"" + std::to_string(value) +
               "\" Ch_Appear=\"" + std::to_string(season) + "\"/>";
    }

    static std::vector<int32_t> Ids(System::Collections::Generic::List<brask::Ref<Character>>* list)
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < list->get_Count(); ++i)
            out.push_back(list->get_Item(i)->get_Ch_ID());
        return out;
    }

    static Box* BoxWithSlots(const std::vector<int32_t>& slots)
    {
        Box* box = Box::New();
        // Index 0 is the column Box_Drop1. The list has ten places, so no more than ten slots may
        // be given.
        for (size_t i = 0; i < slots.size(); ++i)
            (*box->get_Box_Drops())[i] = slots[i];
        return box;
    }

    brask::Ref<KeyedRows<Character>> m_Characters;
    brask::Ref<KeyedRows<Drop>> m_Drops;
};
} // namespace

TEST_F(BoxDropTest, DropCardsAppendNonZeroValuesAndTheBinaryRowHasNo20thCard)
{
    // The zero is not appended, so the values close up: 30 comes from the third column but is read
    // back as the second card.
    Drop* drop = DropOf({10, 0, 30});
    EXPECT_EQ(Entries(drop->get_Drop_Cards()), (std::vector<int32_t>{10, 30}));
    EXPECT_EQ(drop->get_Drop_Card001(), 10);
    EXPECT_EQ(drop->get_Drop_Card002(), 30);
    EXPECT_EQ(drop->get_Drop_Card003(), 0);
    const std::vector<uint8_t> bytes = Bytes(Drop::kRowClass, drop);
    // 160 bytes are 40 ints: the id and 39 card columns. The columns run from 1 to 19 and from 21
    // to 40, so the first int after card 19 is card 21.
    ASSERT_EQ(bytes.size(), 160u);
    std::vector<int32_t> expected(40, 0);
    expected[0] = 1;
    expected[1] = 10;
    expected[2] = 30;
    EXPECT_EQ(Ints(bytes), expected);
    auto* back = static_cast<Drop*>(RoundTrip(Drop::kRowClass, drop));
    EXPECT_EQ(Entries(back->get_Drop_Cards()), (std::vector<int32_t>{10, 30}));

    struct Case
    {
        const char* name;
        int32_t cards;  // 1, 2, ... n in the XML
        int32_t kept;   // after a binary round trip
        int32_t card20; // Drop_Card020 of the row read back
    };
    // With 21 cards the row stores 1 to 19 and 21. Reading appends these 20 values, so 21 ends up
    // in the 20th place. With 20 cards the last one is simply not written, and the 20th place
    // reads as 0.
    const Case cases[] = {
        {"19 cards fit", 19, 19, 0},
        {"the 20th card has no column", 20, 19, 0},
        {"21 cards lose the 20th", 21, 20, 21},
        {"40 cards keep 39", 40, 39, 21},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> cards;
        for (int32_t i = 1; i <= c.cards; ++i)
            cards.push_back(i);
        Drop* full = DropOf(cards);
        // The list in memory still holds every card. The loss happens in the binary row alone.
        EXPECT_EQ(full->get_Drop_Cards()->get_Count(), c.cards);
        // Past 20 cards a second writing differs again (the 21st card moves to the 20th place).
        const std::vector<uint8_t> written = Bytes(Drop::kRowClass, full);
        ASSERT_EQ(written.size(), 160u);
        ByteReader r(written.data(), written.size());
        Drop* read = Drop::Read(r);
        EXPECT_TRUE(r.AtEnd());
        std::vector<int32_t> kept = Entries(read->get_Drop_Cards());
        EXPECT_EQ(static_cast<int32_t>(kept.size()), c.kept);
        // The card values equal their column numbers, so a 20 found here would mean the skipped
        // column had been written after all.
        EXPECT_EQ(std::count(kept.begin(), kept.end(), 20), 0);
        EXPECT_EQ(read->get_Drop_Card020(), c.card20);
    }
}

TEST_F(BoxDropTest, GenCardIdDrawsAnEntryAndAnEmptyTableGivesZeroWithoutADraw)
{
    // 10 stands twice in the list and 30 once. The 200 draws are plenty for both to turn up, and
    // any other value would show in the set.
    Drop* drop = DropOf({10, 30, 10});
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(drop->GenCardID());
    EXPECT_EQ(seen, (std::set<int32_t>{10, 30}));

    // The generator is given a definite state, then all four of its words are compared around the
    // call. An empty drop must not use up a random number, since that would shift every later draw
    // from the same generator.
    KestoEngine::SeedScriptRandom(7);
    const KestoEngine::RandomState before = KestoEngine::GetScriptRandomState();
    EXPECT_EQ(Drop::New()->GenCardID(), 0);
    const KestoEngine::RandomState after = KestoEngine::GetScriptRandomState();
    EXPECT_TRUE(before.x == after.x && before.y == after.y && before.z == after.z && before.w == after.w);
}

TEST_F(BoxDropTest, BoxRowsAre56BytesAndItemBoxesKeepTheirOwnClass)
{
    const std::string xml =
        R"(<Box Box_id="9" Box_Min="1" Box_Max="3" Box_Gate="4" Box_Drop1="5" Box_Drop2="6" Box_Drop10="15"/>)";
    Box* box = RowAt<Box>(ReadXmlRows(Box::kRowClass, "<Boxs>" + xml + "</Boxs>"), 0);
    EXPECT_EQ(box->get_Key(), 9);
    EXPECT_EQ(box->get_Box_Drop10(), 15);
    EXPECT_EQ((*box->get_Box_Drops())[9], 15);
    const std::vector<uint8_t> bytes = Bytes(Box::kRowClass, box);
    // 56 bytes are 14 ints: id, minimum, maximum, gate and ten drop slots. Box_Drop10 is therefore
    // the last int, and the slots missing from the XML are written as 0.
    ASSERT_EQ(bytes.size(), 56u);
    EXPECT_EQ(Ints(bytes), (std::vector<int32_t>{9, 1, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 15}));
    RoundTrip(Box::kRowClass, box);

    // The item box table reads the same layout into its own class.
    ByteReader r(bytes.data(), bytes.size());
    brask::Object* item = Boxitem::kRowClass.read(r);
    EXPECT_TRUE(r.AtEnd());
    // The class is compared for identity, because the identical layout would let a row of the
    // wrong class pass every value check.
    ASSERT_TRUE(item->GetClass() == Boxitem::StaticClass());
    EXPECT_EQ(static_cast<Boxitem*>(item)->get_Box_Drop2(), 6);
    EXPECT_EQ(Bytes(Boxitem::kRowClass, item), bytes);
    // The binary layout is shared but the XML is not: a Box element gives no item box rows.
    EXPECT_EQ(ReadXmlRows(Boxitem::kRowClass, "<Boxs>" + xml + "</Boxs>")->get_Count(), 0);
}

// Drop table 0 exists and holds character 5 on purpose. If an empty slot were looked up like any
// other, that character would turn up in the first two cases instead of the reading stopping
// there.
TEST_F(BoxDropTest, TheCardListOfABoxFollowsItsSlotsSeasonAndValue)
{
    // Characters 1..5 of season 2 (values 10, 50, 30, 20, 40), 6 of season 1.
    Hold(Char(1, 10, 2) + Char(2, 50, 2) + Char(3, 30, 2) + Char(4, 20, 2) + Char(5, 40, 2) + Char(6, 99, 1),
         DropXml(0, {5}) + DropXml(5, {1, 3, 6}) + DropXml(7, {2}) + DropXml(8, {4, 999, 1}) + DropXml(9, {5, 5}));
    struct Case
    {
        const char* name;
        std::vector<int32_t> slots;
        int32_t season;
        std::vector<int32_t> ids;
    };
    // For slots 7, 5, 8 the cards are 2, then 1, 3, 6, then 4, 999, 1. Card 6 is of another season
    // and 999 has no character. The rest, sorted by value 50, 30, 20, 10, 10, gives 2, 3, 4, 1, 1.
    // An unknown table such as 404 is passed over and the next slot is read, whereas a 0 ends the
    // reading.
    const Case cases[] = {
        {"slots after an empty one are not read", {5, 0, 7}, 2, {3, 1}},
        {"a first empty slot reads nothing", {0, 5, 7}, 2, {}},
        {"highest value first over several tables", {7, 5, 8}, 2, {2, 3, 4, 1, 1}},
        {"a card without a character is skipped", {8}, 2, {4, 1}},
        {"a card listed twice is listed twice", {9}, 2, {5, 5}},
        {"only the asked season", {5}, 1, {6}},
        {"a missing drop table is skipped", {404, 7}, 2, {2}},
        {"all ten slots", {7, 7, 7, 7, 7, 7, 7, 7, 7, 5}, 2, {2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The result is compared in order, so both the sorting and the repeated entries are
        // checked.
        EXPECT_EQ(Ids(BoxWithSlots(c.slots)->GetDropCharList(c.season)), c.ids);
    }
}
