// The card view's clash and ball moves on the "Battle" tree made in a running world: the pending
// damage of attacks, steals, shots and counters (split, criticals, keepers), the critical rolls,
// the steal's outcome, the least-HP save, the HP regained from damage dealt, the end of a line
// push, the pass a skill plays and the end of a pass, the long pass's keeper, the shot's keeper
// and points, the keeper's guard, and the plays an active skill starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/player/ScreenServices.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "game/ui-widgets/effects/ProgressBars.h"
#include "tests/game/match/TurnWorld.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using KestoEngine::Vector3;
using matchscene_test::TurnWorld;

namespace
{
// Plays clashes, passes, shots and guards between two sides and checks what they leave behind:
// pending damage on the views, success flags on the engine, points and gauges on the cards. A test
// names the acting card, sets the targets with Situation, calls the view's method and compares the
// result with amounts asked from the engine through Attack and Steal. Many tests are tables run
// over the same cards, so effects, HP, status and pending damage have to be put back between rows.
// Movements and slides finish only after Run has let time pass.
class BattleCardPlays : public TurnWorld
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it makes the two sides whose card lists are walked
        // next.
        TurnWorld::SetUp();
        // No critical roll and no counter roll unless a test asks for one: every card resists
        // criticals, and all cards share their counter chance.
        for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
            for (Card* card : *side->m_CardList)
                Effect(card, static_cast<eSKEFFECT>(34), 10.0f);
    }
    void TearDown() override
    {
        // The recorder is a singleton, so a tutorial left on by a test would stop the critical
        // rolls of the tests after it.
        TutorialRecorder::Instance().SetProgressTutorial(false);
        TurnWorld::TearDown();
    }
    // The player's forward 0 acts with the ball.
    BattleCard* Acting()
    {
        BattleCard* view = View(user, 0);
        // A turn has two halves here: the full gauge on the card and the panel's record of who is
        // acting.
        view->m_CardInfo->set_ATB(Card::c_nMaxATB);
        panel->m_BattleActionCard = view;
        return view;
    }
    // A card's attack or steal amount against a defender's DEF, as the match's defence call gives.
    int32_t Attack(BattleCard* from, int32_t power, BattleCard* to)
    {
        // The engine is asked instead of its formula being repeated, so the tests pin only the
        // splitting and scaling done around it, whatever the defence curve gives.
        return engine->GetCardAttackDamage(from->m_CardInfo.Get(), power, to->m_CardInfo.Get());
    }
    int32_t Steal(BattleCard* from, int32_t power, BattleCard* to)
    {
        return engine->GetCardStealDamage(from->m_CardInfo.Get(), power, to->m_CardInfo.Get());
    }
    static void ClearPending(std::initializer_list<BattleCard*> views)
    {
        // Pending damage adds up from call to call, so a case that does not start from zero would
        // carry the amount of the one before.
        for (BattleCard* v : views)
            v->set_Damage(0);
    }
    // A held card of the test world whose TEC is `tec`: a flat stat curve just below it, topped up
    // by the card's own TEC points.
    Card* CardWithTEC(int32_t tec)
    {
        // Searches upwards for the first flat stat that brings TEC within reach of the card's own
        // points. Each try adds a character row under a fresh id and wraps it in a new card,
        // because TEC is read from a finished card and not computed here.
        for (int32_t stat = 1; stat <= 200; ++stat)
        {
            const int32_t id = 8600 + m_NextTECCard++;
            world->AddCharacter(id, 3, stat, stat, 1.0f);
            Card* card = Card::New();
            card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(id, id, 10, 0));
            card->Init(Player::StaticClass());
            const int32_t missing = tec - card->get_TEC();
            // The stat only climbs, so once TEC is above the wanted value no later try is expected
            // to come back to it. The null makes the caller's ASSERT_NE stop the test.
            if (missing < 0)
                return nullptr;
            if (missing <= static_cast<int32_t>(InvenCard::kMaxPlusCnt))
            {
                // The gap is between 0 and kMaxPlusCnt here, so it can be stored as the plus
                // count. TEC is read once more afterwards, in case a point is not worth exactly
                // one TEC.
                RawOf(card->data)->set_TECPlusCnt(static_cast<uint16_t>(missing));
                return card->get_TEC() == tec ? card : nullptr;
            }
        }
        return nullptr;
    }
    // Keeps counting over the calls within a test, so two cards made by CardWithTEC do not share
    // an id.
    int32_t m_NextTECCard = 0;
};

// ---- The damage family

