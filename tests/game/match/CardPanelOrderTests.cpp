// The card panel's action order and target selection over a panel of view groups made in code
// ("PlayerCards"/"RivalCards" with "BattleCard0".."BattleCard4" and the line-push groups), both
// sides held by BattleInfo and the match engine's collaboration rate, with the engine's random
// stream seeded for the collaboration draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/CIncATBCompo.h"
#include "game/match/BattleCard.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/LogCapture.h"
#include "zunda/TweenPosition.h"
#include "tests/game/match/MatchCoreWorld.h"
#include "tests/game/match/CardPanelWorld.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using KGameObject = KestoEngine::GameObject;
using matchcore_test::MatchCoreTest;

namespace
{
using cardpanel_test::CardPanel;

// The comparator is called directly on pairs of cards, apart from any list. Its rules form tiers:
// LINEPUSH, then Priority, then IsGK, then speed, with -1 when the first card acts earlier. A tie
// can settle the matter before the lower tiers are read: two line pushes with priorities 0 and 3
// give 0, not 1.
TEST_F(CardPanel, SortPutsLinePushThenPriorityThenKeeperThenLowerSpeed)
{
    struct Side
    {
        bool push;
        int32_t priority;
        bool gk;
        int32_t speed;
    };
    struct Case
    {
        const char* what;
        Side a, b;
        // The exact value is compared, not just its sign, so a comparator that returned the speed
        // difference, -50 for speeds 100 and 150, would fail.
        int32_t order;
    };
    // The losing card often has the better values in the lower tiers, so a rule applied out of
    // turn shows up. In the first row B has priority 5, is a keeper and has speed 10, yet A's line
    // push wins. In the row of equal priority 2, B is a keeper with the lower speed, yet the
    // result is 0: the keeper and speed rules are not reached there.
    const Case cases[] = {
        {"line push before a higher priority", {true, 0, false, 900}, {false, 5, true, 10}, -1},
        {"two line pushes are equal", {true, 0, false, 900}, {true, 3, false, 10}, 0},
        {"line push of B first", {false, 9, false, 10}, {true, 0, false, 900}, 1},
        {"higher priority first", {false, 2, false, 900}, {false, 1, true, 10}, -1},
        {"equal priority above 0 is equal", {false, 2, false, 900}, {false, 2, true, 10}, 0},
        {"two keepers are equal", {false, 0, true, 900}, {false, 0, true, 10}, 0},
        {"keeper first at priority 0", {false, 0, false, 10}, {false, 0, true, 900}, 1},
        {"lower speed first", {false, 0, false, 100}, {false, 0, false, 150}, -1},
        {"higher speed later", {false, 0, false, 150}, {false, 0, false, 100}, 1},
        {"equal speeds are equal", {false, 0, false, 120}, {false, 0, false, 120}, 0},
    };
    for (const Case& c : cases)
    {
        Card* cards[2];
        const Side sides[2] = {c.a, c.b};
        for (int k = 0; k < 2; ++k)
        {
            cards[k] = Full(sides[k].speed);
            if (sides[k].push)
                cards[k]->SetStatus(CARDSTATUS::LINEPUSH);
            cards[k]->Priority = sides[k].priority;
            cards[k]->IsGK = sides[k].gk;
        }
        EXPECT_EQ(CardPanelManager::SortActionOrderList(cards[0], cards[1]), c.order) << c.what;
    }
}

TEST_F(CardPanel, OrderTakesLinePushFirstAndTheSlowerOfTwoFullCards)
{
    // A lower speed value sorts earlier, so the card named slow, with 100, comes before the one
    // named fast, with 150.
    Card* fast = Full(150);
    Card* slow = Full(100);
    Bind(UserSide(), 0, fast, eDETAILPOS::LEFT);
    Bind(UserSide(), 1, slow, eDETAILPOS::RIGHT);
    Card* rival = Full(50);
    rival->set_ATB(100); // not full: cannot act
    Bind(RivalSide(), 0, rival, eDETAILPOS::CENTER);
    panel->SetActionOrderList();
    ASSERT_EQ(panel->m_ActionOrderList->get_Count(), 3);
    // The list holds active views' cards whether or not they can act: the rival leads by its speed
    // of 50 although its gauge stands at 100. Who may act is decided later, when GetNowActionOrder
    // walks this order.
    EXPECT_EQ(panel->m_ActionOrderList->get_Item(0), rival);
    EXPECT_EQ(panel->m_ActionOrderList->get_Item(1), slow);

    // Stopped gauges give none, even with full cards.
    ASSERT_TRUE(panel->get_StopATB());
    EXPECT_EQ(panel->GetNowActionOrder(), nullptr);
    panel->SetStartAllCardATB();
    // The rival at index 0 is passed over because its gauge is not full, so the answer is index 1.
    // Starting the gauges was needed first; the order list itself has not been rebuilt in between.
    EXPECT_EQ(panel->GetNowActionOrder(), slow);

    // The rival's line-push card (its view inactive but flagged) is not taken; active, it leads.
    BattleCard* push = panel->GetLinePushCard(RivalSide());
    Card* pushCard = MakeCard();
    // An empty gauge on purpose: the card is still returned by GetNowActionOrder further down, so
    // a line push does not have to wait for a full gauge.
    pushCard->set_ATB(0);
    pushCard->SetStatus(CARDSTATUS::LINEPUSH);
    // The view is wired by hand instead of through Bind, which leaves it inactive. Card, owner and
    // flag are all in place, so the unchanged count of 3 below can be put down to the inactive
    // view alone.
    push->m_CardInfo = pushCard;
    push->m_Owner = RivalSide();
    push->set_LinePush(true);
    panel->SetActionOrderList();
    EXPECT_EQ(panel->m_ActionOrderList->get_Count(), 3);
    push->get_gameObject()->SetActive(true);
    // The order is a snapshot taken from the views, so it is built again after the view is
    // activated; the push card then makes it 4 and goes to the front.
    panel->SetActionOrderList();
    ASSERT_EQ(panel->m_ActionOrderList->get_Count(), 4);
    EXPECT_EQ(panel->m_ActionOrderList->get_Item(0), pushCard);
    EXPECT_EQ(panel->GetNowActionOrder(), pushCard);
    // The line-push view's card is found though the view is no line view.
    EXPECT_EQ(panel->GetBattleCard(RivalSide(), pushCard), push);
    push->get_gameObject()->SetActive(false);
    EXPECT_EQ(panel->GetBattleCard(RivalSide(), pushCard), push);
    // The two lookups differ for an inactive line-push view: GetBattleCard, asked with the side,
    // still finds it, while FindBattleCard returns null for the same card.
    EXPECT_EQ(panel->FindBattleCard(pushCard), nullptr);
}

// The order sorts the panel's own list in place: the keeper first, then the lower speeds, equal
// cards in the order of their views; made again from the same views, it is the same.
TEST_F(CardPanel, OrderKeepsEqualCardsInTheOrderOfTheirViews)
{
    // Traced: 90 is index 4, the two 100s are indices 1 and 3, and the two 120s are indices 0 and
    // 2. The comparator gives 0 within each pair, so only a stable sort is sure to keep 1 before 3
    // and 0 before 2.
    const int32_t speeds[] = {120, 100, 120, 100, 90};
    Card* cards[5];
    for (int i = 0; i < 5; ++i)
    {
        cards[i] = Full(speeds[i]);
        Bind(UserSide(), i, cards[i], static_cast<eDETAILPOS>(i % 3));
    }
    // With 300 the keeper would come last by speed, so its place at the front can come only from
    // the keeper rule.
    Card* keeper = Full(300);
    Bind(RivalSide(), 0, keeper, eDETAILPOS::CENTER, true);
    const Card* expected[] = {keeper, cards[4], cards[1], cards[3], cards[0], cards[2]};
    // The second round starts with a list that is already filled and sorted. The count must stay
    // 6, so the rebuild has to empty the list first, or the six cards would be there twice.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        panel->SetActionOrderList();
        ASSERT_EQ(panel->m_ActionOrderList->get_Count(), 6);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(panel->m_ActionOrderList->get_Item(k), expected[k]) << k;
    }
}

