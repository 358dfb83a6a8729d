// The battle card model: clamps of hit points and gauges, derived stats from effect entries,
// death and rebirth on the clock, the effect upkeep, damage through skills and the passives that
// fire on the clock. Expected values are worked out by hand from the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/game/match/BattleCardFixture.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using battlecard_test::BattleCardTest;
using battlecard_test::g_Callbacks;
using KGameObject = KestoEngine::GameObject;

namespace
{
// Two callbacks that say in which order the card ran them.
class RebirthProbe : public brask::Object
{
    BRASK_CLASS(RebirthProbe, brask::Object)
public:
    void Update() { g_Callbacks.push_back("update"); }
    void Rebirth() { g_Callbacks.push_back("rebirth"); }
    // The method is found by its registered name and a parameter count of 0, so a name passed here
    // must be one that Register lists. The delegate is bound to this probe.
    System::Action* ActionOf(const char* method)
    {
        return static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), this,
            brask_class_get_method_from_name(RebirthProbe::StaticClass(), method, 0)));
    }
};
void RebirthProbe::Register(brask::ClassBuilder<RebirthProbe>& c)
{
    c.Name("", "RebirthProbe").Method("Update", &RebirthProbe::Update).Method("Rebirth", &RebirthProbe::Rebirth);
}

} // namespace

TEST_F(BattleCardTest, HitPointsAndGaugesKeepTheirClamps)
{
    Card* card = MakeCard();
    const int32_t maxHP = card->get_MaxHP();
    // The table below stores 12.346 and a later step sets 10. Both must lie under the maximum, or
    // the clamp would hide what is being checked.
    ASSERT_GT(maxHP, 20);
    struct HPCase
    {
        const char* name;
        float set;
        float stored;
    };
    // 12.34567 becomes 12.346, so the setter rounds to the nearest thousandth; cutting off would
    // give 12.345.
    const HPCase hp[] = {
        {"three decimals", 12.34567f, 12.346f},
        {"above the maximum", static_cast<float>(maxHP) + 50.0f, static_cast<float>(maxHP)},
        {"negative", -1.0f, 0.0f},
    };
    for (const HPCase& c : hp)
    {
        SCOPED_TRACE(c.name);
        card->set_HP(c.set);
        EXPECT_EQ(card->get_HP(), c.stored);
    }
    struct ATBCase
    {
        const char* name;
        int32_t set;
        int32_t stored;
    };
    for (const ATBCase& c :
         {ATBCase{"above full", 3500, 3000}, ATBCase{"negative", -5, 0}, ATBCase{"kept", 1234, 1234}})
    {
        SCOPED_TRACE(c.name);
        card->set_ATB(c.set);
        EXPECT_EQ(card->get_ATB(), c.stored);
    }
    // From 600 the gauge goes to 1500, which is half of the full 3000 and not half of what it held
    // (300).
    card->set_ATB(600);
    card->HalfATBByWait();
    EXPECT_EQ(card->get_ATB(), 1500);

    // A blacked-out card's gauge stands still; a live one moves by twice its speed.
    card->set_ATB(100);
    // Starting the count at 0 shows both outcomes: the blacked-out call leaves it at 0 and the
    // live call makes it 1.
    card->TickATB = 0;
    card->set_BlackOutTick(3);
    card->IncATB();
    EXPECT_EQ(card->get_ATB(), 100);
    EXPECT_EQ(card->TickATB, 0);
    // A negative black-out is stored as 0, which also ends the black-out of 3 set above and lets
    // the gauge move again.
    card->set_BlackOutTick(-4);
    EXPECT_EQ(card->get_BlackOutTick(), 0);
    // The last row of the hit point table left the card at 0, so it needs hit points again to
    // count as live.
    card->set_HP(10.0f);
    card->IncATB();
    // With a speed of 50 the gauge goes from 100 to 100 + 50 × 2 = 200. The minimum covers a card
    // fast enough to reach the full 3000 in one step.
    EXPECT_EQ(card->get_ATB(), std::min(3000, 100 + card->data->get_ActionSpeed() * 2));
    EXPECT_EQ(card->TickATB, 1);

    // Lowering the maximum far below 0 leaves 1.
    Add(card, eSKEFFECT::SK_Eff_DecMaxHP, -100000.0f);
    EXPECT_EQ(card->get_MaxHP(), 1);
}

