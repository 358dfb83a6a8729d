// The stat formulas, card instances and card stats over a small world of rows made in code.
#include <gtest/gtest.h>

#include "game/player/InvenCard.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;
using card_test::CardTestWorld;

namespace
{
// Each test gets a fresh world, since a fixture is built per test. Scripting is started before the
// first one, because the world is a member and is built with the fixture.
class CardFormulaTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    CardTestWorld world;
};

// The class name of the script exception `action` raises; "" when it raises none.
template <class F> std::string RaisedName(F&& action)
{
    // Only script exceptions are caught; any other C++ exception passes through and fails the
    // test.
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
} // namespace

TEST_F(CardFormulaTest, BasicStatsFollowTheGradesCurve)
{
    struct Case
    {
        const char* name;
        int32_t value, upgCnt, minStat, maxStat;
        float growth;
        int32_t lv, expected;
    };
    // At grade 4 the curve runs from 70 at level 1 to 500 at level 60, with the growth as
    // exponent. Level 30 is 29/59 of the way: 70 + 430 x (29/59)^2 = 173.9, cut to 173. Grade 3
    // with one upgrade must give the same number.
    const Case cases[] = {
        {"grade 4 at level 30 starts from 70", 4, 0, 100, 500, 2.0f, 30, 173},
        {"an upgrade counts as a grade", 3, 1, 100, 500, 2.0f, 30, 173},
        {"grade 4 at level 1 is the reduced minimum", 4, 0, 100, 500, 2.0f, 1, 70},
        {"grade 4 at level 60 is the maximum", 4, 0, 100, 500, 2.0f, 60, 500},
        {"grade 6 at level 1 is the minimum column", 6, 0, 123, 456, 0.7f, 1, 123},
        {"grade 6 at level 60 is the maximum column", 6, 0, 123, 456, 0.7f, 60, 456},
        {"grade 7 keeps the minimum column", 7, 0, 123, 456, 3.0f, 1, 123},
        {"grade 1 at level 1", 1, 0, 100, 500, 1.0f, 1, 41},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The row gives the four stats the same range, so one expected number serves all four
        // calls.
        Character* row = world.AddCharacter(1000, c.value, c.minStat, c.maxStat, c.growth);
        EXPECT_EQ(NumValCalculator::CalcPOW(c.lv, row, c.upgCnt), c.expected);
        EXPECT_EQ(NumValCalculator::CalcTEC(c.lv, row, c.upgCnt), c.expected);
        EXPECT_EQ(NumValCalculator::CalcPHY(c.lv, row, c.upgCnt), c.expected);
        EXPECT_EQ(NumValCalculator::CalcSPD(c.lv, row, c.upgCnt), c.expected);
    }
}

TEST_F(CardFormulaTest, ExperienceCurveAndLevels)
{
    Character* grade1 = world.AddCharacter(1001, 1, 10, 20, 1.0f);
    Character* grade3 = world.AddCharacter(1003, 3, 10, 20, 1.0f);
    Character* grade7 = world.AddCharacter(1007, 7, 10, 20, 1.0f);
    struct Case
    {
        const char* name;
        Character* row;
        int32_t lv, expected;
    };
    // The need grows with level/59 to the power 2.5. For grade 3 at level 10, 2300000 x
    // (10/59)^2.5 is about 27201.8, which is cut, not rounded, to 27201.
    const Case cases[] = {
        {"grade 1, level 1", grade1, 1, 56},
        {"grade 1, level 2", grade1, 2, 317},
        {"grade 3, level 10", grade3, 10, 27201},
        {"level 0", grade3, 0, 0},
        {"grade 7 has no curve", grade7, 30, 0},
        // A received card's level can be any 16-bit number: past an int's range the need is the
        // largest int, and a negative level (a level 0 card's previous one) needs nothing.
        {"level 65535 needs more than an int holds", grade3, 65535, INT32_MAX},
        {"level -1", grade3, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumValCalculator::CalcReqExp(c.lv, c.row, 0), c.expected);
    }
    // Level 59 ends at the grade's base, up to float rounding.
    EXPECT_NEAR(NumValCalculator::CalcReqExp(59, grade3, 0), 2300000, 2);

    // Without a curve there is no experience to compare, so the card counts as being at the
    // maximum level passed in.
    EXPECT_EQ(NumValCalculator::CalcLv(0, grade7, 0, 70), 70);
    // Level 2 needs 317, so 316 is still level 2 and exactly 317 is already level 3. However large
    // the experience, the result stops at the maximum of 10.
    EXPECT_EQ(NumValCalculator::CalcLv(316, grade1, 0, 10), 2);
    EXPECT_EQ(NumValCalculator::CalcLv(317, grade1, 0, 10), 3);
    EXPECT_EQ(NumValCalculator::CalcLv(100000000, grade1, 0, 10), 10);
    // The last argument is a floor: with no experience the result is 4 and not 1.
    EXPECT_EQ(NumValCalculator::CalcLv(0, grade1, 0, 10, 4), 4);

    // The maximum is ten levels per grade, except that a special card with the flag false stays at
    // level 1.
    EXPECT_EQ(NumValCalculator::CalcMaxLv(3, false, eChSortType::SPECIAL_CARD), 1);
    EXPECT_EQ(NumValCalculator::CalcMaxLv(3, true, eChSortType::SPECIAL_CARD), 30);
    EXPECT_EQ(NumValCalculator::CalcMaxLv(5, false, eChSortType::PLAYER), 50);
}

