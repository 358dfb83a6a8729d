// The character and skin tables: list columns in attribute order, the weather immunities' own
// setters, XML-only columns, derived flags and the skins' sale term.
#include "game/core/OptionManager.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/TableHolders.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
class CharacterTest : public TableTest
{
};

// The order of the attributes matters, since the row's setters run in that order and several
// append to lists. Ch_Weather_immune2 stands before Ch_Weather_immune1 on purpose, and Ch_acquire
// carries an unknown way and a repeated one.
const char* const kRows = "<Characters>"
                          "<Character Ch_ID=\"10101\" Ch_Number=\"10101\" Ch_Name_ID=\"ch_name_10101\" Ch_Value=\"5\" "
                          "Ch_Gender=\"man\" Ch_Element=\"0\" Ch_Suelectric_Element1=\"wind\" Ch_Position=\"FW\" "
                          "Ch_PositionM=\"ST\" Ch_PositionS1=\"LWF\" Ch_Type=\"ATK\" Ch_Team_ID=\"11\" "
                          "Ch_Growtype=\"1.5\" Ch_Evolution1=\"1\" Ch_Weather_immune2=\"4\" Ch_Weather_immune1=\"2\" "
                          "Ch_Rotation=\"L\" Ch_Sorttype=\"1\" Ch_acquire=\"2,x,1,2\" Ch_Skin3=\"501\" "
                          "Skill_Sub_ID=\"77\" Skill_Backup_ID=\"78\"/>"
                          "</Characters>";
} // namespace

TEST_F(CharacterTest, XmlRowsFillListsInAttributeOrderAndDropXmlOnlyColumnsInBinary)
{
    RowList* rows = ReadXmlRows(Character::kRowClass, kRows);
    ASSERT_EQ(rows->get_Count(), 1);
    Character* c = RowAt<Character>(rows, 0);
    EXPECT_EQ(c->get_Key(), 10101);
    // Element 0 stores nothing: wind becomes the first element.
    EXPECT_EQ(c->get_Ch_Element(), eChElement::wind);
    EXPECT_EQ(c->get_Ch_Suelectric_Element1(), eChElement::nothing);
    // The slot count is the number of stored elements less one, and never below 0. Here wind is
    // the sole element, so the row has no slot.
    EXPECT_EQ(c->get_VornStoneSlotCnt(), 0);
    EXPECT_EQ(c->get_Ch_PositionM(), eChExpertPosition::ST);
    EXPECT_EQ(c->get_Ch_PositionS1(), eChExpertPosition::LWF);
    EXPECT_EQ(c->get_Ch_PositionS2(), eChExpertPosition::NONE);
    // Enum attributes can be given by number as well as by name: the row says 11 for the team and
    // "wind" for the element.
    EXPECT_EQ(c->get_Ch_Team_ID_Enum(), eChTeamID::metro);
    EXPECT_EQ(c->get_Ch_Rotation(), eChRotation::L);
    // immune2 before immune1: immune1 overwrites entry 0, only its value stays.
    EXPECT_EQ(c->get_Ch_Weather_immune1(), 2);
    EXPECT_EQ(c->get_Ch_Weather_immune2(), 0);
    // The list "2,x,1,2" shrinks to "2,1": the entry that is no number is dropped, the second 2 is
    // dropped as a duplicate, and the rest keep the order in which they were first seen.
    EXPECT_EQ(TextOf(c->get_Ch_acquire()), "2,1");
    // The result is the number in the column name, so 501 from Ch_Skin3 gives 3 although it is the
    // row's one skin. A skin the character does not have gives 0.
    EXPECT_EQ(c->GetSkinIdx(501), 3);
    EXPECT_EQ(c->GetSkinIdx(502), 0);
    EXPECT_EQ(c->get_Skill_Sub_ID(), 77);

    // The skill columns checked next exist in XML alone, so 77 and 78 come back as 0. Code that
    // needs them cannot take them from a binary row.
    auto* back = static_cast<Character*>(RoundTrip(Character::kRowClass, c));
    EXPECT_EQ(back->get_Skill_Sub_ID(), 0);
    EXPECT_EQ(back->get_Skill_Backup_ID(), 0);
    EXPECT_EQ(TextOf(back->get_Ch_Name_ID()), "ch_name_10101");
    EXPECT_FLOAT_EQ(back->get_Ch_Growtype(), 1.5f);
    // In the binary row both immunities survive, 0 included.
    EXPECT_EQ(back->get_Ch_Weather_immunes()->get_Count(), 2);
}

