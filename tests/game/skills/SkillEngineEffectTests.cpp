// The skill engine's effect base: the stacking rules of raising and lowering entries, and the
// absorbing, keeper-attack and black-out members acting on both sides.
#include "game/match/BattleCard.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/skills/SkillEngineWorld.h"

namespace skillengine_test
{
// Gives the tests a plain effect base for calling the stacking rules directly. The tests of single
// effects instead build a skill from a row and run the effect object in its SkillEffectList.
class SkillEffects : public SkillEngine
{
protected:
    SK_Eff_Base* base = nullptr;
    void SetUp() override
    {
        SkillEngine::SetUp();
        base = brask::NewObject<SK_Eff_Base>();
    }
    // A skill of the row owned by the player's card 0.
    CardSkill* Owned(Skill* row) { return Passive(UserSide()->GetCard(0), row); }
};

// AddIncCardSkillEffect answers in two ways: the returned pointer is the new entry or null, and
// enabled tells whether the value on the card changed.
TEST_F(SkillEffects, AnEqualRaisingPassiveIsRefreshedAndALesserOneReplaced)
{
    Card* card = RivalSide()->GetCard(0);
    Skill* row = Row(300, eSkType::passive, {35});
    CardSkill* skill = Owned(row);
    bool enabled = false;
    SKCardEffect* first =
        base->AddIncCardSkillEffect(enabled, skill, card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.2f, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(enabled);
    // The life is lowered by hand so that a refresh, which sets it back to the skill's life, can
    // be told from no action.
    first->LivedATB = 3;
    EXPECT_EQ(base->AddIncCardSkillEffect(enabled, skill, card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.2f, 1),
              nullptr);
    EXPECT_FALSE(enabled) << "equal: refreshed";
    EXPECT_EQ(first->LivedATB, skill->LivedATB);
    EXPECT_EQ(EntriesOf(card, 300).size(), 1u);
    SKCardEffect* stronger =
        base->AddIncCardSkillEffect(enabled, skill, card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.3f, 1);
    EXPECT_TRUE(enabled);
    // The list holds the new entry alone, so 0.3 took the place of 0.2 and was not added beside
    // it.
    EXPECT_EQ(EntriesOf(card, 300), (std::vector<SKCardEffect*>{stronger}));
    // An active skill adds one entry per firing.
    Skill* active = Row(301, eSkType::active, {35});
    // Two firings of the same value, which a passive would merge into one entry.
    for (int i = 0; i < 2; ++i)
        base->AddIncCardSkillEffect(enabled, Owned(active), card, active, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.2f, 1);
    EXPECT_EQ(EntriesOf(card, 301).size(), 2u);
}

// For lowering entries the stronger one is the more negative. A held -0.3 beats a new -0.2 and has
// its life renewed, while an equal value is replaced, where a raising passive would be refreshed.
TEST_F(SkillEffects, AnEqualLoweringPassiveIsReplacedAndAStrongerOneKept)
{
    struct Case
    {
        const char* name;
        float held;
        bool enabled;
        bool replaced;
    };
    for (const Case& c :
         {Case{"held -0.2, new -0.2", -0.2f, true, true}, Case{"held -0.3, new -0.2", -0.3f, false, false},
          Case{"held -0.1, new -0.2", -0.1f, true, true}})
    {
        SCOPED_TRACE(c.name);
        Card* card = RivalSide()->GetCard(1);
        // The cases share one card and one row id, so an entry left by the previous case would
        // take part in the comparison.
        card->ListSKEffect->Clear();
        Skill* row = Row(302, eSkType::passive, {35});
        bool enabled = false;
        SKCardEffect* held =
            base->AddDecCardSkillEffect(enabled, Owned(row), card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, c.held, 1);
        held->LivedATB = 1;
        SKCardEffect* made =
            base->AddDecCardSkillEffect(enabled, Owned(row), card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, -0.2f, 1);
        EXPECT_EQ(enabled, c.enabled);
        // One entry remains whichever way the case goes; lowering passives of one row do not pile
        // up.
        ASSERT_EQ(EntriesOf(card, 302).size(), 1u);
        if (c.replaced)
        {
            EXPECT_NE(made, held);
            EXPECT_EQ(EntriesOf(card, 302)[0]->EffectValue, -0.2f);
        }
        else
        {
            EXPECT_EQ(made, nullptr);
            // A newly built skill of the same row supplies the full life to compare with, as the
            // held entry was set to 1.
            EXPECT_EQ(held->LivedATB, Owned(row)->LivedATB) << "refreshed";
        }
    }
}

// With an addon limit of 3, firings of 0.1 grow a single entry to 0.3. The fourth firing changes
// no value and still returns that entry, unlike the refresh of an ordinary passive, which returns
// null.
TEST_F(SkillEffects, AStackingSkillAddsUpToItsMaximumThenOnlyRenewsTheLife)
{
    Card* card = RivalSide()->GetCard(2);
    Skill* row = Row(303, eSkType::passive, {35});
    row->set_Sk_skill_addon(1);
    row->set_Sk_addon_max(3);
    bool enabled = false;
    SKCardEffect* entry = nullptr;
    for (int firing = 1; firing <= 3; ++firing)
    {
        entry =
            base->AddIncCardSkillEffect(enabled, Owned(row), card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.1f, 1);
        EXPECT_TRUE(enabled) << firing;
    }
    EXPECT_EQ(entry->AddOnCount, 3);
    EXPECT_FLOAT_EQ(entry->EffectValue, 0.3f);
    // The life and the show flag are both changed beforehand, because the fourth firing has to
    // reset the two of them.
    entry->LivedATB = 2;
    entry->IsEffectShow = true;
    EXPECT_EQ(base->AddIncCardSkillEffect(enabled, Owned(row), card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.1f, 1),
              entry);
    EXPECT_FALSE(enabled);
    EXPECT_FLOAT_EQ(entry->EffectValue, 0.3f);
    EXPECT_EQ(entry->LivedATB, Owned(row)->LivedATB);
    EXPECT_FALSE(entry->IsEffectShow);
    EXPECT_EQ(EntriesOf(card, 303).size(), 1u);
}

// An item skill aimed at a whole side follows its own rule: a weaker value neither replaces the
// held entry nor renews its life, while a stronger one replaces it.
TEST_F(SkillEffects, ATeamWideItemSkillLeavesAStrongerHeldItemEntryAlone)
{
    Card* card = RivalSide()->GetCard(3);
    Skill* row = Row(304, eSkType::item, {35}, eSKTARGET::SK_Tar_Enemy);
    bool enabled = false;
    SKCardEffect* held =
        base->AddIncCardSkillEffect(enabled, Owned(row), card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.5f, 1);
    held->LivedATB = 1;
    // 0.4 is below the held 0.5, so the entry must keep the life of 1 set just above.
    EXPECT_EQ(base->AddIncCardSkillEffect(enabled, Owned(row), card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.4f, 1),
              nullptr);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(held->LivedATB, 1) << "no refresh";
    base->AddIncCardSkillEffect(enabled, Owned(row), card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.6f, 1);
    EXPECT_TRUE(enabled);
    ASSERT_EQ(EntriesOf(card, 304).size(), 1u);
    EXPECT_EQ(EntriesOf(card, 304)[0]->EffectValue, 0.6f);
}

TEST_F(SkillEffects, AbsorbHPTakesWhatTheTargetsHaveDownToOne)
{
    LogCapture log;
    Card* absorber = UserSide()->GetCard(0);
    Card* weak = RivalSide()->GetCard(0);
    Card* strong = RivalSide()->GetCard(1);
    // The raised maximum leaves room for the amounts used below: the absorber can gain 299, and
    // the strong target can lose the full 500.
    for (Card* c : {absorber, weak, strong})
        Add(c, eSKEFFECT::SK_Eff_IncMaxHP, 1000.0f);
    absorber->set_HP(100.0f);
    weak->set_HP(300.0f);
    strong->set_HP(static_cast<float>(strong->get_MaxHP()));
    Skill* row = Row(305, eSkType::active, {88}, eSKTARGET::SK_Tar_Enemy, {}, 500.0f);
    CardSkill* skill = Owned(row);
    SK_Eff_Base::CardList* targets = SK_Eff_Base::CardList::New();
    targets->Add(weak);
    skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, 1);
    EXPECT_EQ(weak->get_HP(), 1.0f);
    // The target had 300 and stops at 1, so 299 are handed over although the skill asks for 500.
    EXPECT_EQ(absorber->get_HP(), 100.0f + 299.0f);
    EXPECT_EQ(LogCapture::Count("SkillEffect SK_Eff_AbsorbHP Value is 500."), 1) << LogCapture::All();
    ASSERT_EQ(EntriesOf(weak, 305).size(), 1u);
    // The target keeps an entry of the skill, but one marked as not to be shown.
    EXPECT_FALSE(EntriesOf(weak, 305)[0]->IsEffectShow);
    // Gains stop at the absorber's maximum.
    absorber->set_HP(static_cast<float>(absorber->get_MaxHP()) - 10.0f);
    targets->Clear();
    targets->Add(strong);
    skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, 1);
    EXPECT_EQ(absorber->get_HP(), static_cast<float>(absorber->get_MaxHP()));
}

