// The round-tick family on the skill engine's world: every member made by its name, the change of
// each with its signed value cut toward zero, the Vorn members only in the match scene, and the HP
// and gauge members only while the card panel exists.
#include <string>

#include "game/match/CardPanelManager.h"
#include "game/player/ScreenServices.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/tick-effects/SK_RT_Eff_Base.h"
#include "tests/game/skills/SkillEngineWorld.h"

namespace skilleffects_test
{
using namespace game;
using skillengine_test::SkillEngine;

// Fixture for the round-tick tests: Card0 puts one rival card into a known state, and Tick builds
// a single entry on it and runs it, so a test compares plain numbers before and after.
class RoundTick : public SkillEngine
{
protected:
    void TearDown() override
    {
        // Some tests switch the match scene on, so it is switched off again here before the base
        // tears its world down, and a later test starts without the scene.
        SetMatchSceneLoaded(false);
        SkillEngine::TearDown();
    }
    // The rival card 0 with a maximum of 1000 HP at 500, a gauge of 1000 and 50 ball keeping.
    Card* Card0()
    {
        Card* card = RivalSide()->GetCard(0);
        card->ListSKEffect->Clear();
        // The base maximum is set before the HP because HP is held to the maximum, and the list is
        // cleared first so that no leftover entry can shift that maximum away from 1000.
        card->data->m_HitPointOrigin = 1000;
        EXPECT_EQ(card->get_MaxHP(), 1000);
        card->set_HP(500.0f);
        card->set_ATB(1000);
        card->set_Organic(50);
        return card;
    }
    // A round-tick entry of that kind and value on the card, run once.
    static bool Tick(Card* card, eRTSKEFFECT kind, float value)
    {
        // A new entry is made for each call, so two ticks on one card share nothing but the card.
        // The value goes in before CreateRTEffect, which makes the member for the kind, and
        // ExecuteRTEffect then applies it.
        SKCardRoundTickEffect* entry = SKCardRoundTickEffect::New();
        entry->EffectValue = value;
        entry->CreateRTEffect(card, kind);
        EXPECT_NE(entry->Skill_RT_Effect.Get(), nullptr);
        return entry->ExecuteRTEffect();
    }
};

TEST_F(RoundTick, EveryMemberIsMadeByItsName)
{
    for (int32_t value = 0; value <= 8; ++value)
    {
        // The integer is both the argument of the factory and the value of the enum, so a member
        // renamed or moved out of order on one side makes the class name differ from the enum
        // name.
        SK_RT_Eff_Base* made = SkillClasses::NewRoundTickEffect(value);
        ASSERT_NE(made, nullptr) << value;
        EXPECT_EQ(std::string(brask_class_get_name(made->GetClass())), EnumName(static_cast<eRTSKEFFECT>(value)));
    }
}

TEST_F(RoundTick, EachMemberAddsItsSignedValueCutTowardZero)
{
    struct Case
    {
        const char* name;
        eRTSKEFFECT kind;
        float value;
        float hp;
        int32_t atb;
        int32_t organic;
        int32_t vorns;
    };
    // Cutting toward zero shows in the negative rows: -20.7 takes 20 HP and leaves 480, where
    // rounding down would leave 479. The HP rates are shares of the maximum, not of the current
    // HP: 0.05 x 1000 adds 50 to 500. A change smaller than one point, such as -0.0005 x 1000 =
    // -0.5, becomes 0. The gauge stays within 0 and 3000, so 1000 + 2500 ends at 3000.
    const Case cases[] = {
        {"HP +20.7", eRTSKEFFECT::SK_RT_Eff_IncHP, 20.7f, 520.0f, 1000, 50, 100},
        {"HP -20.7", eRTSKEFFECT::SK_RT_Eff_IncHP, -20.7f, 480.0f, 1000, 50, 100},
        {"HP rate +0.05 of 1000", eRTSKEFFECT::SK_RT_Eff_IncRateHP, 0.05f, 550.0f, 1000, 50, 100},
        {"HP rate -0.05 of 1000", eRTSKEFFECT::SK_RT_Eff_DecRateHP, -0.05f, 450.0f, 1000, 50, 100},
        {"HP rate -0.0005 of 1000 is nothing", eRTSKEFFECT::SK_RT_Eff_DecRateHP, -0.0005f, 500.0f, 1000, 50, 100},
        {"HP up to the maximum", eRTSKEFFECT::SK_RT_Eff_IncHP, 900.0f, 1000.0f, 1000, 50, 100},
        {"gauge +300.9", eRTSKEFFECT::SK_RT_Eff_IncATB, 300.9f, 500.0f, 1300, 50, 100},
        {"gauge -300", eRTSKEFFECT::SK_RT_Eff_DecATB, -300.0f, 500.0f, 700, 50, 100},
        {"gauge up to full", eRTSKEFFECT::SK_RT_Eff_IncATB, 2500.0f, 500.0f, 3000, 50, 100},
        {"gauge down to empty", eRTSKEFFECT::SK_RT_Eff_DecATB, -1500.0f, 500.0f, 0, 50, 100},
        {"ball keeping damage -5", eRTSKEFFECT::SK_RT_Eff_OrganicDamage, -5.0f, 500.0f, 1000, 45, 100},
        {"ball keeping damage +5: the sign decides", eRTSKEFFECT::SK_RT_Eff_OrganicDamage, 5.0f, 500.0f, 1000, 55, 100},
        {"ball keeping recovery -5.9", eRTSKEFFECT::SK_RT_Eff_OrganicRecovery, -5.9f, 500.0f, 1000, 45, 100},
        {"Vorns +0.2", eRTSKEFFECT::SK_RT_Eff_IncRateVorns, 0.2f, 500.0f, 1000, 50, 120},
        {"Vorns -0.2", eRTSKEFFECT::SK_RT_Eff_DecRateVorns, -0.2f, 500.0f, 1000, 50, 80},
        {"Vorns -0.005 is nothing", eRTSKEFFECT::SK_RT_Eff_DecRateVorns, -0.005f, 500.0f, 1000, 50, 100},
    };
    SetMatchSceneLoaded(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Card* card = Card0();
        // Both sides start at 100 in each case, so the checks below can tell a change on the
        // card's own side from one that reached the other side.
        RivalSide()->set_BattleVorns(100);
        UserSide()->set_BattleVorns(100);
        EXPECT_TRUE(Tick(card, c.kind, c.value));
        EXPECT_EQ(card->get_HP(), c.hp);
        EXPECT_EQ(card->get_ATB(), c.atb);
        EXPECT_EQ(card->get_Organic(), c.organic);
        EXPECT_EQ(RivalSide()->get_BattleVorns(), c.vorns);
        EXPECT_EQ(UserSide()->get_BattleVorns(), 100);
    }
}

TEST_F(RoundTick, TheVornMembersActOnlyInTheMatchScene)
{
    Card* card = Card0();
    RivalSide()->set_BattleVorns(100);
    SetMatchSceneLoaded(false);
    Tick(card, eRTSKEFFECT::SK_RT_Eff_IncRateVorns, 0.2f);
    Tick(card, eRTSKEFFECT::SK_RT_Eff_DecRateVorns, -0.5f);
    EXPECT_EQ(RivalSide()->get_BattleVorns(), 100);
    // The same +0.2 that did nothing a moment ago now gives 120, so the scene alone makes the
    // difference and the two earlier ticks left nothing behind.
    SetMatchSceneLoaded(true);
    Tick(card, eRTSKEFFECT::SK_RT_Eff_IncRateVorns, 0.2f);
    EXPECT_EQ(RivalSide()->get_BattleVorns(), 120);
}

TEST_F(RoundTick, AnHPTickThatEmptiesTheHPTakesTheCardDownOnItsView)
{
    Card* card = Card0();
    Bind(RivalSide(), 0, card, eDETAILPOS::CENTER);
    // The share is taken from the maximum of 1000: the first tick removes 300 and leaves 200, and
    // the second would reach -100 but ends at 0. A share of the current HP would have left 350
    // after the first tick.
    Tick(card, eRTSKEFFECT::SK_RT_Eff_DecRateHP, -0.3f);
    EXPECT_EQ(card->get_HP(), 200.0f);
    EXPECT_TRUE(card->IsAlive());
    Tick(card, eRTSKEFFECT::SK_RT_Eff_DecRateHP, -0.3f);
    EXPECT_EQ(card->get_HP(), 0.0f) << "the setter keeps HP at 0; the members keep no floor";
    EXPECT_FALSE(card->IsAlive());
}

TEST_F(RoundTick, WithoutACardPanelTheHPAndGaugeMembersChangeNothing)
{
    Card* card = Card0();
    // The panel is dropped only after the card is prepared, so the HP of 500 and the gauge of 1000
    // are in place before the members lose it.
    CardPanelManager::ResetForTests();
    for (eRTSKEFFECT kind :
         {eRTSKEFFECT::SK_RT_Eff_IncHP, eRTSKEFFECT::SK_RT_Eff_IncRateHP, eRTSKEFFECT::SK_RT_Eff_DecRateHP,
          eRTSKEFFECT::SK_RT_Eff_IncATB, eRTSKEFFECT::SK_RT_Eff_DecATB})
    {
        SCOPED_TRACE(EnumName(kind));
        // The values are large enough that a member which did act would be noticed. The gauge
        // lowerer gets +100 too, which would raise the gauge, since the sign of the value decides
        // the direction.
        Tick(card, kind, kind == eRTSKEFFECT::SK_RT_Eff_DecRateHP ? -0.1f : 100.0f);
        EXPECT_EQ(card->get_HP(), 500.0f);
        EXPECT_EQ(card->get_ATB(), 1000);
    }
    // The ball-keeping members need no panel.
    Tick(card, eRTSKEFFECT::SK_RT_Eff_OrganicRecovery, 3.0f);
    EXPECT_EQ(card->get_Organic(), 53);
}
} // namespace skilleffects_test
