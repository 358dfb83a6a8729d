// The mission tables: match missions, sponsor missions of 18 entries and achievements; their goal
// and reward-kind enumerations, whose member names and values are part of the data.
#include "game/tables/MissionsRows.gen.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
class MissionTest : public TableTest
{
};

std::string SMissionLayout()
{
    // Five leading columns, 18 entries of four integers and two closing columns: 5 + 72 + 2 = 79.
    return "issii" + std::string(72, 'i') + "si";
}
} // namespace

TEST_F(MissionTest, EnumerationValuesAndNamesAreTheData)
{
    struct Case
    {
        const char* name;
        int32_t value; // the member's value
        bool (*parse)(const char*, int32_t&);
    };
    // Succeeds when the name parses and the value leads back to the same name, so a second name
    // for one value would be noticed. The three lambdas capture nothing, which lets them be stored
    // as plain function pointers in the table.
    auto mission = [](const char* n, int32_t& v) {
        eMissionType e;
        const bool ok = EnumParse(n, e);
        v = static_cast<int32_t>(e);
        return ok && std::string(EnumName(e)) == n;
    };
    auto achievement = [](const char* n, int32_t& v) {
        eCMISSION_TYPE e;
        const bool ok = EnumParse(n, e);
        v = static_cast<int32_t>(e);
        return ok && std::string(EnumName(e)) == n;
    };
    auto reward = [](const char* n, int32_t& v) {
        eMissionRewardType e;
        const bool ok = EnumParse(n, e);
        v = static_cast<int32_t>(e);
        return ok && std::string(EnumName(e)) == n;
    };
    // The same name can have different values in the two goal enumerations: GETGP is 6 for a match
    // mission and 8 for an achievement. A stored number therefore has a meaning only together with
    // its table.
    const Case cases[] = {
        {"NONE", -1, mission},    {"GOAL", 0, mission},         {"SCORE", 5, mission},       {"GETGP", 6, mission},
        {"GCHF", 7, mission},     {"PVPRATE", 36, mission},     {"PLAYSTORY", 49, mission},  {"CCHECK", 58, mission},
        {"MAX", 59, mission},     {"CWIN", 0, achievement},     {"CMATCH", 7, achievement},  {"GETGP", 8, achievement},
        {"GCHF", 9, achievement}, {"PVPRATE", 38, achievement}, {"CCHECK", 60, achievement}, {"MAX", 61, achievement},
        {"NONE", -1, reward},     {"GOLD", 0, reward},          {"CARD", 3, reward},         {"PVPGLOBE", 12, reward},
        {"SKIN", 16, reward},     {"MAX", 17, reward},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int32_t value = 0;
        EXPECT_TRUE(c.parse(c.name, value));
        EXPECT_EQ(value, c.value);
    }
    // The match goals before GETGP have no achievement counterpart.
    for (const char* name : {"NONE", "GOAL", "GOAL2", "WIN", "WIN2", "NOLOSE", "SCORE"})
    {
        SCOPED_TRACE(name);
        eCMISSION_TYPE e;
        EXPECT_FALSE(EnumParse(name, e));
    }
    // Every achievement goal from GETGP on sits two above its match goal of the same name.
    for (int32_t v = static_cast<int32_t>(eMissionType::GETGP); v <= static_cast<int32_t>(eMissionType::MAX); ++v)
    {
        const char* name = EnumName(static_cast<eMissionType>(v));
        // A value without a name stops the test here, before the null is handed to the parser.
        ASSERT_NE(name, nullptr) << v;
        eCMISSION_TYPE e;
        ASSERT_TRUE(EnumParse(name, e)) << name;
        EXPECT_EQ(static_cast<int32_t>(e), v + 2) << name;
    }
}

