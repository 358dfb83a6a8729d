// The effect members that act at once, on the skill engine's world with the rival's cards bound to
// views: the HP lowerers with their floor of 1 and their skip of cards that are down, the gauge
// and Vorn changes per card, the healing with the received-healing rate and the active heal's
// decrease, the maximum-HP rise, the extra action, and when an HP entry is shown on its view.
#include <string>
#include <vector>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "game/battle-ui/CardSkillEffectHP.h"
#include "game/match/BattleCard.h"
#include "game/player/InvenCard.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/skills/SkillEngineWorld.h"

namespace skilleffects_test
{
using namespace game;
using skillengine_test::SkillEngine;
using KGameObject = KestoEngine::GameObject;

// Fixture for the members that change HP, gauge, Vorns or the extra action while they fire. Fresh
// resets a rival card, Effect builds a one-effect row, and Fire runs that row from the player's
// side on a list of cards that the test picks itself.
class AtOnce : public SkillEngine
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the sides, the cards and the skill manager used
        // below belong to its world.
        SkillEngine::SetUp();
        InstallCloningIntoBindings();
        InstallZedaDurerurodTransfer();
        // The floating HP entries the views make when an entry is shown.
        KGameObject* prefab = KGameObject::New(Str("SkillEffectHP"));
        prefab->AddComponent<CardSkillEffectHP>();
        prefab->SetActive(false);
        skills->SkillEffectHPPrefab = prefab;
        // Only the rival cards 0 to 2 get a view and a parent object for the floating entries.
        // Card 3 is left without one, and the display test relies on that.
        for (int i = 0; i < 3; ++i)
        {
            BattleCard* view = Bind(RivalSide(), i, RivalSide()->GetCard(i), eDETAILPOS::CENTER);
            KGameObject* entries = KGameObject::New(Str("SkillEffectHP"));
            entries->get_transform()->SetParent(view->get_transform());
            view->m_ParentSkillEffectHP = entries;
        }
    }
    // The rival card i with no entries, a maximum of `maxHP` (a base of that much) at full HP.
    Card* Fresh(int i, int32_t maxHP = 1000)
    {
        Card* card = RivalSide()->GetCard(i);
        card->ListSKEffect->Clear();
        card->HaveOneMoreAction = false;
        // The maximum goes in before the HP, since HP is capped by it. The entries are cleared
        // earlier for the same reason: a held maximum-HP entry would make the check on the next
        // line fail.
        card->data->m_HitPointOrigin = maxHP;
        EXPECT_EQ(card->get_MaxHP(), maxHP) << "the test card's maximum HP is its base";
        card->set_HP(static_cast<float>(maxHP));
        card->set_ATB(0);
        return card;
    }
    // Fires effect 0 of the skill on the cards; the skill is the player's card 0's.
    CardSkill* Fire(Skill* row, std::vector<Card*> cards)
    {
        // A new CardSkill is built from the row on each call, so firing the same row twice gives
        // two skill objects with one skill id. The tests on refused entries depend on this.
        CardSkill* skill = Passive(UserSide()->GetCard(0), row);
        SK_Eff_Base::CardList* targets = SK_Eff_Base::CardList::New();
        for (Card* card : cards)
            targets->Add(card);
        // The targets are passed in directly, so the row's own target kind does not choose the
        // cards here. The last two arguments are the effect's index in the skill and the skill
        // level.
        skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, 1);
        return skill;
    }
    // The value is written as in a skill row: a flat member uses 20 as 20, while a rate member
    // turns it into 0.2.
    Skill* Effect(int32_t id, int32_t effect, float value, eSkType type = eSkType::passive)
    {
        return Row(id, type, {effect}, eSKTARGET::SK_Tar_Enemy, {}, value);
    }
};

