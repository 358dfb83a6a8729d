// The skill table: two condition and five effect entries behind numbered columns, the count
// between the conditions, the descriptions formatted from the effect formula, the type's name,
// the passive type read from the icon name and the condition test.
#include "game/core/OptionManager.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
// Checks Skill rows by sending them through their binary writer, their numbered accessors and the
// formulas that use them. Rows come from the Skills.xml fixture through Loaded or start empty from
// Skill::New, and the expected bytes are spelled out as a column layout that Walk follows.
// Descriptions also depend on shared state, the held text table and the option language, so the
// fixture clears both around each test. HoldText has to run before a description is expected to
// show a pattern rather than its id.
class SkillTest : public TableTest
{
protected:
    void SetUp() override
    {
        TableHolders::Reset();
        Singleton<OptionManager>::ResetForTests();
        OptionManager::get_Instance()->Language = eLanguage::ko;
        SkillConditionSlot::Install(nullptr);
    }
    void TearDown() override
    {
        TableHolders::Reset();
        Singleton<OptionManager>::ResetForTests();
    }

    // Runs the whole fixture through the XML reader on each call and picks the row by its
    // zero-based position, so 1 is the second row.
    static Skill* Loaded(int32_t row)
    {
        return RowAt<Skill>(ReadXmlRows(Skill::kRowClass, Fixture("Skills.xml")), row);
    }

    // Holds one text row for the id, with a Korean and a French pattern.
    static void HoldText(const std::string& id, const std::string& ko, const std::string& fr)
    {
        // The arguments go into the attributes unescaped, so a quote, an ampersand or a less-than
        // sign in them would break the XML.
        RowList* rows = ReadXmlRows(Text::kRowClass, "<Texts><Text Text_ID=\"" + id + "\" Text_Content=\"" + ko +
                                                         "\" Text_Content_fr=\"" + fr + "\"/></Texts>");
        // A later call puts its table in place of the earlier one, which lets a test swap the
        // pattern midway.
        TableHolders::SetTexts(KeyRows<Text>(rows));
    }
};

// There are 48 columns. In the iiiii group the third i is the count, between the two condition
// pairs. An ifff group is one effect: id, base value, growth per skill level, growth per card
// level. A letter too few leaves bytes over and fails the end check in Walk.
const std::string kSkillLayout = "issi"
                                 "f"
                                 "ii"
                                 "ffff"
                                 "iiiiii"
                                 "i"
                                 "iiiii"
                                 "ifff"
                                 "ifff"
                                 "ifff"
                                 "ifff"
                                 "ifff"
                                 "sisis";
} // namespace

TEST_F(SkillTest, ColumnsFollowTheBinaryOrderWithTheCountBetweenTheConditions)
{
    Skill* skill = Loaded(0);
    EXPECT_EQ(Walk(Bytes(Skill::kRowClass, skill), kSkillLayout),
              (std::vector<std::string>{"1001",       "sk_na_1001",
                                        "sk_de_1001", "5",
                                        "1.500000",   "10",
                                        "3",          "0.250000",
                                        "0.125000",   "0.500000",
                                        "0.062500",   "-1",
                                        "4",          "2",
                                        "5",          "7",
                                        "1",          "2",
                                        "35",         "50",
                                        "3",          "48",
                                        "1",          "101",
                                        "10.000000",  "1.250000",
                                        "0.500000",   "102",
                                        "2.500000",   "0.750000",
                                        "0.000000",   "0",
                                        "0.000000",   "0.000000",
                                        "0.000000",   "0",
                                        "0.000000",   "0.000000",
                                        "0.000000",   "105",
                                        "-4.000000",  "-0.500000",
                                        "0.250000",   "fx_rain",
                                        "2",          "icon_skill_2",
                                        "1",          "sk_fx_1001"}));
    // RoundTrip compares bytes only, so the getters below confirm that the columns also land in
    // the right entries: 48 in the second condition, 105 in the fifth effect.
    auto* back = static_cast<Skill*>(RoundTrip(Skill::kRowClass, skill));
    SkConditionInfo* second = (*back->get_SkSkConditionInfoList())[1];
    EXPECT_EQ(second->get_Sk_condition(), 48);
    EXPECT_EQ(back->get_Sk_Count(), 3);
    SkEffectInfo* fifth = (*back->get_SkEffectInfoList())[4];
    EXPECT_EQ(fifth->get_Sk_Effect(), 105);
    EXPECT_EQ(fifth->get_Sk_Level_Growth(), -0.5f);
    EXPECT_EQ(back->get_Sk_codition_Position(), eSkConditionPos::MF);
    // Index 1 is the first string column; for the second fixture row it is written as the word
    // undefined.
    EXPECT_EQ(Walk(Bytes(Skill::kRowClass, Loaded(1)), kSkillLayout)[1], "undefined");
}