TEST_F(MissionTest, MatchMissionRowsLoseTheSponsorColumnsInBinary)
{
    RowList* rows = ReadXmlRows(Mission::kRowClass, Fixture("Missions.xml"));
    ASSERT_EQ(rows->get_Count(), 2);
    Mission* m = RowAt<Mission>(rows, 0);
    EXPECT_EQ(m->get_Key(), 1101);
    EXPECT_EQ(m->get_arMissionType()->Length(), 3);
    EXPECT_EQ(m->get_mission_type1(), eMissionType::WIN);
    EXPECT_EQ(m->get_mission_reword2(), eMissionRewardType::CARD);
    EXPECT_EQ(m->get_mission_rewordrate2(), 10101);
    // The XML accepts an enumeration member by name or by number.
    EXPECT_EQ(m->get_mission_type3(), eMissionType::CCHECK); // given as the number 58
    EXPECT_EQ((*m->get_arMissionTarget())[2], 2);
    EXPECT_EQ(TextOf(m->get_mission_sponser_info()), "sp_info_1");
    EXPECT_EQ(m->get_mission_manager(), 10101);

    // 14 columns: the id, the name, then type, target, reward kind and amount of each entry.
    const std::vector<std::string> cols = Walk(Bytes(Mission::kRowClass, m), "is" + std::string(12, 'i'));
    EXPECT_EQ(cols, (std::vector<std::string>{"1101", "mn_1101", "2", "1", "0", "500", "0", "3", "3", "10101", "58",
                                              "2", "16", "1"}));
    auto* back = static_cast<Mission*>(RoundTrip(Mission::kRowClass, m));
    EXPECT_EQ(TextOf(back->get_mission_na_id1()), "mn_1101");
    EXPECT_EQ(back->get_mission_reword3(), eMissionRewardType::SKIN);
    // The text getter answers "undefined" where the stored string is null, as the symbol getter on
    // the next line shows. Code that has to know whether the text is absent can't rely on the text
    // getter.
    EXPECT_EQ(TextOf(back->get_mission_sponser_info()), "undefined");
    EXPECT_EQ(back->get_mission_sponser_info_Symbol(), nullptr);
    EXPECT_EQ(back->get_mission_manager(), 0);

    // NONE is -1 in both enumerations; an entry never set is 0.
    Mission* sparse = RowAt<Mission>(rows, 1);
    // Index 2 is the type of the first entry, after id and name. It is written as a signed number.
    EXPECT_EQ(Walk(Bytes(Mission::kRowClass, sparse), "is" + std::string(12, 'i'))[2], "-1");
    EXPECT_EQ(sparse->get_mission_reword1(), eMissionRewardType::NONE);
    // An entry left out can't be told from one that asks for GOAL and pays GOLD, because both
    // members are 0. NONE has to be given explicitly.
    EXPECT_EQ(sparse->get_mission_type3(), eMissionType::GOAL);
    EXPECT_EQ(sparse->get_mission_reword3(), eMissionRewardType::GOLD);
}

TEST_F(MissionTest, SponsorMissionRowsAreSeventyNineColumnsOfEighteenEntries)
{
    // Rows are fetched by mission id from here on, so their order in the fixture does not matter.
    KeyedRows<SMission>* byKey = KeyRows<SMission>(ReadXmlRows(SMission::kRowClass, Fixture("SMissions.xml")));
    SMission* s = byKey->get_Item(7);
    EXPECT_EQ(s->get_arMissionRewardRate()->Length(), 18);
    EXPECT_EQ(s->get_mission_type1(), eMissionType::GETGP);
    EXPECT_EQ(s->get_mission_type18(), eMissionType::MAX);
    EXPECT_EQ(s->get_mission_reword18(), eMissionRewardType::MAX);
    // The arrays count from 0, so entry 18 is at index 17.
    EXPECT_EQ((*s->get_arMissionTarget())[17], 18);

    const std::vector<std::string> cols = Walk(Bytes(SMission::kRowClass, s), SMissionLayout());
    ASSERT_EQ(cols.size(), 79u);
    // The first five columns are the id, two names and the start and end days; the next four are
    // entry 1, with type 6 (GETGP), target 100, reward kind 2 and amount 5.
    EXPECT_EQ((std::vector<std::string>(cols.begin(), cols.begin() + 9)),
              (std::vector<std::string>{"7", "sm_7", "sp_name_7", "20150701", "20150731", "6", "100", "2", "5"}));
    // Entry 18 starts at column 5 + 17 * 4 = 73. Its four values are followed by the sponsor's
    // information and the manager.
    EXPECT_EQ((std::vector<std::string>(cols.begin() + 73, cols.end())),
              (std::vector<std::string>{"59", "18", "17", "1800", "sp_info_7", "21922"}));

    // Unlike the match missions, the sponsor's information and manager are kept.
    auto* back = static_cast<SMission*>(RoundTrip(SMission::kRowClass, s));
    EXPECT_EQ(TextOf(back->get_mission_sponser_info()), "sp_info_7");
    EXPECT_EQ(back->get_mission_manager(), 21922);
    EXPECT_EQ(TextOf(back->get_mission_na_id2()), "sp_name_7");
    EXPECT_EQ(back->get_mission_rewordrate18(), 1800);
    // A sponsor row is a Mission: the first entries read through the base row.
    Mission* asMission = back;
    EXPECT_EQ(asMission->get_mission_type1(), eMissionType::GETGP);
    // Through the base type the arrays still have 18 entries, so code that is given a Mission must
    // ask for the length and not assume three.
    EXPECT_EQ(asMission->get_arMissionType()->Length(), 18);

    // Entries the XML leaves out read 0: GOAL and GOLD; a one-day mission has start day 0.
    SMission* oneDay = byKey->get_Item(8);
    EXPECT_EQ(oneDay->get_mission_start_day(), 0);
    struct Case
    {
        int32_t entry;
        eMissionType type;
        int32_t target;
        eMissionRewardType reward;
    };
    // Entry numbers count from 1 here and are lowered by one for the arrays. Entry 3 is filled
    // while entry 2 is not, which shows that entries stay at their own number and do not move up
    // into a gap.
    const Case cases[] = {
        {1, eMissionType::WIN, 1, eMissionRewardType::GOLD},   {2, eMissionType::GOAL, 0, eMissionRewardType::GOLD},
        {3, eMissionType::GOAL2, 4, eMissionRewardType::EXP},  {4, eMissionType::GOAL, 0, eMissionRewardType::GOLD},
        {18, eMissionType::GOAL, 0, eMissionRewardType::GOLD},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(static_cast<eMissionType>((*oneDay->get_arMissionType())[c.entry - 1]), c.type);
        EXPECT_EQ((*oneDay->get_arMissionTarget())[c.entry - 1], c.target);
        EXPECT_EQ(static_cast<eMissionRewardType>((*oneDay->get_arMissionRewardType())[c.entry - 1]), c.reward);
    }
    // Column 77 follows the five leading columns and the 72 entry values. Absent information is
    // written as the text "undefined" and does not make the write fail.
    EXPECT_EQ(Walk(Bytes(SMission::kRowClass, oneDay), SMissionLayout())[77], "undefined");
}