TEST_F(AtOnce, ACardThatIsDownGetsNothingFromTheHPLowerersButTheGaugeAndVornChanges)
{
    struct Case
    {
        int32_t effect;
        bool entry;
    };
    // 79, 63, 80 and 31 lower HP or maximum HP and leave no entry on a card that is down. 27
    // lowers the gauge and 29 the Vorns, and both still add their entry and act.
    const Case cases[] = {{79, false}, {63, false}, {80, false}, {31, false}, {27, true}, {29, true}};
    int32_t id = 3000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.effect);
        Card* down = Fresh(0);
        down->set_HP(0.0f);
        down->set_ATB(2000);
        RivalSide()->set_BattleVorns(100);
        ASSERT_TRUE(down->IsDie());
        // Each case uses a new skill id, so the entries counted by id below come from this firing
        // alone.
        Fire(Effect(++id, c.effect, 20.0f), {down});
        EXPECT_EQ(EntriesOf(down, id).size(), c.entry ? 1u : 0u);
        EXPECT_EQ(down->get_HP(), 0.0f) << "never raised to the floor";
        // The gauge loses 0.2 of a full 3000, which is 600, so 2000 becomes 1400.
        EXPECT_EQ(down->get_ATB(), c.effect == 27 ? 1400 : 2000);
        EXPECT_EQ(RivalSide()->get_BattleVorns(), c.effect == 29 ? 80 : 100);
    }
}

TEST_F(AtOnce, TheHPLowerersNeverBringACardDown)
{
    struct Case
    {
        const char* name;
        int32_t effect;
        float value; // the row's value
        float hp;
        float expected;
    };
    // At 30 HP a loss of 50 would give -20 and ends at 1, and a card at 0.5 HP is lifted to 1. The
    // rate is taken from the maximum and cut to a whole number: 0.1234 x 1000 = 123.4 removes 123.
    // A lower flat maximum also takes its amount from the HP when the card is far below the
    // maximum, so 400 becomes 300 rather than staying at 400.
    const Case cases[] = {
        {"-50 at 30", 79, 50.0f, 30.0f, 1.0f},
        {"-50 at 0.5", 79, 50.0f, 0.5f, 1.0f},
        {"-50 at 1", 79, 50.0f, 1.0f, 1.0f},
        {"-50 at 300", 79, 50.0f, 300.0f, 250.0f},
        {"rate -0.1234 of 1000: 123, not 123.4", 80, 12.34f, 1000.0f, 877.0f},
        {"rate -0.5 of 1000 at 100", 80, 50.0f, 100.0f, 1.0f},
        {"flat maximum -100 at full", 63, 100.0f, 1000.0f, 900.0f},
        {"flat maximum -100 at 400", 63, 100.0f, 400.0f, 300.0f},
    };
    int32_t id = 3100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Card* card = Fresh(0);
        // Fresh leaves the card at full HP, so the HP of the case has to be set after it.
        card->set_HP(c.hp);
        Fire(Effect(++id, c.effect, c.value), {card});
        EXPECT_EQ(card->get_HP(), c.expected);
        EXPECT_EQ(EntriesOf(card, id).size(), 1u);
    }
}

TEST_F(AtOnce, TheMaximumRateLowererDropsTheFractionOfTheHP)
{
    Card* card = Fresh(0);
    card->set_HP(500.7f);
    Fire(Effect(3200, 31, 10.0f), {card});
    ASSERT_EQ(card->get_MaxHP(), 900);
    // The loss is taken from the maximum after lowering, 900, and not from the old 1000. That
    // gives 90 and not 100, and the .7 of the HP is gone as well: 500 - 90 = 410.
    EXPECT_EQ(card->get_HP(), 410.0f) << "500 + trunc(-0.1 x 900)";
}

TEST_F(AtOnce, TheGaugeLowererTakesAShareOfAFullGauge)
{
    int32_t id = 3300;
    // The share is 0.2 of 3000, so 600 goes whatever the gauge holds: 1000 falls to 400, 3000 to
    // 2400, and 300 stops at 0. A share of the current gauge would have left 800 in the first
    // case.
    for (const auto& [atb, expected] : std::vector<std::pair<int32_t, int32_t>>{{1000, 400}, {300, 0}, {3000, 2400}})
    {
        SCOPED_TRACE(atb);
        Card* card = Fresh(0);
        card->set_ATB(atb);
        Fire(Effect(++id, 27, 20.0f), {card});
        EXPECT_EQ(card->get_ATB(), expected);
    }
}