TEST_F(CardPanel, OfTwoOneMoreActionCardsTheLaterActsAndBothReset)
{
    Card* first = Full(100);
    Card* second = Full(150);
    Card* plain = Full(120);
    // The card in the middle of the speed order, plain with 120, gets no effect, so the choice has
    // to step over it.
    for (Card* card : {first, second})
        Add(card, eSKEFFECT::SK_Eff_OneMoreAction, 1.0f, 0, 0);
    Bind(UserSide(), 0, first, eDETAILPOS::LEFT);
    Bind(UserSide(), 1, plain, eDETAILPOS::CENTER);
    Bind(UserSide(), 2, second, eDETAILPOS::RIGHT);
    // By speed the order is first (100), plain (120), second (150), and all three are full.
    // Without the effect first would act; with it, the later of the two flagged cards is taken.
    panel->SetActionOrderList();
    panel->SetStartAllCardATB();
    ASSERT_TRUE(first->get_OneMoreAction());
    // Asking has a side effect: this call clears the one-more-action flag on both cards, also on
    // the one that was not chosen. Two calls in a row therefore give different answers, second and
    // then first, so an extra call put in here would change the rest of the test.
    EXPECT_EQ(panel->GetNowActionOrder(), second);
    EXPECT_FALSE(first->get_OneMoreAction());
    EXPECT_FALSE(second->get_OneMoreAction());
    // Reset, the first full card acts again.
    EXPECT_EQ(panel->GetNowActionOrder(), first);
}