TEST_F(MissionTest, AchievementRowsKeepEveryColumn)
{
    RowList* rows = ReadXmlRows(CMission::kRowClass, Fixture("CMissions.xml"));
    KeyedRows<CMission>* byKey = KeyRows<CMission>(rows);
    struct Case
    {
        int32_t id;
        eCMISSION_TYPE type;
        eMissionRewardType reward;
        std::vector<std::string> columns;
    };
    // The columns are id, name, goal, target, reward kind, amount, open and start. The goal uses
    // the achievement numbering, so GETGP appears as 8 and CCHECK as 60.
    const Case cases[] = {
        {501,
         eCMISSION_TYPE::GETGP,
         eMissionRewardType::CRY,
         {"501", "cm_501", "8", "1000", "2", "10", "1", "20150701"}},
        {502, eCMISSION_TYPE::CWIN, eMissionRewardType::BUFF, {"502", "cm_502", "0", "50", "13", "3", "0", "0"}},
        {503, eCMISSION_TYPE::CCHECK, eMissionRewardType::SKIN, {"503", "cm_503", "60", "1", "16", "1", "0", "0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        CMission* row = byKey->get_Item(c.id);
        EXPECT_EQ(row->get_cmission_type1(), c.type);
        EXPECT_EQ(row->get_cmission_reword1(), c.reward);
        EXPECT_EQ(Walk(Bytes(CMission::kRowClass, row), "isiiiiii"), c.columns);
        auto* back = static_cast<CMission*>(RoundTrip(CMission::kRowClass, row));
        // Both values are 0 in rows 502 and 503, so row 501, with 1 and 20150701, is the one that
        // would reveal a lost column.
        EXPECT_EQ(back->get_cmission_open(), row->get_cmission_open());
        EXPECT_EQ(back->get_cmission_start(), row->get_cmission_start());
    }
    const std::vector<uint8_t> all = WriteBinaryRows(CMission::kRowClass, rows);
    // The names make row lengths depend on their text, so the reader can find the second and third
    // rows only by consuming the ones before them exactly.
    EXPECT_EQ(ReadBinaryRows(CMission::kRowClass, all.data(), all.size())->get_Count(), 3);
}

TEST_F(MissionTest, BadRowsFailTheLoad)
{
    struct Case
    {
        const char* name;
        const RowClass& rowClass;
        const char* xml;
    };
    // SCORE is a valid match goal, yet it fails on an achievement, since names are looked up in
    // the enumeration of the column's own table.
    const Case cases[] = {
        {"goal neither name nor number", Mission::kRowClass, "<M><Mission mission_type1=\"XX\"/></M>"},
        {"reward kind neither name nor number", SMission::kRowClass, "<M><SMission mission_reword9=\"GEM\"/></M>"},
        {"match-only goal on an achievement", CMission::kRowClass, "<M><CMission cmission_type1=\"SCORE\"/></M>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One bad value makes the whole load throw; the row is not skipped and no default is used.
        EXPECT_THROW(ReadXmlRows(c.rowClass, c.xml), brask::ScriptException);
    }
    // A key may occur once per table.
    EXPECT_THROW(KeyRows<Mission>(
                     ReadXmlRows(Mission::kRowClass, "<M><Mission mission_id=\"5\"/><Mission mission_id=\"5\"/></M>")),
                 brask::ScriptException);
    // A sponsor row cut short inside its last column fails the read.
    std::vector<uint8_t> bytes = Bytes(SMission::kRowClass, SMission::New());
    // Removes one byte of the manager, leaving three of its four. The reader must raise an error
    // here and not take the shortened end for the end of the table.
    bytes.pop_back();
    EXPECT_THROW(ReadBinaryRows(SMission::kRowClass, bytes.data(), bytes.size()), brask::ScriptException);
}