TEST_F(AtOnce, TheVornMembersChangeTheSideOncePerCard)
{
    struct Case
    {
        const char* name;
        int32_t effect;
        int32_t before;
        int32_t after;
    };
    // The change is made once for each target, not once for the firing: three cards at 20 turn 100
    // into 40 or 160. The limits hold on the way as well, so 50 goes to 30, 10 and then 0, and 280
    // goes to 300 and stays there.
    const Case cases[] = {
        {"lowering 20 on three cards", 29, 100, 40},
        {"lowering, never below 0", 29, 50, 0},
        {"raising 20 on three cards", 28, 100, 160},
        {"raising, never above 300", 28, 280, 300},
    };
    int32_t id = 3400;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both sides are set again for each case because the Vorns belong to the side, and
        // resetting the cards does not touch them.
        RivalSide()->set_BattleVorns(c.before);
        UserSide()->set_BattleVorns(100);
        Fire(Effect(++id, c.effect, 20.0f), {Fresh(0), Fresh(1), Fresh(2)});
        EXPECT_EQ(RivalSide()->get_BattleVorns(), c.after);
        EXPECT_EQ(UserSide()->get_BattleVorns(), 100) << "the skill's own side keeps its Vorns";
    }
}

TEST_F(AtOnce, TheHealersAddWhatTheReceivedHealingRaises)
{
    struct Case
    {
        const char* name;
        int32_t effect;
        float value;
        float received; // the card's received-healing rate
        float hp;
        float expected;
    };
    // The received rate multiplies the heal: 100 x 1.5 = 150 takes 100 HP to 250, and 900 would
    // reach 1050 but stops at 1000. For the rate heal, 0.3 x 1000 x 1.1 = 330 gives 430.
    const Case cases[] = {
        {"flat 100, received 0.5", 1, 100.0f, 0.5f, 100.0f, 250.0f},
        {"flat 100, received 0.5, up to the maximum", 1, 100.0f, 0.5f, 900.0f, 1000.0f},
        {"rate 0.3 of 1000", 2, 30.0f, 0.0f, 100.0f, 400.0f},
        {"rate 0.3 of 1000, received 0.1", 2, 30.0f, 0.1f, 100.0f, 430.0f},
    };
    int32_t id = 3500;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Card* card = Fresh(0);
        // This entry is added after Fresh, which would otherwise clear it, and only when the case
        // has a rate, so the third case runs with no such entry at all.
        if (c.received != 0.0f)
            Add(card, eSKEFFECT::SK_Eff_IncRateReceiveHP, c.received);
        card->set_HP(c.hp);
        Fire(Effect(++id, c.effect, c.value), {card});
        EXPECT_EQ(card->get_HP(), c.expected);
    }
}

TEST_F(AtOnce, AnActiveHealWeakensByItsSidesDecreaseRate)
{
    LogCapture log;
    // Cards of the rival heal themselves: the decrease rate is the rival side's.
    Card* own = Fresh(1);
    // The casting card is marked as owned by the enemy side, so that the decrease rate is looked
    // up on the rival's side, where the test sets it.
    own->m_TypeOwner = Enemy::StaticClass();
    Skill* row = Row(3600, eSkType::active, {2}, eSKTARGET::SK_Tar_Me,
                     {{static_cast<int32_t>(eSKCONDITION::SK_Con_Act_Valid), 0}}, 30.0f);
    // The weakening applies to rows that count as active heals. Without this check a row that does
    // not qualify would fail later with an HP that is hard to explain.
    ASSERT_TRUE(skills->IsActiveIncHPSkill(row));
    RivalSide()->ActiveIncHPSkillDecRate = User::FloatArray::New(2);
    (*RivalSide()->ActiveIncHPSkillDecRate)[0] = 0.0f;
    (*RivalSide()->ActiveIncHPSkillDecRate)[1] = 0.2f;
    // With the count at 1 the rate of 0.2 applies. The heal becomes 0.3 x (1 - 0.2) = 0.24, so 240
    // HP is added to 100; the first rate of 0 would have given 400.
    RivalSide()->ActiveIncHPSkillCount = 1;
    Card* target = Fresh(0);
    target->set_HP(100.0f);
    // Fire is not used here because it always casts from the player's card 0, and this case needs
    // a caster of the rival side.
    CardSkill* skill = Passive(own, row);
    SK_Eff_Base::CardList* targets = SK_Eff_Base::CardList::New();
    targets->Add(target);
    skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, 1);
    EXPECT_EQ(target->get_HP(), 340.0f) << "0.24 of 1000";
    // The weakened rate is the one written to the log, so the decrease is applied before the line
    // is made.
    EXPECT_EQ(LogCapture::Count("SkillEffect SK_Eff_IncRateHP Value is 0.24."), 1) << LogCapture::All();
}