TEST_F(BattleCardTest, RevisionTrimsAFullGaugeUnlessAnExtraActionCounts)
{
    Card* card = MakeCard();
    struct Case
    {
        const char* name;
        int32_t atb;
        bool extraAction;
        int32_t after;
    };
    // The limit is nine tenths of 3000, which is 2700. 2701 is the smallest gauge that gets
    // trimmed, and 2700 itself stays as it is.
    const Case cases[] = {
        {"just above nine tenths", 2701, false, 2700},
        {"exactly nine tenths", 2700, false, 2700},
        {"full with an extra action", 3000, true, 3000},
        {"full", 3000, false, 2700},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One card serves all rows, so the extra action of the third row has to go before the
        // fourth. Left in place, it would keep the gauge at 3000 where 2700 is expected.
        card->RemoveSKEffect(eSKEFFECT::SK_Eff_OneMoreAction);
        if (c.extraAction)
            Add(card, eSKEFFECT::SK_Eff_OneMoreAction, 1.0f);
        card->set_ATB(c.atb);
        card->RevisionATB();
        EXPECT_EQ(card->get_ATB(), c.after);
    }
}

TEST_F(BattleCardTest, StatsTakeTheEntriesThatCount)
{
    Card* card = MakeCard();
    const int32_t attack = card->data->get_Attack();
    const int32_t steal = card->data->get_Steal();
    ASSERT_GT(attack, 0);
    // Only the lowest decrease of kind 58 counts: −0.3 for both rates.
    Add(card, eSKEFFECT::SK_Eff_DecRateAtkSteal, -0.1f);
    // The two entries do not add up: the rate is −0.3 and not −0.4.
    Add(card, eSKEFFECT::SK_Eff_DecRateAtkSteal, -0.3f);
    EXPECT_EQ(card->get_RateAtkBySkill(), -0.3f);
    EXPECT_EQ(card->get_RateStealBySkill(), -0.3f);
    // The change is cut toward zero before it is added. With an attack of 105, 105 × −0.3 = −31.5
    // becomes −31, and the result is 74.
    EXPECT_EQ(card->get_ATK(), attack + static_cast<int32_t>(static_cast<float>(attack) * -0.3f));
    EXPECT_EQ(card->get_STEAL(), steal + static_cast<int32_t>(static_cast<float>(steal) * -0.3f));
    // The −0.3 entry must go first, or it would still be the lowest and the 0.2 below would have
    // no say.
    card->RemoveSKEffect(eSKEFFECT::SK_Eff_DecRateAtkSteal);
    Add(card, eSKEFFECT::SK_Eff_DecRateAtkSteal, 0.2f);
    // A value above 0 in this decrease kind yields a rate of 0, so such an entry cannot raise
    // attack or steal.
    EXPECT_EQ(card->get_RateAtkBySkill(), 0.0f);
    EXPECT_EQ(card->get_RateStealBySkill(), 0.0f);
    card->RemoveSKEffect(eSKEFFECT::SK_Eff_DecRateAtkSteal);

    // A dead entry, and one whose row needs a condition that it does not have, add nothing.
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 50.0f, 0, -1);
    Skill* needsOne = AddSkill(700, eSkType::active);
    // With 0 here the row asks for a condition to hold. The entry added next has none, so its 70
    // stays out of the attack.
    needsOne->set_Sk_condition_check(0);
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 70.0f, 700);
    EXPECT_EQ(card->get_ATK(), attack);
    // Reading a stat passes over entries that do not count but leaves them in the list.
    EXPECT_EQ(card->ListSKEffect->get_Count(), 2);
    // With Sk_condition_check 1 an entry without conditions counts.
    needsOne->set_Sk_condition_check(1);
    // Only the row changed, not the entry: the getter consults the row at each call, so the 70
    // counts at once. The dead entry's 50 still does not.
    EXPECT_EQ(card->get_ATK(), attack + 70);

    // Flat then rate: DEF = base + trunc(T7 + T9) + trunc(base × (T8 + T10)).
    const int32_t def = card->data->get_Defence();
    // The flat part is 10.5 − 3 = 7.5, cut to 7. With a base of 21 the rate adds 10.5, cut to 10,
    // so DEF is 21 + 7 + 10 = 38. The rate works on the base of 21, not on the 28 that includes
    // the flat part.
    Add(card, eSKEFFECT::SK_Eff_IncDef, 10.5f);
    Add(card, eSKEFFECT::SK_Eff_DecDef, -3.0f);
    Add(card, eSKEFFECT::SK_Eff_IncRateDef, 0.5f);
    EXPECT_EQ(card->get_DEF(), def + 7 + static_cast<int32_t>(static_cast<float>(def) * 0.5f));
    // Penetration is capped at 1.
    Add(card, eSKEFFECT::SK_Eff_IncRatePenetration, 0.8f);
    // 0.8 + 0.7 = 1.5 would be the plain sum, so this pair goes past the cap.
    Add(card, eSKEFFECT::SK_Eff_IncRatePenetration, 0.7f);
    EXPECT_EQ(card->get_RatePenetration(), 1.0f);
}

