// The skill manager's checks and moments of play: the keeper-guard and tick chances, the tests of
// rows and cards, timing passives, trigger actions with the exceptions of a target list, and the
// count-executed active skill's record.
#include "game/match/BattleCard.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/skills/SkillEngineWorld.h"

namespace skillengine_test
{
// HP is compared with half of the maximum first, and the level's chance matters only from half
// upward. Exactly half already counts as not below, which the 0.49 and 0.5 shares pin down.
TEST_F(SkillEngine, TheKeeperGuardChanceDependsOnHPAndLevel)
{
    Card* keeper = UserSide()->GetCard(10);
    const float maxHP = static_cast<float>(keeper->get_MaxHP());
    struct Case
    {
        const char* name;
        float share;
        int32_t level;
        int32_t draw;
        bool passes;
    };
    // The draws sit at the edges. Below half, 99, the highest draw of 100, still passes, so no
    // roll can fail there. At level 1 even 0 fails, so that chance is zero. At level 4 the draw
    // must be less than 60: 59 passes and 60 does not.
    const Case cases[] = {
        {"below half always", 0.49f, 1, 99, true},
        {"half at level 1 never", 0.5f, 1, 0, false},
        {"level 4 rolls 60: 59", 0.5f, 4, 59, true},
        {"level 4 rolls 60: 60", 0.5f, 4, 60, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        keeper->set_HP(maxHP * c.share);
        // The seed is set right before the check, because a random draw taken in between would use
        // up the prepared number.
        SeedForDraw(100, c.draw);
        EXPECT_EQ(skills->VaildGoalKeeperGuardProbability(keeper, c.level), c.passes);
    }
}

TEST_F(SkillEngine, APeriodOfThreeComesOnTheFirstTickOfEveryThirdMinute)
{
    // One minute is five ticks during the match, so a period of 3 gives 3 * 5 = 15 ticks. The loop
    // meets ticks 0, 15, 30, 45 and 60, and tick 0 counts as a hit too.
    for (int32_t tick = 0; tick <= 60; ++tick)
    {
        engine->m_nRoundTick = tick;
        EXPECT_EQ(skills->IsPossibleCreateTickPassiveSkill(3), tick % 15 == 0) << tick;
    }
    // Tick 15 would pass for a period of 3, so the refusals below come from the period itself.
    // Zero and negative periods answer false and must not reach a remainder by zero.
    engine->m_nRoundTick = 15;
    EXPECT_FALSE(skills->IsPossibleCreateTickPassiveSkill(0));
    EXPECT_FALSE(skills->IsPossibleCreateTickPassiveSkill(-3));
}

TEST_F(SkillEngine, RowTestsReadTheSlots)
{
    Skill* row = Row(500, eSkType::passive, {2, 39}, eSKTARGET::SK_Tar_OwnerTarget, {{60, 0}, {22, 0}});
    // The wanted conditions 60 and 22 equal the row's two slots, so the first check passes. Once
    // the second slot becomes 24, the match on 60 alone is not enough.
    BattleSkillManager::ConditionValues* values = BattleSkillManager::ConditionValues::New();
    values->Add(eSKCONDITION::SK_Con_ActionOpposite);
    values->Add(eSKCONDITION::SK_Con_Attack);
    EXPECT_TRUE(skills->IsValidConditionCheck(row, values));
    (*row->get_SkSkConditionInfoList())[1]->set_Sk_condition(24);
    EXPECT_FALSE(skills->IsValidConditionCheck(row, values)) << "[60, 22] against 60 and 24";
    // An empty list asks for nothing, so it passes even though the row now holds 60 and 24. The
    // checks that follow also read the row in this changed state.
    EXPECT_TRUE(skills->IsValidConditionCheck(row, BattleSkillManager::ConditionValues::New()));
    EXPECT_TRUE(skills->IsTriggerSkill(row));
    EXPECT_TRUE(skills->IsTimingCheckConditionSkill(row));
    EXPECT_TRUE(BattleSkillManager::IsTargetActiveSkill(row));
    EXPECT_TRUE(skills->IsHaveSkillEffect(row, eSKEFFECT::SK_Eff_OneMoreAction));
    EXPECT_TRUE(BattleSkillManager::IsCommandSkill(eSKCONDITION::SK_Con_ActiveLongPass));
    EXPECT_FALSE(BattleSkillManager::IsCommandSkill(eSKCONDITION::SK_Con_BallOwnCard));
    struct Show
    {
        eSkType type;
        int32_t condition;
        bool shown;
    };
    // The pairs separate type from condition. Condition 22 shows for a passive but not for an ace,
    // and a passive shows with 22 but not with 2. Active and item rows show here without a
    // condition.
    for (const Show& s :
         {Show{eSkType::ace, 22, false}, Show{eSkType::passive, 2, false}, Show{eSkType::passive, 22, true},
          Show{eSkType::active, 0, true}, Show{eSkType::item, 0, true}})
    {
        Skill* r = Row(501, s.type, {35}, eSKTARGET::SK_Tar_Me, {{s.condition, 0}});
        EXPECT_EQ(skills->IsSkillCardEffectShow(r), s.shown) << static_cast<int>(s.type) << " " << s.condition;
    }
}

TEST_F(SkillEngine, TheCreationValueTestOnlyBindsUnderCheckOne)
{
    Card* card = UserSide()->GetCard(0);
    // The card stands at 30 % of its HP, and condition 3 asks for a share above the slot's value.
    // With 50 the test fails under check 1, and with 20 it passes. Under check 0 the same failing
    // value of 50 does not stop the row.
    card->set_HP(static_cast<float>(card->get_MaxHP()) * 0.3f);
    Skill* row = Row(502, eSkType::passive, {35}, eSKTARGET::SK_Tar_Me, {{3, 50}});
    row->set_Sk_condition_check(0);
    EXPECT_TRUE(skills->IsValidCreatePassiveConditionValue(row, card));
    row->set_Sk_condition_check(1);
    EXPECT_FALSE(skills->IsValidCreatePassiveConditionValue(row, card)) << "30 % is not over 50 %";
    (*row->get_SkSkConditionInfoList())[0]->set_Sk_condition_value(20);
    EXPECT_TRUE(skills->IsValidCreatePassiveConditionValue(row, card));
    // A null row is answered with false, so a caller may pass the result of a failed lookup.
    EXPECT_FALSE(skills->IsValidCreatePassiveConditionValue(nullptr, card));
}

TEST_F(SkillEngine, CountSkillsAreRecognisedByTheActiveRowWhateverTheValue)
{
    Card* card = UserSide()->GetCard(0);
    EXPECT_FALSE(skills->IsHaveActiveEffectCountSkill(card, eSKCONDITION::SK_Con_Attack)) << "no active skill";
    Row(503, eSkType::active, {35}, eSKTARGET::SK_Tar_Me, {{48, 0}});
    // The active skill is found through the character's main skill id. Until this is set to 503
    // the card has no active skill, and the first expectation depends on that.
    CharInfoOf(card->data)->set_Skill_Main_ID(503);
    // The condition passed in does not affect the answer. Attack, NOTHING and Died all give true,
    // because the row's own condition 48 decides.
    for (eSKCONDITION c : {eSKCONDITION::SK_Con_Attack, eSKCONDITION::NOTHING, eSKCONDITION::SK_Con_Died})
        EXPECT_TRUE(skills->IsHaveActiveEffectCountSkill(card, c));
    EXPECT_FALSE(skills->IsHaveActiveEffectCountExecuteSkill(card));
}

TEST_F(SkillEngine, ATimingPassiveFiresAtItsMomentAfterItsRoll)
{
    Card* card = UserSide()->GetCard(0);
    Skill* row = Row(510, eSkType::passive, {35}, eSKTARGET::SK_Tar_Me, {{22, 0}});
    battlehud_test::Hud::ShowLevelsInLogText(row);
    Learn(card, 1, row, 1);
    // The expected line is built up front from the row, the card's level and the skill level, and
    // then serves for both the single and the double firing.
    const std::string line = battlehud_test::Hud::SkillLine("LOG_SkillPassive", row, RawOf(card->data)->get_Lv(), 1);
    EXPECT_TRUE(skills->IsHavePassiveSkill(card, eSKCONDITION::SK_Con_Attack));
    EXPECT_FALSE(skills->IsHavePassiveSkill(card, eSKCONDITION::SK_Con_Steal));
    skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_Steal);
    EXPECT_TRUE(EntriesOf(card, 510).empty());
    skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_Attack);
    EXPECT_EQ(EntriesOf(card, 510).size(), 1u);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // logged.
    ASSERT_FALSE(battlehud_test::Hud::FullLogLines().empty());
    EXPECT_EQ(battlehud_test::Hud::FullLogLines().back(), line);
    // A failed roll fires nothing.
    row->set_Sk_Success_Per(0.0f);
    // The entry from the successful firing is still on the card. Without clearing it, the empty
    // check could not tell a failed roll from an old entry. Rates of 0 and 1 leave nothing to
    // chance, so no seed is needed.
    card->ListSKEffect->Clear();
    skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_Attack);
    EXPECT_TRUE(EntriesOf(card, 510).empty());
    // A row holding the moment in both slots fires twice (its effect runs twice), and the battle
    // log shows the skill once for the command.
    row->set_Sk_Success_Per(1.0f);
    (*row->get_SkSkConditionInfoList())[1]->set_Sk_condition(22);
    // Both logs start empty here, so the two effect lines and the single battle line belong to the
    // next call alone. The earlier firing wrote the same battle line and would otherwise be
    // counted with it.
    battlehud_test::Hud::ClearLog();
    LogCapture debug;
    skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_Attack);
    EXPECT_EQ(LogCapture::Count("SkillEffect SK_Eff_AddDamageToGK Value is 0.1."), 2) << LogCapture::All();
    EXPECT_EQ(battlehud_test::Hud::FullLogLines(), (std::vector<std::string>{line}));
}