TEST_F(AtOnce, TheMaximumRaisersAddTheRiseOfTheMaximumToTheHP)
{
    struct Case
    {
        const char* name;
        int32_t effect;
        float value;
        int32_t maxHP;
        float hp;
    };
    // The HP rises by as much as the maximum does, not in proportion to it: +200 takes 500 to 700,
    // and 0.1 of 1000 takes it to 600.
    const Case cases[] = {
        {"flat 200", 62, 200.0f, 1200, 700.0f},
        {"rate 0.1", 30, 10.0f, 1100, 600.0f},
    };
    int32_t id = 3700;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Card* card = Fresh(0);
        card->set_HP(500.0f);
        Skill* row = Effect(++id, c.effect, c.value);
        Fire(row, {card});
        EXPECT_EQ(card->get_MaxHP(), c.maxHP);
        EXPECT_EQ(card->get_HP(), c.hp);
        // A weaker firing of the same passive is refused: neither changes.
        (*row->get_SkEffectInfoList())[0]->set_Sk_Effect_Value(c.value / 2.0f);
        // The row now holds half its value, but the skill id is the same and the card still holds
        // the stronger entry. A second rise of the HP here would mean that the refusal is ignored.
        Fire(row, {card});
        EXPECT_EQ(card->get_MaxHP(), c.maxHP);
        EXPECT_EQ(card->get_HP(), c.hp);
    }
}

TEST_F(AtOnce, TheGaugeRaiserFillsUpToAFullGauge)
{
    int32_t id = 3800;
    // Half of a full gauge is 1500, so 1000 becomes 2500, while 2000 would reach 3500 and is held
    // at 3000.
    for (const auto& [atb, expected] : std::vector<std::pair<int32_t, int32_t>>{{2000, 3000}, {1000, 2500}})
    {
        SCOPED_TRACE(atb);
        Card* card = Fresh(0);
        card->set_ATB(atb);
        Fire(Effect(++id, 26, 50.0f), {card});
        EXPECT_EQ(card->get_ATB(), expected);
    }
}

TEST_F(AtOnce, AnExtraActionIsGivenOnceAndFillsTheGauge)
{
    Card* card = Fresh(0);
    // The gauge starts well below full, so the jump to the maximum can only come from the firing.
    card->set_ATB(100);
    Skill* row = Effect(3900, 39, 1.0f, eSkType::active);
    Fire(row, {card});
    EXPECT_TRUE(card->HaveOneMoreAction);
    EXPECT_EQ(card->get_ATB(), Card::c_nMaxATB);
    EXPECT_TRUE(card->get_OneMoreAction());
    ASSERT_EQ(EntriesOf(card, 3900).size(), 1u);
    // A card that holds its extra action gets no second entry and keeps its gauge.
    card->set_ATB(500);
    // The gauge was put at 500 on purpose: a second grant would fill it again, so a value still at
    // 500 shows that the refused firing did nothing.
    Fire(row, {card});
    EXPECT_EQ(EntriesOf(card, 3900).size(), 1u);
    EXPECT_EQ(card->get_ATB(), 500);
}