TEST_F(BattleCardTest, DeadCardsAreRebornAfterTwoRoundsOfTicks)
{
    struct Case
    {
        const char* name;
        int32_t incRoundTick;
        int32_t rebornOnTick;
    };
    // Two rounds of 5 are 10 ticks, and the card rises on the tick after them, the 11th. With 15 a
    // round it is 2 × 15 + 1 = 31.
    for (const Case& c : {Case{"5 ticks a round", 5, 11}, Case{"15 ticks a round", 15, 31}})
    {
        SCOPED_TRACE(c.name);
        BattlePlayManager::ResetForTests();
        // The list is shared by the rows; without clearing it the second row would find four
        // entries instead of two.
        g_Callbacks.clear();
        StartEngine(c.incRoundTick);
        Card* card = MakeCard();
        card->set_HP(0.0f);
        RebirthProbe* probe = brask::NewObject<RebirthProbe>();
        card->SetDead(probe->ActionOf("Update"), probe->ActionOf("Rebirth"));
        int32_t tick = 0;
        // The bound of 100 lies well above 31. A card that never rises ends the loop and fails on
        // the tick count instead of hanging the run.
        while (card->Has(CARDSTATUS::DIE) && tick < 100)
        {
            ++tick;
            card->ProcRebirth();
        }
        EXPECT_EQ(tick, c.rebornOnTick);
        // The hit points after rebirth come from the card's mental value: 0.5 gives 50. The
        // product is cut to a whole number.
        EXPECT_EQ(card->get_HP(), static_cast<float>(static_cast<int32_t>(card->get_Mental() * 100.0f)));
        // Over the whole countdown each callback runs once, the update before the rebirth, however
        // many ticks a round has.
        EXPECT_EQ(g_Callbacks, (std::vector<std::string>{"update", "rebirth"}));
        // Once the card is up the counter rests at −1, not at 0.
        EXPECT_EQ(card->m_nDeadTick, -1);
    }
}