TEST_F(SkillTest, ANewRowHasItsOwnEmptyEntries)
{
    // Two rows are made so that entries shared between instances would show: values set on a must
    // still read 0 on b.
    Skill* a = Skill::New();
    Skill* b = Skill::New();
    ASSERT_EQ(a->get_SkSkConditionInfoList()->Length(), 2u);
    ASSERT_EQ(a->get_SkEffectInfoList()->Length(), 5u);
    EXPECT_EQ(a->get_Sk_condition2(), 0);
    EXPECT_EQ(a->get_Sk_Effect5(), 0);
    EXPECT_EQ(a->get_Sk_Card_Growth3(), 0.0f);
    // Set through the numbered column and read through the list: column 3 is list index 2, and
    // condition column 2 is index 1.
    a->set_Sk_Effect_value3(7.5f);
    a->set_Sk_condition_value2(9);
    EXPECT_EQ((*a->get_SkEffectInfoList())[2]->get_Sk_Effect_Value(), 7.5f);
    EXPECT_EQ((*a->get_SkSkConditionInfoList())[1]->get_Sk_condition_value(), 9);
    EXPECT_EQ(b->get_Sk_Effect_value3(), 0.0f);
    EXPECT_EQ(b->get_Sk_condition_value2(), 0);
}

TEST_F(SkillTest, DescriptionsPrintTheEffectValues)
{
    // {1:F2} forces two decimals, so 4 prints as 4.00, while the plain placeholders print 17.5 or
    // 10 without padding.
    HoldText("sk_de_1001", "A{0} B{1:F2} C{2} D{3} E{4}", "fr {0}");
    Skill* skill = Loaded(0);
    struct Case
    {
        const char* name;
        int32_t cardLv, skLv;
        const char* text;
    };
    // Levels count from 1, so card 11 adds ten growth steps and skill 3 adds two. A skill level of
    // 0 or below zeroes the base value as well, not just the growth.
    const Case cases[] = {
        // 10 + 10 x 0.5 + 2 x 1.25; 2.5 + 2 x 0.75; -4 + 10 x 0.25 + 2 x -0.5.
        {"card 11, skill 3", 11, 3, "A17.5 B4.00 C0 D0 E-2.5"},
        {"card 1, skill 1", 1, 1, "A10 B2.50 C0 D0 E-4"},
        {"skill level 0", 11, 0, "A0 B0.00 C0 D0 E0"},
        {"negative skill level", 11, -2, "A0 B0.00 C0 D0 E0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOf(skill->GetDescStr(c.cardLv, c.skLv)), c.text);
    }
    EXPECT_EQ(TextOf(skill->GetDescStrBySKCardEffect(0.1f, 1.0f / 3.0f, 3, 4, 5)), "A0.1 B0.33 C3 D4 E5");
    // The pattern comes in the options' language; an id without a text prints the id itself.
    OptionManager::get_Instance()->Language = eLanguage::fr;
    // A pattern may use fewer placeholders than the five values it is given.
    EXPECT_EQ(TextOf(skill->GetDescStr(11, 3)), "fr 17.5");
    EXPECT_EQ(TextOf(Loaded(1)->GetDescStr(1, 1)), "sk_de_1002");
    // The language is French by now, so both patterns change. Five values fill {0} to {4}, which
    // makes {5} the first index out of range.
    HoldText("sk_de_1001", "beyond {5}", "beyond {5}");
    EXPECT_EQ(RaisedName([&] { skill->GetDescStr(1, 1); }), "FormatException");
}

TEST_F(SkillTest, FormulasRoundAndTruncateAsTheDeviceDoes)
{
    // At card and skill level 1 no growth is added, so the results are the base values after
    // rounding to four decimals: 0.12345 gives 0.1235, its negative mirrors that, and 1.00004
    // gives 1.
    Skill* skill = Skill::New();
    skill->set_Sk_Effect_value1(0.12345f);
    skill->set_Sk_Effect_value2(-0.12345f);
    skill->set_Sk_Effect_value3(1.00004f);
    EXPECT_FLOAT_EQ(NumValCalculator::CalcSkillEffectValue(skill, 0, 1, 1), 0.1235f);
    EXPECT_FLOAT_EQ(NumValCalculator::CalcSkillEffectValue(skill, 1, 1, 1), -0.1235f);
    EXPECT_FLOAT_EQ(NumValCalculator::CalcSkillEffectValue(skill, 2, 1, 1), 1.0f);
    // The effect index is zero-based, so with five entries 4 is the last valid one.
    EXPECT_EQ(RaisedName([&] { NumValCalculator::CalcSkillEffectValue(skill, 5, 1, 1); }), "IndexOutOfRangeException");

    struct Case
    {
        int32_t cool;
        float growth;
        int32_t level, expected;
    };
    // The expected values follow cool x (1 - growth x (level - 1)), kept as a whole number: 10 x
    // 0.5 is 5, and 7 x 0.875 is 6.125, which becomes 6. Without growth the level changes nothing.
    const Case cases[] = {{10, 0.25f, 1, 10}, {10, 0.25f, 3, 5}, {7, 0.125f, 2, 6}, {10, 0.0f, 9, 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.cool) + " at level " + std::to_string(c.level));
        skill->set_Sk_Cool(c.cool);
        skill->set_Sk_Cool_Growth(c.growth);
        EXPECT_EQ(NumValCalculator::CalcSkillCoolTime(skill, c.level), c.expected);
    }
}

