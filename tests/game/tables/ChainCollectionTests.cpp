// The character-chain, chain-effect and collection tables: chain links made on first use, the
// bonus sum of an effect row, and a collection's slot queries.
#include "game/tables/ChainsRows.gen.h"
#include "game/tables/CollectionsRows.gen.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
// Adds nothing to the table fixture. It gives these tests a suite name of their own.
class ChainCollectionTest : public TableTest
{
};

// The links a row holds now, without making any.
int32_t LinksHeld(CharacterCh* row)
{
    // Looks at the link array directly, because asking through GetMissionInfo would create the
    // very links that are being counted.
    int32_t held = 0;
    for (const brask::Ref<CnMissionInfo>& link : *row->get_arCnMissionInfo())
        held += link ? 1 : 0;
    return held;
}

// One letter per column of the binary row: i for an int, s for a string, f for a float. An effect
// row has three ints, two strings and six bonuses, 11 columns in all.
const std::string kEffectLayout = "iiissffffff";
// The 56 ints in the middle are 28 slots with a normal and an evolved step. With four columns
// before and three after them the row has 63.
const std::string kCollectionLayout = "iisi" + std::string(56, 'i') + "iis";
} // namespace

TEST_F(ChainCollectionTest, EnumerationValuesAndNamesAreTheData)
{
    struct Case
    {
        const char* name;
        int32_t value;
        bool chain; // eCnEffect, else eColElement
    };
    const Case cases[] = {
        {"NONE", 0, true},   {"AFF", 1, true},       {"FRI", 2, true},       {"RIV", 3, true},
        {"FOE", 4, true},    {"fire", 1, false},     {"electric", 2, false}, {"wind", 3, false},
        {"light", 4, false}, {"darkness", 5, false}, {"special", 6, false},  {"vornstone", 7, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The start value lies outside both enumerations, so a parse that reports success without
        // setting anything would be noticed.
        int32_t value = -100;
        std::string back;
        if (c.chain)
        {
            eCnEffect e;
            ASSERT_TRUE(EnumParse(c.name, e));
            value = static_cast<int32_t>(e);
            back = EnumName(e);
        }
        else
        {
            eColElement e;
            ASSERT_TRUE(EnumParse(c.name, e));
            value = static_cast<int32_t>(e);
            back = EnumName(e);
        }
        // The number goes into the binary rows and the name into the XML, so neither can be
        // changed without changing the data.
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(back, c.name);
    }
}

TEST_F(ChainCollectionTest, ChainLinksAreMadeOnFirstUse)
{
    CharacterCh* row = CharacterCh::New();
    EXPECT_EQ(LinksHeld(row), 0);
    // Links are numbered 0 to 3. The positions just outside give null and must not create a link
    // either.
    EXPECT_EQ(row->GetMissionInfo(-1), nullptr);
    EXPECT_EQ(row->GetMissionInfo(4), nullptr);
    EXPECT_EQ(LinksHeld(row), 0);
    CnMissionInfo* first = row->GetMissionInfo(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_MissionTarget(), 0);
    EXPECT_EQ(first->get_Effect(), eCnEffect::NONE);
    for (int32_t k = 0; k < 5; ++k)
        EXPECT_EQ((*first->get_Characters())[static_cast<uintptr_t>(k)], 0) << k;
    // The second request returns the same object, so values set through one pointer are seen by
    // later callers, and the count stays at 1.
    EXPECT_EQ(row->GetMissionInfo(0), first);
    EXPECT_EQ(LinksHeld(row), 1);

    // Reading a link column makes its link; a partner column is one element of that link's list.
    EXPECT_EQ(row->get_Cn_Effect_B(), eCnEffect::NONE);
    // Even a getter changes the row: reading the effect of link B creates that link, so the count
    // goes from 1 to 2.
    EXPECT_EQ(LinksHeld(row), 2);
    row->set_Cn_Character_C4(42);
    // The letter picks the link and the digit the partner, both counted from 0 in the lists: C4 is
    // link 2, element 3.
    EXPECT_EQ((*row->GetMissionInfo(2)->get_Characters())[3], 42);
    EXPECT_EQ(row->get_Cn_Character_C3(), 0);
    EXPECT_EQ(row->get_Cn_Character_D4(), 0);
}

TEST_F(ChainCollectionTest, ANewChainRowWritesItsKeyAndZerosAndReadsBackEveryLink)
{
    CharacterCh* row = CharacterCh::New();
    row->set_Cn_ID(7);
    row->set_Cn_Character(1203);
    const std::vector<uint8_t> bytes = Bytes(CharacterCh::kRowClass, row);
    // 120 bytes are 30 ints: the key, the character and four links of seven ints each. Links that
    // were never made still take their place in the row, written as zeros.
    ASSERT_EQ(bytes.size(), 120u);
    std::vector<std::string> expected(30, "0");
    expected[0] = "7";
    expected[1] = "1203";
    EXPECT_EQ(Walk(bytes, std::string(30, 'i')), expected);

    ByteReader r(bytes.data(), bytes.size());
    CharacterCh* back = CharacterCh::Read(r);
    EXPECT_TRUE(r.AtEnd());
    // Reading fills every link, so a row read back holds four although no link was asked for on
    // the row it was written from.
    EXPECT_EQ(LinksHeld(back), 4);
    EXPECT_EQ(back->get_Key(), 7);
}

TEST_F(ChainCollectionTest, ChainXmlColumnsStandInAnyOrderAndWriteInLinkOrder)
{
    // Link D's partner comes before the key; effects by member name or by number.
    RowList* rows = ReadXmlRows(CharacterCh::kRowClass,
                                "<CharacterChs><CharacterCh Cn_Character_D5=\"9\" Cn_ID=\"3\" Cn_Effect_B=\"FRI\" "
                                "Cn_Mission_Target_B=\"12\" Cn_Character_B1=\"7\" Cn_Character_B3=\"9\" "
                                "Cn_Effect_D=\"4\"/></CharacterChs>");
    ASSERT_EQ(rows->get_Count(), 1);
    CharacterCh* row = RowAt<CharacterCh>(rows, 0);
    EXPECT_EQ(row->get_Cn_Effect_B(), eCnEffect::FRI);
    EXPECT_EQ(row->get_Cn_Effect_D(), eCnEffect::FOE);
    // Link n, counted from 0, starts at int 2 + 7n. Link B starts at 9, so its third partner is at
    // 9 + 2 + 2 = 13. Link D starts at 23, with its effect at 24 and its fifth partner at 29.
    std::vector<std::string> expected(30, "0");
    expected[0] = "3";
    expected[9] = "12"; // link B: target, effect, partners 1 to 5
    expected[10] = "2";
    expected[11] = "7";
    expected[13] = "9";
    expected[24] = "4"; // link D's effect
    expected[29] = "9"; // its fifth partner
    EXPECT_EQ(Walk(Bytes(CharacterCh::kRowClass, row), std::string(30, 'i')), expected);
    RoundTrip(CharacterCh::kRowClass, row);

    // An effect name outside the enumeration stops the read with an exception instead of falling
    // back to NONE.
    EXPECT_THROW(ReadXmlRows(CharacterCh::kRowClass,
                             "<CharacterChs><CharacterCh Cn_ID=\"1\" Cn_Effect_A=\"ALLY\"/></CharacterChs>"),
                 brask::ScriptException);
}

TEST_F(ChainCollectionTest, ClearBonusKeepsTheConditionsAndCombineBonusAddsTheSixBonuses)
{
    RowList* rows = ReadXmlRows(EffectDB::kRowClass,
                                "<EffectDBs>"
                                "<EffectDB Effect_Type=\"AFF\" Effect_Condition=\"1\" Effect_Mission=\"3\" "
                                "Effect_Na_ID=\"Effect_AFF_Na\" HP=\"0.1\" DEF=\"0.2\" SWIFT=\"0.3\" ATK=\"0.05\" "
                                "COUNTER=\"0.4\" SPD=\"0.5\"/>"
                                "<EffectDB Effect_Type=\"RIV\" Effect_Condition=\"2\" ATK=\"0.1\" SPD=\"0.25\"/>"
                                "</EffectDBs>");
    ASSERT_EQ(rows->get_Count(), 2);
    EffectDB* aff = RowAt<EffectDB>(rows, 0);
    EffectDB* riv = RowAt<EffectDB>(rows, 1);
    // The bonuses are written in the order of the layout, and a string column missing from the XML
    // comes out as the word undefined.
    EXPECT_EQ(Walk(Bytes(EffectDB::kRowClass, aff), kEffectLayout),
              (std::vector<std::string>{"1", "1", "3", "Effect_AFF_Na", "undefined", "0.100000", "0.200000", "0.300000",
                                        "0.050000", "0.400000", "0.500000"}));
    EXPECT_EQ(riv->get_Key(), eCnEffect::RIV);

    // A card's sum: cleared, then given both rows.
    EffectDB* sum = EffectDB::New();
    // The condition and the bonus are set to values that neither row has, so the checks below show
    // which of them ClearBonus wipes: HP loses its 9, the condition keeps its 5.
    sum->set_Effect_Condition(5);
    sum->set_HP(9.0f);
    sum->ClearBonus();
    sum->CombineBonus(aff);
    sum->CombineBonus(riv);
    // Exact comparison works here because the expected value is formed by the same float addition:
    // the cleared 0 plus 0.05 is unchanged, then 0.1 is added.
    EXPECT_EQ(sum->get_ATK(), 0.05f + 0.1f);
    EXPECT_EQ(sum->get_HP(), 0.1f);
    EXPECT_EQ(sum->get_SPD(), 0.5f + 0.25f);
    EXPECT_EQ(sum->get_COUNTER(), 0.4f);
    // Only the six bonuses are combined. The type, mission and name of the added rows do not pass
    // to the sum, which keeps those of a new row.
    EXPECT_EQ(sum->get_Effect_Type(), eCnEffect::NONE);
    EXPECT_EQ(sum->get_Effect_Condition(), 5);
    EXPECT_EQ(sum->get_Effect_Mission(), 0);
    EXPECT_EQ(sum->get_Effect_Na_ID_Symbol(), nullptr);
    EXPECT_EQ(aff->get_ATK(), 0.05f); // the added rows stay as they were

    // On a row read from data the first five columns stay and the six bonuses become 0. This
    // changes the row itself, so a caller that wants a sum should clear a row of its own.
    aff->ClearBonus();
    EXPECT_EQ(Walk(Bytes(EffectDB::kRowClass, aff), kEffectLayout),
              (std::vector<std::string>{"1", "1", "3", "Effect_AFF_Na", "undefined", "0.000000", "0.000000", "0.000000",
                                        "0.000000", "0.000000", "0.000000"}));
}

TEST_F(ChainCollectionTest, CollectionSlotQueries)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> filled; // slot number, normal-step id
        int32_t evolved;                                 // Col_Player_E of slot 1
        int32_t ask;                                     // HasPlayer's argument
        bool has;
        int32_t count;
    };
    // Fills all 28 slots with ids 1001 to 1028, so that no slot is left holding 0.
    std::vector<std::pair<int32_t, int32_t>> all;
    for (int32_t n = 1; n <= 28; ++n)
        all.push_back({n, 1000 + n});
    // HasPlayer compares the id with the normal step of the slots, empty ones included, so asking
    // for 0 is true until all 28 are filled. GetPlayerCnt gives the number of the last filled
    // slot, not how many are filled: slots 1 and 9 give 9.
    const Case cases[] = {
        {"a new row", {}, 0, 0, true, 0},
        {"an empty slot holds id 0", {{1, 1101}, {2, 1102}}, 0, 0, true, 2},
        {"only slot 5", {{5, 1105}}, 0, 1105, true, 5},
        {"gaps before the last count", {{1, 1101}, {9, 1109}}, 0, 1109, true, 9},
        {"the evolved step is not compared", {{1, 1101}}, 2101, 2101, false, 1},
        {"all 28 filled", all, 0, 0, false, 28},
        {"the last slot", all, 0, 1028, true, 28},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Collection* row = Collection::New();
        // Slots are numbered from 1 in the cases and the column names but from 0 in the list. The
        // slot objects already exist in a new row, so they can be set without being created first.
        for (const auto& [slot, id] : c.filled)
            (*row->get_ColPlayerInfoList())[static_cast<uintptr_t>(slot - 1)]->set_Col_Player_N(id);
        // The evolved step is set in slot 1 for every case, mostly to 0. In the one case with
        // 2101, asking for that id must still be false.
        row->set_Col_Player1_E(c.evolved);
        EXPECT_EQ(row->HasPlayer(c.ask), c.has);
        EXPECT_EQ(row->GetPlayerCnt(), c.count);
    }
}