TEST_F(AtOnce, AnHPEntryIsShownUnlessAnActiveSkillLeavesItForItsOwnDisplay)
{
    struct Case
    {
        const char* name;
        int32_t effect;
        eSkType type;
        std::vector<std::pair<int32_t, int32_t>> conditions;
        bool stillWaiting;
    };
    const int32_t countExecute = static_cast<int32_t>(eSKCONDITION::SK_Con_ActiveCountExecute);
    // The cases vary the skill type and the condition. Item skills show their HP entry at once and
    // active ones leave it waiting, unless the row has the count-execute condition, which makes an
    // active heal behave like the item one.
    const Case cases[] = {
        {"an item heal is shown", 1, eSkType::item, {}, false},
        {"an active heal waits", 1, eSkType::active, {}, true},
        {"an active rate heal waits", 2, eSkType::active, {}, true},
        {"a count-executed active heal is shown", 1, eSkType::active, {{countExecute, 1}}, false},
        {"an item HP lowering is shown", 79, eSkType::item, {}, false},
        {"an active HP lowering waits", 80, eSkType::active, {}, true},
        {"an active maximum raise waits", 62, eSkType::active, {}, true},
    };
    int32_t id = 4000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Card* card = Fresh(0);
        card->set_HP(500.0f);
        BattleCard* view = ViewAt(RivalSide(), 0);
        // The view is shared by the cases and its list is not emptied between them, so the number
        // is taken before firing and only the difference is checked.
        const int32_t floating = view->CardSkillEffectHPList->get_Count();
        Fire(Row(++id, c.type, {c.effect}, eSKTARGET::SK_Tar_Enemy, c.conditions, 10.0f), {card});
        ASSERT_EQ(EntriesOf(card, id).size(), 1u);
        EXPECT_NE(card->get_HP(), 500.0f) << "the HP changes either way";
        // IsEffectShow is true while the entry still waits to be shown, and false once the view
        // has taken it.
        EXPECT_EQ(EntriesOf(card, id)[0]->IsEffectShow, c.stillWaiting);
        EXPECT_EQ(view->CardSkillEffectHPList->get_Count(), floating + (c.stillWaiting ? 0 : 1));
    }
    // Without a view the HP changes and the entry waits.
    Card* unbound = Fresh(3);
    unbound->set_HP(500.0f);
    Fire(Row(++id, eSkType::item, {1}, eSKTARGET::SK_Tar_Enemy, {}, 10.0f), {unbound});
    EXPECT_EQ(unbound->get_HP(), 510.0f);
    ASSERT_EQ(EntriesOf(unbound, id).size(), 1u);
    EXPECT_TRUE(EntriesOf(unbound, id)[0]->IsEffectShow);
}

TEST_F(AtOnce, ARefusedEntryChangesNothingAndTheLineIsStillWritten)
{
    LogCapture log;
    int32_t id = 4100;
    for (int32_t effect : {79, 27, 29, 1, 26, 28})
    {
        SCOPED_TRACE(effect);
        Card* card = Fresh(0);
        card->set_HP(500.0f);
        // HP, gauge and Vorns all start away from their limits, so a second change in either
        // direction would be seen. For example, 27 takes 1500 to 900, and another full step would
        // give 300.
        card->set_ATB(1500);
        RivalSide()->set_BattleVorns(100);
        Skill* row = Effect(++id, effect, 20.0f);
        Fire(row, {card});
        // The values are kept after the first firing, which is accepted, so the comparison below
        // covers the refused one alone.
        const float hp = card->get_HP();
        const int32_t atb = card->get_ATB();
        const int32_t vorns = RivalSide()->get_BattleVorns();
        // Lowering: the held entry lowers more; raising: it raises more.
        (*row->get_SkEffectInfoList())[0]->set_Sk_Effect_Value(10.0f);
        // The first firing wrote its own line, and clearing it makes the count below stand for the
        // second firing only. That line appears even though the card refused the weaker entry.
        LogCapture::Lines().clear();
        Fire(row, {card});
        EXPECT_EQ(card->get_HP(), hp);
        EXPECT_EQ(card->get_ATB(), atb);
        EXPECT_EQ(RivalSide()->get_BattleVorns(), vorns);
        EXPECT_EQ(LogCapture::Count("SkillEffect "), 1) << LogCapture::All();
    }
}
} // namespace skilleffects_test