TEST_F(SkillTest, TypeNameAndPassiveType)
{
    // 0 and 9 have no member name and print as their digits instead of failing.
    const std::pair<int32_t, const char*> types[] = {{1, "Active"}, {5, "Weather"}, {8, "System"}, {0, "0"}, {9, "9"}};
    for (const auto& [value, name] : types)
    {
        SCOPED_TRACE(name);
        Skill* skill = Skill::New();
        skill->set_Sk_Type(static_cast<eSkType>(value));
        EXPECT_EQ(TextOf(skill->get_Sk_TypeStr()), name);
    }

    struct Case
    {
        const char* icon; // null: absent
        int32_t passive;
        const char* raised;
    };
    // The number stands at the end of the icon name and needs no prefix, as "3" shows. An absent,
    // an empty and a non-numeric name fail with three different exceptions.
    const Case cases[] = {
        {"icon_skill_2", 2, ""},
        {"icon_0", 0, ""},
        {"3", 3, ""},
        {"icon_7", 7, ""},
        {nullptr, 0, "NullReferenceException"},
        {"", 0, "ArgumentOutOfRangeException"},
        {"icon_a", 0, "FormatException"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.icon ? c.icon : "<absent>");
        Skill* skill = Skill::New();
        skill->set_Sk_icon(c.icon ? S(c.icon) : nullptr);
        // No case expects -1, so a getter that returned without a proper value could not pass by
        // accident.
        int32_t passive = -1;
        EXPECT_EQ(RaisedName([&] { passive = static_cast<int32_t>(skill->get_ePassiveType()); }), c.raised);
        // When the getter raises, the assignment in the lambda never happens and passive still
        // holds -1, so there is nothing to compare.
        if (*c.raised == '\0')
        {
            EXPECT_EQ(passive, c.passive);
        }
    }
}

TEST_F(SkillTest, ConditionTestLooksAtBothEntries)
{
    Skill* none = Skill::New();
    Skill* both = Loaded(0); // conditions 35 and 48
    struct Case
    {
        const char* name;
        Skill* skill;
        eSKCONDITION condition;
        bool has;
    };
    // NOTHING is compared like any other condition and is no wildcard: it matches the empty
    // entries of a new row but not a row whose two entries are both filled.
    const Case cases[] = {
        {"no conditions, asked for none", none, eSKCONDITION::NOTHING, true},
        {"no conditions, asked for one", none, eSKCONDITION::SK_Con_SuccessAttack, false},
        {"first entry", both, eSKCONDITION::SK_Con_SuccessAttack, true},
        {"second entry", both, eSKCONDITION::SK_Con_ActiveCountMaintain, true},
        {"neither", both, eSKCONDITION::SK_Con_ActiveCountExecute, false},
        {"none asked of a skill with two", both, eSKCONDITION::NOTHING, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.skill->IsHaveConditionSkill(c.condition), c.has);
    }
    // Condition columns hold plain integers, so inserting a member in the middle of the
    // enumeration would change what existing rows mean; these two numbers catch such a shift.
    EXPECT_EQ(static_cast<int32_t>(eSKCONDITION::SK_Con_IncByTick), 57);
    EXPECT_EQ(static_cast<int32_t>(eSKCONDITION::SK_Con_Revival), 65);
}