TEST_F(CharacterTest, TheFixtureLoadsUntilABadEnumAttribute)
{
    // The third row names a gender that is no member and no number: the load fails.
    EXPECT_THROW(ReadXmlRows(Character::kRowClass, Fixture("Characters.xml")), brask::ScriptException);
    std::string two = Fixture("Characters.xml");
    // Replacing the bad name with the number 2 turns the same text into a loadable one, and the
    // row then reads as woman. If the fixture no longer held "alien", find would return npos and
    // replace would throw.
    two.replace(two.find("alien"), 5, "2");
    RowList* rows = ReadXmlRows(Character::kRowClass, two);
    ASSERT_EQ(rows->get_Count(), 3);
    Character* second = RowAt<Character>(rows, 1);
    EXPECT_EQ(second->get_VornStoneSlotCnt(), 2);
    EXPECT_EQ(second->get_Ch_Weather_immune1(), 3);
    EXPECT_EQ(second->get_Ch_Weather_immune2(), 0);
    // Two entries with a second value of 0 show that an immunity of 0 takes up a place in the
    // list, whereas an element of 0 is skipped.
    EXPECT_EQ(second->get_Ch_Weather_immunes()->get_Count(), 2);
    EXPECT_TRUE(second->get_IsEvolutioned());
    EXPECT_EQ(RowAt<Character>(rows, 2)->get_Ch_Gender(), eChGender::woman);
    const std::vector<uint8_t> bytes = WriteBinaryRows(Character::kRowClass, rows);
    EXPECT_EQ(ReadBinaryRows(Character::kRowClass, bytes.data(), bytes.size())->get_Count(), 3);
}

TEST_F(CharacterTest, ElementColumnsAndSlotCounts)
{
    struct Case
    {
        std::vector<int32_t> elements; // Ch_Element, Ch_Suelectric_Element1..4 in binary order
        eChElement first;
        eChElement second;
        int32_t slots;
    };
    // In the second case the elements 1, 3 and 4 are stored, so the first two read fire and wind
    // and 3 - 1 = 2 slots remain. In the first case the leading 0 is skipped, wind moves up to
    // first place, and one stored element gives no slot.
    const Case cases[] = {
        {{0, 3, 0, 0, 0}, eChElement::wind, eChElement::nothing, 0},
        {{1, 3, 4, 0, 0}, eChElement::fire, eChElement::wind, 2},
        {{0, 0, 0, 0, 0}, eChElement::nothing, eChElement::nothing, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slots);
        Character* row = Character::New();
        // The setters are called in column order because each non-zero element is added behind the
        // earlier ones. Calling them in another order would change which element counts as the
        // first.
        row->set_Ch_Element(static_cast<eChElement>(c.elements[0]));
        row->set_Ch_Suelectric_Element1(static_cast<eChElement>(c.elements[1]));
        row->set_Ch_Suelectric_Element2(static_cast<eChElement>(c.elements[2]));
        row->set_Ch_Suelectric_Element3(static_cast<eChElement>(c.elements[3]));
        row->set_Ch_Suelectric_Element4(static_cast<eChElement>(c.elements[4]));
        EXPECT_EQ(row->get_Ch_Element(), c.first);
        EXPECT_EQ(row->get_Ch_Suelectric_Element1(), c.second);
        EXPECT_EQ(row->get_VornStoneSlotCnt(), c.slots);
    }
}