TEST_F(CardPanel, AttackTakesSamePositionThenKeeperThenNeighboursByChance)
{
    User* rival = RivalSide();
    BattleCard* attacker = Bind(UserSide(), 0, Full(), eDETAILPOS::CENTER);
    // Views 1 to 3 share the attacker's CENTER position, while views 0 and 4 stand one step to
    // either side and could come in only as neighbours.
    const eDETAILPOS line[] = {eDETAILPOS::LEFT, eDETAILPOS::CENTER, eDETAILPOS::CENTER, eDETAILPOS::CENTER,
                               eDETAILPOS::RIGHT};
    for (int i = 0; i < 5; ++i)
        Bind(rival, i, MakeCard(), line[i]);
    // Selecting targets fills the panel's target list, sets the enable mark on the chosen views
    // and records the attacker as m_BattleActionCard. The checks below look at all three, since
    // later steps read them separately.
    panel->SetTargetEnemyCardsBallOwner(attacker);
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"BattleCard1", "BattleCard2", "BattleCard3"}));
    EXPECT_FALSE(ViewAt(rival, 0)->IsEnableTarget());
    EXPECT_FALSE(ViewAt(rival, 4)->IsEnableTarget());
    EXPECT_EQ(panel->m_BattleActionCard.Get(), attacker);

    // A downed same-position card is left out; the keeper joins however far it stands.
    ViewAt(rival, 2)->m_CardInfo->set_HP(0.0f);
    ViewAt(rival, 4)->m_bIsGK = true;
    panel->SetTargetEnemyCardsBallOwner(attacker);
    const std::vector<std::string> names = TargetNames();
    // A lower bound, because three names are certain: BattleCard1 and BattleCard3 at CENTER, and
    // the keeper. The LEFT view is a neighbour of CENTER, and this check leaves its draw open.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.back(), "BattleCard4");
    // The leader is the target with the lowest HP.
    ViewAt(rival, 3)->m_CardInfo->set_HP(1.0f);
    // The leader is worked out from the HP at the time of the call. View 3 was brought to 1 HP
    // after the selection, and the target list was not made again.
    EXPECT_EQ(panel->GetTargetListLeaderCard(), ViewAt(rival, 3));
}

TEST_F(CardPanel, ThreeCardsAtTheAttackersPositionLeaveNoRoomForTheKeeperOrNeighbours)
{
    User* rival = RivalSide();
    BattleCard* attacker = Bind(UserSide(), 0, Full(), eDETAILPOS::CENTER);
    // The keeper stands at LEFT, away from the attacker, so it could get in only by the keeper
    // rule, which comes after the same-position cards.
    Bind(rival, 0, MakeCard(), eDETAILPOS::LEFT, true);
    for (int i = 1; i < 4; ++i)
        Bind(rival, i, MakeCard(), eDETAILPOS::CENTER);
    Bind(rival, 4, MakeCard(), eDETAILPOS::RIGHT);
    // Whatever the draws, the three CENTER cards are all.
    for (int32_t seed = 1; seed <= 10; ++seed)
    {
        KestoEngine::Random::set_seed(seed);
        panel->SetTargetEnemyCardsBallOwner(attacker);
        EXPECT_EQ(TargetNames(), (std::vector<std::string>{"BattleCard1", "BattleCard2", "BattleCard3"})) << seed;
        EXPECT_FALSE(ViewAt(rival, 0)->IsEnableTarget()) << "the keeper stays out";
    }
}

