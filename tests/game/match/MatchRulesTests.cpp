// The match engine's rules: element results, the line and turn bookkeeping, goals, fight, action
// and match points with the time point, the damage, block, collaboration and Vorn-cost helpers,
// the display times and the long pass. Expected values are worked out by hand in 32-bit floats.
#include <gtest/gtest.h>

#include <string>

#include "game/match/BattleCard.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/MatchCoreWorld.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using KGameObject = KestoEngine::GameObject;
using matchcore_test::MatchCoreTest;

namespace
{
using Pos = eBATTLEPLAY_POSITION;

// Checks the match engine's rules through two kinds of call: static helpers fed plain numbers, and
// engine methods fed cards, sides and positions from the fixture's world. The tests that need an
// engine start by calling `Engine()`, which starts an initialized match, and then overwrite public
// state such as positions, gauges or the tick rate before asking for a result. Because the engine
// keeps line winner, attacker and ball holder between calls, the order of steps within a test
// matters. `CardWithDef` and `ViewOf` build the inputs: a card with a chosen defence, and the view
// that ties a card to its owner.
class MatchRules : public MatchCoreTest
{
protected:
    BattlePlayManager* Engine() { return StartInitializedMatch(); }
    // A card whose DEF reads `def` (its row's defence topped up by a flat DEF entry).
    Card* CardWithDef(int32_t def, float penetration = 0.0f)
    {
        // The card's own DEF is read before anything is added, since the flat entry has to carry
        // the difference. A target below the row's defence gives a negative entry.
        Card* card = MakeCard();
        const int32_t base = card->get_DEF();
        if (def != base)
            Add(card, static_cast<eSKEFFECT>(7), static_cast<float>(def - base));
        // Without penetration no entry is added at all, so such a card goes through the path of a
        // card that has no effect of this kind.
        if (penetration != 0.0f)
            Add(card, static_cast<eSKEFFECT>(32), penetration);
        return card;
    }
    static BattleCard* ViewOf(Card* card, User* owner)
    {
        // The view gets a card and an owner and nothing else, which is enough for the engine
        // methods called with it here. Each call makes a new object, so two views of one card are
        // distinct.
        BattleCard* view = KGameObject::New(Str("BattleCard0"))->AddComponent<BattleCard>();
        view->m_CardInfo = card;
        view->m_Owner = owner;
        return view;
    }
};

TEST_F(MatchRules, ElementCycleWinsLosesAndDrawsOtherwise)
{
    struct Case
    {
        eChElement source, target;
        eRESULT_ELEMENT result;
    };
    // The cycle runs fire, wind, electric, light, darkness and back to fire, each beating the next
    // one. The reverse pairing loses, as fire against darkness does. Equal elements draw, and so
    // do two that aren't neighbours in the cycle, such as fire and electric.
    const Case cases[] = {
        {eChElement::fire, eChElement::wind, eRESULT_ELEMENT::WIN},
        {eChElement::fire, eChElement::darkness, eRESULT_ELEMENT::LOSE},
        {eChElement::fire, eChElement::fire, eRESULT_ELEMENT::DRAW},
        {eChElement::fire, eChElement::electric, eRESULT_ELEMENT::DRAW},
        {eChElement::wind, eChElement::electric, eRESULT_ELEMENT::WIN},
        {eChElement::electric, eChElement::light, eRESULT_ELEMENT::WIN},
        {eChElement::light, eChElement::darkness, eRESULT_ELEMENT::WIN},
        {eChElement::darkness, eChElement::fire, eRESULT_ELEMENT::WIN},
        {eChElement::darkness, eChElement::light, eRESULT_ELEMENT::LOSE},
        // A source outside 1..5 has no list: a draw rather than a fault.
        {eChElement::nothing, eChElement::wind, eRESULT_ELEMENT::DRAW},
        {eChElement::MAX, eChElement::wind, eRESULT_ELEMENT::DRAW},
    };
    BattlePlayManager* engine = Engine();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.source) << " vs " << static_cast<int>(c.target));
        EXPECT_EQ(engine->GetResultElement(c.source, c.target), c.result);
    }
    EXPECT_FLOAT_EQ(engine->GetElementWinRateDamage(nullptr), 0.25f);
    EXPECT_FLOAT_EQ(engine->GetElementWinDecRateDamage(), -0.25f);
}