TEST_F(SkillEngine, ATriggerRowFiresOnlyThroughTheTriggerPath)
{
    Card* actor = UserSide()->GetCard(0);
    Card* teammate = UserSide()->GetCard(1);
    // A passive waiting for "a card of my side acts" (64) with an attack (22).
    Skill* row = Row(520, eSkType::passive, {35}, eSKTARGET::SK_Tar_Me, {{64, 0}, {22, 0}});
    // The teammate owns the skill while another card acts. The entry therefore shows that the
    // trigger path searches the actor's side and that SK_Tar_Me means the skill's owner.
    Learn(teammate, 1, row, 1);
    // The second slot's 22 does match this moment. The 64 in the first slot is what keeps the row
    // out of the timing path.
    skills->CreateTimingPassiveSkill(teammate, eSKCONDITION::SK_Con_Attack);
    EXPECT_TRUE(EntriesOf(teammate, 520).empty()) << "never as a timing passive";
    skills->CreateTriggerActionSkill(actor, eSKCONDITION::SK_Con_Steal);
    EXPECT_TRUE(EntriesOf(teammate, 520).empty()) << "a steal is not its action";
    skills->CreateTriggerActionSkill(actor, eSKCONDITION::SK_Con_Attack);
    EXPECT_EQ(EntriesOf(teammate, 520).size(), 1u);
    EXPECT_TRUE(EntriesOf(RivalSide()->GetCard(1), 520).empty());
}