TEST_F(BattleCardTest, DeathAndRevivalTriggersFireOnceAtTheirMoments)
{
    StartSkills();
    StartEngine(5);
    StartLog();
    Card* card = MakeCard();
    GiveTimingPassive(card, eSKCONDITION::SK_Con_Died, 1);
    GiveTimingPassive(card, eSKCONDITION::SK_Con_Revival, 2);
    card->SetDead(nullptr, nullptr);
    // 59 is the moment of the death condition. The card also holds a revival passive, which stays
    // quiet until the countdown is ended below.
    EXPECT_EQ(FiredMoments(), (std::vector<int32_t>{59}));
    // Dying again during the countdown fires nothing new (a later command, so that the log would
    // show a repeat of the line).
    BattleLogManager::get_Instance()->IncreaseLogIndex();
    card->SetDead(nullptr, nullptr);
    EXPECT_EQ(FiredMoments().size(), 1u);
    // No countdown ran: no revival triggers.
    Card* fresh = MakeCard();
    GiveTimingPassive(fresh, eSKCONDITION::SK_Con_Revival, 1);
    // This card holds a revival passive too but was never set dead, so resetting its counter must
    // leave the log at one line.
    fresh->InitDeadTick();
    EXPECT_EQ(FiredMoments().size(), 1u);
    // Here SetDead has started a countdown, so the same call does count as a revival and adds
    // moment 65 after 59.
    card->InitDeadTick();
    EXPECT_EQ(FiredMoments(), (std::vector<int32_t>{59, 65}));
}

TEST_F(BattleCardTest, DeathKeepsAceAndEndlessEntries)
{
    AddSkill(1, eSkType::ace);
    AddSkill(2, eSkType::passive, -1);
    // Skill 3 shares the −1 of skill 2, but it is an active skill with condition 48, and its entry
    // goes when the card dies.
    Skill* countMaintain = AddSkill(3, eSkType::active, -1);
    countMaintain->set_Sk_condition1(48);
    // A passive with 20 in place of −1 is not endless, so being passive alone does not save its
    // entry.
    AddSkill(4, eSkType::passive, 20);
    Card* card = MakeCard();
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 1);
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 2.0f, 2);
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 3.0f, 3);
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 4.0f, 4);
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 5.0f, 999); // no row: left alone
    card->SetDead(nullptr, nullptr);
    std::vector<int32_t> kept;
    for (SKCardEffect* e : *card->ListSKEffect)
        kept.push_back(e->SkillId);
    // The survivors stay in the order they were added: the ace, the endless passive and the entry
    // that has no row.
    EXPECT_EQ(kept, (std::vector<int32_t>{1, 2, 999}));
}

TEST_F(BattleCardTest, CreatingAndStackingEntries)
{
    Card* card = MakeCard();
    Skill* passive = AddSkill(10, eSkType::passive);
    Skill* active = AddSkill(11, eSkType::active);
    EXPECT_TRUE(card->ValidCreateSkill(passive));
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 10);
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 11);
    // An entry of skill 10 is now on the card, which bars the passive from being created again.
    // The active skill 11 has an entry as well and may still be created.
    EXPECT_FALSE(card->ValidCreateSkill(passive));
    EXPECT_TRUE(card->ValidCreateSkill(active));
    // Allowing the skill to stack lifts the bar, although its entry is still on the card.
    passive->set_Sk_skill_addon(1);
    EXPECT_TRUE(card->ValidCreateSkill(passive));

    // Stacking up to Sk_addon_max 2.
    passive->set_Sk_addon_max(2);
    SKCardEffect* entry = card->IsHaveAddOnSkillEffect(passive, eSKEFFECT::SK_Eff_IncAtk);
    ASSERT_NE(entry, nullptr);
    // One layer of two is taken, so exactly one more fits: the first call below succeeds and the
    // second meets the cap.
    entry->AddOnCount = 1;
    CardSkill* skill = CardSkill::New();
    skill->set_SkillId(10);
    skill->LivedATB = 40;
    skill->EffectCount = 5;
    EXPECT_TRUE(card->SetSuperPositionSKEffect(skill, entry, 0.5f));
    // The new value is added to the old one, 1.0 + 0.5 = 1.5, and the entry takes over the skill's
    // LivedATB of 40.
    EXPECT_EQ(entry->EffectValue, 1.5f);
    EXPECT_EQ(entry->AddOnCount, 2);
    EXPECT_EQ(entry->LivedATB, 40);
    // Set by hand so that the next call can be seen to switch it off.
    entry->IsEffectShow = true;
    skill->LivedATB = 77;
    // At the cap the call returns false and the value stays 1.5, yet it is not without effect:
    // LivedATB is renewed to 77 and the entry is marked as not shown. A caller must not read false
    // as "nothing changed".
    EXPECT_FALSE(card->SetSuperPositionSKEffect(skill, entry, 0.5f));
    EXPECT_EQ(entry->EffectValue, 1.5f);
    EXPECT_EQ(entry->LivedATB, 77);
    EXPECT_FALSE(entry->IsEffectShow);
    passive->set_Sk_skill_addon(0);
    // The entry is still on the card, but the lookup returns null once the row no longer allows
    // stacking.
    EXPECT_EQ(card->IsHaveAddOnSkillEffect(passive, eSKEFFECT::SK_Eff_IncAtk), nullptr);
}