// Every worked number of the rules in one table, compared bit for bit.
TEST_F(MatchRules, NumericExamplesAreBitExact)
{
    struct IntCase
    {
        const char* what;
        int32_t got;
        int32_t want;
    };
    // A gap of 30 doesn't dominate and one of 31 does, in either order. The damage rows without
    // penetration agree with attack × (1 − 0.9 × DEF / (DEF + 700)): 1000 against 500 loses 37.5 %
    // and leaves 625. 5 against 10000 would come to less than one, yet still gives 1. Vorns are a
    // hundred to a bar: 1.5 bars raised by 0.2 of themselves are 1.8, so 180. With 5 ticks to a
    // minute, 225 ticks are 45 minutes, where nothing of the time point is left.
    const IntCase ints[] = {
        {"IsDominate(100, 70)", BattlePlayManager::IsDominate(100, 70), 0},
        {"IsDominate(70, 100)", BattlePlayManager::IsDominate(70, 100), 0},
        {"IsDominate(100, 69)", BattlePlayManager::IsDominate(100, 69), 1},
        {"IsDominate(69, 100)", BattlePlayManager::IsDominate(69, 100), 1},
        {"FightWin EXCEED 7", BattlePlayManager::GetFightWinPoint(eFIGHTPOINT::EXCEED, 7), 3},
        {"FightWin DOMINATE 7", BattlePlayManager::GetFightWinPoint(eFIGHTPOINT::DOMINATE, 7), 7},
        {"FightWin STRATEGY 7", BattlePlayManager::GetFightWinPoint(eFIGHTPOINT::STRATEGY, 7), 0},
        {"damage 100 vs 700", BattlePlayManager::CardDamageOf(100, 700, 0.0f), 55},
        {"damage 1000 vs 500", BattlePlayManager::CardDamageOf(1000, 500, 0.0f), 625},
        {"damage 1000 vs 500 pen 0.2", BattlePlayManager::CardDamageOf(1000, 500, 0.2f), 647},
        {"damage 1000 vs 0", BattlePlayManager::CardDamageOf(1000, 0, 0.0f), 1000},
        {"damage 5 vs 10000", BattlePlayManager::CardDamageOf(5, 10000, 0.0f), 1},
        {"block TEC 50, none before", BattlePlayManager::DecAGByBlockOf(50, 0), 500},
        {"block TEC 100, one before", BattlePlayManager::DecAGByBlockOf(100, 1), 600},
        {"block TEC 30, two before", BattlePlayManager::DecAGByBlockOf(30, 2), 0},
        {"block TEC 200 capped", BattlePlayManager::DecAGByBlockOf(200, 0), 800},
        {"vorns 1.5 at +0.2", BattlePlayManager::NeedSkillVornsOf(1.5f, 0.2f), 180},
        {"vorns 3.0 at +0.5", BattlePlayManager::NeedSkillVornsOf(3.0f, 0.5f), 300},
        {"time point 0 ticks", BattlePlayManager::TimePointOf(1000, 0, 5), 1000},
        {"time point 50 ticks", BattlePlayManager::TimePointOf(1000, 50, 5), 621},
        {"time point 100 ticks", BattlePlayManager::TimePointOf(1000, 100, 5), 369},
        {"time point 225 ticks", BattlePlayManager::TimePointOf(1000, 225, 5), 0},
        {"attack point 437", BattlePlayManager::GetAttackPoint(437), 4370},
        {"steal point 55", BattlePlayManager::GetStealPoint(55), 550},
        {"shoot point 33", BattlePlayManager::GetShootPoint(33), 330},
        {"pass point 10", BattlePlayManager::GetPassPoint(10), 136},
        {"goal point 10", BattlePlayManager::GetGoalPoint(10), 116},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(c.got, c.want) << c.what;
    // Floats are compared with `EXPECT_EQ`, without tolerance, so the expected side repeats the
    // arithmetic in the same order and precision. Rearranging the formula in the engine can break
    // this by one bit.
    EXPECT_EQ(BattlePlayManager::RateNeedSkillVornsOf(1.5f, 0.2f), 1.5f + 1.5f * 0.2f);
    // Three bars are the ceiling: 3.0 raised by half would be 4.5 and stays 3.0.
    EXPECT_EQ(BattlePlayManager::RateNeedSkillVornsOf(3.0f, 0.5f), 3.0f);
    // Worked through, 600 / 12 is 50, plus 5 is 55, divided by 40 is 1.375, and as a percentage
    // that is 0.01375.
    EXPECT_EQ(BattlePlayManager::CollaboDefenseRateOf(600, 10), (600.0f / 12.0f + 5.0f) / 40.0f * 0.01f);
}

TEST_F(MatchRules, DamageThroughCardsUsesTheTargetsDefAndTheAttackersPenetration)
{
    BattlePlayManager* engine = Engine();
    // Same DEF as the plain card, so the penetration of 0.2 alone accounts for 647 instead of 625
    // against the same target.
    Card* attacker = CardWithDef(100, 0.2f);
    Card* plain = CardWithDef(100);
    Card* target = CardWithDef(500);
    // Every figure below rests on this defence, so the test stops here if the top-up didn't give
    // exactly 500.
    ASSERT_EQ(target->get_DEF(), 500);
    EXPECT_EQ(engine->GetCardAttackDamage(plain, 1000, target), 625);
    EXPECT_EQ(engine->GetCardStealDamage(attacker, 1000, target), 647);
    // The received share is cut to 70 %: 625 becomes 437.
    EXPECT_EQ(engine->GetDamageByAttack(plain, 1000, target), 437);
    EXPECT_EQ(engine->GetDamageBySteal(plain, 1000, target), 437);
    // A counter starts from the countering card's STEAL, meets the target's DEF, and is then cut
    // to 70 %. The whole-number damage is formed first and truncated again after the cut, so the
    // two steps can't be merged into one multiplication.
    EXPECT_EQ(engine->GetCardCounterDamage(plain, target),
              static_cast<int32_t>(static_cast<float>(BattlePlayManager::CardDamageOf(plain->get_STEAL(), 500, 0.0f)) *
                                   0.7f));
    EXPECT_EQ(engine->GetIncATKByPass(plain), plain->get_PASS());
    EXPECT_EQ(engine->GetIncAGByPass(), 300);
    Card* blocked = MakeCard();
    // The count of earlier blocks belongs to the card being blocked, while the TEC comes from the
    // blocker. Swapping the two arguments would read both from the wrong card.
    blocked->BlockedCount = 1;
    EXPECT_EQ(engine->GetDecAGByBlock(plain, blocked), BattlePlayManager::DecAGByBlockOf(plain->get_TEC(), 1));
    // The card supplies its DEF of 500 and the engine the second argument, 10.
    EXPECT_EQ(engine->GetCollaboDefenseRate(target), BattlePlayManager::CollaboDefenseRateOf(500, 10));
}

TEST_F(MatchRules, VornCostReadsTheActiveSkillsBarsAndTheCardsModifier)
{
    BattlePlayManager* engine = Engine();
    Skill* skill = AddSkill(7001, eSkType::active);
    // The cost in bars is read from the field named `Sk_Max_Level`, despite its name. The skill
    // has to be of the active type and carry the id given to the card below.
    skill->set_Sk_Max_Level(1.5f);
    Card* card = MakeCard(eChType::ATK, eChElement::fire, 7001);
    // The modifier is relative to the skill's own cost: 1.5 + 1.5 × 0.2 gives 1.8 bars, or 180
    // vorns.
    Add(card, static_cast<eSKEFFECT>(106), 0.2f);
    EXPECT_EQ(engine->GetNeedSkillVorns(card), 180);
    EXPECT_EQ(engine->GetRateNeedSkillVorns(card), 1.5f + 1.5f * 0.2f);
}

TEST_F(MatchRules, GoalRewardOfThePlayersScoreItsRarityAndTheMissingRows)
{
    BattlePlayManager* engine = Engine();
    const int32_t character = NewCharacter(eChType::ATK, eChElement::fire, 0); // value 3
    world.AddItem(4401, 6, 2, 100);
    BattleInfo* info = BattleInfo::get_Instance();
    // Type 0 looks the id up among characters and type 1 among items; 999 and 998 have no row in
    // either place. Type 2 needs no lookup, so its id is passed on without a rarity and without an
    // error.
    const uint8_t types[] = {0, 1, 0, 1, 2};
    const int32_t ids[] = {character, 4401, 999, 998, 77};
    // The local arrays hold five entries, so they have to grow along with `c_nRewardCount` if that
    // is raised.
    for (int32_t i = 0; i < BattleInfo::c_nRewardCount; ++i)
    {
        info->m_arRewardType->Data()[i] = types[i];
        info->m_arRewardID->Data()[i] = ids[i];
    }
    struct Case
    {
        int32_t score;
        int32_t rarity;
        uint8_t type;
        int32_t id;
        const char* log;
    };
    // The side's score is the index into the reward list: a score of 1 gives entry 1, the item of
    // rarity 6. A missing row costs the rarity and logs an error, but type and id are still handed
    // out. A score of 7 lies beyond the list and falls back to entry 4.
    const Case cases[] = {
        {0, 3, 0, character, nullptr},
        {1, 6, 1, 4401, nullptr},
        {2, 0, 0, 999, "Error!! Reward Character id is 999"},
        {3, 0, 1, 998, "Error!! Reward Item id is 998"},
        {4, 0, 2, 77, nullptr},
        {7, 0, 2, 77, nullptr}, // past the last goal index: the last entry
    };
    CBattleGameContent* content = engine->GetGameContent(UserSide());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.score);
        LogCapture log;
        content->set_Score(c.score);
        // The start values -1 and 9 appear in no expected result, so an output that the call
        // leaves unwritten shows up as a failure.
        int32_t rarity = -1, id = -1;
        uint8_t type = 9;
        BattlePlayManager::SetGoalReward(UserSide(), rarity, type, id);
        EXPECT_EQ(rarity, c.rarity);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(id, c.id);
        if (c.log != nullptr)
            EXPECT_TRUE(LogCapture::Contains(c.log)) << LogCapture::All();
        else
            EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();
    }

    // The rival's goal gives nothing.
    engine->GetGameContent(info->get_RivalPlayer())->set_Score(1);
    // At a score of 1 the player's side would have received item 4401. The zeros therefore come
    // from the side that scored, and all three outputs are written even when there is no reward.
    int32_t rarity = -1, id = -1;
    uint8_t type = 9;
    BattlePlayManager::SetGoalReward(info->get_RivalPlayer(), rarity, type, id);
    EXPECT_EQ(rarity, 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(id, 0);
}