TEST_F(CardFormulaTest, SkillValuesRoundHalvesAwayFromZero)
{
    struct Case
    {
        const char* name;
        float value;
        int32_t skLv;
        float expected;
    };
    // Values are rounded to four decimals. Rounding halves to even would turn 0.00125 into 0.0012,
    // so the first two cases fix the direction for both signs.
    const Case cases[] = {
        {"a half rounds up", 0.00125f, 1, 0.0013f},
        {"a negative half rounds down", -0.00125f, 1, -0.0013f},
        {"skill level 0 gives nothing", 0.5f, 0, 0.0f},
        {"below a half", 0.00124f, 1, 0.0012f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Skill* skill = world.AddSkill(77, c.value, 0.0f, 0.0f);
        EXPECT_EQ(NumValCalculator::CalcSkillEffectValue(skill, 0, 1, c.skLv), c.expected);
    }
    Skill* grown = world.AddSkill(78, 1.0f, 0.5f, 0.25f);
    EXPECT_EQ(NumValCalculator::CalcSkillEffectValue(grown, 0, 3, 2), 2.0f);
}

TEST_F(CardFormulaTest, CardAndStonePrices)
{
    Character* plain = world.AddCharacter(2001, 3, 10, 20, 1.0f);
    Character* medium = world.AddCharacter(2002, 3, 10, 20, 1.0f);
    // This rate is what sets the second card apart from the first: its price for the same 12 rises
    // from 1200 to 6200, and as material it gives no experience.
    medium->set_Ch_Bonus_Rate(10);
    plain->set_Ch_Base_Exp(40);
    InvenCard* material = InvenCard::New(CardTestWorld::Record(1, 2001, 4, 30), eINVENCARD_OWN::USER);
    InvenCard* mediumCard = InvenCard::New(CardTestWorld::Record(2, 2002, 4, 30), eINVENCARD_OWN::USER);

    EXPECT_EQ(NumValCalculator::CalcEnchantPrice(12, plain, false), 1200);
    EXPECT_EQ(NumValCalculator::CalcEnchantPrice(12, medium, false), 6200);
    EXPECT_EQ(NumValCalculator::CalcEnchantExp(mediumCard, true, false), 0);
    // 1.5 x (30 / 3 + (4 x 10 + 40) x 4) = 495
    EXPECT_EQ(NumValCalculator::CalcEnchantExp(material, true, false), 495);
    // Without the bonus the 1.5 factor falls away, leaving 10 + 320 = 330.
    EXPECT_EQ(NumValCalculator::CalcEnchantExp(material, false, false), 330);

    struct Case
    {
        int32_t value, expected;
    };
    // The price doubles with each grade from 1000, so grade 5 costs 1000 x 2^4 = 16000. Grades
    // outside 1 to 5 give 0.
    for (const Case& c : {Case{1, 1000}, Case{3, 4000}, Case{5, 16000}, Case{6, 0}, Case{0, 0}})
        EXPECT_EQ(NumValCalculator::CalcVornStoneEvolutionPrice(world.AddItem(300, c.value, 1, 10)), c.expected)
            << "grade " << c.value;

    // The second part is one and a half times 101, 151.5, cut to 151.
    EXPECT_EQ(NumValCalculator::CalcVornStoneSalePrice(3, world.AddItem(301, 2, 1, 101)), 101 + 151);
    world.AddItem(302, 4, 2, 50);
    world.AddItem(303, 4, 3, 50);
    // Both stones below are grade 4, but the rare one takes its base price from row 4 and the
    // unique one from row 7.
    world.AddEnchant(4, 1000);
    world.AddEnchant(7, 3000);
    VornStone* rare = VornStone::New(9001, 302, 3, false);
    VornStone* unique = VornStone::New(9002, 303, 2, false);
    VornStone* noRow = VornStone::New(9003, 399, 2, false);
    EXPECT_EQ(NumValCalculator::CalcVornStoneUnequipPrice(rare), 500);
    EXPECT_EQ(NumValCalculator::CalcVornStoneEnchantPrice(rare), 1000 + 800);
    EXPECT_EQ(NumValCalculator::CalcVornStoneEnchantPrice(unique), 3000 + 1200);
    // Item 399 has no row, yet New still returns a stone. Its level reads 0, not the 2 passed in.
    EXPECT_EQ(noRow->get_Lv(), 0);
    world.AddItem(304, 5, 1, 50);
    // The stone has an item row of grade 5 but there is no enchant row 5. The price then raises a
    // script exception and does not fall back to 0, so callers need the row to exist.
    VornStone* noEnchantRow = VornStone::New(9004, 304, 1, false);
    EXPECT_EQ(RaisedName([&] { NumValCalculator::CalcVornStoneEnchantPrice(noEnchantRow); }), "KeyNotFoundException");
}