TEST_F(SkillEngine, ABlackOutRowAgainstOnlyTheKeeperEmptiesTheListAndMakesNothing)
{
    Card* card = UserSide()->GetCard(0);
    Card* keeper = RivalSide()->GetCard(10);
    keeper->IsGK = true;
    Skill* row = Row(530, eSkType::passive, {41}, eSKTARGET::SK_Tar_Enemy, {{31, 0}}, 2.0f);
    Learn(card, 1, row, 1);
    BattleSkillManager::CardList* list = BattleSkillManager::CardList::New();
    list->Add(keeper);
    // The last argument applies the exceptions, and they edit the caller's own list: it goes from
    // one card to none. With nobody left the skill does not run, so neither an entry nor a battle
    // log line appears.
    skills->CreateTimingPassiveSkill(card, list, eSKCONDITION::SK_Con_AtAttackToYou, true);
    EXPECT_EQ(list->get_Count(), 0);
    EXPECT_TRUE(EntriesOf(keeper, 530).empty());
    EXPECT_TRUE(battlehud_test::Hud::FullLogLines().empty());
    // Without the exceptions the same list keeps the keeper, which the effect then skips.
    list->Add(keeper);
    list->Add(RivalSide()->GetCard(3));
    // The keeper is kept out in two places. With the exceptions off the list stays at two cards,
    // yet only card 3 gets an entry, because the effect itself passes over the keeper.
    skills->CreateTimingPassiveSkill(card, list, eSKCONDITION::SK_Con_AtAttackToYou, false);
    EXPECT_EQ(list->get_Count(), 2);
    EXPECT_EQ(EntriesOf(RivalSide()->GetCard(3), 530).size(), 1u);
    EXPECT_TRUE(EntriesOf(keeper, 530).empty());
}