TEST_F(MatchRules, PlayerPointTakesThreeBestCardsCutAtTheLimit)
{
    BattlePlayManager* engine = Engine();
    engine->SetMatchMaxPoint(1500);
    User* side = UserSide();
    side->SetMaxMatchPoint(1500);
    // The points are deliberately unsorted, and two lie above the limit. 2000 and 1600 are both
    // cut to 1500, the second of them counts at 0.92 as 1380, and 1400 counts whole: 4280 in all.
    const int32_t points[] = {900, 2000, 1400, 1600};
    for (int i = 0; i < 4; ++i)
        side->GetCard(i)->set_Point(points[i]);
    CBattleGameContent* content = CBattleGameContent::New();
    // A leftover value, to show that the result replaces the field: adding to it would give 4357.
    content->MatchPlayerPoint = 77;
    engine->SetMatchPlayerPoint(content, side, true);
    // 1500 + int(1500 × 0.92) + 1400; the fourth card adds nothing.
    EXPECT_EQ(content->MatchPlayerPoint, 4280);
    EXPECT_EQ(content->MVPPoint, 1500);
    CBattleGameContent* noMvp = CBattleGameContent::New();
    // Without the MVP flag the player point is the same and the MVP point stays 0.
    engine->SetMatchPlayerPoint(noMvp, side, false);
    EXPECT_EQ(noMvp->MatchPlayerPoint, 4280);
    EXPECT_EQ(noMvp->MVPPoint, 0);

    // Ten minutes at 5 ticks each. The time point is derived from the player point, which is why
    // that is reset to 1000 first; the result matches the 621 of the table of worked numbers.
    engine->IncRoundTick = 5;
    engine->m_nRoundTick = 50;
    content->MatchPlayerPoint = 1000;
    engine->SetTimePoint(content);
    EXPECT_EQ(content->TimePoint, 621);
    // The total is 4621, of which 1000 is the player point, 621 the time point and 1500 the MVP
    // point.
    EXPECT_EQ(engine->GetMatchTotalPoint(content), 1500 + 1000 + 621 + 1500);
    // The limit itself already counts as over.
    EXPECT_TRUE(engine->IsOverMaxMatchPoint(1500));
    EXPECT_FALSE(engine->IsOverMaxMatchPoint(1499));

    // Card 1 holds the uncut 2000, the highest of the side. The flag picks which side supplies the
    // MVP: true the player's, false the rival's.
    engine->SetMVPCardAndPoint(true);
    EXPECT_EQ(engine->MVPCard.Get(), side->GetCard(1));
    EXPECT_EQ(engine->MVPUser.Get(), side);
    engine->SetMVPCardAndPoint(false);
    EXPECT_EQ(engine->MVPUser.Get(), RivalSide());
}