// The absorber gains what the other side loses and not what the skill asks for: the rival has 10,
// so the player goes from 100 to 110.
TEST_F(SkillEffects, AbsorbVornsMovesWhatTheSideReallyLoses)
{
    LogCapture log;
    UserSide()->set_BattleVorns(100);
    RivalSide()->set_BattleVorns(10);
    Skill* row = Row(306, eSkType::active, {87}, eSKTARGET::SK_Tar_YourOne, {}, 50.0f);
    CardSkill* skill = Owned(row);
    SK_Eff_Base::CardList* targets = SK_Eff_Base::CardList::New();
    targets->Add(RivalSide()->GetCard(4));
    skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, 1);
    // Half of the rival's own 10 would leave 5. The side is emptied, so the share is not measured
    // on what the target holds.
    EXPECT_EQ(RivalSide()->get_BattleVorns(), 0);
    EXPECT_EQ(UserSide()->get_BattleVorns(), 110);
    // The entry is placed on the absorbing card and holds the row value 50 as the fraction 0.5.
    ASSERT_EQ(EntriesOf(UserSide()->GetCard(0), 306).size(), 1u);
    EXPECT_FLOAT_EQ(EntriesOf(UserSide()->GetCard(0), 306)[0]->EffectValue, 0.5f);
    EXPECT_TRUE(EntriesOf(UserSide()->GetCard(0), 306)[0]->IsEffectShow);
    EXPECT_EQ(LogCapture::Count("SkillEffect SK_Eff_AbsorbVorns Value is 0.5."), 1) << LogCapture::All();
}