TEST_F(BattleCardTest, EntriesAgeAndClearAfterActions)
{
    Card* card = MakeCard();
    const int32_t attack = card->data->get_Attack();
    // A LivedATB of 0 still counts toward the attack, unlike the −1 of a dead entry. It is the
    // clearing below that removes it.
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 9.0f, 0, 0);
    EXPECT_EQ(card->get_ATK(), attack + 9);
    card->UsedSKEffectClear();
    EXPECT_EQ(card->ListSKEffect->get_Count(), 0);

    AddSkill(20, eSkType::ace, 0);
    Skill* extra = AddSkill(21, eSkType::active, 0);
    // Skill 21 has the same 0 on its row as skill 22. The extra action, effect 39 on its row, is
    // what keeps its entry.
    extra->set_Sk_Effect1(39);
    AddSkill(22, eSkType::active, 0);
    Skill* countExecute = AddSkill(23, eSkType::active, 10);
    countExecute->set_Sk_condition1(53);
    AddSkill(24, eSkType::active, 10);
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 20, 0);
    Add(card, eSKEFFECT::SK_Eff_OneMoreAction, 1.0f, 21, 0);
    // The 5 left on the entry does not save it: its row has 0, it is no ace and it gives no extra
    // action.
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 22, 5);
    // Two entries of one row with condition 53 show that the entry's own LivedATB decides here:
    // the one at 0 goes and the one at 3 stays.
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 23, 0);
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 23, 3);
    // The same 10 on the row and 0 on the entry as for skill 23, but without condition 53, so it
    // stays.
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 24, 0);
    card->AllClearRemainSkillEffect();
    std::vector<std::pair<int32_t, int32_t>> kept;
    for (SKCardEffect* e : *card->ListSKEffect)
        kept.emplace_back(e->SkillId, e->LivedATB);
    // The pairs also show that the call only removes entries: the 3 of skill 23 is still 3.
    EXPECT_EQ(kept, (std::vector<std::pair<int32_t, int32_t>>{{20, 0}, {21, 0}, {23, 3}, {24, 0}}));
}

