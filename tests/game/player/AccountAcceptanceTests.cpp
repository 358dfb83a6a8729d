// The numeric examples of the card formulas, the card stats and the player's asset timers, each
// computed by the code the game runs, in one table that must hold bit for bit; and a card from a
// server record that levels up from its experience.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/core/OptionManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "platform/services/QelPush.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;
using card_test::CardTestWorld;

namespace
{
// gtest builds a new fixture for each test, so each gets its own `world`, while scripting is
// started once for the suite, before the first `world` exists.
class AccountAcceptanceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    CardTestWorld world;
};

// The stamina refill step of a timer overdue by `overdueMs` at `stamina` of 50.
PlayerAssetManager StaminaRefill(int32_t stamina, int32_t overdueMs)
{
    PlayerAssetManager m;
    m.AssetInfo().Stamina = stamina;
    m.AssetInfo().MaxStamina = 50;
    // An overdue timer is a negative remaining time. With 700000 ms the point that was due is
    // added, two more periods of 300000 fit in and 100000 is left over: 45 + 1 + 2 = 48, with
    // 300000 - 100000 = 200000 until the next point. With 2000000 ms the sum would be 45 + 1 + 6 =
    // 52, so it stops at 50 and the remainder is 0.
    m.ShowRemainSTTime = -static_cast<float>(overdueMs);
    m.RefreshST();
    return m;
}

int64_t FiveInTheMorning()
{
    return System::DateTime::New(2026, 3, 2, 5, 0, 0).get_Ticks();
}

// The delay of the stamina-full notice planned for `stamina` of 50 with 120000 ms to the next
// point, at 05:00 local time with the push option on; 0 when none is planned.
int32_t FullNoticeDelay(int32_t stamina)
{
    // Clock, option and stamina are in place before the refill time is set, since the notice is
    // looked up right after that call. For 10 of 50, 120 s to the next point and 39 more points of
    // 300 s each make 11820 s, which is 08:17 on this clock.
    System::SetDateTimeNowSource(&FiveInTheMorning);
    OptionManager::get_Instance()->PushOn = true;
    // A record left by an earlier call would be found under the same push id and taken for this
    // call's notice.
    qel::ResetRecords();
    PlayerAssetManager m;
    m.AssetInfo().Stamina = stamina;
    m.AssetInfo().MaxStamina = 50;
    m.set_ST_RemainRefill_Time(120000);
    const std::map<int, qel::LocalPush> pushes = qel::ScheduledLocalPushes();
    const auto planned = pushes.find(PlayerAssetManager::kStaminaPushId);
    const int32_t delay = planned != pushes.end() ? planned->second.delaySeconds : 0;
    // Records, option and clock are shared state, so they are put back before returning. `pushes`
    // is a copy and `delay` has been read by now, so the reset cannot change the result.
    qel::ResetRecords();
    Singleton<OptionManager>::ResetForTests();
    System::SetDateTimeNowSource(nullptr);
    return delay;
}

// A manager with BP and stamina maxima of 20 and 50 after one setter.
PlayerAssetManager CappedSetter(void (*set)(PlayerAssetManager&))
{
    PlayerAssetManager m;
    // The maxima come first because the setter may limit its value by them: set_BP(25) ends at 20,
    // with MaxVorn as the BP maximum.
    m.AssetInfo().MaxVorn = 20;
    m.AssetInfo().MaxStamina = 50;
    set(m);
    return m;
}

// `actual` is a function so that the value is computed in the loop, under its trace name and after
// the whole set-up. A float holds whole numbers exactly up to 16777216, so results such as 27201
// or 200000 lose nothing.
struct Example
{
    const char* name;
    std::function<float()> actual;
    float expected;
    // The example is given to four decimals only: the value is compared rounded to them.
    bool fourDecimals = false;
};
} // namespace