TEST_F(ChainCollectionTest, CollectionSlotsAlternateStepsBetweenColourAndReward)
{
    RowList* rows = ReadXmlRows(Collection::kRowClass,
                                "<Collections><Collection Col_ID=\"11\" Col_order=\"2\" Col_Team_Id=\"col_team_11\" "
                                "Col_Color=\"darkness\" Col_Player1_N=\"1101\" Col_Player1_E=\"2101\" "
                                "Col_Player28_N=\"1128\" Col_Reword=\"CRY\" Col_Rewordrate=\"30\"/></Collections>");
    ASSERT_EQ(rows->get_Count(), 1);
    Collection* row = RowAt<Collection>(rows, 0);
    EXPECT_EQ(row->get_Col_Color(), eColElement::darkness);
    EXPECT_EQ(row->get_Col_Reword(), eMissionRewardType::CRY);
    // Slot n has its normal step at 4 + 2(n - 1) and its evolved step right after it. Slot 28 is
    // thus at 58 and 59, and the reward follows at 60.
    std::vector<std::string> expected(63, "0");
    expected[0] = "11";
    expected[1] = "2";
    expected[2] = "col_team_11";
    // The colour is given by name in the XML and stored as its number, 5 for darkness.
    expected[3] = "5";
    expected[4] = "1101";  // slot 1, normal step
    expected[5] = "2101";  // slot 1, evolved step
    expected[58] = "1128"; // slot 28, normal step
    expected[60] = "2";    // the reward kind's value
    expected[61] = "30";
    expected[62] = "undefined";
    EXPECT_EQ(Walk(Bytes(Collection::kRowClass, row), kCollectionLayout), expected);
    Collection* back = static_cast<Collection*>(RoundTrip(Collection::kRowClass, row));
    // Just slots 1 and 28 are filled, and the count is 28, since the last filled slot decides it.
    EXPECT_EQ(back->GetPlayerCnt(), 28);
    EXPECT_EQ(back->get_Key(), 11);
}