TEST_F(CharacterTest, DerivedFlags)
{
    struct Case
    {
        int32_t id;
        bool recall, trade, limitBreak, upgrade, disassemble, highPriced;
    };
    // Each of the first six ids raises exactly one flag and the last raises none, so a condition
    // that grows too wide shows up in a neighbouring column. The id is the one value set on the
    // row, so the flags are computed from it.
    const Case cases[] = {
        {21922, true, false, false, false, false, false},  {13901, false, true, false, false, false, false},
        {20901, false, false, true, false, false, false},  {12901, false, false, false, true, false, false},
        {43951, false, false, false, false, true, false},  {33901, false, false, false, false, false, true},
        {10101, false, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        Character* row = Character::New();
        row->set_Ch_ID(c.id);
        EXPECT_EQ(row->get_IsRecallReward(), c.recall);
        EXPECT_EQ(row->get_IsTradeMedium(), c.trade);
        EXPECT_EQ(row->get_IsLimitBreakMedium(), c.limitBreak);
        EXPECT_EQ(row->get_IsUpgradeMedium(), c.upgrade);
        EXPECT_EQ(row->get_IsDisassembleMedium(), c.disassemble);
        EXPECT_EQ(row->get_IsHighPriced(), c.highPriced);
    }
    EXPECT_TRUE(eChPositionExt::IsManager(eChPosition::TR));
    EXPECT_FALSE(eChPositionExt::IsManager(eChPosition::PVP));
}

TEST_F(CharacterTest, SkinSaleTermAndRoundTrip)
{
    struct Case
    {
        const char* start;
        const char* end;
        double seconds;
    };
    // The term runs from midnight of the start day to midnight of the end day: 1 to 8 January is 7
    // * 86400 = 604800 seconds. A "0" on either side gives 0. From 28 February to 1 March 2016
    // there are two days, since 2016 is a leap year. Characters after the eighth are ignored, so
    // "20150101xx" still reads as 1 January.
    const Case cases[] = {{"20150101", "20150108", 604800.0},
                          {"0", "20150108", 0.0},
                          {"20150101", "0", 0.0},
                          {"20160228", "20160301", 172800.0},
                          {"20150101xx", "20150102", 86400.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        CharacterSkin* skin = CharacterSkin::New();
        skin->set_skin_id(501);
        skin->set_package_start_day(S(c.start));
        skin->set_package_end_day(S(c.end));
        EXPECT_EQ(skin->GetSaleTermSec(), c.seconds);
        auto* back = static_cast<CharacterSkin*>(RoundTrip(CharacterSkin::kRowClass, skin));
        EXPECT_EQ(back->get_Key(), 501);
        // The name was never set, yet the row can be written and reads back with the text
        // "undefined" instead of failing.
        EXPECT_EQ(TextOf(back->get_skinName_id()), "undefined");
    }
    CharacterSkin* bad = CharacterSkin::New();
    // This start day is also eight characters long, so length alone does not make it valid. The
    // end day is well formed, which leaves the start day as the cause of the exception.
    bad->set_package_start_day(S("2015-1-1"));
    bad->set_package_end_day(S("20150108"));
    EXPECT_THROW(bad->GetSaleTermSec(), brask::ScriptException);
}

TEST_F(CharacterTest, AcquisitionTextJoinsTheTextsOfTheKnownWays)
{
    // The text table and the option manager are shared by the whole process. They are reset here
    // so that nothing left by another test decides the texts, and again at the end so that these
    // texts do not leak into the next one.
    TableHolders::Reset();
    Singleton<OptionManager>::ResetForTests();
    // The language has to be set before texts are looked up: it selects Text_Content_en, so the
    // first text reads "Gacha" and not "ko pull".
    OptionManager::get_Instance()->Language = eLanguage::en;
    TableHolders::SetTexts(KeyRows<Text>(
        ReadXmlRows(Text::kRowClass,
                    "<Texts><Text Text_ID=\"ui_detail_story_pull\" Text_Content=\"ko pull\" Text_Content_en=\"Gacha\"/>"
                    "<Text Text_ID=\"ui_detail_story_storymode\" Text_Content_en=\"Story\"/></Texts>")));
    struct Case
    {
        const char* acquire;
        const char* text;
    };
    // Way 2 is the story text and way 1 the pull text, so "2,7,1" becomes "Story / Gacha", in the
    // order given. The unknown 7 leaves no empty part or extra separator, and a list with no known
    // way gives an empty text.
    const Case cases[] = {
        {"2,7,1", "Story / Gacha"},
        {"4,3", "ui_detail_story_space / ui_detail_story_skout"}, // ids without a text print as written
        {"7", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.acquire);
        Character* ch = Character::New();
        ch->set_Ch_acquire(S(c.acquire));
        EXPECT_EQ(TextOf(ch->GetAcquisitionText()), c.text);
    }
    // Every caller passes a string: an absent one is an error and leaves the ways as they were.
    Character* ch = Character::New();
    // A valid way is stored first so that the failed call has something to damage. "Gacha"
    // afterwards shows that the null is detected before the old list is cleared.
    ch->set_Ch_acquire(S("1"));
    EXPECT_EQ(RaisedName([&] { ch->set_Ch_acquire(nullptr); }), "NullReferenceException");
    EXPECT_EQ(TextOf(ch->GetAcquisitionText()), "Gacha");
    TableHolders::Reset();
    Singleton<OptionManager>::ResetForTests();
}