TEST_F(CardPanel, NeighboursJoinWhenTheDrawIsBelowTheCollaborationRate)
{
    User* rival = RivalSide();
    // No rival card shares LEFT with the attacker, and CENTER is the one position next to it. The
    // list can thus hold just the neighbour or nothing, and the RIGHT view is two steps away
    // whatever the draw.
    BattleCard* attacker = Bind(UserSide(), 0, Full(), eDETAILPOS::LEFT);
    BattleCard* neighbour = Bind(rival, 0, MakeCard(), eDETAILPOS::CENTER);
    BattleCard* far = Bind(rival, 1, MakeCard(), eDETAILPOS::RIGHT);
    // The rate becomes a whole percentage, with any fraction dropped by the cast. A rate of 0.5
    // gives 50, so a draw of 49 joins and a draw of 50 does not.
    const int32_t p = static_cast<int32_t>(engine->GetCollaboDefenseRate(neighbour->m_CardInfo) * 100.0f);
    // Each seed's first draw decides, the same way twice.
    for (int32_t seed = 1; seed <= 40; ++seed)
    {
        // The test takes the seed's first number itself and then sets the same seed again, so that
        // the panel draws the same number. This holds as long as the selection takes no other draw
        // before the neighbour's; one added ahead of it would shift the stream and break the
        // comparison.
        KestoEngine::Random::set_seed(seed);
        const bool joins = KestoEngine::Random::Range(0, 100) < p;
        for (int twice = 0; twice < 2; ++twice)
        {
            KestoEngine::Random::set_seed(seed);
            panel->SetTargetEnemyCardsBallOwner(attacker);
            EXPECT_EQ(neighbour->IsEnableTarget(), joins) << "seed " << seed;
            EXPECT_EQ(panel->m_TargetObjectList->get_Count(), joins ? 1 : 0);
            EXPECT_FALSE(far->IsEnableTarget());
        }
    }
}

TEST_F(CardPanel, TutorialAttackEndsAtTheKeeper)
{
    User* rival = RivalSide();
    BattleCard* attacker = Bind(UserSide(), 0, Full(), eDETAILPOS::CENTER);
    Bind(rival, 0, MakeCard(), eDETAILPOS::LEFT);
    Bind(rival, 1, MakeCard(), eDETAILPOS::CENTER);
    Bind(rival, 2, MakeCard(), eDETAILPOS::RIGHT, true);
    Bind(rival, 3, MakeCard(), eDETAILPOS::RIGHT);
    TutorialRecorder::Instance().SetProgressTutorial(true);
    // In an ordinary selection the LEFT view 0 and the RIGHT view 3 are both one step from CENTER
    // and open to a draw. With the tutorial in progress neither is in the list: it holds the
    // CENTER card and then the keeper.
    panel->SetTargetEnemyCardsBallOwner(attacker);
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"BattleCard1", "BattleCard2"}));
    EXPECT_FALSE(ViewAt(rival, 3)->IsEnableTarget());
}

TEST_F(CardPanel, StealReachesOnlyTheBallOwnerFromANeighbouringPosition)
{
    User* user = UserSide();
    // Owner and other both stand at RIGHT, so position cannot tell them apart; what makes view 2
    // the target is that the engine names it as ball owner.
    BattleCard* owner = Bind(user, 2, MakeCard(), eDETAILPOS::RIGHT);
    BattleCard* other = Bind(user, 1, MakeCard(), eDETAILPOS::RIGHT);
    // Marked beforehand so that two outcomes can be told apart: a steal out of reach leaves this
    // old mark standing, while a steal that reaches the owner clears it.
    other->SetEnableTarget();
    engine->set_BallOwnCard(owner);
    BattleCard* left = Bind(RivalSide(), 0, Full(), eDETAILPOS::LEFT);
    panel->SetTargetEnemyCardsNotBallOwner(left);
    EXPECT_TRUE(TargetNames().empty());
    EXPECT_TRUE(other->IsEnableTarget()) << "LEFT against RIGHT leaves the views unchanged";
    BattleCard* center = Bind(RivalSide(), 1, Full(), eDETAILPOS::CENTER);
    // CENTER is one step from RIGHT, so this time the selection goes through. It takes the owner
    // alone and removes the old mark from the other view.
    panel->SetTargetEnemyCardsNotBallOwner(center);
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"BattleCard2"}));
    EXPECT_FALSE(other->IsEnableTarget());
    EXPECT_EQ(panel->GetTargetListLeaderCard(), owner);
}