TEST_F(BattleCardTest, DamageThroughSkills)
{
    Card* defender = MakeCard(eChType::ATK, eChElement::fire);
    Card* attacker = MakeCard(eChType::ATK, eChElement::wind);
    // Two cards without an element draw against each other, so the sums on this pair show the
    // effect entries alone.
    Card* plain = MakeCard(eChType::ATK, eChElement::nothing);
    Card* plainAttacker = MakeCard(eChType::ATK, eChElement::nothing);

    // Rates multiply: 1 − 0.8 × 0.8.
    Add(plain, eSKEFFECT::SK_Eff_DecRateDamageToMe, -0.2f);
    Add(plain, eSKEFFECT::SK_Eff_DecRateDamageToMe, -0.2f);
    // Adding the two rates would give 0.4 instead of 0.36. The comparison allows for float
    // rounding in the product.
    EXPECT_FLOAT_EQ(plain->GetRateDamage(), 0.36f);
    plain->RemoveSKEffect(eSKEFFECT::SK_Eff_DecRateDamageToMe);

    // Rate 0.5 against penetration 0.6 (f 0.3): 1000 − 1000 × (0.5 − 0.15) = 650.
    Add(plain, eSKEFFECT::SK_Eff_DecRateDamageToMe, -0.5f);
    Add(plainAttacker, eSKEFFECT::SK_Eff_IncRatePenetration, 0.6f);
    // Without penetration the reduction would leave 500; with it, only 0.35 of the 1000 is taken
    // off.
    EXPECT_EQ(plain->GetDamageBySkill(plainAttacker, nullptr, 1000), 650);
    plain->RemoveSKEffect(eSKEFFECT::SK_Eff_DecRateDamageToMe);

    // A negative rate ignores penetration: 1000 − 1000 × (−0.5) = 1500.
    Add(plain, eSKEFFECT::SK_Eff_IncRateDamageToMe, 0.5f);
    // The attacker still has its 0.6 penetration. Were it applied here too, the result would be
    // 1000 + 1000 × 0.35 = 1350.
    EXPECT_EQ(plain->GetDamageBySkill(plainAttacker, nullptr, 1000), 1500);
    plain->RemoveSKEffect(eSKEFFECT::SK_Eff_IncRateDamageToMe);

    // Fire beats wind: the fire defender takes 25 % less from the wind attacker; the attacker's
    // increase entries of fire add 0.1 + 0.2: 750 × 1.3 = 975.
    EXPECT_EQ(defender->GetDamageBySkill(attacker, nullptr, 1000), 750);
    // The entries sit on the attacker but are chosen by the defender's element. They add up to 0.3
    // instead of multiplying, which would give 1.1 × 1.2 = 1.32.
    Add(attacker, eSKEFFECT::SK_Eff_IncRateDamageRedElement, 0.1f);
    Add(attacker, eSKEFFECT::SK_Eff_IncRateDamageRedElement, 0.2f);
    EXPECT_EQ(defender->GetDamageBySkill(attacker, nullptr, 1000), 975);
    // The defender's reduction of the attacker's element (wind, 49): 1000 × (1 − 0.4) = 600 × 0.75.
    Add(defender, eSKEFFECT::SK_Eff_DecRateDamageGreenElement, -0.4f);
    // Incoming damage of 0 comes out as 1.
    EXPECT_EQ(plain->GetDamageBySkill(plainAttacker, nullptr, 0), 1);
    // An element outside the table yields NOTHING, not the kind of some other element.
    EXPECT_EQ(Card::GetDecRateDamageSKEFFECTByElement(eChElement::MAX), eSKEFFECT::NOTHING);
    EXPECT_EQ(Card::GetIncRateDamageSKEFFECTByElement(eChElement::darkness),
              eSKEFFECT::SK_Eff_IncRateDamagePurpleElement);
}