TEST_F(MatchRules, DisplayTimesInGameSecondsBelowAMinute)
{
    struct Case
    {
        int32_t skillATB, maxSkillATB, value;
        const char* type;
    };
    // At 5 ticks a minute a tick is worth 12 seconds. 3 ticks left are 36 seconds; 12 ticks are
    // 144 seconds, shown as 2 whole minutes with the remainder dropped. 5 ticks are exactly one
    // minute and already switch to "M".
    const Case cases[] = {{7, 10, 36, "S"}, {0, 12, 2, "M"}, {10, 10, 0, "S"}, {0, 5, 1, "M"}, {0, 4, 48, "S"}};
    BattlePlayManager* engine = Engine();
    ASSERT_EQ(engine->IncRoundTick, 5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maxSkillATB - c.skillATB << " ticks left");
        std::string type;
        EXPECT_EQ(engine->GetCoolTimeString(c.skillATB, c.maxSkillATB, type), c.value);
        EXPECT_EQ(type, c.type);
        std::string deathType;
        // The cool time takes the ticks passed and the maximum, the death time the ticks left. For
        // the same remainder both have to show the same value and unit.
        EXPECT_EQ(engine->GetDeathTimeString(c.maxSkillATB - c.skillATB, deathType), c.value);
        EXPECT_EQ(deathType, c.type);
    }
}

