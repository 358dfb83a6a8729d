// The skill manager's row tests: effect and condition slots, whether a row's entries show on the
// card view, the tick passives' round boundary on the match clock, and the creation chance as one
// draw of the engine stream (read ahead from a saved copy of the stream).
#include <gtest/gtest.h>

#include <utility>

#include "game/skills/BattleSkillManager.h"
#include "tests/Support/ApplicationScripting.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using namespace game;
using KGameObject = KestoEngine::GameObject;

// The clock slot is given a plain function, which carries no state of its own, so the values it
// reports live here. A test changes the clock by assigning this variable.
MatchClockSlot::Clock g_Clock{};
bool ReadTestClock(MatchClockSlot::Clock& clock)
{
    clock = g_Clock;
    return true;
}

class SkillRows : public ScriptApiTest
{
protected:
    // Runs once for the whole suite, after the base class has done its own part, because the
    // application's classes need registering only once.
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        testsupport::RegisterApplicationScriptingOnce();
    }
    // The reset must come before the manager is created. The manager fills the condition slot when
    // it awakes, and a later reset would empty that slot again.
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        Reset();
        manager = KGameObject::New(Str("BattleSkillManager"))->AddComponent<BattleSkillManager>();
    }
    void TearDown() override
    {
        Reset();
        ScriptApiTest::TearDown();
    }
    // Clears the manager, the condition test and the match clock, which are shared by the whole
    // process. It runs before and after each test, so none of them starts with another's clock.
    static void Reset()
    {
        BattleSkillManager::ResetForTests();
        SkillConditionSlot::Install(nullptr);
        MatchClockSlot::Install(nullptr);
    }
    // A condition of 0 leaves that slot unused, so a row can be given just the conditions its case
    // needs.
    static Skill* Row(eSkType type, int32_t condition1 = 0, int32_t condition2 = 0)
    {
        Skill* s = Skill::New();
        s->set_Sk_Type(type);
        s->set_Sk_condition1(condition1);
        s->set_Sk_condition2(condition2);
        return s;
    }
    static bool SameState(const KestoEngine::RandomState& a, const KestoEngine::RandomState& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    BattleSkillManager* manager = nullptr;
    card_test::CardTestWorld world;
};

TEST_F(SkillRows, EffectAndConditionSlots)
{
    // The row uses both of its condition slots and both effect slots, so the checks fail if only
    // the first of either is looked at. Condition 57 makes it a tick passive and 48 an
    // active-count maintain skill.
    Skill* row = Row(eSkType::passive, 57, 48);
    row->set_Sk_Effect1(3);
    row->set_Sk_Effect2(39);
    EXPECT_TRUE(manager->IsHaveSkillEffect(row, eSKEFFECT::SK_Eff_IncAtk));
    EXPECT_TRUE(manager->IsHaveSkillEffect(row, eSKEFFECT::SK_Eff_OneMoreAction));
    EXPECT_FALSE(manager->IsHaveSkillEffect(row, eSKEFFECT::SK_Eff_IncDef));
    EXPECT_TRUE(manager->IsEffectActiveCountMaintainSkill(row));
    EXPECT_FALSE(manager->IsEffectActiveCountExecuteSkill(row));
    EXPECT_TRUE(manager->IsIncreaseByTickPassiveSkill(row));
    Skill* execute = Row(eSkType::active, 53);
    EXPECT_TRUE(manager->IsEffectActiveCountExecuteSkill(execute));
    EXPECT_FALSE(manager->IsEffectActiveCountMaintainSkill(execute));
    EXPECT_FALSE(manager->IsIncreaseByTickPassiveSkill(execute));
}

TEST_F(SkillRows, WhichRowsShowTheirEntriesOnTheCardView)
{
    struct Case
    {
        const char* name;
        Skill* row;
        bool shown;
    };
    // The type is decided first: an ace with 59 stays hidden while a passive with 59 shows. For
    // passives the condition decides, in either slot. Both 19 and 65 count but 26 between them
    // doesn't, so the moments are a set and not one plain range.
    const Case cases[] = {
        {"no row", nullptr, false},
        {"ace", Row(eSkType::ace, 59), false},
        {"passive at a moment of play (59)", Row(eSkType::passive, 59), true},
        {"passive at the first of the moments (19)", Row(eSkType::passive, 19), true},
        {"passive at the last of the moments (65)", Row(eSkType::passive, 0, 65), true},
        {"passive on the clock only (57)", Row(eSkType::passive, 57), false},
        {"passive without conditions", Row(eSkType::passive), false},
        {"passive at 26, outside the moments", Row(eSkType::passive, 26), false},
        {"active", Row(eSkType::active), true},
        {"Vorn stone", Row(eSkType::item), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->IsSkillCardEffectShow(c.row), c.shown);
    }
}

