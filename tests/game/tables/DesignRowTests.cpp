// The colosseum, Vorn-stone, league and arena, club, shop, gacha, scout, team-affection and
// loading-screen rows: every class's binary layout column by column, and the columns whose
// file order, shape or computed reading differ from a plain column.
#include <string>
#include <utility>
#include <vector>

#include "game/tables/ClubsRows.gen.h"
#include "game/tables/ColosseumRows.gen.h"
#include "game/tables/EventsRows.gen.h"
#include "game/tables/GachaRows.gen.h"
#include "game/tables/LeaguesRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/PresentationRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/tables/StonesRows.gen.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
class DesignRowTest : public TableTest
{
};

// One column of a row in binary order: its XML attribute, its kind in the file ('i', 'f', 's') and
// the value given (which the file holds as it is).
struct Col
{
    std::string name;
    char kind;
    std::string value;
};

// Attributes are written in the order of the columns, which is also the order in which the row's
// setters run. Values are pasted in without escaping, so a test value must not contain a quote, an
// ampersand or an angle bracket.
std::string Element(const char* element, const std::vector<Col>& cols)
{
    std::string xml = std::string("<") + element;
    for (const Col& c : cols)
        xml += " " + c.name + "=\"" + c.value + "\"";
    return xml + "/>";
}

// The root element's name carries no meaning for the reader: "Rows" serves every class here, while
// other tests use a plural of the class name.
std::string Xml(const char* element, const std::vector<Col>& cols)
{
    return "<Rows>" + Element(element, cols) + "</Rows>";
}

// Gives one letter per column, so the three ItemAddOpt columns become "iis". Together with Values
// it forms the expected result of a Walk over the written bytes.
std::string Layout(const std::vector<Col>& cols)
{
    std::string layout;
    for (const Col& c : cols)
        layout += c.kind;
    return layout;
}

// Floats are parsed and printed again so that they match the form in which Walk reports them:
// "1.5" becomes "1.500000". Integers and texts are compared as typed, so an integer such as "007"
// would never match.
std::vector<std::string> Values(const std::vector<Col>& cols)
{
    std::vector<std::string> out;
    for (const Col& c : cols)
        out.push_back(c.kind == 'f' ? std::to_string(std::stof(c.value)) : c.value);
    return out;
}

// A text takes one length byte plus its characters, and any other column takes four bytes.
// ItemAddOpt with the text "tip" is thus 4 + 4 + (1 + 3) = 12 bytes. The single length byte fits
// the short texts used in these tests.
size_t ByteCount(const std::vector<Col>& cols)
{
    size_t n = 0;
    for (const Col& c : cols)
        n += c.kind == 's' ? 1 + c.value.size() : 4;
    return n;
}

// Integer columns named `prefix` + each suffix, valued from `first` up.
std::vector<Col> Ints(const std::string& prefix, const std::vector<std::string>& suffixes, int first)
{
    // Ints("Club_", {"lv", "exp", "member"}, 2) gives Club_lv = 2, Club_exp = 3 and Club_member =
    // 4. Distinct values make two swapped columns visible. An empty suffix yields the bare prefix,
    // as It_Col_Line needs.
    std::vector<Col> out;
    for (const std::string& s : suffixes)
        out.push_back({prefix + s, 'i', std::to_string(first++)});
    return out;
}