// Runs three effects whose row value of 10 means a tenth. Each checks that the absorber gains
// exactly what the target lost.
TEST_F(SkillEffects, TheRateAbsorbersTakeShares)
{
    Card* own = UserSide()->GetCard(0);
    Card* target = RivalSide()->GetCard(0);
    SK_Eff_Base::CardList* targets = SK_Eff_Base::CardList::New();
    targets->Add(target);

    target->set_HP(static_cast<float>(target->get_MaxHP()));
    // Starting at 1 leaves the absorber room for the whole share, so its maximum does not
    // interfere.
    own->set_HP(1.0f);
    Skill* hp = Row(307, eSkType::active, {89}, eSKTARGET::SK_Tar_Enemy, {}, 10.0f);
    CardSkill* skill = Owned(hp);
    skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, 1);
    // The share is cut to a whole number before it is moved, and both sides use that same number.
    const int32_t taken = static_cast<int32_t>(0.1f * static_cast<float>(target->get_MaxHP()));
    EXPECT_EQ(target->get_HP(), static_cast<float>(target->get_MaxHP() - taken));
    EXPECT_EQ(own->get_HP(), 1.0f + static_cast<float>(taken));

    target->set_ATB(200);
    own->set_ATB(0);
    Skill* atb = Row(308, eSkType::active, {90}, eSKTARGET::SK_Tar_Enemy, {}, 10.0f);
    skill = Owned(atb);
    skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, 1);
    EXPECT_EQ(target->get_ATB(), 0) << "300 asked, 200 held";
    EXPECT_EQ(own->get_ATB(), 200);
    EXPECT_EQ(EntriesOf(own, 308).size(), 1u);

    // The attack is read before the effect runs, because afterwards get_ATK already includes the
    // lowering entry.
    const int32_t atk = target->get_ATK();
    Skill* steal = Row(309, eSkType::active, {91}, eSKTARGET::SK_Tar_Enemy, {}, 10.0f);
    skill = Owned(steal);
    skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, 1);
    const SKCardEffect* lowered = target->GetSKCardEffect(eSKEFFECT::SK_Eff_DecAtkSteal);
    ASSERT_NE(lowered, nullptr);
    // The loss is stored as a negative whole number: an attack of 57 would give 5.7, cut to -5.
    EXPECT_EQ(lowered->EffectValue, -static_cast<float>(static_cast<int32_t>(0.1f * static_cast<float>(atk))));
    const SKCardEffect* raised = own->GetSKCardEffect(eSKEFFECT::SK_Eff_IncAtkSteal);
    ASSERT_NE(raised, nullptr);
    // The gain is compared with the real drop in the target's attack, which ties the two entries
    // together.
    EXPECT_EQ(raised->EffectValue, static_cast<float>(atk - target->get_ATK()));
}