TEST_F(SkillRows, TickPassivesComeOnRoundBoundariesOfTheirPeriod)
{
    EXPECT_FALSE(manager->IsPossibleCreateTickPassiveSkill(1)) << "no match clock";
    MatchClockSlot::Install(&ReadTestClock);
    struct Case
    {
        int32_t roundTick, incRoundTick, period;
        bool comes;
    };
    // A passive comes when the tick divides evenly into rounds and the round divides evenly by the
    // period. Tick 10 with 5 per round is round 2, and 2 % 2 = 0, so it comes; tick 15 is round 3
    // and 3 % 2 = 1, so it doesn't. A zero period or round length must give false and never be
    // used as a divisor.
    const Case cases[] = {
        {0, 5, 1, true},   // the match's first tick
        {10, 5, 2, true},  // round 2 of every 2nd
        {15, 5, 2, false}, // round 3
        {11, 5, 1, false}, // inside a round
        {30, 15, 2, true}, // round 2 of 15-tick rounds
        {10, 5, 0, false}, // no period
        {10, 0, 1, false}, // no ticks per round
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.roundTick << "/" << c.incRoundTick << " every " << c.period);
        // The installed function reads this variable on each call, so the slot needn't be
        // installed again for a new case.
        g_Clock = {c.roundTick, c.incRoundTick};
        EXPECT_EQ(manager->IsPossibleCreateTickPassiveSkill(c.period), c.comes);
    }
}

TEST_F(SkillRows, TheCreationChanceIsOneDrawAtTheLevelsRate)
{
    // 0.25 + (3 − 1) × 0.125 = 0.5: a draw below 50 succeeds.
    Skill* row = world.AddSkill(800, 0.0f, 0.0f, 0.0f);
    row->set_Sk_Success_Per(0.25f);
    row->set_Sk_Success_Per_Growth(0.125f);
    for (int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8})
    {
        SCOPED_TRACE(seed);
        KestoEngine::Random::set_seed(seed);
        // This is a copy, not a reference, so it keeps the position before the draw.
        const KestoEngine::RandomState saved = KestoEngine::GetScriptRandomState();
        const bool expected = KestoEngine::Random::Range(0, 100) < 50;
        const KestoEngine::RandomState afterOne = KestoEngine::GetScriptRandomState();
        // Puts the stream back, so the manager makes the very draw that expected was worked out
        // from. Ending in the same state as afterOne then shows that it drew once, no more and no
        // less.
        KestoEngine::GetScriptRandomState() = saved;
        EXPECT_EQ(manager->IsValidCreatePassiveProbability(800, 3), expected);
        EXPECT_TRUE(SameState(KestoEngine::GetScriptRandomState(), afterOne)) << "exactly one draw";
    }
    // Level 1 of a sure row always succeeds; an unknown skill fails without a draw.
    row->set_Sk_Success_Per(1.0f);
    // At level 1 the growth adds (1 − 1) × 0.125 = 0, so the rate is the base 1.0.
    EXPECT_TRUE(manager->IsValidCreatePassiveProbability(800, 1));
    // No skill 801 was added. The unchanged state shows that the failed lookup uses up no random
    // number, which would shift the draws after it.
    const KestoEngine::RandomState before = KestoEngine::GetScriptRandomState();
    EXPECT_FALSE(manager->IsValidCreatePassiveProbability(801, 1));
    EXPECT_TRUE(SameState(KestoEngine::GetScriptRandomState(), before));
}

TEST(SkillEffectKinds, BuffsAreTheRaisingKindsAndEveryOtherKindIsADebuff)
{
    // The ends of the buff runs and the kinds beside them.
    const std::pair<int, bool> cases[] = {{0, false},  {1, true},    {4, true},   {5, false},  {7, true},  {9, false},
                                          {35, true},  {36, false},  {70, true},  {76, false}, {91, true}, {92, false},
                                          {98, false}, {109, false}, {110, true}, {111, false}};
    // The kind test is static and needs no manager, so this runs without the fixture. Each pair
    // stands at or next to an edge: 4 is still a buff and 5 isn't, and 110 is a buff between two
    // kinds that aren't.
    for (const auto& [kind, buff] : cases)
        EXPECT_EQ(BattleSkillManager::IsSkillEffectBuff(static_cast<eSKEFFECT>(kind)), buff) << kind;
}
} // namespace