// Concatenates the parts in the order given, which must be the binary order, since the layout,
// values and size are all derived from the result.
std::vector<Col> Join(std::vector<std::vector<Col>> parts)
{
    std::vector<Col> out;
    for (auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The colosseum match columns in file order: the goalkeeper's level before its id, the boost a
// float, no base id and no notice.
std::vector<Col> ColosseumMatch(int id)
{
    std::vector<Col> cols = {{"match_id", 'i', std::to_string(id)},
                             {"match_na_id", 's', "cm_" + std::to_string(id)},
                             {"match_background", 's', "bg_arena"},
                             {"match_weather", 'i', "3"},
                             {"match_type", 'i', "2"}};
    // One counter numbers the integer columns that follow, so each value marks a position. The
    // nine columns of the first loop get 100 to 108, the thirteen players 109 to 134, and the last
    // column, player_exp, 143. Inserting a column shifts every later number, including those a
    // test below spells out.
    int v = 100;
    for (const char* c :
         {"req_st", "enemy_sp", "gold", "exp", "score", "tactics_type", "player_ace_skill", "skill_lv", "player_ace"})
        cols.push_back({std::string("match_") + c, 'i', std::to_string(v++)});
    for (const char* p : {"f1", "f2", "f3", "f4", "m1", "m2", "m3", "m4", "d1", "d2", "d3", "d4", "g"})
    {
        // Each level precedes its player id, so the goalkeeper ends the run with level 133 and id
        // 134.
        cols.push_back({std::string("match_player_") + p + "_lv", 'i', std::to_string(v++)});
        cols.push_back({std::string("match_player_") + p, 'i', std::to_string(v++)});
    }
    for (const char* c : {"reward", "goal_reward_lv", "goal_reward", "open"})
        cols.push_back({std::string("match_") + c, 'i', std::to_string(v++)});
    // The boost is the one float and takes no number from the counter: match_open before it is 138
    // and match_number after it is 139.
    cols.push_back({"match_time_boost", 'f', "1.5"});
    for (const char* c : {"number", "req_bp", "hero_lv", "hero", "player_exp"})
        cols.push_back({std::string("match_") + c, 'i', std::to_string(v++)});
    return cols;
}

std::vector<Col> SeasonColumns()
{
    std::vector<Col> cols = Ints("Pr_", {"index", "start_day", "end_day", "season", "prev_season"}, 1);
    // Cost, number and reward alternate within each step instead of forming three blocks. The
    // value is the step times 100 plus 1, 2 or 3, so Pr_number4 is 402 and Pr_reward7 is 703.
    for (int n = 1; n <= 7; ++n)
        for (const char* c : {"cost", "number", "reward"})
            cols.push_back({std::string("Pr_") + c + std::to_string(n), 'i',
                            std::to_string(n * 100 + (c[0] == 'c'   ? 1
                                                      : c[0] == 'n' ? 2
                                                                    : 3))});
    return cols;
}

std::vector<Col> ClubSkillColumns()
{
    std::vector<Col> cols = {{"Club_build_id", 'i', "2"}, {"Club_skill_id", 'i', "9100"}};
    // Level n contributes a float and a pair of coordinates: level 3 gives 3.5, 30 and -30. The
    // negative y tells it apart from x. Halves are exact in a float, so tests can compare them
    // without a tolerance.
    for (int n = 1; n <= 6; ++n)
    {
        cols.push_back({"Club_skill_lv_" + std::to_string(n), 'f', std::to_string(n) + ".5"});
        cols.push_back({"Club_speech_x_" + std::to_string(n), 'i', std::to_string(10 * n)});
        cols.push_back({"Club_speech_y_" + std::to_string(n), 'i', std::to_string(-10 * n)});
    }
    return cols;
}

struct RowCase
{
    // Refers to the class's own static descriptor, which outlives every list built here. The
    // reference member lets a case be copied but not assigned, so sorting a vector of cases would
    // not compile.
    const RowClass& rowClass;
    std::vector<Col> cols;
};

std::vector<RowCase> EveryRowClass()
{
    // Each entry states a class's full binary layout by hand, in binary order. When a row class
    // gains, loses or moves a column, its entry has to change with it. The descriptor's name
    // doubles as the XML element, so it need not be repeated.
    std::vector<RowCase> cases = {
        {CMatch::kRowClass, ColosseumMatch(801)},
        {CMatchA::kRowClass, ColosseumMatch(802)},
        {CMatchB::kRowClass, ColosseumMatch(803)},
        {CReward::kRowClass,
         {{"creward_index", 'i', "4"},
          {"creward_content", 'i', "2"},
          {"creward_value", 'i', "300"},
          {"creward_min", 'i', "10"},
          {"creward_max", 'i', "20"}}},
        {ItemCollection::kRowClass,
         Join({Ints("It_Col_Line", {""}, 3),
               Ints("It_Col_Line_",
                    {"cm1", "cm2", "cm3", "cm4", "rr1", "rr2", "rr3", "rr4", "uq1", "uq2", "uq3", "uq4"}, 501)})},
        {ItemAddOpt::kRowClass, {{"Add_ID", 'i', "7"}, {"Add_Sk_ID", 'i', "6001"}, {"Add_Sk_Tooltip", 's', "tip"}}},
        {Justenc::kRowClass, Ints("Je_", {"state_start", "element_id", "material_number", "state_result"}, 4)},
        {PvpRewardLink::kRowClass,
         Join({Ints("Pr_", {"index", "require", "Base_Score", "Promote_Cry", "Promote_Vip", "Arena_Gold"}, 1),
               {{"Pr_Reward_GP_Text", 's', "gp"},
                {"Pr_Reward_Gold_Text", 's', "gold"},
                {"Pr_Reward_Item_Text", 's', "item"}}})},
        {Pvpseason::kRowClass, SeasonColumns()},
        {ArenaBonus::kRowClass,
         Join({Ints("AB_", {"chain", "Bonus_GP", "Bonus_Gold", "Bonus_Buff"}, 5), {{"AB_Bonus_Text", 's', "ab_5"}}})},
        {ClubRank::kRowClass, Ints("Club_", {"lv", "exp", "member"}, 2)},
        {ClubSkill::kRowClass, ClubSkillColumns()},
        {ClubUser::kRowClass, Ints("Club_user_", {"grade", "exp"}, 3)},
        {Gold::kRowClass, Ints("Gold_", {"id", "number", "price"}, 1)},
        {crystal::kRowClass,
         {{"crystal_id", 'i', "11"},
          {"crystal_text_id", 's', "cr_name"},
          {"crystal_package_id", 'i', "3"},
          {"crystal_price_text", 's', "cr_price"},
          {"crystal_product", 's', "p.store"},
          {"crystal_type", 'i', "7"},
          {"crystal_product_dunel", 's', "p.dunel"},
          {"crystal_price_iOS", 's', "0.99"},
          {"crystal_product_iOS", 's', "p.ios"}}},
        {package::kRowClass, Join({Ints("package_",
                                        {"id", "start", "end", "start_day", "end_day", "start_time", "end_time", "day",
                                         "loop_time", "vip_id"},
                                        1),
                                   Ints("package_number", {"1", "2", "3", "4", "5"}, 41)})},
        {Vipstore::kRowClass,
         {{"Vip_category", 'i', "2"},
          {"Vip_category_name", 's', "vip_2"},
          {"Vip_type", 'i', "4"},
          {"Vip_id", 'i', "9"},
          {"Vip_cost", 'i', "500"}}},
        {Select::kRowClass,
         {{"Sl_id", 'i', "1"},
          {"Sl_category", 'i', "2"},
          {"Sl_category_type", 'i', "1"},
          {"Sl_goods_id", 'i', "7001"},
          {"Sl_sub_category", 'i', "5"}}},
        {BuffItem::kRowClass, Ints("buff_", {"id", "type", "multiple", "time", "target"}, 1)},
        {EventBox::kRowClass, Join({Ints("Eb_", {"ID", "Category", "Type", "Value"}, 1),
                                    {{"Eb_Name_Text", 's', "eb"}, {"Eb_Icon", 's', "ic"}}})},
        {ReturnUser::kRowClass, {{"Index", 'i', "1"}, {"Content", 'i', "9"}, {"Value", 'i', "2"}}},
        {GachaEvent::kRowClass,
         Join({Ints("Gacha_",
                    {"id", "main_red", "main_blue", "main_green", "main_yellow", "main_pupple", "main_legend"}, 12),
               {{"Gacha_table", 'i', "5"},
                {"Gacha_table_5", 's', "t5"},
                {"Gacha_table_4", 's', "t4"},
                {"Gacha_table_3", 's', "t3"},
                {"Gacha_Bonus_Color", 's', "bc"},
                {"Gacha_Bonus_main", 's', "bm"},
                {"Gacha_banner", 's', "banner"},
                {"Gacha_Color", 'i', "4"}}})},
        {StEvent::kRowClass,
         {{"ST_Id", 'i', "3"},
          {"ST_banner1", 'i', "101"},
          {"ST_text1", 's', "a1"},
          {"ST_text2", 's', "a2"},
          {"ST_text3", 's', "a3"},
          {"ST_banner2", 'i', "102"},
          {"ST_text4", 's', "b1"},
          {"ST_text5", 's', "b2"},
          {"ST_text6", 's', "b3"}}},
        {TaEvent::kRowClass,
         Join({Ints("Ta_", {"Id", "Event_Requre", "Event_Result", "Event_TypeA", "Event_TypeB", "Event_TypeC"}, 1),
               {{"Ta_Q_TextId", 's', "q"},
                {"Ta_A1_Image", 'i', "11"},
                {"Ta_A1_TextId", 's', "a1"},
                {"Ta_A2_Image", 'i', "12"},
                {"Ta_A2_TextId", 's', "a2"},
                {"Ta_A3_Image", 'i', "13"},
                {"Ta_A3_TextId", 's', "a3"}}})},
        {LtCharacter::kRowClass,
         {{"Lt_character_index", 'i', "1"}, {"Lt_character_id", 'i', "301"}, {"Lt_character_text_id", 's', "lt_1"}}},
        {GachaTable::kRowClass, Ints("Gacha_", {"ID", "CardID"}, 1)},
    };
    // These ten classes share the two columns of GachaTable and differ by class alone, so they are
    // added in a loop. The list holds pointers because an initializer list cannot hold references.
    for (const RowClass* table :
         {&GERC::kRowClass, &GEGC::kRowClass, &GEBC::kRowClass, &GEYC::kRowClass, &GEPC::kRowClass, &GRC::kRowClass,
          &GGC::kRowClass, &GBC::kRowClass, &GYC::kRowClass, &GPC::kRowClass})
        cases.push_back({*table, Ints("Gacha_", {"ID", "CardID"}, 7)});
    return cases;
}

std::vector<Col> ColumnsOf(const std::string& rowClass)
{
    for (const RowCase& c : EveryRowClass())
        if (rowClass == c.rowClass.name)
            return c.cols;
    // An unknown name is recorded as a failure and yields no columns, so a misspelt class in a
    // test is reported with its name instead of passing over an empty row.
    ADD_FAILURE() << rowClass;
    return {};
}
} // namespace

TEST_F(DesignRowTest, EveryRowClassWritesItsColumnsInFileOrderAndReadsBackAsItsOwnClass)
{
    for (const RowCase& c : EveryRowClass())
    {
        SCOPED_TRACE(c.rowClass.name);
        RowList* rows = ReadXmlRows(c.rowClass, Xml(c.rowClass.name, c.cols));
        ASSERT_EQ(rows->get_Count(), 1);
        const std::vector<uint8_t> bytes = Bytes(c.rowClass, rows->get_Item(0));
        // The XML, the size and the expected walk all come from the same columns. A column the
        // class skips, adds or stores in another width changes the size, and one written out of
        // order changes the walk.
        EXPECT_EQ(bytes.size(), ByteCount(c.cols));
        EXPECT_EQ(Walk(bytes, Layout(c.cols)), Values(c.cols));
        brask::Object* back = RoundTrip(c.rowClass, rows->get_Item(0));
        // Several classes have identical layouts, such as CMatch, CMatchA and CMatchB, so the
        // bytes cannot tell them apart. Checking the class name makes sure that reading creates
        // the requested class and not a shared base.
        EXPECT_STREQ(brask_class_get_name(back->GetClass()), c.rowClass.name);
    }
}

TEST_F(DesignRowTest, ColosseumMatchesKeepTheirBoostAndReadNoBaseIdOrNotice)
{
    std::vector<Col> cols = ColosseumMatch(901);
    // These two attributes come on top of the regular columns. The XML reader accepts them, so the
    // base id is 77 in memory, but neither belongs to the binary row.
    cols.push_back({"match_base_id", 'i', "77"});
    cols.push_back({"match_notice", 's', "nt"});
    RowList* rows = ReadXmlRows(CMatchA::kRowClass, Xml("CMatchA", cols));
    ASSERT_EQ(rows->get_Count(), 1);
    EXPECT_EQ(RowAt<CMatchA>(rows, 0)->get_match_base_id(), 77);
    auto* back = static_cast<CMatchA*>(RoundTrip(CMatchA::kRowClass, rows->get_Item(0)));
    EXPECT_EQ(back->get_match_time_boost(), 1.5f);
    EXPECT_EQ(back->get_match_base_id(), 0);
    // The notice comes back as null here, not as the text "undefined" that some other columns give
    // when they are absent.
    EXPECT_EQ(back->get_match_notice(), nullptr);
    // With a stored base id of 0 the computed reading falls back to the match's own id, 901. The
    // two getters have similar names but answer differently for a row read from binary.
    EXPECT_EQ(back->get_MatchBaseID(), 901);
    EXPECT_EQ(back->get_match_player_g_lv(), 133);
    EXPECT_EQ(back->get_match_player_g(), 134);
    EXPECT_EQ(back->get_match_player_exp(), 143);
    EXPECT_EQ(back->get_Key(), 901);

    // Two rows of a file: the second begins right after the first's last column.
    RowList* pair = ReadXmlRows(CMatchB::kRowClass, "<CMatchBs>" + Element("CMatchB", ColosseumMatch(1)) +
                                                        Element("CMatchB", ColosseumMatch(2)) + "</CMatchBs>");
    ASSERT_EQ(pair->get_Count(), 2);
    const std::vector<uint8_t> file = WriteBinaryRows(CMatchB::kRowClass, pair);
    const size_t first = ByteCount(ColosseumMatch(1));
    // Ids 1 and 2 give names of equal length, cm_1 and cm_2, so both rows have the same size: 48
    // four-byte columns, 5 bytes of name and 9 of background make 206. A total of exactly 412
    // shows that the file has no header, row count or padding.
    ASSERT_EQ(file.size(), 2 * first);
    // Starts reading at the computed boundary. The first integer there is the second row's match
    // id, so a value of 2 confirms where the row begins.
    ByteReader second(file.data() + first, file.size() - first);
    EXPECT_EQ(second.Read<int32_t>(), 2);
    RowList* read = ReadBinaryRows(CMatchB::kRowClass, file.data(), file.size());
    ASSERT_EQ(read->get_Count(), 2);
    EXPECT_STREQ(brask_class_get_name(read->get_Item(1)->GetClass()), "CMatchB");
    EXPECT_EQ(RowAt<CMatchB>(read, 1)->get_match_id(), 2);
    EXPECT_EQ(RowAt<CMatchB>(read, 0)->get_match_player_exp(), 143);
}

TEST_F(DesignRowTest, InterleavedColumnsLandInTheirDeclaredPlaces)
{
    RowList* seasons = ReadXmlRows(Pvpseason::kRowClass, Xml("Pvpseason", SeasonColumns()));
    auto* season = static_cast<game::Pvpseason*>(RoundTrip(Pvpseason::kRowClass, seasons->get_Item(0)));
    // Comparing all seven costs at once shows that the alternating columns are sorted apart again.
    // Had they been read as blocks, the second cost would be 102, the first step's number, and not
    // 201.
    EXPECT_EQ((std::vector<int32_t>{season->get_Pr_cost1(), season->get_Pr_cost2(), season->get_Pr_cost3(),
                                    season->get_Pr_cost4(), season->get_Pr_cost5(), season->get_Pr_cost6(),
                                    season->get_Pr_cost7()}),
              (std::vector<int32_t>{101, 201, 301, 401, 501, 601, 701}));
    EXPECT_EQ(season->get_Pr_number4(), 402);
    EXPECT_EQ(season->get_Pr_reward7(), 703);

    RowList* skills = ReadXmlRows(ClubSkill::kRowClass, Xml("ClubSkill", ClubSkillColumns()));
    // Two ids and six groups of three columns make 20 columns of four bytes each, hence 80 bytes.
    ASSERT_EQ(Bytes(ClubSkill::kRowClass, skills->get_Item(0)).size(), 80u);
    auto* skill = static_cast<game::ClubSkill*>(RoundTrip(ClubSkill::kRowClass, skills->get_Item(0)));
    EXPECT_EQ(skill->get_Club_skill_lv_3(), 3.5f);
    // The list counts from 0 while the column names count from 1, so entry 1 is the value of level
    // 2.
    EXPECT_EQ((*skill->get_Club_Skill_List())[1], 2.5f);
    // The level counts from 1; the second argument picks x with 0 and y with 1. The positions lie
    // in one flat list of pairs, so level 6's y is entry (6 - 1) * 2 + 1 = 11, which is the -60
    // checked below.
    EXPECT_EQ(skill->GetSpeechPos(4, 0), 40);
    EXPECT_EQ(skill->GetSpeechPos(4, 1), -40);
    EXPECT_EQ((*skill->get_Club_speech_pos())[11], -60);
    game::ClubSkill* fresh = game::ClubSkill::New();
    // A new row already has room for all six levels, each holding 0, so these reads stay in range
    // before any column has been set.
    for (int level = 1; level <= 6; ++level)
        EXPECT_EQ(std::make_pair((*fresh->get_Club_Skill_List())[level - 1],
                                 fresh->GetSpeechPos(level, 0) + fresh->GetSpeechPos(level, 1)),
                  std::make_pair(0.0f, 0));

    RowList* answers = ReadXmlRows(TaEvent::kRowClass, Xml("TaEvent", ColumnsOf("TaEvent")));
    auto* ta = static_cast<TaEvent*>(RoundTrip(TaEvent::kRowClass, answers->get_Item(0)));
    EXPECT_EQ((*ta->get_ar_Ta_Images())[2], 13);
    // The texts are kept as symbols, and GetStrSafe turns one into its string. Entry 1 belongs to
    // the second answer, as the list counts from 0.
    EXPECT_EQ(TextOf(SymbolExt::GetStrSafe((*ta->get_ar_Ta_TextId_Symbols())[1])), "a2");
    EXPECT_EQ(TextOf(ta->get_Ta_Q_TextId()), "q");
    // A fresh event: three images 0 and three absent texts, which read as "undefined".
    TaEvent* bare = TaEvent::New();
    EXPECT_EQ((*bare->get_ar_Ta_Images())[0] + (*bare->get_ar_Ta_Images())[1] + (*bare->get_ar_Ta_Images())[2], 0);
    // The symbol getter exposes the absence as null, while the text getter below replaces it with
    // "undefined". Callers that must tell an unset text from a real one need the symbol.
    EXPECT_EQ(bare->get_Ta_A3_TextId_Symbol(), nullptr);
    EXPECT_EQ(TextOf(bare->get_Ta_A2_TextId()), "undefined");
}

TEST_F(DesignRowTest, NumberListsAndScoutLinesFollowTheirSetters)
{
    // Package numbers: 0 stores nothing; number N appends while the list is shorter, else replaces.
    package* p = package::New();
    // The list is empty, so number 2 is appended and becomes entry 0. It is then read back as
    // number 1, and number 2 reads 0.
    p->set_package_number2(9);
    EXPECT_EQ(p->get_package_numbers()->get_Count(), 1);
    EXPECT_EQ(p->get_package_number1(), 9);
    EXPECT_EQ(p->get_package_number2(), 0);
    // The list now has one entry, so number 1 finds its place taken and replaces the 9 with 4. The
    // count stays at 1, and the 0 for number 3 adds nothing.
    p->set_package_number1(4);
    p->set_package_number3(0);
    EXPECT_EQ(p->get_package_numbers()->get_Count(), 1);
    EXPECT_EQ(p->get_package_number1(), 4);
    // With one entry the list is shorter than five, so number 5 is appended right behind the 4 and
    // reads back as number 2. No gap is left for numbers 2 to 4.
    p->set_package_number5(6);
    EXPECT_EQ(p->get_package_number2(), 6);
    // The binary row has five number columns, here 4, 6 and three zeros. On reading, the zeros
    // store nothing, so the list again has two entries.
    auto* back = static_cast<package*>(RoundTrip(package::kRowClass, p));
    EXPECT_EQ(back->get_package_numbers()->get_Count(), 2);
    EXPECT_EQ(back->get_package_number2(), 6);

    // Scout lines: the k-th column reads the k-th line given; every setter appends.
    RowList* events =
        ReadXmlRows(StEvent::kRowClass,
                    R"(<StEvents><StEvent ST_Id="4" ST_text1="one" ST_text3="three" ST_text5="five"/></StEvents>)");
    StEvent* scout = RowAt<StEvent>(events, 0);
    // The first three text columns fill one list and the last three another. "one" and "three"
    // make two entries here, so ST_text2 reads "three", while "five" starts the second list and
    // reads as ST_text4.
    EXPECT_EQ(scout->get_ST_texts1()->get_Count(), 2);
    EXPECT_EQ(TextOf(scout->get_ST_text1()), "one");
    EXPECT_EQ(TextOf(scout->get_ST_text2()), "three");
    EXPECT_EQ(scout->get_ST_text3(), nullptr);
    EXPECT_EQ(TextOf(scout->get_ST_text4()), "five");
    // A row with fewer than six lines cannot be stored: the write names the row class and column.
    GrowingByteWriter w;
    // Stays empty if the write raises nothing, so the search at the end fails in that case too and
    // no separate check for a throw is needed.
    std::string message;
    try
    {
        scout->Write(w);
    }
    catch (const brask::ScriptException& e)
    {
        // The script exception wraps a managed exception object, and the text naming the column
        // sits in that object. ST_text3 is named because it is the first column without a line:
        // the two lines of the first list satisfy ST_text1 and ST_text2.
        message = TextOf(static_cast<System::Exception*>(e.Exception())->get_Message());
    }
    EXPECT_NE(message.find("StEvent.ST_text3"), std::string::npos) << message;
}

TEST_F(DesignRowTest, ComputedShopColumns)
{
    struct Case
    {
        int32_t type;
        int32_t packageId;
        bool oneYear;
        bool monthly;
        bool giftBox;
    };
    // Package 12 counts as the yearly package with type 7 and with type 2 alike, so that flag does
    // not hang on the type. Each case raises exactly one flag, which shows that the three readings
    // stay apart.
    const Case cases[] = {
        {7, 12, true, false, false},
        {7, 3, false, true, false},
        {2, 12, true, false, false},
        {3, 0, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.packageId));
        crystal* product = crystal::New();
        product->set_crystal_type(c.type);
        product->set_crystal_package_id(c.packageId);
        EXPECT_EQ(product->get_Is1YearPackage(), c.oneYear);
        EXPECT_EQ(product->get_IsMonthlyPackage(), c.monthly);
        EXPECT_EQ(product->get_IsGiftBox(), c.giftBox);
    }
    crystal* a = crystal::New();
    crystal* b = crystal::New();
    // Products sort by ascending id: 3 comes before 8. The reversed call and the comparison with
    // itself pin the sign and the tie.
    a->set_crystal_id(3);
    b->set_crystal_id(8);
    EXPECT_EQ(a->CompareSortOrder(b), -1);
    EXPECT_EQ(b->CompareSortOrder(a), 1);
    EXPECT_EQ(a->CompareSortOrder(a), 0);
    // A price that was never set and one set to an empty text both count as not loaded. The flag
    // turns true once the text has content.
    EXPECT_FALSE(a->get_IsiOSPriceLoaded());
    a->set_crystal_price_iOS_formattedString(S(""));
    EXPECT_FALSE(a->get_IsiOSPriceLoaded());
    a->set_crystal_price_iOS_formattedString(S("$0.99"));
    EXPECT_TRUE(a->get_IsiOSPriceLoaded());

    Select* goods = Select::New();
    // The enum setter and the integer getter work on the same column, so wind is read back as its
    // number, 3.
    goods->set_Sl_sub_category_Enum(eChElement::wind);
    EXPECT_EQ(goods->get_Sl_sub_category(), 3);
}

TEST_F(DesignRowTest, GachaCardTablesAreEightBytesARow)
{
    RowList* rows = ReadXmlRows(
        GRC::kRowClass,
        R"(<GRCs><GRC Gacha_ID="1" Gacha_CardID="11"/><GRC Gacha_ID="2" Gacha_CardID="12"/><GRC Gacha_ID="3" Gacha_CardID="13"/></GRCs>)");
    const std::vector<uint8_t> file = WriteBinaryRows(GRC::kRowClass, rows);
    // Two four-byte integers make 8 bytes a row, and three rows make 24. Nothing else is in the
    // file, so the reader has to find the row count from the length.
    EXPECT_EQ(file.size(), 24u);
    RowList* back = ReadBinaryRows(GRC::kRowClass, file.data(), file.size());
    ASSERT_EQ(back->get_Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        // The layout is common to all these card tables, so the class name is what shows that the
        // rows were created as GRC. The card ids 11, 12 and 13 then confirm that each row starts
        // at its own offset and that the order is kept.
        EXPECT_STREQ(brask_class_get_name(back->get_Item(i)->GetClass()), "GRC");
        EXPECT_EQ(RowAt<GRC>(back, i)->get_Gacha_CardID(), 11 + i);
    }
}
