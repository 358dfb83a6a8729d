// The evolution and rank tables: material slots that keep their place in binary rows and fill in
// attribute order from XML, and the fixed row widths.
#include "game/tables/EvolutionsRows.gen.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
class EvolutionRankTest : public TableTest
{
};

// Copies the list into a vector so that one comparison covers its length, order and values; an
// empty list gives an empty vector.
std::vector<int32_t> Entries(IntList* list)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        out.push_back(list->get_Item(i));
    return out;
}
} // namespace

TEST_F(EvolutionRankTest, BinaryRowsKeepEverySlotInPlaceZerosIncluded)
{
    // Evol_ID, then count and id per slot, then result and cost; slot 2 all zeros.
    GrowingByteWriter w;
    for (int32_t v : {7, 2, 101, 0, 0, 3, 103, 1, 104, 10102, 500})
        w.Write<int32_t>(v);
    // Eleven integers of 4 bytes each: the id, four count and id pairs, the result and the cost.
    ASSERT_EQ(w.Bytes().size(), 44u);
    ByteReader r(w.Bytes().data(), w.Bytes().size());
    Evolution* row = Evolution::Read(r);
    // A row read with one column too few would leave bytes behind here.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(row->get_Key(), 7);
    // The empty slot 2 must not be squeezed out: then 103 would move to slot 2 and be paired with
    // the wrong count.
    EXPECT_EQ(Entries(row->get_Evol_Materials()), (std::vector<int32_t>{101, 0, 103, 104}));
    EXPECT_EQ(Entries(row->get_Evol_Material_counts()), (std::vector<int32_t>{2, 0, 3, 1}));
    EXPECT_EQ(row->get_Evol_Material2(), 0);
    EXPECT_EQ(row->get_Evol_Material3(), 103);
    EXPECT_EQ(row->get_Evol_Material_count3(), 3);
    EXPECT_EQ(row->get_Evol_Result(), 10102);
    EXPECT_EQ(row->get_Evol_Cost(), 500);
    EXPECT_EQ(Bytes(Evolution::kRowClass, row), w.Bytes());
}

TEST_F(EvolutionRankTest, XmlMaterialsFillInAttributeOrder)
{
    RowList* rows = ReadXmlRows(Evolution::kRowClass, Fixture("Evolutions.xml"));
    ASSERT_EQ(rows->get_Count(), 3);
    struct Case
    {
        const char* name;
        int32_t row;
        std::vector<int32_t> materials; // Evol_Material1 .. 4
        std::vector<int32_t> counts;
    };
    // In binary the slot number is the position; in XML it is the order of arrival. Row 1 gives
    // materials 1 and 3, so 203 lands in slot 2, and row 2 names material 2 first, so 302 lands in
    // slot 1.
    const Case cases[] = {
        {"all in order", 0, {101, 102, 0, 0}, {2, 1, 0, 0}},
        {"1 and 3 without 2", 1, {201, 203, 0, 0}, {0, 0, 0, 0}},
        {"2 before 1", 2, {302, 301, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Evolution* e = RowAt<Evolution>(rows, c.row);
        // The numbered getters answer 0 for slots the XML did not fill.
        EXPECT_EQ((std::vector<int32_t>{e->get_Evol_Material1(), e->get_Evol_Material2(), e->get_Evol_Material3(),
                                        e->get_Evol_Material4()}),
                  c.materials);
        EXPECT_EQ((std::vector<int32_t>{e->get_Evol_Material_count1(), e->get_Evol_Material_count2(),
                                        e->get_Evol_Material_count3(), e->get_Evol_Material_count4()}),
                  c.counts);
    }
    // Written and read back, a row of two materials holds four slots.
    auto* back = static_cast<Evolution*>(RoundTrip(Evolution::kRowClass, RowAt<Evolution>(rows, 1)));
    EXPECT_EQ(Entries(back->get_Evol_Materials()), (std::vector<int32_t>{201, 203, 0, 0}));
    // Here 2 is the row's key, while the 1 given to RowAt above is a position counted from 0.
    EXPECT_EQ(KeyRows<Evolution>(rows)->get_Item(2)->get_Evol_Result(), 10103);
}

TEST_F(EvolutionRankTest, RankRowsAreSixIntegersInColumnOrder)
{
    RowList* rows = ReadXmlRows(Rank::kRowClass, Fixture("Ranks.xml"));
    ASSERT_EQ(rows->get_Count(), 2);
    Rank* second = RowAt<Rank>(rows, 1);
    EXPECT_EQ(second->get_Key(), 2);
    GrowingByteWriter w;
    for (int32_t v : {2, 25, 21, 3, 11, 42})
        w.Write<int32_t>(v);
    EXPECT_EQ(Bytes(Rank::kRowClass, second), w.Bytes());
    RoundTrip(Rank::kRowClass, second);
    const std::vector<uint8_t> all = WriteBinaryRows(Rank::kRowClass, rows);
    // Two rows of six 4-byte integers are 48 bytes, which leaves no room for a row count or
    // header. The reader below therefore has to find the number of rows from the size it is given.
    EXPECT_EQ(all.size(), 48u);
    EXPECT_EQ(ReadBinaryRows(Rank::kRowClass, all.data(), all.size())->get_Count(), 2);
}