TEST_F(MatchRules, DisplayTimesOfAClockWithoutTicksPerMinuteAreZero)
{
    // The clock before Initialize, and one whose time boost leaves no tick to a minute, have no
    // ticks per minute: no time to show, and no division by zero.
    BattlePlayManager* engine = Engine();
    for (const int32_t ticksPerMinute : {0, -1})
    {
        SCOPED_TRACE(testing::Message() << ticksPerMinute << " ticks a minute");
        engine->IncRoundTick = ticksPerMinute;
        std::string type;
        EXPECT_EQ(engine->GetDeathTimeString(7, type), 0);
        EXPECT_EQ(type, "S");
        std::string coolType;
        EXPECT_EQ(engine->GetCoolTimeString(3, 10, coolType), 0);
        EXPECT_EQ(coolType, "S");
    }
}

TEST_F(MatchRules, LineExchangesMoveWinnerForwardUnlessOnForwardLine)
{
    BattlePlayManager* engine = Engine();
    User* user = UserSide();
    User* rival = RivalSide();
    engine->SetLineWinner(user, rival);
    // The two sides' lines mirror each other: MF faces MF, and one side's FW faces the other's DF.
    // Both positions have to be set together to stay a valid pair.
    user->m_CurrentPosition = Pos::POS_MF;
    rival->m_CurrentPosition = Pos::POS_MF;
    EXPECT_TRUE(engine->IsMovePosition());
    engine->UpdatePlayerPosition();
    EXPECT_EQ(user->m_CurrentPosition, Pos::POS_FW);
    EXPECT_EQ(rival->m_CurrentPosition, Pos::POS_DF);
    // With the winner on FW there is no line left to gain, and a further update leaves both sides
    // where they are instead of stepping past the end.
    EXPECT_FALSE(engine->IsMovePosition());
    engine->UpdatePlayerPosition();
    EXPECT_EQ(user->m_CurrentPosition, Pos::POS_FW);
    EXPECT_EQ(rival->m_CurrentPosition, Pos::POS_DF);

    // Winner and loser of the line become attacker and defender, and the line result is then
    // cleared for the next exchange.
    engine->UpdateInitPlayer();
    EXPECT_EQ(engine->get_Attacker(), user);
    EXPECT_EQ(engine->get_Defenser(), rival);
    EXPECT_EQ(engine->get_LineWinner(), nullptr);
    EXPECT_EQ(engine->get_LineLoser(), nullptr);
    EXPECT_TRUE(engine->IsDFPosition());
    EXPECT_TRUE(engine->IsUserPlayerFirstAttacker());
    engine->SetElementWinner();
    EXPECT_EQ(user->get_RetElement(), eRESULT_ELEMENT::DRAW);
    EXPECT_EQ(rival->get_RetElement(), eRESULT_ELEMENT::DRAW);

    // A goal by the player's side: the rival kicks off from MF next turn.
    engine->SetLineWinner(user, rival);
    Card* shooter = user->GetCard(0);
    EXPECT_FALSE(engine->SetGoalInUserGoalKeepUser(shooter));
    EXPECT_EQ(engine->GoalInCard.Get(), shooter);
    const int32_t turn = engine->get_TurnCount();
    // The restart relies on the goal recorded by the call above: the side that conceded becomes
    // both attacker and line winner. The goal's user and keeper are cleared, both sides return to
    // MF, and the turn advances by one.
    engine->SetInitAfterGoal();
    EXPECT_EQ(engine->get_Attacker(), rival);
    EXPECT_EQ(engine->get_LineWinner(), rival);
    EXPECT_EQ(engine->get_Defenser(), user);
    EXPECT_EQ(engine->get_LineLoser(), user);
    EXPECT_EQ(engine->GoalInUser.Get(), nullptr);
    EXPECT_EQ(engine->GoalKeepUser.Get(), nullptr);
    EXPECT_EQ(user->m_CurrentPosition, Pos::POS_MF);
    EXPECT_EQ(rival->m_CurrentPosition, Pos::POS_MF);
    EXPECT_EQ(engine->get_TurnCount(), turn + 1);
    EXPECT_FALSE(engine->IsDFPosition());

    // Moved off MF on purpose, so that the return to MF after a failed shot is visible. The attack
    // passes from the rival to the player's side, and this too uses up a turn.
    user->m_CurrentPosition = Pos::POS_FW;
    engine->SetInitAfterGoalFail();
    EXPECT_EQ(engine->get_Attacker(), user);
    EXPECT_EQ(engine->get_Defenser(), rival);
    EXPECT_EQ(engine->get_LineWinner(), user);
    EXPECT_EQ(engine->get_LineLoser(), rival);
    EXPECT_EQ(user->m_CurrentPosition, Pos::POS_MF);
    EXPECT_EQ(engine->get_TurnCount(), turn + 2);
}