TEST_F(SkillEngine, AnExtraActionRowSkipsACardThatHasOneOrStandsOffTheLine)
{
    Card* card = UserSide()->GetCard(0);
    Skill* row = Row(540, eSkType::passive, {39, 35}, eSKTARGET::SK_Tar_Me, {{30, 0}});
    Learn(card, 1, row, 1);
    // The side's current position is the line the card is compared with. FW matches it and lets
    // the row fire, while MF does not.
    UserSide()->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_FW;
    struct Case
    {
        const char* name;
        bool has;
        eSKILL_EFF_POS line;
        bool fires;
    };
    for (const Case& c :
         {Case{"on its line", false, eSKILL_EFF_POS::FW, true}, Case{"holding one", true, eSKILL_EFF_POS::FW, false},
          Case{"off the line", false, eSKILL_EFF_POS::MF, false}})
    {
        SCOPED_TRACE(c.name);
        // The first case leaves two entries on the card, which would spoil the zero expected from
        // the next ones.
        card->ListSKEffect->Clear();
        card->HaveOneMoreAction = c.has;
        card->eSkillEffPos = c.line;
        // Each case gets its own list, since a call with the exceptions on may take cards out of
        // the list it is given.
        BattleSkillManager::CardList* list = BattleSkillManager::CardList::New();
        list->Add(card);
        skills->CreateTimingPassiveSkill(card, list, eSKCONDITION::SK_Con_AtAttackToMe, true);
        // Effects 39 and 35 leave one entry each, so a firing gives 2. A refusal gives 0, not 1:
        // the bonus of 35 is lost together with the extra action, because the card is dropped for
        // the whole row.
        EXPECT_EQ(EntriesOf(card, 540).size(), c.fires ? 2u : 0u) << "the extra action's entry and the bonus's";
    }
}

TEST_F(SkillEngine, ACountRecordRunsAtEachMatchingMomentUntilItsUsesAreGone)
{
    Card* card = UserSide()->GetCard(0);
    BattleCard* view = Bind(UserSide(), 0, card, eDETAILPOS::LEFT);
    // The second slot, 22, names the moment at which the record runs. The count of 2 set below is
    // the number of runs it is good for.
    Skill* active = Row(550, eSkType::active, {35}, eSKTARGET::SK_Tar_Enemy, {{53, 0}, {22, 0}});
    active->set_Sk_Count(2);
    active->set_Sk_skill_addon(0);
    CharInfoOf(card->data)->set_Skill_Main_ID(550);
    card->data->SetSpecializeLv(0, 1);
    skills->CreateBattleActiveSkill(view, active, UserSide());
    Card* target = RivalSide()->GetCard(0);
    // Creating the skill leaves a record on the card, and the rest of the test is meaningless
    // without it.
    ASSERT_EQ(card->ListActCountExeSkill->get_Count(), 1);
    // A moment that does not match costs no use: after this steal the record still runs for two
    // attacks.
    skills->ProcActiveSkillEffectCount(card, eSKCONDITION::SK_Con_Steal);
    EXPECT_TRUE(EntriesOf(target, 550).empty()) << "not the second condition";
    for (int moment = 1; moment <= 2; ++moment)
    {
        skills->ProcActiveSkillEffectCount(card, eSKCONDITION::SK_Con_Attack);
        EXPECT_EQ(EntriesOf(target, 550).size(), static_cast<size_t>(moment)) << moment;
    }
    // The record leaves the list with its last use, so the third attack finds nothing to run. The
    // two entries it made stay on the target.
    EXPECT_EQ(card->ListActCountExeSkill->get_Count(), 0);
    skills->ProcActiveSkillEffectCount(card, eSKCONDITION::SK_Con_Attack);
    EXPECT_EQ(EntriesOf(target, 550).size(), 2u) << "the third moment runs nothing";
}
} // namespace skillengine_test

namespace skillengine_test
{
TEST_F(SkillEngine, TheAttackPassivesNeedALevelAndTheAttackedOnesDoNot)
{
    Card* card = UserSide()->GetCard(0);
    struct Case
    {
        int32_t condition;
        uint8_t level;
        bool atAttack;
        bool atAttacked;
    };
    // Conditions 30 and 31 belong to the attacking side, 32 and 33 to the attacked one, and 22 to
    // neither. Level 0 blocks 31 but not 32, which is the difference under test.
    const Case cases[] = {
        {30, 1, true, false}, {31, 0, false, false}, {32, 0, false, true}, {33, 2, false, true}, {22, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.condition);
        Learn(card, 1, Row(560, eSkType::passive, {35}, eSKTARGET::SK_Tar_Me, {{c.condition, 0}}), c.level);
        EXPECT_EQ(skills->IsValidAtAttackPassiveSkill(card), c.atAttack);
        EXPECT_EQ(skills->IsValidAtAttackedPassiveSkill(card), c.atAttacked);
    }
    // A job skill counts whatever its level.
    Learn(card, 1, Row(561, eSkType::passive, {35}), 1);
    card->ListJobSkillList->Clear();
    // The job list holds row ids, not rows, so the skill is looked up again by its id when the
    // card is checked.
    card->ListJobSkillList->Add(Row(562, eSkType::job, {35}, eSKTARGET::SK_Tar_Me, {{31, 0}})->get_Sk_ID());
    EXPECT_TRUE(skills->IsValidAtAttackPassiveSkill(card));
    EXPECT_TRUE(skills->IsHavePassiveSkill(card, eSKCONDITION::SK_Con_AtAttackToYou));
}
} // namespace skillengine_test