TEST_F(CardPanel, LookupsAndLiveCounts)
{
    User* user = UserSide();
    EXPECT_TRUE(panel->AllDie(user)) << "a side with no active view counts as down";
    BattleCard* keeper = Bind(user, 1, MakeCard(), eDETAILPOS::CENTER, true);
    BattleCard* left = Bind(user, 0, MakeCard(), eDETAILPOS::LEFT);
    EXPECT_EQ(panel->GetBattleCard(user, eDETAILPOS::CENTER), keeper);
    EXPECT_EQ(panel->GetBattleCard(user, eDETAILPOS::RIGHT), nullptr);
    EXPECT_EQ(panel->GetGKBattleCard(user), keeper);
    EXPECT_EQ(panel->GetBattleCard(user, left->m_CardInfo.Get()), left);
    // The lookup by card stays within the side it is given, so the rival's side answers null for
    // the player's card. FindBattleCard takes no side.
    EXPECT_EQ(panel->GetBattleCard(RivalSide(), left->m_CardInfo.Get()), nullptr);
    EXPECT_EQ(panel->FindBattleCard(keeper->m_CardInfo.Get()), keeper);
    EXPECT_EQ(panel->LiveBattleCardCount(user), 2);
    // Two ways out of play: a blackout with HP left, and no HP. Either one takes a card off the
    // live count, and AllDie is true for a side that still has a blacked-out card with HP.
    left->m_CardInfo->set_BlackOutTick(2);
    keeper->m_CardInfo->set_HP(0.0f);
    EXPECT_EQ(panel->LiveBattleCardCount(user), 0);
    EXPECT_TRUE(panel->AllDie(user));
    panel->SetEnableTargetStatusAllCard(user);
    // The mark is set even though this card is blacked out, so SetEnableTargetStatusAllCard does
    // not ask whether a card could be a valid target.
    EXPECT_TRUE(left->IsEnableTarget());
    panel->InitTargetStatus(user);
    EXPECT_FALSE(left->IsEnableTarget());
    EXPECT_FALSE(keeper->IsEnableTarget());
}
TEST_F(CardPanel, LineMoveAfterADownedTargetOrADownedSideButNeverFromTheDefenceLine)
{
    struct Case
    {
        const char* what;
        eBATTLEPLAY_POSITION line;
        // The three "down" flags act on different views: targetDown on the view handed to
        // IsLineMove, listedDown on a view in the panel's target list, sideDown on the HP of all
        // three. move is the expected answer.
        bool counter, stealForLineMove, attackSteal, targetDown, listedDown, sideDown, move;
    };
    using P = eBATTLEPLAY_POSITION;
    // Neighbouring rows differ in few flags. A counter alone does not move the line, nor does a
    // downed target alone, but both together do. A steal for the line move or a downed side needs
    // no downed target. The last row sets every flag and still expects false, so the defence line
    // overrules all the other rules.
    const Case cases[] = {
        {"nothing down", P::POS_MF, false, false, false, false, false, false, false},
        {"counter by steal", P::POS_MF, true, true, false, false, false, false, true},
        {"counter, target standing", P::POS_MF, true, false, false, false, false, false, false},
        {"counter, target down", P::POS_MF, true, false, false, true, false, false, true},
        {"attack steal, target down", P::POS_MF, false, false, true, true, false, false, true},
        {"target down without counter", P::POS_MF, false, false, false, true, false, false, false},
        {"a listed target down", P::POS_FW, false, false, false, false, true, false, true},
        {"the whole side down", P::POS_MF, false, false, false, false, false, true, true},
        {"defence line, all down", P::POS_DF, true, true, true, true, true, true, false},
    };
    User* rival = RivalSide();
    BattleCard* target = Bind(rival, 0, MakeCard(), eDETAILPOS::LEFT);
    BattleCard* listed = Bind(rival, 1, MakeCard(), eDETAILPOS::CENTER);
    BattleCard* other = Bind(rival, 2, MakeCard(), eDETAILPOS::RIGHT);
    // The three views and the engine are reused from row to row, so each pass writes every flag,
    // status, HP and blackout again; a DIE left from one row would answer for the next.
    for (const Case& c : cases)
    {
        rival->m_CurrentPosition = c.line;
        engine->set_CounterAttack(c.counter);
        engine->CounterByStealForLineMove = c.stealForLineMove;
        engine->CounterByAttackSteal = c.attackSteal;
        for (BattleCard* view : {target, listed, other})
        {
            view->m_CardInfo->ClearStatus(CARDSTATUS::DIE);
            view->m_CardInfo->set_HP(c.sideDown ? 0.0f : 50.0f);
        }
        // Downed by status alone, with HP left at 50: the DIE flag by itself has to count.
        if (c.targetDown)
            target->m_CardInfo->SetStatus(CARDSTATUS::DIE);
        panel->m_TargetObjectList->Clear();
        // The list holds the second view, not the one passed to IsLineMove, so the "listed target"
        // row can come out true only through the list.
        panel->m_TargetObjectList->Add(listed->get_gameObject());
        if (c.listedDown)
            listed->m_CardInfo->set_BlackOutTick(2);
        else
            listed->m_CardInfo->set_BlackOutTick(0);
        EXPECT_EQ(engine->IsLineMove(target), c.move) << c.what;
    }
}
static bool MarkerShown(BattleCard* view)
{
    // activeSelf is the marker's own switch, so the answer does not change when the view above it
    // is made inactive.
    return view->m_ParentBallOwn->get_gameObject()->get_activeSelf();
}