TEST_F(MatchRules, GoalNeedsASuccessfulShotADownedKeeperAndTheDefendersLine)
{
    struct Case
    {
        bool shot;
        float keeperHP;
        Pos line;
        bool goal;
    };
    // The first, second and fourth rows each break a single condition, so every requirement is
    // shown to matter by itself: the shot, the keeper's HP at zero, and the line DF.
    const Case cases[] = {{false, 0.0f, Pos::POS_DF, false},
                          {true, 10.0f, Pos::POS_DF, false},
                          {true, 0.0f, Pos::POS_DF, true},
                          {true, 0.0f, Pos::POS_MF, false}};
    BattlePlayManager* engine = Engine();
    User* rival = RivalSide();
    BattleCard* target = ViewOf(rival->GetCard(0), rival);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.shot << " " << c.keeperHP << " " << static_cast<int>(c.line));
        engine->ShootSuccess = c.shot;
        // Keeper and line are both taken from the side that owns the target card. The keeper is
        // the first card of the GK line.
        rival->GetFormationCard(Pos::POS_GK, 0)->set_HP(c.keeperHP);
        rival->m_CurrentPosition = c.line;
        EXPECT_EQ(engine->IsGoal(target), c.goal);
    }
}

TEST_F(MatchRules, FightPointTypeIsStrategyUnlessThePlayerWonTheLine)
{
    BattlePlayManager* engine = Engine();
    Card* strong = MakeCard();
    // Half the attacker's ATK as DEF leaves a wide gap, while `even` leaves none. That difference
    // separates DOMINATE from EXCEED.
    Card* weak = CardWithDef(static_cast<int32_t>(strong->get_ATK() * 0.5f));
    Card* even = CardWithDef(strong->get_ATK());
    BattleCard* attacker = ViewOf(strong, UserSide());
    // The same pair of cards is judged twice, with winner and loser swapped in between, so the
    // change from STRATEGY to DOMINATE comes from the line result alone.
    engine->SetLineWinner(RivalSide(), UserSide());
    EXPECT_EQ(engine->GetFightPointType(attacker, ViewOf(weak, RivalSide())), eFIGHTPOINT::STRATEGY);
    engine->SetLineWinner(UserSide(), RivalSide());
    EXPECT_EQ(engine->GetFightPointType(attacker, ViewOf(weak, RivalSide())), eFIGHTPOINT::DOMINATE);
    EXPECT_EQ(engine->GetFightPointType(attacker, ViewOf(even, RivalSide())), eFIGHTPOINT::EXCEED);
}