// Both cards are in the target list, so it is the effect itself that passes over the keeper and
// not the choice of targets.
TEST_F(SkillEffects, BlackOutSkipsKeepersAndCountsGameMinutes)
{
    LogCapture log;
    Card* keeper = RivalSide()->GetCard(10);
    keeper->IsGK = true;
    Card* field = RivalSide()->GetCard(5);
    Skill* row = Row(310, eSkType::active, {41}, eSKTARGET::SK_Tar_Enemy, {}, 2.0f);
    CardSkill* skill = Owned(row);
    SK_Eff_Base::CardList* targets = SK_Eff_Base::CardList::New();
    targets->Add(keeper);
    targets->Add(field);
    skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, 1);
    EXPECT_EQ(keeper->get_BlackOutTick(), 0);
    EXPECT_TRUE(EntriesOf(keeper, 310).empty());
    // The row value 2 counts game minutes, turned into ticks by the round's tick step. It is not
    // treated as a percentage, as the logged value of 2 confirms.
    EXPECT_EQ(field->get_BlackOutTick(), 2 * engine->IncRoundTick);
    EXPECT_EQ(EntriesOf(field, 310).size(), 1u);
    EXPECT_EQ(LogCapture::Count("SkillEffect SK_Eff_BlackOut Value is 2."), 1) << LogCapture::All();
}

TEST_F(SkillEffects, TheKeeperAttackBonusLogsUnderItsOwnName)
{
    LogCapture log;
    Skill* row = Row(311, eSkType::passive, {35}, eSKTARGET::SK_Tar_Me, {}, 20.0f);
    // FireSkill finds the targets from the row, here the owner itself, so no target list is built.
    BattleSkillManager::FireSkill(Owned(row), 1);
    ASSERT_EQ(EntriesOf(UserSide()->GetCard(0), 311).size(), 1u);
    EXPECT_FLOAT_EQ(EntriesOf(UserSide()->GetCard(0), 311)[0]->EffectValue, 0.2f);
    EXPECT_EQ(LogCapture::Count("SkillEffect SK_Eff_AddDamageToGK Value is 0.2."), 1) << LogCapture::All();
}

// The matching rates scale the value: 0.2 * (1 + 0.5) = 0.3 for strengthening and 0.2 * (1 - 0.25)
// = 0.15 for debuffs. No passive type, or no card, leaves the value as it was.
TEST_F(SkillEffects, PassiveTypeRatesRaiseTheValue)
{
    Card* card = RivalSide()->GetCard(0);
    Add(card, eSKEFFECT::SK_Eff_IncRateStrengthenType, 0.5f);
    Add(card, eSKEFFECT::SK_Eff_DecRateDebuffType, -0.25f);
    EXPECT_FLOAT_EQ(base->GetEffectValueByPassiveTypeSkill(card, ePASSIVETYPE::STRENGTHEN, 0.2f), 0.3f);
    EXPECT_FLOAT_EQ(base->GetEffectValueByPassiveTypeSkill(card, ePASSIVETYPE::DEBUFF, 0.2f), 0.15f);
    EXPECT_FLOAT_EQ(base->GetEffectValueByPassiveTypeSkill(card, ePASSIVETYPE::NONE, 0.2f), 0.2f);
    EXPECT_FLOAT_EQ(base->GetEffectValueByPassiveTypeSkill(nullptr, ePASSIVETYPE::STRENGTHEN, 0.2f), 0.2f);
}

// Changes one field of the same row at a time, so each change of answer can be traced to the
// target section, the second condition or the type.
TEST_F(SkillEffects, TheRangeAndWeatherTestsReadTheRow)
{
    Skill* row = Row(312, eSkType::item, {30}, eSKTARGET::SK_Tar_AliveMyTeam);
    EXPECT_TRUE(base->IsRangeItemSkill(row));
    row->set_Sk_Target_Section(static_cast<int32_t>(eSKTARGET::SK_Tar_Me));
    EXPECT_FALSE(base->IsRangeItemSkill(row));
    EXPECT_TRUE(base->IsWeatherSkillInfluenceMaxHP(row, eSKEFFECT::SK_Eff_IncRateMaxHP));
    (*row->get_SkSkConditionInfoList())[1]->set_Sk_condition(7);
    // Condition 7 in the second place blocks the maximum HP rate, while the attack rate on the
    // next line still passes.
    EXPECT_FALSE(base->IsWeatherSkillInfluenceMaxHP(row, eSKEFFECT::SK_Eff_IncRateMaxHP));
    EXPECT_TRUE(base->IsWeatherSkillInfluenceMaxHP(row, eSKEFFECT::SK_Eff_IncRateAtk));
    row->set_Sk_Type(eSkType::job);
    // For a job row the attack rate, accepted just before, is refused as well.
    EXPECT_FALSE(base->IsWeatherSkillInfluenceMaxHP(row, eSKEFFECT::SK_Eff_IncRateAtk));
}
} // namespace skillengine_test