TEST_F(BattleCardPlays, ForwardAmountsSplitOverTheTargetsAndCountersTakeTheWholePowerAtSeventyPercent)
{
    BattleCard* X = Acting();
    BattleCard* t = View(rival, 1);
    Card* x = X->m_CardInfo.Get();
    Card* tc = t->m_CardInfo.Get();
    // ATK and STEAL of 300 for the acting card, 240 for the target.
    x->IncATKByPass = 300 - RawOf(x->data)->get_Attack();
    ASSERT_EQ(x->get_ATK(), 300);
    tc->IncATKByPass = 240 - RawOf(tc->data)->get_Attack();
    ASSERT_EQ(tc->get_ATK(), 240);
    // STEAL is read only after ATK has been pinned, and the expected steal amounts are built from
    // whatever it comes to.
    const int32_t xSteal = x->get_STEAL();
    const int32_t tSteal = tc->get_STEAL();

    struct Case
    {
        const char* what;
        std::function<void()> deal;
        // The view that ends up with the damage: the target for a forward hit, the acting card for
        // a counter.
        BattleCard* receiver;
        int32_t expected;
    };
    // The power is divided before the defence is applied: 300 over three targets is Attack(X, 100,
    // t), not a third of Attack(X, 300, t). The counters are also given a count of 3 but do not
    // divide by it; their 70 % is taken after the defence and truncated.
    const Case cases[] = {
        {"an attack on one of three targets: a third of ATK", [&] { t->SetAttackDamage(X, t, 3); }, t,
         Attack(X, 100, t)},
        {"a steal on one of three targets: a third of STEAL", [&] { t->SetStealDamage(X, t, 3); }, t,
         Steal(X, xSteal / 3, t)},
        {"a shot on one of two targets", [&] { t->SetShootDamage(X, t, 2); }, t, Attack(X, 150, t)},
        {"the target's steal counter: whole, at 70 %", [&] { X->SetDamageBySteal(X, t, 3, 0); }, X,
         static_cast<int32_t>(static_cast<float>(Steal(t, tSteal, X)) * 0.7f)},
        {"the target's attack counter: whole, at 70 %", [&] { X->SetDamageByAttack(X, t, 3, 0); }, X,
         static_cast<int32_t>(static_cast<float>(Attack(t, 240, X)) * 0.7f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearPending({X, t});
        c.deal();
        EXPECT_EQ(c.receiver->get_Damage(), c.expected);
        EXPECT_EQ(c.receiver->m_CardInfo->Damage, c.expected) << "the card mirrors the view";
    }
    // Amounts add up on the card that takes them.
    ClearPending({X, t});
    t->SetAttackDamage(X, t, 3);
    t->SetAttackDamage(X, t, 3);
    // Each of the two hits goes through the defence on its own with a power of 100, so the sum is
    // twice the single amount.
    EXPECT_EQ(t->get_Damage(), 2 * Attack(X, 100, t));
    EXPECT_EQ(x->TargetCount, 3) << "the dealer keeps the count it split over";
}

TEST_F(BattleCardPlays, ACriticalAddsHalfThePowerAndPlusCriticalOnlyWithIt)
{
    BattleCard* X = Acting();
    BattleCard* t = View(rival, 1);
    Card* x = X->m_CardInfo.Get();
    // The pass bonus fills the gap between the card's raw attack and 200, which makes the powers
    // in the table hold for any character row.
    x->IncATKByPass = 200 - RawOf(x->data)->get_Attack();
    ASSERT_EQ(x->get_ATK(), 200);
    struct Case
    {
        const char* what;
        bool critical;
        float plus;
        int32_t power;
    };
    // The shares are added before they multiply the power: 200 × (1 + 0.5 + 0.4) = 380, not 200 ×
    // 1.5 × 1.4 = 420.
    const Case cases[] = {
        {"no critical", false, 0.0f, 200},
        {"PlusCritical alone adds nothing", false, 0.4f, 200},
        {"a critical: + 0.5", true, 0.0f, 300},
        {"a critical with PlusCritical 0.4: + 0.9", true, 0.4f, 380},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // This also drops the resist entry from SetUp, which plays no part here because the
        // critical flag is set by hand and not rolled.
        x->ListSKEffect->Clear();
        if (c.plus != 0.0f)
            Effect(x, static_cast<eSKEFFECT>(14), c.plus);
        // The forward hit reads the target's flag; the counter reads the acting card's list entry.
        t->m_CardInfo->AttackedCritical = c.critical;
        ClearPending({X, t});
        t->SetAttackDamage(X, t, 1);
        EXPECT_EQ(t->get_Damage(), Attack(X, c.power, t));
    }
    // A critical counter needs the entry at the target's own index.
    Card* tc = t->m_CardInfo.Get();
    // An ATK of 100 for the target makes its counter power 100 without a critical and 150 with
    // one.
    tc->IncATKByPass = 100 - RawOf(tc->data)->get_Attack();
    x->AttackedCriticalList->Clear();
    x->AttackedCriticalList->Add(false);
    x->AttackedCriticalList->Add(true);
    EXPECT_FALSE(X->IsCriticaled(0));
    EXPECT_TRUE(X->IsCriticaled(1));
    EXPECT_FALSE(X->IsCriticaled(2)) << "beyond the list";
    ClearPending({X, t});
    // The last argument is the target's index in the acting card's list. Index 0 holds false, so
    // the counter uses 100; index 1, used below, holds true and gives 100 × 1.5 = 150. Both are
    // then reduced by the defence and cut to 70 %.
    X->SetDamageByAttack(X, t, 1, 0);
    EXPECT_EQ(X->get_Damage(), static_cast<int32_t>(static_cast<float>(Attack(t, 100, X)) * 0.7f));
    ClearPending({X, t});
    X->SetDamageByAttack(X, t, 1, 1);
    EXPECT_EQ(X->get_Damage(), static_cast<int32_t>(static_cast<float>(Attack(t, 150, X)) * 0.7f));
}

TEST_F(BattleCardPlays, AKeeperTakesThirtyPercentLessFromAttacksAndStealsAndHalfAgainFromShots)
{
    BattleCard* X = Acting();
    BattleCard* keeper = View(rival, 1);
    // The flag alone makes this card a keeper, so the same card can serve as the field player at
    // the end of the test.
    keeper->m_bIsGK = true;
    const int32_t atk = X->m_CardInfo->get_ATK();
    const int32_t steal = X->m_CardInfo->get_STEAL();
    // Amounts for a single target before the keeper's share, so that no split mixes into the
    // comparison.
    const int32_t a = Attack(X, atk, keeper);
    const int32_t s = Steal(X, steal, keeper);
    struct Case
    {
        const char* what;
        std::function<void()> deal;
        int32_t expected;
    };
    // The keeper's share is truncated before it is taken off or added. With an amount of 101 an
    // attack gives 101 - 30 = 71, where truncating 70.7 at the end would give 70; a shot gives 101
    // + 50 = 151.
    const Case cases[] = {
        {"an attack", [&] { keeper->SetAttackDamage(X, keeper, 1); }, a - static_cast<int32_t>(a * 0.3f)},
        {"a steal", [&] { keeper->SetStealDamage(X, keeper, 1); }, s - static_cast<int32_t>(s * 0.3f)},
        {"a shot", [&] { keeper->SetShootDamage(X, keeper, 1); }, a + static_cast<int32_t>(a * 0.5f)},
        {"a middle shot", [&] { keeper->SetMiddleShootDamage(X, keeper, 1); }, a + static_cast<int32_t>(a * 0.5f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearPending({keeper});
        c.deal();
        EXPECT_EQ(keeper->get_Damage(), c.expected);
    }
    // A field player takes the amount as it is.
    keeper->m_bIsGK = false;
    ClearPending({keeper});
    keeper->SetShootDamage(X, keeper, 1);
    EXPECT_EQ(keeper->get_Damage(), a);
}

TEST_F(BattleCardPlays, CriticalRollsHitWithTheirChanceNeverInATutorialAndRecordEachCounter)
{
    BattleCard* X = Acting();
    BattleCard* first = View(rival, 0);
    BattleCard* second = View(rival, 1);
    // The order of the targets matters: the acting card's list of counter criticals gets its
    // entries in this order.
    Situation(X, {first, second});
    struct Case
    {
        const char* what;
        bool tutorial;
        bool sure; // the acting card and the second target always hit
        bool forwardHit;
        std::vector<bool> counters;
    };
    const Case cases[] = {
        {"resisted: no hit", false, false, false, {false, false}},
        {"a sure chance hits both ways", false, true, true, {false, true}},
        {"a tutorial: nothing hits", true, true, false, {false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TutorialRecorder::Instance().SetProgressTutorial(c.tutorial);
        // Sure: the acting card's chance of 20 beats the first target's resist of 0 and the
        // second's 10; its own resist of 10 stops the first target's counter only.
        for (Card* card : {X->m_CardInfo.Get(), second->m_CardInfo.Get(), first->m_CardInfo.Get()})
            card->ListSKEffect->Clear();
        // The acting card keeps its resist in every row. In the sure row the second target brings
        // a chance of 20 against that 10 and its counter hits, while the first brings no chance at
        // all, which gives the counters {false, true}.
        Effect(X->m_CardInfo.Get(), static_cast<eSKEFFECT>(34), 10.0f);
        if (c.sure)
            for (BattleCard* v : {X, second})
                Effect(v->m_CardInfo.Get(), static_cast<eSKEFFECT>(22), 20.0f);
        else
            for (BattleCard* v : {first, second})
                Effect(v->m_CardInfo.Get(), static_cast<eSKEFFECT>(34), 10.0f);
        // One call rolls both directions: the forward result goes to the flag of each target, the
        // counter results to the acting card's own list.
        X->SetCreateCritical(true);
        EXPECT_EQ(first->m_CardInfo->AttackedCritical, c.forwardHit);
        EXPECT_EQ(second->m_CardInfo->AttackedCritical, c.forwardHit);
        std::vector<bool> counters;
        for (bool b : *X->m_CardInfo->AttackedCriticalList)
            counters.push_back(b);
        EXPECT_EQ(counters, c.counters) << "one entry per target, in order";
        // The last entry can stand for "any counter hit" because the one row with a hit has it in
        // the last place.
        EXPECT_EQ(X->IsHaveCriticaled(), c.counters.back());
        EXPECT_FLOAT_EQ(X->m_CardInfo->get_CriticalAtk(), 0.0f);
    }
}

// ---- The steal

TEST_F(BattleCardPlays, TheStealsOutcomeFollowsWhoFalls)
{
    struct Case
    {
        const char* what;
        // 1 HP falls to nearly any damage and 5000 outlasts the clash, so these two values decide
        // who falls without knowing the exact amounts.
        float actingHP;
        float targetHP;
        bool equalDamage; // both sides' pending damage made equal before the outcome
        bool great;
        bool counterBySteal;
        bool defense;
        bool actingSurvives;
    };
    // The attacker's survival and the defence go together: the steal succeeds whenever the target
    // falls, even if the acting card would have fallen too, provided the damage was equal.
    // CounterByAttackSteal is raised only when the acting card alone falls.
    const Case cases[] = {
        {"both fall with dealt = taken: the acting card survives", 1.0f, 1.0f, true, true, false, true, true},
        {"only the target falls", 5000.0f, 1.0f, false, false, false, true, true},
        {"only the acting card falls", 1.0f, 5000.0f, false, false, true, false, false},
        {"nobody falls", 5000.0f, 5000.0f, false, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetTurnRecorders();
        BattleCard* X = View(rival, 1);
        BattleCard* t = View(user, 0);
        panel->m_BattleActionCard = X;
        // For a steal the situation is built around the card that is stolen from, not around the
        // acting card.
        Situation(t, {t});
        engine->CounterByAttackSteal = false;
        engine->DefenseSuccess = false;
        engine->set_AttackCard(nullptr);
        Card* x = X->m_CardInfo.Get();
        Card* tc = t->m_CardInfo.Get();
        // These entries raise the maximum of both cards, so that an HP of 5000 fits under it.
        Effect(x, static_cast<eSKEFFECT>(62), 6000.0f);
        Effect(tc, static_cast<eSKEFFECT>(62), 6000.0f);
        x->set_HP(c.actingHP);
        tc->set_HP(c.targetHP);
        ClearPending({X, t});
        if (c.equalDamage)
        {
            // What each side will take, made equal by a pending amount on the side that takes less.
            const int32_t forward = Steal(X, x->get_STEAL(), t);
            // The counter that answers the steal button is reckoned from the target's ATK through
            // the attack formula, then cut to 70 %.
            const int32_t counter = static_cast<int32_t>(static_cast<float>(Attack(t, tc->get_ATK(), X)) * 0.7f);
            // The side that would take less starts with the difference already pending. With 120
            // forward and 80 back, the acting card starts at 40 and ends at 40 + 80 = 120, the
            // same as the target.
            if (forward > counter)
                X->set_Damage(forward - counter);
            else
                t->set_Damage(counter - forward);
        }
        X->StealBtnClick();
        EXPECT_EQ(SWFPanelManager::get_Instance()->m_bGreat, c.great);
        EXPECT_EQ(engine->CounterByAttackSteal, c.counterBySteal);
        EXPECT_EQ(engine->DefenseSuccess, c.defense);
        if (c.defense)
        {
            EXPECT_EQ(engine->get_BallOwnCard(), X) << "the stealer takes the ball";
        }
        EXPECT_EQ(!X->IsWillDie(), c.actingSurvives);
        // The click leaves the damage pending and does not yet take it from the HP, so the amount
        // dealt can still be read from the target's view.
        EXPECT_EQ(x->get_Point(), t->get_Damage() * 10) << "ten points per damage dealt";
        EXPECT_EQ(x->ActionStatus, ACTIONSTATUS::NONE);
        EXPECT_FALSE(x->StealCounterAtFWLine);
        // Left out for a great clash, because saving the acting card lowers its pending damage
        // after the target has dealt it, and the two amounts need not agree any more.
        if (!c.great)
        {
            EXPECT_EQ(tc->get_InflictDamage(), X->get_Damage()) << "the target dealt what the acting card took";
        }
        x->ListSKEffect->Clear();
        tc->ListSKEffect->Clear();
        // The effects are cleared first, so the maximum read here is the card's own and not the
        // raised one of this row.
        x->set_HP(static_cast<float>(x->get_MaxHP()));
        tc->set_HP(static_cast<float>(tc->get_MaxHP()));
        ClearPending({X, t});
    }
}

TEST_F(BattleCardPlays, TheSkillsStealHidesTheCommandsAndNamesTheClash)
{
    BattleCard* X = View(rival, 1);
    BattleCard* t = View(user, 0);
    panel->m_BattleActionCard = X;
    Situation(t, {t});
    SWFPanelManager::get_Instance()->m_bGreat = true;
    KestoEngine::GameObject* commands = CommandPanelManager::get_Instance()->ParentCommand->get_gameObject();
    commands->SetActive(true);
    LogCapture log;
    X->AutoPlayStealBtnClick();
    EXPECT_TRUE(LogCapture::Contains("AutoPlayStealBtnClick"));
    EXPECT_EQ(BattlePanelManager::get_Instance()->m_AttackCard.Get(), X);
    EXPECT_EQ(BattlePanelManager::get_Instance()->m_TargetCard.Get(), t);
    EXPECT_GT(t->get_Damage(), 0);
    EXPECT_EQ(X->m_CardInfo->ActionStatus, ACTIONSTATUS::NONE);
    // The commands leave by sliding and are switched off at the end of it, so the check waits half
    // a second.
    Run(0.5);
    EXPECT_FALSE(commands->get_activeSelf()) << "the commands slid out";

    // A steal with nobody to steal from deals nothing, earns nothing and plays the plain clash.
    ClearPending({X, t});
    Situation(t, {});
    // The counter-attack flag and the 77 points start at values the steal must overwrite, so the
    // false and the 0 below are its own work. DefenseSuccess is lowered because the steal above
    // may have raised it.
    engine->set_CounterAttack(true);
    engine->DefenseSuccess = false;
    X->m_CardInfo->set_Point(77);
    X->StealBtnClick();
    EXPECT_FALSE(engine->get_CounterAttack());
    EXPECT_FALSE(engine->DefenseSuccess);
    EXPECT_FALSE(engine->CounterByAttackSteal);
    EXPECT_EQ(X->get_Damage(), 0);
    EXPECT_EQ(X->m_CardInfo->get_Point(), 0);
    EXPECT_EQ(SWFPanelManager::get_Instance()->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_FIGHT);
}

// ---- Saving a card and applying damage

TEST_F(BattleCardPlays, TheLeastHPSaveLeavesOneOrAThousandthOrTheFraction)
{
    BattleCard* view = View(rival, 1);
    Card* card = view->m_CardInfo.Get();
    // The entry is the gap between the raw hit points and 100, and may be negative; the table
    // needs a maximum of exactly 100 to tell a full card from a hurt one.
    Effect(card, static_cast<eSKEFFECT>(62), static_cast<float>(100 - RawOf(card->data)->get_HitPoint()));
    ASSERT_EQ(card->get_MaxHP(), 100);
    struct Case
    {
        float hp;
        float after;
        const char* label;
    };
    // Pending damage is a whole number, so 57.5 loses 57 and keeps its fraction of 0.5. From 57
    // nothing would be left, so a thousandth stays. Only a card at its full 100 keeps 1; an HP of
    // 1 is not full and also ends at 0.001. The label reads 1 in each row, so a card that lives on
    // does not show 0.
    const Case cases[] = {{100.0f, 1.0f, "1"}, {57.0f, 0.001f, "1"}, {57.5f, 0.5f, "1"}, {1.0f, 0.001f, "1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hp);
        card->ClearStatus(CARDSTATUS::DIE);
        card->set_HP(c.hp);
        view->set_Damage(500);
        // The save has to come between the damage and its application, since it works on the
        // amount still pending. 500 would kill the card in each of these rows.
        view->SetMinimumHPFromGreat();
        EXPECT_FALSE(view->IsWillDie());
        view->DecreaseHPByDamage();
        EXPECT_FLOAT_EQ(card->get_HP(), c.after);
        EXPECT_EQ(view->get_Damage(), 0);
        EXPECT_EQ(card->Damage, 0);
        EXPECT_FALSE(card->IsDie());
        EXPECT_EQ(view->m_LabelHP->get_text()->ToUTF8(), c.label);
    }
}

TEST_F(BattleCardPlays, HPRegainedFromDamageDealtIsAtMostHalfTheMaximum)
{
    BattleCard* view = View(user, 1);
    Card* card = view->m_CardInfo.Get();
    Effect(card, static_cast<eSKEFFECT>(62), static_cast<float>(200 - RawOf(card->data)->get_HitPoint()));
    ASSERT_EQ(card->get_MaxHP(), 200);
    struct Case
    {
        const char* what;
        float rate;
        int32_t dealt;
        float hp;
        float after;
        bool icon;
    };
    // The regain is rate × dealt, limited first to half the maximum and then by the maximum
    // itself. 0.25 × 40 = 10 lifts 50 to 60; 10 × 1000 is cut to 100 and lifts 50 to 150; from 190
    // the same 100 stops at 200.
    const Case cases[] = {
        {"a quarter of 40 dealt", 0.25f, 40, 50.0f, 60.0f, true},
        {"capped at half the maximum", 10.0f, 1000, 50.0f, 150.0f, true},
        {"never above the maximum", 10.0f, 1000, 190.0f, 200.0f, true},
        {"nothing dealt, nothing regained", 0.5f, 0, 50.0f, 50.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        card->ListSKEffect->Clear();
        Effect(card, static_cast<eSKEFFECT>(62), 200.0f - static_cast<float>(RawOf(card->data)->get_HitPoint()));
        Effect(card, static_cast<eSKEFFECT>(13), c.rate);
        // The icon list is not emptied between rows, so the check looks for growth and not for a
        // fixed count.
        const int32_t icons = view->CardSkillEffectHPList->get_Count();
        card->set_HP(c.hp);
        card->set_InflictDamage(c.dealt);
        // The target count and both critical marks are set beforehand to show that the end of the
        // action clears them, even in the row where nothing is regained.
        card->TargetCount = 2;
        card->Critical = true;
        card->AttackedCritical = true;
        view->EndActionDecrease();
        EXPECT_FLOAT_EQ(card->get_HP(), c.after);
        EXPECT_EQ(view->CardSkillEffectHPList->get_Count() > icons, c.icon);
        EXPECT_EQ(card->get_InflictDamage(), 0);
        EXPECT_EQ(card->TargetCount, 0);
        EXPECT_FALSE(card->Critical);
        EXPECT_FALSE(card->AttackedCritical);
    }
    // The end of the red bar runs the regain after the damage was applied.
    card->ListSKEffect->Clear();
    Effect(card, static_cast<eSKEFFECT>(62), 200.0f - static_cast<float>(RawOf(card->data)->get_HitPoint()));
    Effect(card, static_cast<eSKEFFECT>(13), 0.5f);
    card->set_HP(100.0f);
    card->set_InflictDamage(20);
    // The 30 damage is taken at once, 100 to 70, while the regain of 0.5 × 20 = 10 waits for the
    // red bar and brings the card to 80.
    view->set_Damage(30);
    view->DecreaseHPByDamage();
    EXPECT_FLOAT_EQ(card->get_HP(), 70.0f);
    auto* bar = view->m_SliderHPRed->get_gameObject()->GetComponent<CSmoothDecreaseUISlider>();
    ASSERT_NE(bar, nullptr);
    // The bar is stepped by hand. The loop stops as soon as the HP is back, and the limit of 30
    // keeps a bar that does not finish from hanging the test.
    for (int step = 0; step < 30 && card->get_HP() < 80.0f; ++step) // 0.5 s of fixed steps
        bar->FixedUpdate();
    EXPECT_FLOAT_EQ(card->get_HP(), 80.0f);
}

// ---- The line push

TEST_F(BattleCardPlays, TheLinePushEndsOnTheForwardLineOrWhenNotGoingOn)
{
    struct Case
    {
        const char* what;
        bool linePush;
        bool again;
        eBATTLEPLAY_POSITION line;
        bool pass;
        bool ends;
        bool passAfter;
    };
    // A push ends when it is not to go on or when the forward line is reached. The pass afterwards
    // is wanted only if the push did not end by a pass already. A card that was not pushing is
    // left as it is, even with both ending conditions met.
    const Case cases[] = {
        {"going on in the midfield: unchanged", true, true, eBATTLEPLAY_POSITION::POS_MF, false, false, false},
        {"going on at the forward line: ends", true, true, eBATTLEPLAY_POSITION::POS_FW, false, true, true},
        {"not going on: ends, the ball passed after", true, false, eBATTLEPLAY_POSITION::POS_MF, false, true, true},
        {"a pass ends it without the pass after", true, false, eBATTLEPLAY_POSITION::POS_DF, true, true, false},
        {"not the line-push card", false, false, eBATTLEPLAY_POSITION::POS_FW, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BattleCard* view = View(user, 1);
        Card* card = view->m_CardInfo.Get();
        view->PassAfterLineAction = false;
        // The card starts raised, so finding it lowered shows that the push was ended.
        view->m_bCardUp = true;
        view->set_LinePush(c.linePush);
        if (c.linePush)
            card->SetStatus(CARDSTATUS::LINEPUSH);
        panel->m_ActionOrderList->Clear();
        panel->m_ActionOrderList->Add(card);
        engine->set_CounterAttack(false);
        engine->CounterByAttackSteal = false;
        view->InitLinePushCard(c.again, c.line, c.pass);
        // The push is kept in three places, the view, the card's own field and the card's status,
        // and they must agree after the call.
        EXPECT_EQ(view->get_LinePush(), c.linePush && !c.ends);
        EXPECT_EQ(card->LinePush, c.linePush && !c.ends);
        EXPECT_EQ(card->IsLinePushCard(), c.linePush && !c.ends);
        // Only an ended push takes the card out of the order. The last row also finishes without a
        // push, but nothing ended there, so the card keeps its place.
        EXPECT_EQ(panel->m_ActionOrderList->Contains(card), !c.ends);
        EXPECT_EQ(view->PassAfterLineAction, c.passAfter);
        EXPECT_EQ(view->m_bCardUp, !c.ends);
        // A push that goes on leaves its status on the card, and the next row uses the same card.
        card->ClearStatus(CARDSTATUS::LINEPUSH);
    }
}

// ---- Passes

TEST_F(BattleCardPlays, TheBonusOfAPassIsPassPlusTruncatedSharesOfPassAndTec)
{
    struct Case
    {
        int32_t pass;
        int32_t tec;
        float a, t, r;
        int32_t bonus;
    };
    const Case cases[] = {
        {50, 40, 0.1f, 0.2f, 0.5f, 88},   // 50 + 5 + 8 + 25
        {100, 50, 0.5f, 0.2f, 0.1f, 170}, // 100 + 50 + 10 + 10, the long pass's
        {7, 3, 0.5f, 0.5f, 0.5f, 14},     // 7 + 3 + 1 + 3, each share truncated on its own (not 15)
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bonus);
        // A new passer for each row keeps the PASS entries from piling up. The receiver is the
        // same card throughout, so its list is cleared.
        Card* passer = CardWithTEC(c.tec);
        ASSERT_NE(passer, nullptr);
        Effect(passer, static_cast<eSKEFFECT>(64), static_cast<float>(c.pass - passer->get_PASS()));
        ASSERT_EQ(passer->get_PASS(), c.pass);
        Card* receiver = View(user, 2)->m_CardInfo.Get();
        receiver->ListSKEffect->Clear();
        // PASS and TEC belong to the passer, but the shares come from the receiver's entries: a
        // and r are taken of PASS, t of TEC. In the last row 3.5, 1.5 and 3.5 become 3, 1 and 3,
        // and 7 more for PASS makes 14.
        Effect(receiver, static_cast<eSKEFFECT>(44), c.a);
        Effect(receiver, static_cast<eSKEFFECT>(45), c.t);
        Effect(receiver, static_cast<eSKEFFECT>(56), c.r);
        EXPECT_EQ(BattleCard::PassBonusOf(passer, receiver), c.bonus);
    }
}

TEST_F(BattleCardPlays, TheSkillsPassHandsTheBonusAndTheEndOfThePassGivesTheGaugeAndTheBall)
{
    BattleCard* P = Acting();
    Card* passer = P->m_CardInfo.Get();
    Effect(passer, static_cast<eSKEFFECT>(64), static_cast<float>(50 - passer->get_PASS()));
    BattleCard* receiver = View(user, 2);
    Card* gets = receiver->m_CardInfo.Get();
    gets->set_ATB(400);
    Situation(P, {});
    // Both marks of a further action are raised, so the check after the pass can show that it used
    // the action up.
    passer->HaveOneMoreAction = true;
    passer->NeedInitOneMoreAction = true;
    GiveTimingPassive(passer, eSKCONDITION::SK_Con_Pass, 1);
    GiveTimingPassive(passer, eSKCONDITION::SK_Con_AtAction, 2);
    LogCapture log;
    P->AutoPlayPassBtnClick(receiver);
    EXPECT_TRUE(LogCapture::Contains("AutoPlayPassBtnClick"));
    EXPECT_EQ(user->get_BattleVorns(), BattlePlayManager::c_nStartVorns + 20);
    // The passive for the pass fires before the one for the action, though both belong to the same
    // click.
    EXPECT_EQ(FiredMoments(), (std::vector<int32_t>{24, 55}));
    EXPECT_EQ(engine->get_PassReceiveCard(), receiver);
    EXPECT_TRUE(gets->IncATKBySkillPass);
    EXPECT_EQ(gets->IncATKByPass, BattleCard::PassBonusOf(passer, gets));
    EXPECT_EQ(passer->get_Point(), 680) << "50 × 13.6";
    EXPECT_EQ(passer->ActionStatus, ACTIONSTATUS::NONE);
    EXPECT_TRUE(passer->MustInitIncATKByPass);
    EXPECT_FALSE(passer->HaveOneMoreAction);
    // The ball waits for the passer's recoil towards the receiver.
    EXPECT_EQ(panel->m_BallPassCard.Get(), P);
    EXPECT_EQ(panel->m_BallReceiveCard.Get(), receiver);

    // The ball arrives: the receiver gains 300, takes the ball and the gauges run again.
    panel->SetStopAllCardATB();
    // The arrival is triggered directly instead of waiting for the ball to travel. It adds 300 to
    // the receiver's gauge: 400 becomes 700.
    panel->m_ActionEndBallMove->Invoke();
    EXPECT_EQ(gets->get_ATB(), 700);
    EXPECT_EQ(engine->get_BallOwnCard(), receiver);
    EXPECT_EQ(engine->get_PassReceiveCard(), nullptr);
    EXPECT_EQ(gets->Priority, 0) << "raised only while the order was rebuilt";
    EXPECT_TRUE(receiver->m_EffectByPass->get_gameObject()->get_activeSelf());
    // The gauges do not restart at the moment of arrival but a short delay later, which half a
    // second covers.
    Run(0.5);
    EXPECT_FALSE(panel->get_StopATB());

    // Without a recorded receiver the card the pass was for takes it.
    BattleCard* other = View(user, 1);
    engine->set_PassReceiveCard(other);
    // Writing the field directly goes around the setter, so only the field is empty while the card
    // named through the setter is still known to the end of the pass.
    engine->m_PassReceiveCard = nullptr;
    other->m_CardInfo->set_ATB(0);
    P->EndBallPass();
    EXPECT_EQ(other->m_CardInfo->get_ATB(), 300);
    EXPECT_EQ(engine->get_BallOwnCard(), other);
}

TEST_F(BattleCardPlays, TheKickOffPassFeedsTheCentreAndEndsInTheStartOfPlay)
{
    BattleCard* holder = View(user, 0);
    BattleCard* kicker = panel->SetKickOffCard(holder->m_CardInfo.Get(), user);
    ASSERT_NE(kicker, nullptr);
    BattleCard* center = panel->GetBattleCard(user, eDETAILPOS::CENTER);
    ASSERT_NE(center, nullptr);
    // The centre must be another card than the holder, or the check on the ball's owner could pass
    // without the ball having moved.
    ASSERT_NE(center, holder);
    // The kick-off pass gives the same 300 as any pass here: 100 becomes 400.
    center->m_CardInfo->set_ATB(100);
    engine->set_BallOwnCard(holder);
    kicker->m_CardInfo->NeedInitOneMoreAction = true;
    kicker->m_CardInfo->HaveOneMoreAction = true;
    LogCapture log;
    kicker->KickOffPassBtnClick();
    EXPECT_TRUE(LogCapture::Contains("KickOffPassBtnClick"));
    EXPECT_EQ(center->m_CardInfo->get_ATB(), 400);
    EXPECT_EQ(engine->get_BallOwnCard(), center) << "the ball goes to the centre";
    EXPECT_EQ(kicker->m_CardInfo->ActionStatus, ACTIONSTATUS::NONE);
    EXPECT_FALSE(kicker->m_CardInfo->HaveOneMoreAction);
    // The backdrop moves, the camera zooms out, and play starts.
    BattleSceneManager* scene = BattleSceneManager::get_Instance();
    // The start of play comes after animations, so frames are run until the state is reached.
    // After 400 frames the loop gives up and the check below fails instead of the test hanging.
    for (int i = 0; i < 400 && scene->m_CurrentBattleState != eSTATE_BATTLESCENE::STATE_START; ++i)
        Frame();
    EXPECT_EQ(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_START);
}

TEST_F(BattleCardPlays, OnlyTheKeeperOfTheSideWithTheBallAwayFromTheForwardLineMayLongPass)
{
    BattleCard* keeper = View(rival, 1);
    BattleCard* field = View(rival, 0);
    keeper->m_bIsGK = true;
    struct Case
    {
        const char* what;
        BattleCard* view;
        bool rivalHasBall;
        eBATTLEPLAY_POSITION line;
        bool valid;
    };
    const Case cases[] = {
        {"the keeper with the ball on its side", keeper, true, eBATTLEPLAY_POSITION::POS_DF, true},
        {"the same in the midfield", keeper, true, eBATTLEPLAY_POSITION::POS_MF, true},
        {"on the forward line", keeper, true, eBATTLEPLAY_POSITION::POS_FW, false},
        {"the ball with the other side", keeper, false, eBATTLEPLAY_POSITION::POS_DF, false},
        {"a field player", field, true, eBATTLEPLAY_POSITION::POS_DF, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        rival->m_CurrentPosition = c.line;
        // Card 2 holds the ball, not the keeper: it is enough that the keeper's side has it.
        engine->set_BallOwnCard(c.rivalHasBall ? View(rival, 2) : View(user, 0));
        EXPECT_EQ(c.view->VaildLongPass(), c.valid);
    }
    // Having no owner at all is a case of its own, and the answer must be false without an owner
    // to ask for its side.
    engine->set_BallOwnCard(nullptr);
    EXPECT_FALSE(keeper->VaildLongPass()) << "nobody holds the ball";
}

TEST_F(BattleCardPlays, TheKeepersLongPassPicksTheReceiverAndSwingsTheKeeperForward)
{
    // This is the keeper that the panel finds for the side, unlike the tests that turn a field
    // card into one by its flag.
    BattleCard* keeper = panel->GetGKBattleCard(rival);
    ASSERT_NE(keeper, nullptr);
    panel->m_BattleActionCard = keeper;
    Situation(keeper, {});
    Card* card = keeper->m_CardInfo.Get();
    GiveActiveSkill(card, 1, true, {eSKCONDITION::SK_Con_ActiveLongPass});
    GiveTimingPassive(card, eSKCONDITION::SK_Con_Pass, 1);
    GiveTimingPassive(card, eSKCONDITION::SK_Con_AtAction, 2);
    // Emptied first, so that a receiver found afterwards was picked by this pass.
    engine->LongPassReceiveCard = nullptr;
    // The place is noted before the pass, because the swing is measured from it and the way back
    // must end on it.
    const Vector3 home = At(keeper);
    KestoEngine::GameObject* commands = CommandPanelManager::get_Instance()->ParentCommand->get_gameObject();
    commands->SetActive(true);
    LogCapture log;
    keeper->AutoPlayLongPassBtnClick();
    EXPECT_TRUE(LogCapture::Contains("AutoPlayLongPassBtnClick"));
    EXPECT_NE(engine->LongPassReceiveCard.Get(), nullptr) << "the receiver is picked";
    EXPECT_EQ(FiredMoments(), (std::vector<int32_t>{24, 55}));
    EXPECT_EQ(card->ActionStatus, ACTIONSTATUS::NONE);
    // The rival's keeper swings by (20, 10), shrinking to 0.6.
    Run(0.6);
    EXPECT_NEAR(At(keeper).x, home.x + 20.0f, 0.01f);
    EXPECT_NEAR(At(keeper).y, home.y + 10.0f, 0.01f);
    EXPECT_NEAR(keeper->get_transform()->get_localScale().x, 0.6f, 0.001f);
    EXPECT_FALSE(commands->get_activeSelf()) << "the commands slid out";
    EXPECT_FALSE(keeper->m_ParentBallOwn->get_gameObject()->get_activeSelf());
    keeper->SetBackBeforeLongPass();
    // The way back is much shorter than the swing: a tenth of a second is enough to regain both
    // place and size.
    Run(0.1);
    EXPECT_NEAR(At(keeper).x, home.x, 0.01f);
    EXPECT_NEAR(keeper->get_transform()->get_localScale().x, keeper->m_OriginScale.x, 0.001f);
}

// ---- Shots

TEST_F(BattleCardPlays, AShotBeatsTheKeeperOnlyWhenItFallsIsDownOrNobodyStandsInTheWay)
{
    BattleCard* keeperView = panel->GetGKBattleCard(rival);
    ASSERT_NE(keeperView, nullptr) << "the rival defends on its keeper's line";
    BattleCard* defender = View(rival, 0);
    // The rows with a defender in the way only mean something if that defender is not the keeper.
    ASSERT_NE(defender, keeperView);
    Card* keeper = rival->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0);
    struct Case
    {
        const char* what;
        std::vector<BattleCard*> targets;
        float keeperHP; // of its maximum
        bool blackOut;
        bool beaten;
    };
    // With the keeper as the target, the shot scores only if it falls. With somebody else in the
    // way, what counts is whether the keeper is already down or blacked out. With nobody in the
    // way its full HP does not help.
    const Case cases[] = {
        {"the keeper survives, standing", {keeperView}, 1.0f, false, false},
        {"the keeper falls to the shot", {keeperView}, 0.0001f, false, true},
        {"a defender in the way, the keeper standing", {defender}, 1.0f, false, false},
        {"a defender in the way, the keeper down", {defender}, 0.0f, false, true},
        {"a defender in the way, the keeper blacked out", {defender}, 1.0f, true, true},
        {"nobody in the way", {}, 1.0f, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetTurnRecorders();
        BattleCard* S = Acting();
        Card* shooter = S->m_CardInfo.Get();
        Situation(S, c.targets);
        for (BattleCard* v : {keeperView, defender})
        {
            // Both stand any shot unless brought low.
            v->m_CardInfo->ListSKEffect->Clear();
            Effect(v->m_CardInfo.Get(), static_cast<eSKEFFECT>(34), 10.0f);
            Effect(v->m_CardInfo.Get(), static_cast<eSKEFFECT>(62), 5000.0f);
            v->m_CardInfo->ClearStatus(CARDSTATUS::DIE);
            v->m_CardInfo->set_HP(static_cast<float>(v->m_CardInfo->get_MaxHP()));
            v->set_Damage(0);
        }
        // An HP of 0 is not set: the row with the keeper down gets a thousandth and the DIE status
        // below. The row where it falls to the shot gets about 0.5 of a maximum near 5000, so it
        // is alive until it is hit.
        keeper->set_HP(std::max(0.001f, static_cast<float>(keeper->get_MaxHP()) * c.keeperHP));
        if (c.keeperHP == 0.0f)
            keeper->SetStatus(CARDSTATUS::DIE);
        keeper->set_BlackOutTick(c.blackOut ? 5 : 0);
        engine->AttackSuccess = false;
        engine->ShootSuccess = false;
        // The shot needs a receiving view even with no targets, so the keeper's is passed although
        // the situation does not list it.
        S->ExecuteShootSuccess(c.targets.empty() ? keeperView : c.targets.front());
        // ShootSuccess is raised for a stopped shot as well; only AttackSuccess tells whether the
        // keeper was beaten.
        EXPECT_TRUE(engine->ShootSuccess);
        EXPECT_EQ(engine->AttackSuccess, c.beaten);
        int32_t total = 0;
        for (BattleCard* t : c.targets)
            total += t->get_Damage();
        EXPECT_EQ(shooter->get_InflictDamage(), total);
        // A total of 100 damage is worth 1160 points with the keeper beaten and 1000 otherwise.
        // With nobody in the way nothing is dealt, so the points are 0 in spite of the higher
        // rate.
        const float rate = c.beaten ? 11.6f : 10.0f;
        EXPECT_EQ(shooter->get_Point(), static_cast<int32_t>(static_cast<float>(total) * rate));
        EXPECT_EQ(S->get_Damage(), 0) << "a shot takes no counter";
        EXPECT_EQ(shooter->ActionStatus, ACTIONSTATUS::NONE);
        keeper->set_BlackOutTick(0);
        // The shooter's movement is let run out before it is put back, or it would go on moving
        // the view during the next row.
        Run(0.6);
        S->get_transform()->set_localPosition(S->m_OriginPos);
    }
}

TEST_F(BattleCardPlays, TheShotMovesTheShooterForwardAndBack)
{
    BattleCard* S = Acting();
    const Vector3 home = At(S);
    S->SetShootMove(nullptr);
    Run(0.6);
    EXPECT_NEAR(At(S).x, home.x - 40.0f, 0.01f);
    EXPECT_NEAR(At(S).y, home.y + 20.0f, 0.01f);
    EXPECT_NEAR(S->get_transform()->get_localScale().x, 1.4f, 0.001f);
    EXPECT_FALSE(S->m_ParentBallOwn->get_gameObject()->get_activeSelf());
    // The returned place is checked before any time passes: it is where the shooter is heading,
    // and the view itself arrives only after the run below.
    const Vector3 back = S->SetBackBeforeShoot();
    EXPECT_NEAR(back.x, home.x, 0.01f);
    EXPECT_NEAR(back.y, home.y, 0.01f);
    Run(0.2);
    EXPECT_NEAR(At(S).x, home.x, 0.01f);
    EXPECT_NEAR(S->get_transform()->get_localScale().x, S->m_OriginScale.x, 0.001f);
}

TEST_F(BattleCardPlays, AMiddleShotAlsoHitsTheRivalsStandInKeeper)
{
    // The middle shot is taken from the midfield line, so the shooter's side is put there first.
    user->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    BattleCard* S = Acting();
    BattleCard* target = View(rival, 0);
    Situation(S, {target});
    LogCapture log;
    S->AutoPlayMiddleShootBtnClick();
    EXPECT_TRUE(LogCapture::Contains("AutoPlayMiddleShootBtnClick"));
    EXPECT_TRUE(LogCapture::Contains("MiddleShootBtnClick"));
    BattleCard* stand = panel->GetPlayerTempGKBattleCard(rival);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->m_CardInfo.Get(), rival->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0));
    ASSERT_EQ(panel->m_TargetObjectList->get_Count(), 2);
    EXPECT_EQ(panel->m_TargetObjectList->get_Item(1), stand->get_gameObject());
    EXPECT_GT(stand->get_Damage(), 0);
    EXPECT_GT(target->get_Damage(), 0);
    EXPECT_EQ(S->m_CardInfo->TargetCount, 2) << "split over the line and the keeper";
    EXPECT_EQ(BattlePanelManager::get_Instance()->m_AttackCard.Get(), S);
    EXPECT_EQ(BattlePanelManager::get_Instance()->m_TargetCard.Get(), target);
    // No time has passed since the click, so the shooter still stands where the shot was recorded.
    EXPECT_EQ(BattleSceneManager::get_Instance()->get_MiddleShootCardPos(), At(S));
}

// ---- The keeper's guard

TEST_F(BattleCardPlays, TheKeepersGuardWaitsForATapOrRisesByItselfUnderAutomaticPlayAndForTheRival)
{
    BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
    ASSERT_NE(autoPlay, nullptr);
    struct Case
    {
        const char* what;
        bool rivalKeeper;
        bool autoOn;
        bool ready;
        bool raised;
    };
    const Case cases[] = {
        {"the player's keeper waits for a tap", false, false, true, false},
        {"the player's keeper under automatic play guards by chance", false, true, false, true},
        {"the rival's keeper guards by chance", true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        User* side = c.rivalKeeper ? static_cast<User*>(rival) : user;
        BattleCard* keeper = View(side, 1);
        // The flag has to be set before the guard is prepared and is taken back at the end of the
        // row, since the first two rows use the same card.
        keeper->m_bIsGK = true;
        ASSERT_NE(keeper->GetActiveGoalKeeperGuard(), nullptr);
        keeper->InitGoalKeeperGuard();
        Card* card = keeper->m_CardInfo.Get();
        GiveActiveSkill(card, 1, true, {eSKCONDITION::SK_Con_ActiveKeeperGuard});
        HPRate(card, 0.4f); // below half: the chance always holds
        autoPlay->m_EnableAuto = c.autoOn;
        // The same call either leaves the guard ready for a tap or raises it at once, depending on
        // the side and on automatic play. The two outcomes exclude each other in the table.
        keeper->SetEnableActiveGoalKeeperGuard();
        CActiveGoalKeeperGuard* guard = keeper->GetActiveGoalKeeperGuard();
        EXPECT_EQ(guard->IsReadyState(), c.ready);
        EXPECT_EQ(keeper->get_GoalKeeperGuard(), c.raised);
        EXPECT_EQ(guard->State == CActiveGoalKeeperGuard::eSTATE::AUTO, c.raised);
        EXPECT_EQ(keeper->m_BtnMsg->get_enabled(), c.ready);
        // Only the waiting guard goes on to a tap, which raises it through START instead of AUTO
        // and switches the button off, so it cannot be tapped twice.
        if (c.ready)
        {
            EXPECT_EQ(keeper->m_BtnMsg->functionName->ToUTF8(), "GoalKeeperGuardClick");
            keeper->GoalKeeperGuardClick();
            EXPECT_TRUE(keeper->get_GoalKeeperGuard());
            EXPECT_EQ(guard->State, CActiveGoalKeeperGuard::eSTATE::START);
            EXPECT_FALSE(keeper->m_BtnMsg->get_enabled());
        }
        // Checked after both ways of raising the guard, because the gauge is spent by a tap and by
        // the automatic guard alike.
        EXPECT_EQ(card->get_SkillATB(), 0) << "a raised guard spends the skill gauge";
        // The end of the shot lets it down.
        keeper->InitGoalKeeperGuard();
        EXPECT_FALSE(keeper->get_GoalKeeperGuard());
        EXPECT_EQ(guard->State, CActiveGoalKeeperGuard::eSTATE::NOTHING);
        keeper->m_bIsGK = false;
    }
    // The manager is shared, so automatic play is switched off again once the rows are done.
    autoPlay->m_EnableAuto = false;
}

// ---- Plays an active skill starts

TEST_F(BattleCardPlays, TheCommandSkillsPlayTheCardsOwnStealShotAndPass)
{
    struct Case
    {
        eSKCONDITION condition;
        const char* line;
    };
    const Case cases[] = {
        {eSKCONDITION::SK_Con_ActiveSteal, "AutoPlayStealBtnClick"},
        {eSKCONDITION::SK_Con_ActiveShoot, "PlayShootBtnClickBySkill"},
        {eSKCONDITION::SK_Con_ActivePass, "AutoPlayPassBtnClick"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        ResetTurnRecorders();
        // The steal is played by the rival against the player's card, while the shot and the pass
        // are played by the player's own acting card. The actor, the situation and the target are
        // all chosen by this.
        const bool steal = c.condition == eSKCONDITION::SK_Con_ActiveSteal;
        BattleCard* acting = steal ? View(rival, 1) : Acting();
        panel->m_BattleActionCard = acting;
        Situation(steal ? View(user, 0) : acting, {steal ? View(user, 0) : View(rival, 1)});
        Skill* skill = GiveActiveSkill(acting->m_CardInfo.Get(), 1, true, {c.condition});
        // The manager does not carry out the play here: it returns the skill's condition that
        // knows how, and that one is run on the acting card afterwards.
        SK_Con_Base* after = BattleSkillManager::get_Instance()->IsAutoPlayAfterActiveSkill(skill, acting);
        ASSERT_NE(after, nullptr);
        LogCapture log;
        after->ExecuteAutoPlayByActiveSkill(acting);
        EXPECT_TRUE(LogCapture::Contains(c.line));
        EXPECT_EQ(acting->m_CardInfo->ActionStatus, ACTIONSTATUS::NONE) << "the play was carried out";
        // The pass leaves a receiver behind and the plays start movements. Both are finished here
        // so that the next row does not meet them.
        engine->m_PassReceiveCard = nullptr;
        Run(0.6);
    }
}
} // namespace