TEST_F(MatchRules, LongPassLinesAndTheirFacingLines)
{
    BattlePlayManager* engine = Engine();
    User* user = UserSide();
    BattleCard* passer = ViewOf(user->GetCard(0), user);
    // A long pass goes one line ahead of the side's current position, and the facing line is the
    // mirror of where it lands: MF meets MF, FW meets the enemy's DF. The static overload takes
    // the landing line directly.
    user->m_CurrentPosition = Pos::POS_DF;
    EXPECT_EQ(engine->GetLongPassLine(passer), Pos::POS_MF);
    EXPECT_EQ(engine->GetLongPassLineEnemy(passer), Pos::POS_MF);
    EXPECT_EQ(BattlePlayManager::GetLongPassLineEnemy(Pos::POS_MF), Pos::POS_MF);
    user->m_CurrentPosition = Pos::POS_MF;
    EXPECT_EQ(engine->GetLongPassLine(passer), Pos::POS_FW);
    EXPECT_EQ(engine->GetLongPassLineEnemy(passer), Pos::POS_DF);
    EXPECT_EQ(BattlePlayManager::GetLongPassLineEnemy(Pos::POS_FW), Pos::POS_DF);
    EXPECT_EQ(engine->GetLongPassEnemy(user), RivalSide());
    EXPECT_EQ(engine->GetLongPassEnemy(RivalSide()), user);
    EXPECT_FALSE(engine->IsValidLongPassCommand(user, passer));

    // An active skill whose first condition value is 2 passes from DF straight to FW.
    Skill* skill = AddSkill(7002, eSkType::active);
    // The value is the number of lines the pass covers: 2 leads from DF to FW, and 1 gives the
    // same result as a card without the skill.
    skill->set_Sk_condition_value1(2);
    BattleCard* skilled = ViewOf(MakeCard(eChType::ATK, eChElement::fire, 7002), user);
    user->m_CurrentPosition = Pos::POS_DF;
    EXPECT_EQ(engine->GetLongPassLine(skilled), Pos::POS_FW);
    skill->set_Sk_condition_value1(1);
    EXPECT_EQ(engine->GetLongPassLine(skilled), Pos::POS_MF);
}

TEST_F(MatchRules, LongPassReceiverHasTheHighestGaugeTheLaterOfEquals)
{
    BattlePlayManager* engine = Engine();
    User* user = UserSide(); // 4-3-3: MF has three cards
    user->m_CurrentPosition = Pos::POS_DF;
    // `SetLongPass` starts from the ball holder, so that has to be set first. The holder's card
    // becomes `LongPassCard`.
    engine->set_BallOwnCard(ViewOf(user->GetFormationCard(Pos::POS_DF, 0), user));
    // Cards 1 and 2 tie at 1200. The later one wins, so a search from the front has to replace its
    // candidate on equality as well.
    const int32_t gauges[] = {900, 1200, 1200};
    for (int i = 0; i < 3; ++i)
        user->GetFormationCard(Pos::POS_MF, i)->set_ATB(gauges[i]);
    EXPECT_TRUE(engine->IsAliveCardInLine(user, Pos::POS_MF));
    engine->SetLongPass();
    EXPECT_EQ(engine->LongPassFindIndex, 2);
    // Index 2 of three cards is the last in the line, hence RIGHT.
    EXPECT_EQ(engine->eLongPassDetailPos, eDETAILPOS::RIGHT);
    EXPECT_EQ(engine->LongPassReceiveCard.Get(), user->GetFormationCard(Pos::POS_MF, 2));
    EXPECT_EQ(engine->LongPassCard.Get(), user->GetFormationCard(Pos::POS_DF, 0));
    EXPECT_EQ(engine->eLongPassLine, Pos::POS_MF);
    EXPECT_EQ(engine->eLongPassEnemyLine, Pos::POS_MF);
    EXPECT_EQ(engine->eUserPrevPosition, Pos::POS_DF);

    // A blacked-out card is passed over.
    user->GetFormationCard(Pos::POS_MF, 2)->set_BlackOutTick(3);
    engine->SetLongPass();
    // With card 2 out, card 1 has 1200 against the 900 of card 0. Its state is read afresh on each
    // call, so nothing of the earlier choice remains.
    EXPECT_EQ(engine->LongPassFindIndex, 1);
    EXPECT_EQ(engine->eLongPassDetailPos, eDETAILPOS::CENTER);
}