TEST_F(AccountAcceptanceTest, EveryNumericExampleHoldsBitForBit)
{
    // The grade scales the minimum: 100 x 0.7065 is cut to 70. Level 30 stands 29/59 of the way
    // from 1 to 60, which the growth of 2.0 squares to 0.2416, and 70 + 0.2416 x (500 - 70) =
    // 173.9 is cut to 173.
    Character* grade4 = world.AddCharacter(1004, 4, 100, 500, 2.0f);
    // Minimum 0 and maximum 1,000,000: the stat at a level is its growth there in millionths.
    Character* growthOnly = world.AddCharacter(1005, 4, 0, 1000000, 2.0f);
    // Grade 6 has the rate 1.0, so level 1 gives 123 unscaled. The growth of 0.7 does not show at
    // either end, since 0 and 1 keep their value under that power.
    Character* grade6 = world.AddCharacter(1006, 6, 123, 456, 0.7f);
    // For this grade CalcLv returns the cap of 70 even with 0 experience.
    Character* grade7 = world.AddCharacter(1007, 7, 10, 20, 1.0f);
    Character* grade1 = world.AddCharacter(1001, 1, 10, 20, 1.0f);
    Character* grade3 = world.AddCharacter(1003, 3, 10, 20, 1.0f);
    Character* medium = world.AddCharacter(1008, 3, 10, 20, 1.0f);
    // The bonus rate marks this row as a bonus-medium material: it gives 0 experience, and 5000 of
    // its price of 6000 is the surcharge.
    medium->set_Ch_Bonus_Rate(5);
    world.AddCharacter(11921, 3, 10, 20, 1.0f);
    // Equal minimum and maximum at grade 6 keep the base POW at 100, so the rest comes from
    // bonuses: 10 from the plus count and 20 from two limit breaks make 130.
    world.AddCharacter(3001, 6, 100, 100, 1.0f, eChPosition::FW, eChExpertPosition::ST, eChExpertPosition::LWF);
    // The third argument matches the second one of CheckPositionBonus: 1 for the main expert
    // position, 0 for another. Both carry the same ATK 0.1, yet the main one expects a factor of
    // 1.2 and the other 1.15.
    world.AddPosition(eChExpertPosition::ST, eChPosition::FW, 1, 0.1f);
    world.AddPosition(eChExpertPosition::LWF, eChPosition::FW, 0, 0.1f);
    world.AddCharacter(4001, 4, 10, 50, 1.0f);
    // Both values lie halfway between two steps of the fourth decimal and must round away from
    // zero. Rounding half to even would give 0.0012, and rounding half up would give -0.0012 for
    // the negative one.
    Skill* half = world.AddSkill(70, 0.00125f, 0.0f, 0.0f);
    Skill* negativeHalf = world.AddSkill(71, -0.00125f, 0.0f, 0.0f);

    BasicCard plusRecord = CardTestWorld::Record(30, 3001, 1, 0, 3);
    plusRecord.iPOWplusCnt = 10;
    InvenCard* plused = CardTestWorld::UserCard(plusRecord);
    InvenCard* placed = CardTestWorld::UserCard(CardTestWorld::Record(31, 3001, 1, 0));
    BasicCard recallRecord = CardTestWorld::Record(32, 11921, 1, 12345);
    InvenCard* recall = CardTestWorld::UserCard(recallRecord);
    InvenCard* mediumCard = CardTestWorld::UserCard(CardTestWorld::Record(33, 1008, 1, 0));
    // The expected priority is 200 / 10 = 20 for capacity per cost plus 20 x 4/13 = 6.15 for the
    // value, about 26.15.
    InvenCard* deployed = CardTestWorld::UserCard(CardTestWorld::Record(34, 4001, 60, 0));

    // The lambdas capture by reference and run in the loop below, so the cards and rows they use
    // have to live until the end of the test.
    const Example examples[] = {
        // Stat formulas
        {"min-stat rate of grade 1", [] { return NumValCalculator::GetMinStatRate(1); }, 0.4195f, true},
        {"min-stat rate of grade 2", [] { return NumValCalculator::GetMinStatRate(2); }, 0.4991f, true},
        {"min-stat rate of grade 3", [] { return NumValCalculator::GetMinStatRate(3); }, 0.5938f, true},
        {"min-stat rate of grade 4", [] { return NumValCalculator::GetMinStatRate(4); }, 0.7065f, true},
        {"min-stat rate of grade 5", [] { return NumValCalculator::GetMinStatRate(5); }, 0.8405f, true},
        {"min-stat rate of grade 6", [] { return NumValCalculator::GetMinStatRate(6); }, 1.0f},
        {"grade 4, min 100: its minimum", [&] { return float(NumValCalculator::CalcPOW(1, grade4, 0)); }, 70.0f},
        {"grade 4, growth 2.0: growth at level 30",
         [&] { return float(NumValCalculator::CalcPOW(30, growthOnly, 0)) / 1000000.0f; }, 0.2416f, true},
        {"grade 4, min 100, max 500, growth 2.0 at level 30",
         [&] { return float(NumValCalculator::CalcPOW(30, grade4, 0)); }, 173.0f},
        {"grade 6 at level 1: the minimum", [&] { return float(NumValCalculator::CalcTEC(1, grade6, 0)); }, 123.0f},
        {"grade 6 at level 60: the maximum", [&] { return float(NumValCalculator::CalcTEC(60, grade6, 0)); }, 456.0f},
        {"required experience, grade 1, level 1", [&] { return float(NumValCalculator::CalcReqExp(1, grade1, 0)); },
         56.0f},
        {"required experience, grade 1, level 2", [&] { return float(NumValCalculator::CalcReqExp(2, grade1, 0)); },
         317.0f},
        {"required experience, grade 3, level 10", [&] { return float(NumValCalculator::CalcReqExp(10, grade3, 0)); },
         27201.0f},
        {"required experience at level 0", [&] { return float(NumValCalculator::CalcReqExp(0, grade3, 0)); }, 0.0f},
        {"grade 7: every level is reached", [&] { return float(NumValCalculator::CalcLv(0, grade7, 0, 70)); }, 70.0f},
        {"a special card: level cap 1",
         [] { return float(NumValCalculator::CalcMaxLv(4, false, eChSortType::SPECIAL_CARD)); }, 1.0f},
        {"a recall-reward special card: value x 10",
         [] { return float(NumValCalculator::CalcMaxLv(4, true, eChSortType::SPECIAL_CARD)); }, 40.0f},
        {"skill value 0.00125", [&] { return NumValCalculator::CalcSkillEffectValue(half, 0, 1, 1); }, 0.0013f},
        {"skill value -0.00125", [&] { return NumValCalculator::CalcSkillEffectValue(negativeHalf, 0, 1, 1); },
         -0.0013f},
        {"skill level 0", [&] { return NumValCalculator::CalcSkillEffectValue(half, 0, 1, 0); }, 0.0f},
        {"a bonus-medium material gives no experience",
         [&] { return float(NumValCalculator::CalcEnchantExp(mediumCard, false, false)); }, 0.0f},
        {"a bonus-medium material raises the price by 5000",
         [&] { return float(NumValCalculator::CalcEnchantPrice(10, medium, false)); }, 6000.0f},
        {"a recall-reward material gives its experience",
         [&] { return float(NumValCalculator::CalcEnchantExp(recall, true, false)); }, 12345.0f},
        {"a stone of grade 6 evolves for nothing",
         [&] { return float(NumValCalculator::CalcVornStoneEvolutionPrice(world.AddItem(600, 6, 1, 10))); }, 0.0f},
        // Card stats
        {"POW: base 100, 10 plus, 2 limit breaks", [&] { return float(plused->get_POW()); }, 130.0f},
        {"POW with a match rate of 0.1",
         [&] {
             // The match rate counts on the base of 100 and adds 10, so 130 becomes 140 and not
             // 143. The POW is read before InitAibility, which would take the rate away.
             plused->SetAddRateAllAibility(0.1f);
             const int32_t pow = plused->get_POW();
             plused->InitAibility();
             return float(pow);
         },
         140.0f},
        {"attack on the main expert position (ATK 0.1)",
         [&] {
             placed->CheckPositionBonus(eChPosition::FW, 1);
             return float(placed->get_Attack()) / float(placed->get_AttackOrigin());
         },
         1.2f},
        {"attack on another expert position (ATK 0.1)",
         [&] {
             // The row before has already given this card a bonus, so this check must replace it
             // and not add to it. The expected value takes the same integer cut as an attack of
             // 100 x 1.15.
             placed->CheckPositionBonus(eChPosition::FW, 0);
             return float(placed->get_Attack()) / 100.0f;
         },
         float(int32_t(100 * 1.15f)) / 100.0f},
        {"deploy priority: cost 10, value 4, capacity 200", [&] { return deployed->get_DeployPriority(); },
         200.0f / 10.0f + 200.0f * (4.0f / 13.0f) / 10.0f},
        // Player assets and refill timers
        {"stamina 45/50, 700000 ms overdue: stamina", [] { return float(StaminaRefill(45, 700000).get_ST()); }, 48.0f},
        {"stamina 45/50, 700000 ms overdue: the new remainder",
         [] { return float(StaminaRefill(45, 700000).nST_RemainRefill_Time); }, 200000.0f},
        {"stamina 45/50, 2000000 ms overdue: stamina", [] { return float(StaminaRefill(45, 2000000).get_ST()); },
         50.0f},
        {"stamina 45/50, 2000000 ms overdue: the new remainder",
         [] { return float(StaminaRefill(45, 2000000).nST_RemainRefill_Time); }, 0.0f},
        {"stamina 10/50 with 120000 ms left: seconds until the full notice", [] { return float(FullNoticeDelay(10)); },
         11820.0f},
        {"stamina 49/50 with 120000 ms left: no notice", [] { return float(FullNoticeDelay(49)); }, 0.0f},
        {"Globe set to 7",
         [] { return float(CappedSetter([](PlayerAssetManager& m) { m.set_Globe(7); }).get_Globe()); }, 4.0f},
        {"BP set to 25 over a maximum of 20",
         [] { return float(CappedSetter([](PlayerAssetManager& m) { m.set_BP(25); }).get_BP()); }, 20.0f},
    };
    // The attack examples need an origin the bonus multiplies exactly.
    placed->m_AttackOrigin = 100;
    // EXPECT_EQ asks for exact equality, where EXPECT_FLOAT_EQ would allow a small distance. Rows
    // run in table order and some share a card, so a row that changes one must reset it or be
    // followed by a row that overwrites the change.
    for (const Example& e : examples)
    {
        SCOPED_TRACE(e.name);
        const float actual = e.actual();
        if (e.fourDecimals)
            EXPECT_EQ(std::round(actual * 10000.0f) / 10000.0f, e.expected);
        else
            EXPECT_EQ(actual, e.expected);
    }
}

TEST_F(AccountAcceptanceTest, ACardFromAServerRecordLevelsUpFromItsExperience)
{
    Character* row = world.AddCharacter(1201, 3, 100, 400, 1.5f);
    // CalcReqExp(7) is the experience at which level 7 ends, so the card holds exactly the amount
    // for level 8 and the limit itself must count. The record says level 5, but the experience
    // decides.
    const int32_t forLevel8 = NumValCalculator::CalcReqExp(7, row, 0);
    InvenCard* card = CardTestWorld::UserCard(CardTestWorld::Record(77, 1201, 5, forLevel8));
    EXPECT_EQ(card->get_Lv(), 8);
    EXPECT_EQ(card->get_POWOrigin(), NumValCalculator::CalcPOW(8, row, 0));
    EXPECT_EQ(card->get_POW(), NumValCalculator::CalcPOW(8, row, 0));
}
