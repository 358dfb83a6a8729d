// The battle card model as a whole: one table over the worked examples and edge cases of the card
// model and its effect upkeep, bit-exact; a seeded run of random steps on a match's 22 cards that
// keeps every clamp and replays the same from the same seed; and a card of the inventory as the
// login answer leaves it, set up for the card popup, a match and the tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/AccountReplies.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "tests/game/match/BattleCardFixture.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;

namespace
{
// Checks the card model in three ways that share the fixture's skills, characters and match
// engine. The table builds a new card in each row and compares one number bit for bit. The random
// run lets Stepper move 22 cards, checks the limits after each step, and compares the StateOf
// snapshots of two runs from one seed. The last test takes a card from login bytes through the
// inventory into a battle card. Gauges and rebirth times depend on the engine's ticks a round, so
// the engine is reset or started before the cards that rely on it are made.
class BattleCardAcceptance : public battlecard_test::BattleCardTest
{
};

// Counts the ticks until a dead card is alive again (at most 200).
int32_t TicksToRebirth(Card* card)
{
    int32_t tick = 0;
    // The limit of 200 ends the loop for a card that never comes back; the returned 200 then fails
    // the row instead of hanging the test.
    while (card->Has(CARDSTATUS::DIE) && tick < 200)
    {
        ++tick;
        card->ProcRebirth();
    }
    return tick;
}

TEST_F(BattleCardAcceptance, EveryWorkedExampleAndEdgeCaseInOneTable)
{
    struct Row
    {
        const char* name;
        // A function rather than a value, so each card is made when its row runs, under the engine
        // that row has set up. Integers, floats and bools all widen to double without loss.
        std::function<double()> got;
        double want;
    };
    Skill* stacked = AddSkill(10, eSkType::passive);
    Skill* active = AddSkill(11, eSkType::active);
    Skill* withCool = AddSkill(12, eSkType::active);
    withCool->set_Sk_Cool(4);
    // Two decreases of 0.2 leave 0.8 × 0.8 = 0.64, a rate of 0.36. It is worked out in float steps
    // because the literal 0.36f could differ in the last bit.
    const float dec02 = 1.0f - (-0.2f + 1.0f) * (-0.2f + 1.0f);
    const std::vector<Row> rows = {
        {"HP 12.34567 keeps three decimals",
         [&] {
             Card* c = MakeCard();
             c->set_HP(12.34567f);
             return c->get_HP();
         },
         12.346f},
        {"HP above the maximum",
         [&] {
             Card* c = MakeCard();
             c->set_HP(static_cast<float>(c->get_MaxHP()) + 1.5f);
             return c->get_HP() - static_cast<float>(c->get_MaxHP());
         },
         0.0},
        {"HP -1",
         [&] {
             Card* c = MakeCard();
             c->set_HP(-1.0f);
             return c->get_HP();
         },
         0.0f},
        {"maximum HP lowered below 0",
         [&] {
             Card* c = MakeCard();
             // A decrease far beyond the card's hit points: the maximum stops at 1, never at 0 or
             // below.
             Add(c, eSKEFFECT::SK_Eff_DecMaxHP, -1.0e6f);
             return c->get_MaxHP();
         },
         1},
        {"ATB 3500",
         [&] {
             Card* c = MakeCard();
             c->set_ATB(3500);
             return c->get_ATB();
         },
         3000},
        {"ATB -5",
         [&] {
             Card* c = MakeCard();
             c->set_ATB(-5);
             return c->get_ATB();
         },
         0},
        {"IncATB while blacked out: gauge and steps stand",
         [&] {
             Card* c = MakeCard();
             c->set_ATB(100);
             c->TickATB = 7;
             c->set_BlackOutTick(2);
             c->IncATB();
             // Packs two values into one number: 100 × 100 + 7 = 10007. A change of either the
             // gauge or the step count would show.
             return c->get_ATB() * 100 + c->TickATB;
         },
         10007},
        {"BlackOutTick -3",
         [&] {
             Card* c = MakeCard();
             c->set_BlackOutTick(-3);
             return c->get_BlackOutTick();
         },
         0},
        {"HalfATBByWait at 600",
         [&] {
             // The wait brings the gauge from 600 to 1500, half of the 3000 maximum.
             Card* c = MakeCard();
             c->set_ATB(600);
             c->HalfATBByWait();
             return c->get_ATB();
         },
         1500},
        {"RevisionATB 2701",
         [&] {
             // A gauge above 2700 is brought down to 2700; the next two rows show that 2700 itself
             // stays and that an extra action entry lifts this limit.
             Card* c = MakeCard();
             c->set_ATB(2701);
             c->RevisionATB();
             return c->get_ATB();
         },
         2700},
        {"RevisionATB 2700 kept",
         [&] {
             Card* c = MakeCard();
             c->set_ATB(2700);
             c->RevisionATB();
             return c->get_ATB();
         },
         2700},
        {"RevisionATB 3000 under an extra action",
         [&] {
             Card* c = MakeCard();
             Add(c, eSKEFFECT::SK_Eff_OneMoreAction, 1.0f);
             c->set_ATB(3000);
             c->RevisionATB();
             return c->get_ATB();
         },
         3000},
        {"kind 58 -0.1 and -0.3: attack rate",
         [&] {
             // Decreases of this kind do not add up: the strongest, -0.3, counts alone, not -0.4.
             // The next row finds the same for the steal rate.
             Card* c = MakeCard();
             Add(c, eSKEFFECT::SK_Eff_DecRateAtkSteal, -0.1f);
             Add(c, eSKEFFECT::SK_Eff_DecRateAtkSteal, -0.3f);
             return c->get_RateAtkBySkill();
         },
         -0.3f},
        {"kind 58 -0.1 and -0.3: steal rate",
         [&] {
             Card* c = MakeCard();
             Add(c, eSKEFFECT::SK_Eff_DecRateAtkSteal, -0.1f);
             Add(c, eSKEFFECT::SK_Eff_DecRateAtkSteal, -0.3f);
             return c->get_RateStealBySkill();
         },
         -0.3f},
        {"kind 58 +0.2 alone",
         [&] {
             // A positive value in a kind meant to decrease gives nothing, for either rate.
             Card* c = MakeCard();
             Add(c, eSKEFFECT::SK_Eff_DecRateAtkSteal, 0.2f);
             return c->get_RateAtkBySkill() + c->get_RateStealBySkill();
         },
         0.0f},
        {"an entry at LivedATB -1 adds nothing",
         [&] {
             Card* c = MakeCard();
             const int32_t before = c->get_ATK();
             // The last argument is the remaining life. At -1 the entry is over and adds nothing
             // though it is still in the list; a later row shows that 0 still counts.
             Add(c, eSKEFFECT::SK_Eff_IncAtk, 50.0f, 0, -1);
             return c->get_ATK() - before;
         },
         0},
        {"an entry needing conditions it lacks adds nothing",
         [&] {
             Skill* needs = AddSkill(13, eSkType::active);
             needs->set_Sk_condition_check(0);
             Card* c = MakeCard();
             const int32_t before = c->get_ATK();
             Add(c, eSKEFFECT::SK_Eff_IncAtk, 50.0f, 13);
             return c->get_ATK() - before;
         },
         0},
        {"rebirth with 5 ticks a round",
         [&] {
             // The reset comes first so that the engine of an earlier row cannot lend this one its
             // round length.
             BattlePlayManager::ResetForTests();
             StartEngine(5);
             Card* c = MakeCard();
             c->set_HP(0.0f);
             c->SetDead(nullptr, nullptr);
             // Death lasts two rounds, and the card comes back on the call after the countdown has
             // run out: 2 × 5 + 1 = 11, and 2 × 15 + 1 = 31 in the next row.
             return TicksToRebirth(c);
         },
         11},
        {"rebirth with 15 ticks a round",
         [&] {
             BattlePlayManager::ResetForTests();
             StartEngine(15);
             Card* c = MakeCard();
             c->set_HP(0.0f);
             c->SetDead(nullptr, nullptr);
             return TicksToRebirth(c);
         },
         31},
        {"rebirth without a match engine",
         [&] {
             BattlePlayManager::ResetForTests();
             Card* c = MakeCard();
             c->SetDead(nullptr, nullptr);
             // Without an engine a round counts as 15 ticks, so the countdown starts at 2 × 15 =
             // 30.
             return c->m_nDeadTick;
         },
         30},
        {"reborn HP is HP + int(Mental x 100)",
         [&] {
             BattlePlayManager::ResetForTests();
             StartEngine(5);
             Card* c = MakeCard();
             // Leaves 1.5 hit points on the dead card to show that rebirth adds to what is left
             // instead of replacing it. The added part is cut to a whole number, and taking both
             // away leaves 0.
             c->set_HP(1.5f);
             c->SetDead(nullptr, nullptr);
             TicksToRebirth(c);
             return c->get_HP() - 1.5f - static_cast<float>(static_cast<int32_t>(c->get_Mental() * 100.0f));
         },
         0.0f},
        {"a passive already on the card is not applied again",
         [&] {
             Card* c = MakeCard();
             Add(c, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 10);
             return c->ValidCreateSkill(stacked);
         },
         0},
        {"an active applies again",
         [&] {
             Card* c = MakeCard();
             Add(c, eSKEFFECT::SK_Eff_IncAtk, 1.0f, 11);
             return c->ValidCreateSkill(active);
         },
         1},
        {"stacking at the maximum keeps the value, renews the life, hides the entry, answers false",
         [&] {
             stacked->set_Sk_addon_max(2);
             Card* c = MakeCard();
             SKCardEffect* e = Add(c, eSKEFFECT::SK_Eff_IncAtk, 1.5f, 10);
             // The entry is already at the maximum of 2 set above, so the further 0.5 must not be
             // added.
             e->AddOnCount = 2;
             e->IsEffectShow = true;
             CardSkill* s = CardSkill::New();
             s->set_SkillId(10);
             s->LivedATB = 77;
             const bool stackedAgain = c->SetSuperPositionSKEffect(s, e, 0.5f);
             // Folds four results into one number: a true answer would add 1000000, a value of 2.0
             // would give 2000 instead of 1500, and an entry still shown would add 0.5. What
             // remains is 1500 plus the renewed life of 77.
             return (stackedAgain ? 1000000.0 : 0.0) + e->EffectValue * 1000 + e->LivedATB +
                    (e->IsEffectShow ? 0.5 : 0.0);
         },
         1500.0 + 77.0},
        {"an entry made at LivedATB 0 counts on its tick",
         [&] {
             Card* c = MakeCard();
             const int32_t before = c->get_ATK();
             Add(c, eSKEFFECT::SK_Eff_IncAtk, 9.0f, 0, 0);
             return c->get_ATK() - before;
         },
         9},
        {"and goes at the next UsedSKEffectClear",
         [&] {
             Card* c = MakeCard();
             Add(c, eSKEFFECT::SK_Eff_IncAtk, 9.0f, 0, 0);
             // An entry at life 0 still counted in the row before, and this call takes it out
             // without any further ageing.
             c->UsedSKEffectClear();
             return c->ListSKEffect->get_Count();
         },
         0},
        {"two -0.2 of kind 11",
         [&] {
             Card* c = MakeCard();
             Add(c, eSKEFFECT::SK_Eff_DecRateDamageToMe, -0.2f);
             Add(c, eSKEFFECT::SK_Eff_DecRateDamageToMe, -0.2f);
             return c->GetRateDamage();
         },
         dec02},
        {"rate 0.5 against penetration 0.6 on 1000",
         [&] {
             Card* d = MakeCard();
             Card* a = MakeCard();
             // The rate alone would take 500 off 1000. The attacker's penetration gives back 150
             // of that, so 650 arrive.
             Add(d, eSKEFFECT::SK_Eff_DecRateDamageToMe, -0.5f);
             Add(a, eSKEFFECT::SK_Eff_IncRatePenetration, 0.6f);
             return d->GetDamageBySkill(a, nullptr, 1000);
         },
         650},
        {"rate -0.5 on 1000",
         [&] {
             Card* d = MakeCard();
             Card* a = MakeCard();
             // A rate that raises damage is left alone by penetration: the result is the full 1000
             // × 1.5.
             Add(d, eSKEFFECT::SK_Eff_IncRateDamageToMe, 0.5f);
             Add(a, eSKEFFECT::SK_Eff_IncRatePenetration, 0.6f);
             return d->GetDamageBySkill(a, nullptr, 1000);
         },
         1500},
        {"a winning defender element takes 25 % less",
         [&] {
             Card* d = MakeCard(eChType::ATK, eChElement::fire);
             Card* a = MakeCard(eChType::ATK, eChElement::wind);
             return d->GetDamageBySkill(a, nullptr, 1000);
         },
         750},
        {"the attacker's increases of the defender's element add",
         [&] {
             Card* d = MakeCard(eChType::ATK, eChElement::fire);
             Card* a = MakeCard(eChType::ATK, eChElement::wind);
             // The two increases are summed first and then applied on top of the element's cut:
             // 1000 × 0.75 × 1.3 = 975. Multiplying them one by one would give 990.
             Add(a, eSKEFFECT::SK_Eff_IncRateDamageRedElement, 0.1f);
             Add(a, eSKEFFECT::SK_Eff_IncRateDamageRedElement, 0.2f);
             return d->GetDamageBySkill(a, nullptr, 1000);
         },
         975},
        {"0 damage stays 1",
         [&] {
             Card* d = MakeCard();
             return d->GetDamageBySkill(MakeCard(), nullptr, 0);
         },
         1},
        {"cool time of the card popup",
         [&] {
             // An earlier row has started an engine of 5 ticks a round. After the reset a round
             // has 15, so skill 12 gives a gauge of 4 × 15 = 60 and a cool time of 4, packed as
             // 6004.
             BattlePlayManager::ResetForTests();
             Card* c = MakeCard(eChType::ATK, eChElement::nothing, 12);
             return c->get_MaxSkillATB() * 100 + c->get_CoolTime();
         },
         6004},
        {"no active skill: no gauge, no cool time",
         [&] {
             Card* c = MakeCard();
             return c->get_MaxSkillATB() * 100 + c->get_CoolTime();
         },
         0},
        {"an ATK character has no job skills", [&] { return MakeCard(eChType::ATK)->ListJobSkillList->get_Count(); },
         0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The byte comparison below also tells 0.0 from -0.0, so a row that wants zero must come
        // out as positive zero.
        const double got = row.got();
        // Bit-exact: the same double, not a near one.
        EXPECT_EQ(std::memcmp(&got, &row.want, sizeof got), 0) << got << " against " << row.want;
    }
}

// One random step on one card, drawn from the engine stream.
struct Stepper
{
    static constexpr int32_t kKinds[] = {3,  4,  5,  6,  7,  8,  9,  10, 16, 17, 18, 19, 20, 21, 30,  31,  59, 60,
                                         61, 62, 63, 64, 65, 66, 67, 68, 69, 81, 82, 83, 85, 86, 109, 110, 39};
    using R = KestoEngine::Random;

    // Returns which step ran.
    static int32_t Step(Card* c)
    {
        // The upper bound is left out, so this draws 0 to 13, and 13 falls to the default case. A
        // new step needs a higher bound here, and shifts the sequence of each seed.
        const int32_t op = R::Range(0, 14);
        switch (op)
        {
            // The drawn values reach past both ends on purpose, here and in the steps below, so
            // that the setters have something to clamp.
            case 0: c->set_HP(R::Range(-100.0f, static_cast<float>(c->get_MaxHP()) + 100.0f)); break;
            case 1: c->set_ATB(R::Range(-500, 4000)); break;
            case 2: c->IncATB(); break;
            case 3: c->AddATB(R::Range(-1000, 2000)); break;
            case 4: c->DecATBByBlock(R::Range(0, 2000)); break;
            case 5: c->RevisionATB(); break;
            case 6: c->set_SkillATB(c->get_SkillATB() + R::Range(0, 30)); break;
            case 7: c->set_Organic(R::Range(-50, c->get_MaxOrganic() + 50)); break;
            case 8: c->set_BlackOutTick(R::Range(-3, 4)); break;
            case 9:
            {
                SKCardEffect* e = SKCardEffect::New();
                e->eSkillEffect = static_cast<eSKEFFECT>(kKinds[R::Range(0, static_cast<int32_t>(std::size(kKinds)))]);
                // Half of the entries keep a value within ±2, fit for kinds that are rates; the
                // others reach ±1000, enough to push whole-number stats below zero.
                e->EffectValue = R::Range(-2.0f, 2.0f) * (R::Range(0, 2) == 0 ? 1.0f : 500.0f);
                // Lives run from -1 to 5, so some entries are over from the start and stay listed
                // until a clean-up step.
                e->LivedATB = R::Range(-1, 6);
                e->EffectCount = R::Range(0, 3);
                c->ListSKEffect->Add(e);
                break;
            }
            case 10:
                // Ages the entries by one tick before the clean-up; without this none would ever
                // run out, and the lists would keep almost all that was added.
                for (SKCardEffect* e : *c->ListSKEffect)
                    --e->LivedATB;
                c->UsedSKEffectClear();
                break;
            case 11: c->SetDead(nullptr, nullptr); break;
            case 12: c->ProcRebirth(); break;
            default: c->InitATB(); break;
        }
        return op;
    }
};

// The fields of a card that the steps move, for comparing two runs.
std::vector<double> StateOf(Card* c)
{
    std::vector<double> s = {c->get_HP(),
                             static_cast<double>(c->get_ATB()),
                             static_cast<double>(c->TickATB),
                             static_cast<double>(c->get_SkillATB()),
                             static_cast<double>(c->m_nOrganic),
                             static_cast<double>(c->get_BlackOutTick()),
                             static_cast<double>(c->m_nDeadTick),
                             static_cast<double>(c->m_Status),
                             static_cast<double>(c->get_MaxHP()),
                             static_cast<double>(c->get_ATK()),
                             static_cast<double>(c->get_STEAL()),
                             static_cast<double>(c->get_DEF()),
                             static_cast<double>(c->get_PASS()),
                             static_cast<double>(c->get_ActionSpeed()),
                             static_cast<double>(c->get_MaxSkillATB()),
                             static_cast<double>(c->ListSKEffect->get_Count())};
    // Entries are appended in list order, so two runs differ if they hold the same entries in
    // another order.
    for (SKCardEffect* e : *c->ListSKEffect)
    {
        s.push_back(static_cast<double>(e->eSkillEffect));
        s.push_back(e->EffectValue);
        s.push_back(e->LivedATB);
    }
    return s;
}

TEST_F(BattleCardAcceptance, SeededRandomStepsKeepEveryClampAndReplay)
{
    Skill* active = AddSkill(30, eSkType::active);
    active->set_Sk_Cool(3);
    StartEngine(5);
    std::vector<int32_t> ids;
    // Gives the cards types 1 to 8 and elements 0 to 5 in turn. Odd ones carry the active skill
    // and even ones none, so both kinds of gauge are stepped.
    for (int i = 0; i < 22; ++i)
        ids.push_back(NewCharacter(static_cast<eChType>(1 + i % 8), static_cast<eChElement>(i % 6), i % 2 ? 30 : 0));

    using States = std::vector<std::vector<double>>;
    auto run = [&](int32_t seed, States& states) {
        // New cards for each run, made from the same characters: the second run must not start
        // from what the first left behind.
        std::vector<Card*> cards;
        for (int32_t id : ids)
            cards.push_back(Wrap(card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(id, id, 10, 0))));
        // Seeded after the cards are made, so that nothing drawn while making them can shift the
        // steps.
        KestoEngine::Random::set_seed(seed);
        for (int sequence = 0; sequence < 1000; ++sequence)
        {
            const int32_t steps = KestoEngine::Random::Range(1, 12);
            for (int i = 0; i < steps; ++i)
            {
                Card* c = cards[static_cast<size_t>(KestoEngine::Random::Range(0, 22))];
                // A rebirth sets hit points only when its countdown has run out.
                const bool setsHP = c->m_nDeadTick <= 0;
                // The countdown is read before this call because the step itself may change it.
                const int32_t op = Stepper::Step(c);
                SCOPED_TRACE(testing::Message() << "seed " << seed << " sequence " << sequence << " step " << op);
                ASSERT_GE(c->get_ATB(), 0);
                ASSERT_LE(c->get_ATB(), Card::c_nMaxATB);
                ASSERT_GE(c->get_HP(), 0.0f);
                // The upper limit is checked just after steps that set hit points. A new entry can
                // lower the maximum while the hit points stay, so a card may stand above it for a
                // while.
                if (op == 0 || (op == 12 && setsHP))
                {
                    ASSERT_LE(c->get_HP(), static_cast<float>(c->get_MaxHP()));
                }
                // Three decimals at most.
                ASSERT_EQ(c->get_HP(),
                          static_cast<float>(std::nearbyint(static_cast<double>(c->get_HP()) * 1000.0) / 1000.0));
                ASSERT_GE(c->get_BlackOutTick(), 0);
                // The same holds for the skill gauge: its maximum can move with the card's
                // entries, so the limit is checked when the gauge has just been set.
                if (op == 6)
                {
                    ASSERT_LE(c->get_SkillATB(), c->get_MaxSkillATB());
                }
                ASSERT_LE(c->m_nOrganic, c->get_MaxOrganic());
                ASSERT_GE(c->get_MaxHP(), 1);
                for (int32_t stat : {c->get_ATK(), c->get_STEAL(), c->get_DEF(), c->get_PASS(), c->get_ActionSpeed(),
                                     c->get_MaxSkillATB(), c->get_CoolTime()})
                    ASSERT_GE(stat, 0);
                ASSERT_GE(c->get_CriticalChance(), 0.0f);
                ASSERT_GE(c->get_CounterChance(), 0.0f);
                // A card without a skill gauge must not report a cool time.
                if (c->get_MaxSkillATB() <= 0)
                {
                    ASSERT_EQ(c->get_CoolTime(), 0);
                }
            }
        }
        for (Card* c : cards)
            states.push_back(StateOf(c));
    };
    for (int32_t seed : {1, 86, 20240601})
    {
        SCOPED_TRACE(seed);
        States first, second;
        run(seed, first);
        // A failed ASSERT leaves the lambda but not the test, so the test has to stop here by
        // itself.
        if (HasFatalFailure())
            return;
        run(seed, second);
        ASSERT_EQ(first.size(), 22u);
        // EXPECT rather than ASSERT, so that each card that differs is reported.
        for (size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(first[i], second[i]) << "card " << i;
    }
}

TEST_F(BattleCardAcceptance, AHeldCardOfTheLoginAnswerSetsItsSkillGaugeUp)
{
    Skill* active = AddSkill(40, eSkType::active);
    active->set_Sk_Cool(4);
    const int32_t id = NewCharacter(eChType::PHY, eChElement::fire, 40);
    CardBytes held;
    held.handle = 7001;
    held.id = id;
    held.lv = 10;
    const std::vector<uint8_t> frame = AllBasicDataFrame(0, 0, {held});
    Inventory inventory;
    PlayerAssetManager assets;
    ReplyOutcomes out;
    // Takes both the parsed message and the raw frame with its size, and fills the inventory from
    // them.
    ApplyAllBasicData(*ParseFrame<SC_AllBasicData>(frame), frame.data(), frame.size(), assets, inventory, out);
    // Looked up by the handle from the answer, 7001, not by the character id.
    InvenCard* fromLogin = inventory.GetCard(7001);
    ASSERT_NE(fromLogin, nullptr);
    ASSERT_NE(fromLogin->get_ActiveSkill(), nullptr);

    struct Case
    {
        const char* name;
        int32_t incRoundTick; // 0: no match engine
        bool tutorial;
        int32_t maxSkillATB;
        int32_t coolTime;
        bool ready;
    };
    // The cool time of 4 rounds gives 4 × 15 = 60 without an engine and 4 × 5 = 20 with one. In
    // the tutorial the gauge is 0 long, so the skill is ready at once.
    const Case cases[] = {
        {"card popup", 0, false, 60, 4, false},
        {"match of 5 ticks a round", 5, false, 20, 4, false},
        {"tutorial", 5, true, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Engine and tutorial state outlive a case, so both are reset, and then set before the
        // card is wrapped, which is when its gauge is worked out.
        BattlePlayManager::ResetForTests();
        TutorialRecorder::ResetForTests();
        if (c.incRoundTick > 0)
            StartEngine(c.incRoundTick);
        if (c.tutorial)
            TutorialRecorder::Instance().SetProgressTutorial(true);
        // Each case wraps the same inventory card anew, so the differences come from the engine
        // and the tutorial alone.
        Card* card = Wrap(fromLogin);
        EXPECT_EQ(card->get_MaxSkillATB(), c.maxSkillATB);
        EXPECT_EQ(card->get_CoolTime(), c.coolTime);
        EXPECT_EQ(card->IsValidSkillATB(), c.ready);
        EXPECT_EQ(card->get_HP(), static_cast<float>(card->get_MaxHP()));
        EXPECT_EQ((std::vector<int32_t>(card->ListJobSkillList->begin(), card->ListJobSkillList->end())),
                  (std::vector<int32_t>{931, 932}));
    }
}
} // namespace