TEST_F(MatchRules, LongPassToADownedLineRevivesItsSecondCard)
{
    BattlePlayManager* engine = Engine();
    User* user = UserSide();
    user->m_CurrentPosition = Pos::POS_MF; // passes to FW
    engine->set_BallOwnCard(ViewOf(user->GetFormationCard(Pos::POS_MF, 0), user));
    const int32_t count = user->GetFormationCardCont(Pos::POS_FW);
    // The expected index 1 and its CENTER position hold for a line of three, so a change of
    // formation stops the test here.
    ASSERT_EQ(count, 3);
    for (int i = 0; i < count; ++i)
    {
        user->GetFormationCard(Pos::POS_FW, i)->set_HP(0.0f);
        // A gauge well above 1, so that its reset on revival can be told from a value left alone.
        user->GetFormationCard(Pos::POS_FW, i)->set_ATB(500);
    }
    EXPECT_FALSE(engine->IsAliveCardInLine(user, Pos::POS_FW));
    // With nobody standing there is no highest gauge to look for. The second card is revived with
    // its respawn HP, its gauge drops from 500 to 1, and it receives the ball.
    engine->SetLongPass();
    Card* second = user->GetFormationCard(Pos::POS_FW, 1);
    EXPECT_EQ(engine->LongPassReceiveCard.Get(), second);
    EXPECT_EQ(engine->LongPassFindIndex, 1);
    EXPECT_EQ(engine->eLongPassDetailPos, eDETAILPOS::CENTER);
    EXPECT_FLOAT_EQ(second->get_HP(), static_cast<float>(engine->GetRespawnHP(second)));
    EXPECT_EQ(second->get_ATB(), 1);
    EXPECT_EQ(engine->eLongPassEnemyLine, Pos::POS_DF);
}

TEST_F(MatchRules, DetailPositionsAcrossALine)
{
    struct Case
    {
        int32_t index, count;
        eDETAILPOS pos;
    };
    // The first card is LEFT, the last RIGHT and those between CENTER. A single card is both first
    // and last and counts as LEFT, so the first-card rule takes precedence.
    const Case cases[] = {{0, 1, eDETAILPOS::LEFT},   {0, 2, eDETAILPOS::LEFT},  {1, 2, eDETAILPOS::RIGHT},
                          {1, 3, eDETAILPOS::CENTER}, {2, 3, eDETAILPOS::RIGHT}, {2, 4, eDETAILPOS::CENTER}};
    for (const Case& c : cases)
        EXPECT_EQ(CardPanelManager::GetDetailPos(c.index, c.count), c.pos) << c.index << " of " << c.count;
}
TEST_F(MatchRules, KickOffIsAnEvenDrawUnlessTheTutorialFixesItOnce)
{
    BattlePlayManager* engine = Engine();
    for (int32_t seed = 1; seed <= 30; ++seed)
    {
        // Seeding twice with the same value lets the test make the draw in advance and the engine
        // repeat it. This holds as long as the engine's deciding draw is its first after the seed;
        // another draw before it would shift the sequence.
        KestoEngine::Random::set_seed(seed);
        const bool wins = KestoEngine::Random::Range(0, 100) < 50;
        KestoEngine::Random::set_seed(seed);
        engine->SetPlayerKickOffWin();
        EXPECT_EQ(engine->KickOffWin, wins) << "seed " << seed;
    }
    TutorialRecorder& tutorial = TutorialRecorder::Instance();
    tutorial.SetProgressTutorial(true);
    // One flag asks for a fixed result and the other holds that result. Both are set while a
    // tutorial is in progress.
    tutorial.set_SetKickOffWin(true);
    tutorial.set_KickOffWin(true);
    // A seed whose draw loses.
    int32_t losing = 1;
    for (;; ++losing)
    {
        KestoEngine::Random::set_seed(losing);
        if (KestoEngine::Random::Range(0, 100) >= 50)
            break;
    }
    // The search has used up the draw, so the seed is set again before the engine's turn.
    KestoEngine::Random::set_seed(losing);
    engine->SetPlayerKickOffWin();
    EXPECT_TRUE(engine->KickOffWin);
    EXPECT_FALSE(tutorial.get_SetKickOffWin()) << "the request is used once";
    KestoEngine::Random::set_seed(losing);
    // The same losing seed now decides, although the tutorial is still in progress and its wanted
    // result hasn't been changed: the cleared request is what counts.
    engine->SetPlayerKickOffWin();
    EXPECT_FALSE(engine->KickOffWin);
}
} // namespace
