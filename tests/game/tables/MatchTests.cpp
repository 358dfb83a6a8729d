// The match tables: five classes over one row layout with per-table differences (the base id,
// the notice, the special and raid columns), the story mode of each class and the raid levels.
#include "game/tables/MatchesRows.gen.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
class MatchTest : public TableTest
{
};

// Columns 4 to 46 of the normal match row: the background, then 41 integers, then the boost.
const std::string kMatchBody = "s" + std::string(41, 'i') + "f";

// The values of those columns in a fixture row whose integers count up from `first`.
std::vector<std::string> Body(int32_t first)
{
    // The two fixed integers and the 39 counted ones make up the 41 of the layout; Body(100)
    // counts from 100 to 138.
    std::vector<std::string> out = {"bg_stadium", "2", "2"};
    for (int32_t i = 0; i < 39; ++i)
        out.push_back(std::to_string(first + i));
    // The boost goes through std::to_string as a float, which gives "1.500000"; the literal "1.5"
    // would not be the same text.
    out.push_back(std::to_string(1.5f));
    return out;
}

// Takes the head by value, so it can be extended in place without touching the caller's list.
std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& body,
                                const std::vector<std::string>& tail = {})
{
    head.insert(head.end(), body.begin(), body.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

TEST_F(MatchTest, SeriesRowsShareOneLayoutAndDifferByClass)
{
    struct Case
    {
        const char* element;
        const RowClass& rowClass;
        eSTORYMODE mode;
    };
    const Case cases[] = {
        {"Match", Match::kRowClass, eSTORYMODE::NORMAL},
        {"HMatch", HMatch::kRowClass, eSTORYMODE::CHALLENGE},
        {"H2Match", H2Match::kRowClass, eSTORYMODE::HELL},
    };
    std::vector<uint8_t> normalBytes;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        // One fixture serves the three classes: the element name is replaced to suit the class
        // being read, and the data stays the same.
        RowList* rows = ReadXmlRows(c.rowClass, Renamed(Fixture("Matchs.xml"), "Match", c.element));
        ASSERT_EQ(rows->get_Count(), 2);
        Match* full = RowAt<Match>(rows, 0);
        // The row is handled through a Match pointer, so its runtime class is checked to show that
        // the reader created the class asked for.
        EXPECT_STREQ(brask_class_get_name(full->GetClass()), c.element);
        EXPECT_EQ(TextOf(full->get_match_notice()), "mt_notice");
        EXPECT_EQ(full->get_match_type(), eMatchType::MAT);
        const std::vector<uint8_t> bytes = Bytes(c.rowClass, full);
        // The leading columns are the id, the base id and the name. The notice, present in the XML
        // row, has no column, which is why it is null after the round trip below.
        EXPECT_EQ(Walk(bytes, "iis" + kMatchBody), Concat({"1203", "1201", "mt_1203"}, Body(100)));
        // The challenge and hell rows are the normal row byte for byte.
        if (normalBytes.empty())
            normalBytes = bytes;
        // The first pass compares the normal row with itself; the next two compare the challenge
        // and hell rows with it.
        EXPECT_EQ(bytes, normalBytes);

        auto* back = static_cast<Match*>(RoundTrip(c.rowClass, full));
        // Since the bytes are equal, the story mode can't come from them: it follows from the
        // class used to read the row.
        EXPECT_EQ(back->GetMatchStoryMode(), c.mode);
        EXPECT_EQ(back->get_match_notice(), nullptr);
        EXPECT_EQ(back->get_match_time_boost(), 1.5f);
        // The integers count up from 100, so 133 and 134 also show that these two neighbouring
        // columns are not swapped.
        EXPECT_EQ(back->get_match_player_g_lv(), 133);
        EXPECT_EQ(back->get_match_player_g(), 134);
        EXPECT_EQ(back->get_MatchBaseID(), 1201);

        // Without a type the row holds and writes 0, which names no member.
        Match* bare = RowAt<Match>(rows, 1);
        EXPECT_EQ(static_cast<int32_t>(bare->get_match_type()), 0);
        // Index 5 is the match type, after the id, base id, name, background and first integer.
        EXPECT_EQ(Walk(Bytes(c.rowClass, bare), "iis" + kMatchBody)[5], "0");
        EXPECT_EQ(bare->get_MatchBaseID(), 1204);
    }
}

TEST_F(MatchTest, SpecialAndRaidRowsWriteTheirOwnColumns)
{
    RowList* special = ReadXmlRows(SMatch::kRowClass, Fixture("SMatchs.xml"));
    ASSERT_EQ(special->get_Count(), 1);
    SMatch* s = RowAt<SMatch>(special, 0);
    // The special row has no column for the base id. The XML value 5001 is therefore lost in
    // binary: the field reads 0 and get_MatchBaseID answers the row's own id, 5101.
    EXPECT_EQ(s->get_MatchBaseID(), 5001); // from XML
    EXPECT_EQ(Walk(Bytes(SMatch::kRowClass, s), "isis" + kMatchBody + "iiiii"),
              Concat({"5101", "sm_5101", "9001", "sm_notice"}, Body(200), {"3001", "4", "5", "1", "6"}));
    auto* sBack = static_cast<SMatch*>(RoundTrip(SMatch::kRowClass, s));
    EXPECT_EQ(sBack->get_match_base_id(), 0);
    EXPECT_EQ(sBack->get_MatchBaseID(), 5101);
    EXPECT_EQ(TextOf(sBack->get_match_notice()), "sm_notice");
    EXPECT_EQ(sBack->GetMatchStoryMode(), eSTORYMODE::NORMAL);

    RowList* raid = ReadXmlRows(RMatch::kRowClass, Fixture("RMatchs.xml"));
    ASSERT_EQ(raid->get_Count(), 1);
    RMatch* r = RowAt<RMatch>(raid, 0);
    // A raid row begins with id and name, without base id or notice, and ends with two integers of
    // its own, the last being the hero.
    EXPECT_EQ(Walk(Bytes(RMatch::kRowClass, r), "is" + kMatchBody + "ii"),
              Concat({"7101", "rm_7101"}, Body(300), {"10101", "20201"}));
    auto* rBack = static_cast<RMatch*>(RoundTrip(RMatch::kRowClass, r));
    EXPECT_EQ(rBack->get_match_notice(), nullptr);
    EXPECT_EQ(rBack->get_MatchBaseID(), 7101);
    EXPECT_EQ(rBack->get_match_hero(), 20201);
    EXPECT_EQ(rBack->GetMatchStoryMode(), eSTORYMODE::NORMAL);
}

TEST_F(MatchTest, AbsentStringsFailTheWrite)
{
    struct Case
    {
        const char* name;
        const RowClass& rowClass;
        brask::Object* row;
    };
    SMatch* noNotice = SMatch::New();
    // The background is set so that the missing notice is what makes this row fail.
    noNotice->set_match_background(S("bg"));
    Match* noBackground = Match::New();
    const Case cases[] = {
        {"match without background", Match::kRowClass, noBackground},
        {"special match without notice", SMatch::kRowClass, noNotice},
        {"raid match without background", RMatch::kRowClass, RMatch::New()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Writing raises an exception for these rows; no empty string is put in place of the
        // absent one.
        EXPECT_EQ(RaisedName([&] { Bytes(c.rowClass, c.row); }), "ArgumentNullException");
    }
    // A normal match without a notice writes: the notice is no column of its row.
    Match* written = Match::New();
    written->set_match_background(S("bg"));
    // An empty name means that nothing was raised.
    EXPECT_EQ(RaisedName([&] { Bytes(Match::kRowClass, written); }), "");
    EXPECT_THROW(ReadXmlRows(Match::kRowClass, "<M><Match match_id=\"1\" match_type=\"TRB\"/></M>"),
                 brask::ScriptException);
}

TEST_F(MatchTest, RaidLevelsReplaceEveryFilledSlot)
{
    RMatch* raid = RMatch::New();
    // The levels cover both sides of the rule: 12, 1 and 5 are above zero and take the raid level,
    // while 0 and -3 count as empty.
    raid->set_match_player_f1_lv(12);
    raid->set_match_player_f2_lv(0);
    raid->set_match_player_m3_lv(-3);
    raid->set_match_player_d4_lv(1);
    raid->set_match_player_g_lv(5);
    raid->set_match_player_f1(10101);
    raid->set_match_skill_lv(4);
    // Levels above zero become 30 and the rest become 0, so -3 is not kept. Card ids and the skill
    // level are left alone.
    raid->SetRaidLv(30);
    struct Case
    {
        const char* name;
        int32_t (RMatch::*get)();
        int32_t expected;
    };
    const Case cases[] = {
        {"f1 level", &RMatch::get_match_player_f1_lv, 30}, {"f2 level", &RMatch::get_match_player_f2_lv, 0},
        {"m3 level", &RMatch::get_match_player_m3_lv, 0},  {"d4 level", &RMatch::get_match_player_d4_lv, 30},
        {"g level", &RMatch::get_match_player_g_lv, 30},   {"f1 card", &RMatch::get_match_player_f1, 10101},
        {"skill level", &RMatch::get_match_skill_lv, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((raid->*c.get)(), c.expected);
    }
    // A slot once emptied stays empty.
    raid->SetRaidLv(40);
    // The first call left 0 in this slot, so a second call finds it empty again, while the filled
    // slots move from 30 to 40.
    EXPECT_EQ(raid->get_match_player_f2_lv(), 0);
    EXPECT_EQ(raid->get_match_player_g_lv(), 40);
}