TEST_F(CardPanel, BallMarkerMovesWithTheOwnerAndTheKickOffPassGoesToTheCentre)
{
    User* user = UserSide();
    BattleCard* left = Bind(user, 0, MakeCard(), eDETAILPOS::LEFT);
    BattleCard* center = Bind(user, 1, MakeCard(), eDETAILPOS::CENTER);
    engine->SetBallOwner(left);
    EXPECT_EQ(engine->get_BallOwnCard(), left);
    EXPECT_TRUE(MarkerShown(left));
    // No view is passed in: the pass starts from the current ball owner, here left, and goes to
    // the CENTER view of that side. The marker has to follow, so both markers are checked.
    engine->SetBallOwnerByKickOffPass();
    EXPECT_EQ(engine->get_BallOwnCard(), center);
    EXPECT_FALSE(MarkerShown(left));
    EXPECT_TRUE(MarkerShown(center));

    // No active CENTER view: the ball stays.
    center->get_gameObject()->SetActive(false);
    engine->SetBallOwner(left);
    // Left had to be made owner again first, because the earlier pass had given the ball to
    // center, and the result would otherwise not show that it stays.
    engine->SetBallOwnerByKickOffPass();
    EXPECT_EQ(engine->get_BallOwnCard(), left);

    // A null view is refused with an error and changes nothing.
    LogCapture log;
    engine->SetBallOwner(nullptr);
    EXPECT_TRUE(LogCapture::Contains("SetBallOwner needs a card view"));
    // Owner and marker are both unchanged, which means the null check has to come before the old
    // owner's marker is hidden.
    EXPECT_EQ(engine->get_BallOwnCard(), left);
    EXPECT_TRUE(MarkerShown(left));
}
// The finish callback the moves are given.
class MoveProbe : public brask::Object
{
    BRASK_CLASS(MoveProbe, brask::Object)
public:
    // The body is empty because the moves are not run to their end in this test; it compares the
    // delegate's identity in onFinished.
    void Done(zunda::UITweener* tween) {}
};
void MoveProbe::Register(brask::ClassBuilder<MoveProbe>& c)
{
    // The method is registered under its name, and the delegate is created from the string "Done",
    // so the two spellings must match.
    c.Name("", "MoveProbe").Method("Done", &MoveProbe::Done);
}

zunda::TweenPosition* TweenOf(BattleCard* view)
{
    // Null when the view has no tween, which the test below reads as "this view was not moved".
    return view->get_gameObject()->GetComponent<zunda::TweenPosition>();
}