TEST_F(BattleCardTest, JobSkillsByCharacterType)
{
    struct Case
    {
        eChType type;
        std::vector<int32_t> jobs;
    };
    const Case cases[] = {
        {eChType::PHY, {931, 932}}, {eChType::BAL, {911, 912}}, {eChType::INT, {941, 942}}, {eChType::SPD, {901}},
        {eChType::ABI, {921}},      {eChType::ATK, {}},         {eChType::SUP, {}},         {eChType::HER, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        Card* card = MakeCard(c.type);
        // Types without job skills still get a list, an empty one, which the copy relies on. The
        // order of the ids is compared too.
        std::vector<int32_t> jobs(card->ListJobSkillList->begin(), card->ListJobSkillList->end());
        EXPECT_EQ(jobs, c.jobs);
    }
}

TEST_F(BattleCardTest, TickPassivesFireOnRoundBoundariesOnly)
{
    StartSkills();
    BattlePlayManager* engine = StartEngine(5);
    Skill* tick = AddSkill(500, eSkType::passive);
    tick->set_Sk_condition1(57);
    // Condition 57 with value 2 means every second round: with 5 ticks a round, every 10 ticks.
    tick->set_Sk_condition_value1(2);
    tick->set_Sk_Success_Per(1.0f);
    tick->set_Sk_Effect1(35);
    tick->set_Sk_Target_Section(static_cast<int32_t>(eSKTARGET::SK_Tar_Me));
    // The main skill would match at 0, 5 and 10 with its value of 1. The expected counts show that
    // tick passives are not taken from the main skill.
    Skill* main = AddSkill(501, eSkType::passive);
    main->set_Sk_condition1(57);
    main->set_Sk_condition_value1(1);
    main->set_Sk_Success_Per(1.0f);
    Card* card = MakeCard(eChType::ATK, eChElement::nothing, 501);
    Character* row = CharInfoOf(card->data);
    (*row->m_Skill_IDs)[1] = 500;
    (*row->m_Skill_IDs)[2] = 500;
    // Both slots hold skill 500, and only the first has a level. A count of 2 below would mean
    // that the unlearnt slot fired as well.
    card->data->SetSpecializeLv(1, 2);
    card->data->SetSpecializeLv(2, 0);
    struct Case
    {
        int32_t roundTick;
        bool fires;
    };
    // 10 and 0 are multiples of 2 × 5. 11 is past the boundary, and 5 is a round boundary but only
    // the first of the two rounds.
    for (const Case& c : {Case{10, true}, Case{11, false}, Case{5, false}, Case{0, true}})
    {
        SCOPED_TRACE(c.roundTick);
        // The entry from the row before would otherwise be counted again.
        card->ListSKEffect->Clear();
        engine->m_nRoundTick = c.roundTick;
        card->CreatePassiveSkillByTick();
        // The learnt slot fires once, at its level; the slot without a level never.
        ASSERT_EQ(card->ListSKEffect->get_Count(), c.fires ? 1 : 0);
        if (c.fires)
        {
            EXPECT_EQ(card->ListSKEffect->get_Item(0)->SkillId, 500);
            EXPECT_EQ(card->ListSKEffect->get_Item(0)->EffectSkillLevel, 2);
        }
    }
}

TEST_F(BattleCardTest, InitGivesTheCoolTimeOfTheMatchClock)
{
    Skill* active = AddSkill(600, eSkType::active);
    active->set_Sk_Cool(4);
    {
        // This part has to come before StartEngine, as it shows the values a card gets with no
        // match running.
        SCOPED_TRACE("card popup");
        Card* card = MakeCard(eChType::ATK, eChElement::nothing, 600);
        // Without a match a round counts as 15 ticks: 4 × 15 = 60. The cool time is still given
        // back in rounds, 60 / 15 = 4.
        EXPECT_EQ(card->get_MaxSkillATB(), 60);
        EXPECT_EQ(card->get_CoolTime(), 4);
        EXPECT_FALSE(card->IsValidSkillATB());
    }
    {
        SCOPED_TRACE("match");
        StartEngine(5);
        Card* card = MakeCard(eChType::ATK, eChElement::nothing, 600);
        // The match clock has 5 ticks a round, so the same skill needs 4 × 5 = 20.
        EXPECT_EQ(card->get_MaxSkillATB(), 20);
        EXPECT_EQ(card->get_CoolTime(), 4);
    }
    {
        SCOPED_TRACE("tutorial");
        TutorialRecorder::Instance().SetProgressTutorial(true);
        Card* card = MakeCard(eChType::ATK, eChElement::nothing, 600);
        // During the tutorial nothing has to fill up, so the skill is ready at once even though
        // the match engine is still running.
        EXPECT_EQ(card->get_MaxSkillATB(), 0);
        EXPECT_TRUE(card->IsValidSkillATB());
    }
    Card* none = MakeCard();
    EXPECT_EQ(none->get_MaxSkillATB(), 0);
    EXPECT_EQ(none->get_CoolTime(), 0);
}

TEST_F(BattleCardTest, TheEnginesElementTableHoldsTheCycle)
{
    BattlePlayManager* engine = StartEngine(5);
    ASSERT_NE(engine->m_ListElementResult, nullptr);
    // The table is indexed by the element's number, so five elements need six places, and place 0
    // stays null.
    ASSERT_EQ(engine->m_ListElementResult->Length(), 6u);
    EXPECT_EQ((*engine->m_ListElementResult)[0], nullptr);
    // Each attacking element beats the next of the cycle and loses to the one before.
    const eChElement cycle[] = {eChElement::fire, eChElement::wind, eChElement::electric, eChElement::light,
                                eChElement::darkness};
    for (int i = 0; i < 5; ++i)
    {
        // Adding 4 modulo 5 steps back by one without a negative index. For fire (i = 0), the
        // beaten element is wind and the beater is cycle[4], darkness.
        const eChElement source = cycle[i], beaten = cycle[(i + 1) % 5], beater = cycle[(i + 4) % 5];
        SCOPED_TRACE(static_cast<int32_t>(source));
        BattlePlayManager::ElementResultList* list = (*engine->m_ListElementResult)[static_cast<uintptr_t>(source)];
        ASSERT_EQ(list->get_Count(), 2);
        EXPECT_EQ(list->get_Item(0)->eResult, eRESULT_ELEMENT::WIN);
        EXPECT_EQ(list->get_Item(0)->eElement, beaten);
        EXPECT_EQ(list->get_Item(1)->eResult, eRESULT_ELEMENT::LOSE);
        EXPECT_EQ(list->get_Item(1)->eElement, beater);
        // 0 and 6 lie outside the five elements, and the range also includes the source itself;
        // each of these must draw.
        for (int32_t target = 0; target <= 6; ++target)
        {
            const eChElement t = static_cast<eChElement>(target);
            const eRESULT_ELEMENT want = t == beaten   ? eRESULT_ELEMENT::WIN
                                         : t == beater ? eRESULT_ELEMENT::LOSE
                                                       : eRESULT_ELEMENT::DRAW;
            EXPECT_EQ(engine->GetResultElement(source, t), want) << target;
            // The static lookup must agree with the engine's table for every pair.
            EXPECT_EQ(BattlePlayManager::ResultOf(source, t), want) << target;
        }
    }
    // No element, or none of 1 to 5, draws against everything.
    for (int32_t source : {0, 6, -1})
        EXPECT_EQ(engine->GetResultElement(static_cast<eChElement>(source), eChElement::fire), eRESULT_ELEMENT::DRAW);
    // Refilling keeps two entries a list.
    engine->InitElementResult();
    // Filling has to empty the lists first; adding to the old entries would leave four.
    EXPECT_EQ((*engine->m_ListElementResult)[1]->get_Count(), 2);
    // Damage through skills asks the engine's table.
    Card* defender = MakeCard(eChType::ATK, eChElement::fire);
    Card* attacker = MakeCard(eChType::ATK, eChElement::wind);
    // The lookup starts from the defender: fire against wind is a win, which takes a quarter off.
    EXPECT_EQ(defender->GetDamageBySkill(attacker, nullptr, 1000), 750);
    (*engine->m_ListElementResult)[static_cast<uintptr_t>(eChElement::fire)]->Clear();
    // With the list of fire emptied the lookup finds no entry and draws, so the full 1000 goes
    // through. Wind's own list still names fire, which shows that the attacker's list plays no
    // part.
    EXPECT_EQ(defender->GetDamageBySkill(attacker, nullptr, 1000), 1000);
}