TEST_F(CardPanel, TargetsRegroupInARowBeforeTheAttackerAndTheStealerBeforeTheOwner)
{
    User* user = UserSide();
    User* rival = RivalSide();
    BattleCard* attacker = Bind(user, 0, Full(), eDETAILPOS::CENTER);
    attacker->get_transform()->set_localPosition(KestoEngine::Vector3(0.0f, -170.0f, -1.0f));
    engine->set_BallOwnCard(attacker);
    const float homes[] = {-350.0f, -140.0f, 0.0f, 140.0f, 350.0f};
    const eDETAILPOS line[] = {eDETAILPOS::LEFT, eDETAILPOS::CENTER, eDETAILPOS::CENTER, eDETAILPOS::CENTER,
                               eDETAILPOS::RIGHT};
    for (int i = 0; i < 5; ++i)
        Bind(rival, i, MakeCard(), line[i])
            ->get_transform()
            ->set_localPosition(KestoEngine::Vector3(homes[i], 200.0f, -1.0f));
    // Far from the attacker, the side views stay out of this selection.
    ViewAt(rival, 0)->get_transform()->set_localPosition(KestoEngine::Vector3(-600.0f, 200.0f, -1.0f));
    panel->SetTargetEnemyCardsBallOwner(attacker);
    ASSERT_EQ(panel->m_TargetObjectList->get_Count(), 3);
    zunda::UITweener::OnFinished* done = zunda::UITweener::OnFinished::Create(brask::NewObject<MoveProbe>(), "Done");
    panel->MoveEnemyTargetCard(attacker, done);
    // Three targets 140 apart, centred on the attacker's x of 0: -140, 0 and 140. Their y stays
    // 200, the row of their own side.
    const float row[] = {-140.0f, 0.0f, 140.0f};
    for (int k = 0; k < 3; ++k)
    {
        BattleCard* view = ViewAt(rival, k + 1);
        zunda::TweenPosition* tween = TweenOf(view);
        ASSERT_NE(tween, nullptr);
        EXPECT_FLOAT_EQ(tween->to.x, row[k]);
        EXPECT_FLOAT_EQ(tween->to.y, 200.0f);
        EXPECT_FLOAT_EQ(tween->to.z, -20.0f);
        EXPECT_FLOAT_EQ(tween->duration, 0.2f);
        EXPECT_EQ(tween->onFinished.Get(), done);
        EXPECT_FLOAT_EQ(view->get_transform()->get_localPosition().z, -20.0f) << "in front at once";
    }
    EXPECT_EQ(TweenOf(ViewAt(rival, 0)), nullptr);
    EXPECT_EQ(TweenOf(ViewAt(rival, 4)), nullptr);

    // The leader goes to the attacker's own x, so view 1 now heads for 0 instead of -140, and
    // takes 0.45 s where the group took 0.2.
    panel->MoveEnemyLeaderCard(attacker, done);
    EXPECT_FLOAT_EQ(TweenOf(ViewAt(rival, 1))->to.x, 0.0f);
    EXPECT_FLOAT_EQ(TweenOf(ViewAt(rival, 1))->duration, 0.45f);

    // A steal by the rival's centre view: it comes before the ball owner, on its own side's row.
    BattleCard* stealer = ViewAt(rival, 2);
    panel->SetTargetEnemyCardsNotBallOwner(stealer);
    ASSERT_EQ(panel->m_TargetObjectList->get_Count(), 1);
    // The owner is moved to x 170 because at 0 it would share the stealer's home x, and a move
    // there could not be told from standing still.
    attacker->get_transform()->set_localPosition(KestoEngine::Vector3(170.0f, -170.0f, -1.0f));
    panel->MoveEnemyTargetCard(stealer, done);
    EXPECT_FLOAT_EQ(TweenOf(stealer)->to.x, 170.0f);
    EXPECT_FLOAT_EQ(TweenOf(stealer)->to.y, 200.0f);
    panel->MoveEnemyLeaderCard(stealer, done);
    EXPECT_FLOAT_EQ(attacker->get_transform()->get_localPosition().z, -20.0f);
    EXPECT_FLOAT_EQ(TweenOf(stealer)->duration, 0.45f);

    // No targets: nothing moves.
    panel->m_TargetObjectList->Clear();
    panel->MoveEnemyTargetCard(attacker, done);
    // The attacker has no tween at the end of the whole test, so the steal above moved the stealer
    // and changed nothing but the owner's depth.
    EXPECT_EQ(TweenOf(attacker), nullptr);
}
TEST_F(CardPanel, GaugesStartAndStopOnEveryActiveViewOfBothSides)
{
    BattleCard* user = Bind(UserSide(), 0, Full(100), eDETAILPOS::LEFT);
    BattleCard* rival = Bind(RivalSide(), 3, Full(150), eDETAILPOS::RIGHT);
    // This view was not bound to a card, so it is inactive and the start has to pass it over.
    CIncATBCompo* idle = ViewAt(UserSide(), 1)->GetComponent<CIncATBCompo>();
    // A leftover tick time that is not zero, so that the reset on starting can be seen.
    for (BattleCard* view : {user, rival})
        view->GetComponent<CIncATBCompo>()->m_fTickTime = 0.02f;
    panel->SetActionOrderList();
    panel->SetStartAllCardATB();
    for (BattleCard* view : {user, rival})
    {
        EXPECT_TRUE(view->GetComponent<CIncATBCompo>()->m_bPlay);
        EXPECT_EQ(view->GetComponent<CIncATBCompo>()->m_fTickTime, 0.0f);
    }
    EXPECT_FALSE(idle->m_bPlay) << "an inactive view's gauge stays";
    EXPECT_EQ(panel->GetNowActionOrder(), user->m_CardInfo.Get());
    panel->SetStopAllCardATB();
    EXPECT_TRUE(panel->get_StopATB());
    EXPECT_FALSE(user->GetComponent<CIncATBCompo>()->m_bPlay);
    EXPECT_FALSE(rival->GetComponent<CIncATBCompo>()->m_bPlay);
    // The order list is still filled and both cards are full; stopping the gauges alone turns the
    // answer to null.
    EXPECT_EQ(panel->GetNowActionOrder(), nullptr);
}
TEST_F(CardPanel, SideQuestionsOverTheActiveViews)
{
    User* user = UserSide();
    User* rival = RivalSide();
    BattleCard* keeper = Bind(user, 0, Full(100), eDETAILPOS::CENTER, true);
    BattleCard* right = Bind(user, 1, Full(90), eDETAILPOS::RIGHT);
    BattleCard* stealer = Bind(rival, 0, Full(80), eDETAILPOS::LEFT);
    right->m_CardInfo->SetStatus(CARDSTATUS::LINEPUSH);
    panel->SetActionOrderList();
    EXPECT_EQ(panel->GetLinePushCard(), right->m_CardInfo.Get());
    right->m_CardInfo->ClearStatus(CARDSTATUS::LINEPUSH);
    // The order is not rebuilt after the status is cleared, so GetLinePushCard reads the status at
    // the time of the call and not one stored with the list.
    EXPECT_EQ(panel->GetLinePushCard(), nullptr);
    panel->SetActionOrderListForGK();
    // The keeper leads despite the highest speed value of the three, 100 against 90 and 80.
    EXPECT_EQ(panel->m_ActionOrderList->get_Item(0), keeper->m_CardInfo.Get());

    keeper->m_CardInfo->SetStatus(CARDSTATUS::ACTIONORDER);
    keeper->m_CardInfo->SetStatus(CARDSTATUS::ACTIONEND);
    panel->CardsInitActionStatus(user);
    EXPECT_FALSE(keeper->m_CardInfo->Has(CARDSTATUS::ACTIONORDER));
    EXPECT_FALSE(keeper->m_CardInfo->Has(CARDSTATUS::ACTIONEND));

    // The LEFT stealer reaches the CENTER keeper but meets nobody at its own position.
    EXPECT_FALSE(panel->FindSameDetailPosTarget(stealer));
    // From LEFT, the keeper at CENTER is one step away and the other view at RIGHT is two, so the
    // keeper is the one valid target.
    EXPECT_EQ(panel->GetValidEnemyTargetCard(stealer), keeper);
    stealer->set_m_DetailPos(eDETAILPOS::RIGHT);
    EXPECT_TRUE(panel->FindSameDetailPosTarget(stealer));
    right->m_CardInfo->set_BlackOutTick(1);
    // The card still stands at the same position, but its blackout means it no longer counts as a
    // target there.
    EXPECT_FALSE(panel->FindSameDetailPosTarget(stealer));

    keeper->m_CardInfo->set_HP(30.0f);
    right->m_CardInfo->set_HP(20.0f);
    // 30 + 20: the second card is blacked out at this point and its HP still counts, as does its
    // maximum in the next check.
    EXPECT_FLOAT_EQ(panel->GetCardsTotalHP(user), 50.0f);
    EXPECT_FLOAT_EQ(panel->GetCardsTotalMaxHP(user),
                    static_cast<float>(keeper->m_CardInfo->get_MaxHP() + right->m_CardInfo->get_MaxHP()));

    // A counter gives the standing cards of the side's current line 200 ATB.
    user->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    Card* mf0 = user->GetFormationCard(eBATTLEPLAY_POSITION::POS_MF, 0);
    Card* mf1 = user->GetFormationCard(eBATTLEPLAY_POSITION::POS_MF, 1);
    mf0->set_ATB(100);
    mf1->set_ATB(100);
    mf1->set_HP(0.0f);
    // The keeper's object is handed over to tell the side; the gain goes to the side's formation
    // cards of the current line, which here have no views. mf0 goes from 100 to 300, and mf1 with
    // 0 HP keeps 100.
    panel->SetCounterIncATB(keeper->get_gameObject());
    EXPECT_EQ(mf0->get_ATB(), 300);
    EXPECT_EQ(mf1->get_ATB(), 100);

    // The acting card is set directly, without a selection, since the reset takes no argument and
    // works on this field.
    panel->m_BattleActionCard = keeper;
    keeper->m_CardInfo->set_CriticalAtk(0.5f);
    panel->InitAttackCardCriticalATK();
    EXPECT_EQ(keeper->m_CardInfo->get_CriticalAtk(), 0.0f);
}
} // namespace
