// The card panel placing and moving the card views of the "Battle" tree made in a running world:
// the slots of a line and its entry, the defence line with its keeper, the long-pass scroll, the
// line-push view, the middle shot, the entry row, the kick-off view and the sides' end, the fight
// moves and their curves, the sprite names, and the gauge and target follow-ups of an action, over two sides of cards
// made in code and tweens on the virtual clock.
#include <gtest/gtest.h>

#include "zunda/UISprite.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle-ui/BattleEnterCard.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/CEffectByBlock.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/AnimationCurve.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/match/BattleTreeWorld.h"
#include "tools/content/BattleFlipbooks.h"
#include "zunda/UILabel.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/TweenPosition.h"

using namespace game;
using KestoEngine::Vector3;
using KGameObject = KestoEngine::GameObject;

namespace
{
class CardPanelPlacing : public matchscene_test::BattleTreeWorld
{
protected:
    // Null when the view has not been given a tween; the tests check for this before they read the
    // target or duration.
    static zunda::TweenPosition* TweenOf(BattleCard* view) { return view->GetComponent<zunda::TweenPosition>(); }
};

TEST_F(CardPanelPlacing, ALineEntersFromOffScreenAndRestsInItsSlotsWithItsHomeRecorded)
{
    // The vectors run in step, one entry per view: slots is the x at rest, entries the x where the
    // view starts off-screen, details the position, cards the team index. Their common length is
    // the number of views expected to be active.
    struct Case
    {
        const char* what;
        bool user;
        FormationType formation;
        eBATTLEPLAY_POSITION line;
        std::vector<float> slots;
        std::vector<float> entries;
        std::vector<eDETAILPOS> details;
        // The team index of the card shown in each slot (-1: the keeper).
        std::vector<int> cards;
    };
    using D = eDETAILPOS;
    // Team indices run from the forwards back, so in f433 the forwards are 0 to 2 and the
    // defenders 6 to 9, while in f343 the defenders are 7 to 9. The keeper is slipped into slot 2
    // of a defence line: 7, 8, keeper, 9. The x values fit evenly spaced views with the outer ones
    // pushed out: three player views 170 apart would stand at -170, 0 and 170, and 300 more at the
    // sides gives -470 and 470.
    const Case cases[] = {
        {"three forwards of the player",
         true,
         FormationType::f433,
         eBATTLEPLAY_POSITION::POS_FW,
         {-470, 0, 470},
         {-520, 0, 520},
         {D::LEFT, D::CENTER, D::RIGHT},
         {0, 1, 2}},
        {"four midfielders of the player",
         true,
         FormationType::f343,
         eBATTLEPLAY_POSITION::POS_MF,
         {-455, -85, 85, 455},
         {-485, -85, 85, 485},
         {D::LEFT, D::CENTER, D::CENTER, D::RIGHT},
         {3, 4, 5, 6}},
        {"three defenders and the keeper of the player",
         true,
         FormationType::f343,
         eBATTLEPLAY_POSITION::POS_DF,
         {-455, -85, 85, 455},
         {-485, -85, 85, 485},
         {D::LEFT, D::CENTER, D::CENTER, D::RIGHT},
         {7, 8, -1, 9}},
        {"four defenders and the keeper of the rival",
         false,
         FormationType::f433,
         eBATTLEPLAY_POSITION::POS_DF,
         {-350, -140, 0, 140, 350},
         {-370, -140, 0, 140, 370},
         {D::LEFT, D::CENTER, D::CENTER, D::CENTER, D::RIGHT},
         {6, 7, -1, 8, 9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Player* and Enemy* do not convert to each other in a conditional expression, so both
        // branches are cast to User*.
        User* side = c.user ? static_cast<User*>(Side<Player>(c.formation, c.line))
                            : static_cast<User*>(Side<Enemy>(c.formation, c.line));
        const float y = c.user ? -170.0f : 200.0f;
        const float startY = c.user ? -600.0f : 600.0f;
        // Nothing is run between the entry and the checks that follow, so they read the start of
        // the move: the entry x with the off-screen y, -600 for the player and 600 for the rival.
        Enter(side);
        for (size_t i = 0; i < c.slots.size(); ++i)
        {
            BattleCard* view = ViewAt(side, static_cast<int>(i));
            SCOPED_TRACE("view " + std::to_string(i));
            ASSERT_TRUE(view->get_gameObject()->get_activeSelf());
            // The keeper is taken from the POS_GK line of the formation, not by a team index;
            // hence the -1 in the table.
            Card* shown =
                c.cards[i] < 0 ? side->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0) : side->GetCard(c.cards[i]);
            EXPECT_EQ(view->m_CardInfo.Get(), shown);
            EXPECT_EQ(view->IsGK(), c.cards[i] < 0);
            EXPECT_EQ(view->m_eDetailPos, c.details[i]);
            EXPECT_EQ(At(view), Vector3(c.entries[i], startY, -1.0f)) << "the entry starts off-screen";
            ASSERT_NE(TweenOf(view), nullptr);
            EXPECT_FLOAT_EQ(TweenOf(view)->duration, 0.5f);
            EXPECT_EQ(TweenOf(view)->method, zunda::UITweener::Method::EaseInOut);
        }
        // A shorter line must switch off the views it does not use. With three slots these are
        // views 3 and up, which an earlier case with more views could have left on.
        for (size_t i = c.slots.size(); i < CardPanelManager::c_nMaxCount; ++i)
            EXPECT_FALSE(ViewAt(side, static_cast<int>(i))->get_gameObject()->get_activeSelf()) << "view " << i;
        // Slightly longer than the 0.5 s move, so that it has finished and its end has been
        // handled before the resting places are read.
        Run(0.55);
        for (size_t i = 0; i < c.slots.size(); ++i)
        {
            BattleCard* view = ViewAt(side, static_cast<int>(i));
            EXPECT_EQ(At(view), Vector3(c.slots[i], y, -1.0f)) << "view " << i;
            EXPECT_EQ(view->m_OriginPos, At(view)) << "view " << i << " records its home";
            // The finished entry's tween stops and waits for the view's next move.
            ASSERT_NE(TweenOf(view), nullptr);
            // The tween is switched off but not removed. Later moves take up the same component,
            // so a check for "no tween" would be wrong after a first entry; IsKeptForBegin is what
            // tells a waiting tween from a running one.
            EXPECT_FALSE(TweenOf(view)->get_enabled());
            EXPECT_TRUE(TweenOf(view)->IsKeptForBegin()) << "view " << i;
        }
    }
}

TEST_F(CardPanelPlacing, ShortLinesHaveNoKeeperSlotAndALoneViewStandsInTheMiddle)
{
    Player* side = Side<Player>(FormationType::f433, eBATTLEPLAY_POSITION::POS_DF);
    // The group is fetched here because the calls that fill a line by hand take it directly, with
    // a first team index and a count: 6 and 2 show team cards 6 and 7.
    KestoEngine::Transform* group = panel->GetPlayerCardsParent(side);
    // A defence line of two: its cards in team order, the keeper's slot not there.
    panel->SetCardObjectDFLine(group, side, 6, 2);
    EXPECT_EQ(ViewAt(side, 0)->m_CardInfo.Get(), side->GetCard(6));
    EXPECT_EQ(ViewAt(side, 1)->m_CardInfo.Get(), side->GetCard(7));
    EXPECT_EQ(ViewAt(side, 0)->m_eDetailPos, eDETAILPOS::LEFT);
    EXPECT_EQ(ViewAt(side, 1)->m_eDetailPos, eDETAILPOS::RIGHT);
    for (int i = 2; i < CardPanelManager::c_nMaxCount; ++i)
        EXPECT_FALSE(ViewAt(side, i)->get_gameObject()->get_activeSelf()) << "view " << i;
    // Filling the line only binds the cards to the views; the entry is begun separately, and it
    // has to be run before the positions mean anything.
    panel->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
    Run(0.55);
    // Two views 170 apart around the middle stand at -85 and 85. They are LEFT and RIGHT, but the
    // outward shift that a line of three gets is not added.
    EXPECT_EQ(At(ViewAt(side, 0)), Vector3(-85.0f, -170.0f, -1.0f)) << "two views take no detail offset";
    EXPECT_EQ(At(ViewAt(side, 1)), Vector3(85.0f, -170.0f, -1.0f));

    // One view: a LEFT view at the middle.
    panel->SetCardObject(group, side, 0, 1);
    EXPECT_EQ(ViewAt(side, 0)->m_eDetailPos, eDETAILPOS::LEFT);
    EXPECT_FALSE(ViewAt(side, 1)->get_gameObject()->get_activeSelf());
    panel->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
    Run(0.55);
    EXPECT_EQ(At(ViewAt(side, 0)), Vector3(0.0f, -170.0f, -1.0f));

    // A line of no views is left alone by the leave and the long pass.
    panel->SetCardObject(group, side, 0, 0);
    panel->CardLeaveInScene(side, nullptr);
    panel->MoveInByLongPass(side);
    // View 0 has a tween from the entries above, so the pointer alone proves nothing; a tween
    // still waiting for its next move is what shows that neither call touched it.
    zunda::TweenPosition* untouched = TweenOf(ViewAt(side, 0));
    EXPECT_TRUE(untouched == nullptr || untouched->IsKeptForBegin()) << "no move was begun";
}

// The second entry of a line takes up the tweens the first one kept and moves the views through the
// same positions frame by frame (the frames' sub-millisecond remainders left behind by the first).
TEST_F(CardPanelPlacing, ALineEnteringAgainMovesFrameByFrameAsAtItsFirstEntry)
{
    Player* side = Side<Player>(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW);
    // Starts an entry and records the views after each frame, three positions per frame, so index
    // k belongs to frame k / 3 and view k % 3, as the failure message below says.
    auto entry = [&] {
        Enter(side);
        std::vector<Vector3> path;
        // 1/64 has an exact binary form, so t adds up without rounding and both entries take the
        // same number of steps: 36, the last at t = 35/64 = 0.546875.
        for (double t = 0.0; t < 0.55; t += 1.0 / 64)
        {
            Frame();
            for (int i = 0; i < 3; ++i)
                path.push_back(At(ViewAt(side, i)));
        }
        return path;
    };
    const std::vector<Vector3> first = entry();
    // The pointers are kept after the first entry and compared after the second. Equal positions
    // alone would not show whether a new tween had been added beside the old one.
    std::vector<zunda::TweenPosition*> kept;
    for (int i = 0; i < 3; ++i)
        kept.push_back(TweenOf(ViewAt(side, i)));
    const std::vector<Vector3> second = entry();
    ASSERT_EQ(first.size(), second.size());
    for (size_t k = 0; k < first.size(); ++k)
        EXPECT_EQ(first[k], second[k]) << "frame " << k / 3 << ", view " << k % 3;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TweenOf(ViewAt(side, i)), kept[i]) << "view " << i << ": no tween is added again";
}

TEST_F(CardPanelPlacing, LongPassScrollsTheLineByTheBallOwnersSideAndCountsInactiveViews)
{
    Player* side = Side<Player>(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW);
    Enter(side);
    Run(0.55);
    // The engine's ball owner decides the direction of the scroll, so it has to be set before the
    // line is moved out. It is a view of the player's side here, which sends the views down.
    engine->set_BallOwnCard(ViewAt(side, 1));
    // Out: the player's side holds the ball, the views leave downward.
    panel->MoveOutByLongPass(static_cast<User*>(side));
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(TweenOf(ViewAt(side, i)), nullptr);
        EXPECT_FLOAT_EQ(TweenOf(ViewAt(side, i))->duration, 0.4f);
    }
    Run(0.45);
    // The scroll is 700 long: -170 - 700 = -870. The x of the slot is kept.
    EXPECT_EQ(At(ViewAt(side, 0)), Vector3(-470.0f, -870.0f, -1.0f));
    // In: view 0 now shows nothing, yet it still counts in the others' index.
    ViewAt(side, 0)->get_gameObject()->SetActive(false);
    panel->MoveInByLongPass(side);
    // Two views are still active, so the line starts at the x of a pair, -85. The step, however,
    // uses the view's index in the group, where the inactive view 0 still counts: view 1 stands at
    // -85 + 170 = 85 and view 2 at -85 + 340 = 255, not at -85 and 85.
    const float x0 = -85.0f;
    struct Expect
    {
        int view;
        float x;
    } const expects[] = {{1, x0 + 170.0f}, {2, x0 + 340.0f}};
    for (const Expect& e : expects)
    {
        BattleCard* view = ViewAt(side, e.view);
        SCOPED_TRACE("view " + std::to_string(e.view));
        ASSERT_NE(TweenOf(view), nullptr);
        EXPECT_FLOAT_EQ(TweenOf(view)->duration, 0.6f);
        EXPECT_EQ(At(view), Vector3(e.x, -170.0f + 700.0f, -1.0f)) << "the new line comes from above";
        EXPECT_EQ(TweenOf(view)->to, Vector3(e.x, -170.0f, -1.0f));
    }
    Run(0.65);
    // The home changes with the long pass; without the new record, a later move back to the origin
    // would send the view to its old slot at 470.
    EXPECT_EQ(ViewAt(side, 2)->m_OriginPos, Vector3(x0 + 340.0f, -170.0f, -1.0f)) << "the new home is recorded";

    // One view of the rival's side leaves upward, whoever holds the ball.
    Enemy* rival = Side<Enemy>(FormationType::f343, eBATTLEPLAY_POSITION::POS_FW);
    Enter(rival);
    Run(0.55);
    // This overload moves a single view. The rival's own side sets the direction here, 200 + 700 =
    // 900, although the ball is still with the player.
    panel->MoveOutByLongPass(ViewAt(rival, 0));
    EXPECT_EQ(TweenOf(ViewAt(rival, 0))->to, Vector3(-360.0f, 900.0f, -1.0f));
    EXPECT_TRUE(TweenOf(ViewAt(rival, 1))->IsKeptForBegin()) << "the other views do not move";
}

TEST_F(CardPanelPlacing, TheLinePushViewStandsBeforeItsAttackerAndRevivesADownedCard)
{
    Player* side = Side<Player>(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW);
    Enemy* rival = Side<Enemy>(FormationType::f343, eBATTLEPLAY_POSITION::POS_DF);
    Enter(side);
    Run(0.55);
    // The rival's line-push view is flagged beforehand so that the test can see the flag go when
    // the player's side gets its line push.
    BattleCard* rivalPush = panel->GetLinePushCard(rival);
    rivalPush->set_LinePush(true);
    struct Case
    {
        const char* what;
        float z;
        float pushZ;
        bool down;
    } const cases[] = {{"a card at rest", -1.0f, -21.0f, false}, {"a card already in front", -30.0f, -40.0f, true}};
    // Both rows use the same attacker and card, so what the first row left behind has to be
    // undone: LINEPUSH is cleared and depth and HP are written again before the call.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BattleCard* attacker = ViewAt(side, 1);
        // The depth step depends on where the attacker stands. From its resting depth of -1 the
        // push view comes 20 nearer, to -21; from -30, already in front, it comes 10 nearer, to
        // -40.
        attacker->get_transform()->set_localPosition(Vector3(0.0f, -170.0f, c.z));
        attacker->set_m_DetailPos(eDETAILPOS::CENTER);
        Card* card = attacker->m_CardInfo.Get();
        card->ClearStatus(CARDSTATUS::LINEPUSH);
        card->set_HP(c.down ? 0.0f : 50.0f);
        panel->SetLinePushCard(attacker);
        BattleCard* push = panel->GetLinePushCard(side);
        EXPECT_EQ(panel->m_LinePushCard.Get(), push);
        EXPECT_TRUE(push->get_gameObject()->get_activeSelf());
        EXPECT_EQ(At(push), Vector3(0.0f, -170.0f, c.pushZ));
        // The home of the push view is not the place where it stands: it lies 600 lower, -170 -
        // 600 = -770, off-screen for the player's side, and keeps the attacker's own depth instead
        // of the raised one.
        EXPECT_EQ(push->m_OriginPos, Vector3(0.0f, -770.0f, c.z));
        EXPECT_EQ(push->m_CardInfo.Get(), card);
        EXPECT_TRUE(push->get_LinePush());
        EXPECT_EQ(push->m_eDetailPos, eDETAILPOS::CENTER);
        EXPECT_TRUE(card->IsLinePushCard());
        // A card with 0 HP is raised to 1, while one with 50 is left as it is, so the push does
        // not heal a standing card.
        EXPECT_FLOAT_EQ(card->get_HP(), c.down ? 1.0f : 50.0f) << "a downed card gets the HP to act";
        EXPECT_FALSE(rivalPush->get_LinePush());
    }
    // Found though its view is inactive, once no line view shows the card.
    BattleCard* push = panel->GetLinePushCard(side);
    Card* card = push->m_CardInfo.Get();
    push->get_gameObject()->SetActive(false);
    ViewAt(side, 1)->get_gameObject()->SetActive(false);
    // Both views that show this card are inactive now, and the side's lookup still returns the
    // line-push view.
    EXPECT_EQ(panel->GetBattleCard(side, card), push);
    // The shift into the next line by detail position.
    struct Shift
    {
        User* owner;
        eDETAILPOS detail;
        float x;
    } const shifts[] = {{side, eDETAILPOS::RIGHT, 300.0f},
                        {side, eDETAILPOS::LEFT, -300.0f},
                        {side, eDETAILPOS::CENTER, 0.0f},
                        {rival, eDETAILPOS::RIGHT, 220.0f},
                        {rival, eDETAILPOS::LEFT, -220.0f}};
    for (const Shift& s : shifts)
    {
        // One push view serves for both sides by changing its owner, since the shift is worked out
        // from the owner and position stored in the view.
        push->m_Owner = s.owner;
        push->set_m_DetailPos(s.detail);
        EXPECT_FLOAT_EQ(panel->GetLinePushMovePosX(push), s.x);
    }
}

TEST_F(CardPanelPlacing, AMiddleShotMovesTheLinesOutAndBringsTheKeeperToTheShooter)
{
    // The player's f343 defence line has four views with the keeper in slot 2, at x 85; the checks
    // on the keeper below rest on that slot.
    auto [side, rival] = BothInPlace(FormationType::f343, eBATTLEPLAY_POSITION::POS_DF, FormationType::f343,
                                     eBATTLEPLAY_POSITION::POS_MF);
    // A shot of the player: both sides' views step 300 down in 0.1 s.
    panel->CardLeaveInSceneByMiddleShoot(rival, side);
    // The first argument names the side whose views move and the second the shooter. The player
    // shoots here, so the rival's row goes from 200 to -100.
    EXPECT_EQ(TweenOf(ViewAt(rival, 0))->to, Vector3(-350.0f, -100.0f, -1.0f));
    EXPECT_FLOAT_EQ(TweenOf(ViewAt(rival, 0))->duration, 0.1f);
    panel->CardLeaveInSceneByMiddleShoot(side, rival);
    EXPECT_EQ(TweenOf(ViewAt(side, 3))->to, Vector3(455.0f, 130.0f, -1.0f)) << "a rival's shot: 300 up";
    // The 0.1 s step has to be over, so that the player's views, the keeper's among them, really
    // stand at 130 when the defenders are called back.
    Run(0.15);
    // The defenders come back to their slots; the keeper stays for its own entry.
    panel->CardEnterSceneDFByMiddleShoot(eCARDPLAYERINDEX::IDX_USER);
    EXPECT_EQ(At(ViewAt(side, 2)), Vector3(85.0f, 130.0f, -1.0f)) << "the keeper is left where it went";
    EXPECT_FALSE(TweenOf(ViewAt(side, 2))->get_enabled());
    EXPECT_EQ(TweenOf(ViewAt(side, 3))->to, Vector3(455.0f, -170.0f, -1.0f));
    BattleSceneManager::get_Instance()->set_MiddleShootCardPos(Vector3(-85.0f, 0.0f, 0.0f));
    // The shooter's stored place supplies the x alone: the keeper starts at the player's
    // off-screen y of -600 and goes to the row at -170. It runs under the shooter and not in its
    // own slot, which is why a second move is needed afterwards.
    panel->GKCardEnterSceneByMiddleShoot(eCARDPLAYERINDEX::IDX_USER, nullptr, nullptr);
    BattleCard* keeper = ViewAt(side, 2);
    EXPECT_EQ(At(keeper), Vector3(-85.0f, -600.0f, -1.0f)) << "from below, under the shooter";
    EXPECT_EQ(TweenOf(keeper)->to, Vector3(-85.0f, -170.0f, -1.0f));
    EXPECT_FLOAT_EQ(TweenOf(keeper)->duration, 0.1f);
    Run(0.15);
    // Then to its own slot in half a second, its home recorded there.
    panel->InitMoveGKCardByMiddleShoot(eCARDPLAYERINDEX::IDX_USER);
    EXPECT_EQ(TweenOf(keeper)->to, Vector3(85.0f, -170.0f, -1.0f));
    EXPECT_FLOAT_EQ(TweenOf(keeper)->duration, 0.5f);
    Run(0.55);
    // The home must be the slot at 85 and not the stop at -85 under the shooter, or later moves
    // back to the origin would leave the keeper out of line.
    EXPECT_EQ(keeper->m_OriginPos, Vector3(85.0f, -170.0f, -1.0f));

    // Leaving: every view back off-screen at its own x in 0.1 s.
    panel->CardLeaveInScene(side, nullptr);
    // The view leaves at its resting x, -455, and not at the entry x of -485, so leaving is not
    // the entry played backwards.
    EXPECT_EQ(TweenOf(ViewAt(side, 0))->to, Vector3(-455.0f, -600.0f, -1.0f));
    EXPECT_EQ(TweenOf(ViewAt(side, 0))->onFinished.Get(), nullptr);
}

TEST_F(CardPanelPlacing, TheEntryRowTheKickOffViewAndTheSidesEnd)
{
    Player* side = Side<Player>(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW);
    Enemy* rival = Side<Enemy>(FormationType::f343, eBATTLEPLAY_POSITION::POS_FW);
    // The entry row: eleven views 161 apart around the middle, each given its card of the team.
    panel->InitAllCardsPosition(side);
    // Each entry fills itself over three frames.
    for (int f = 0; f < 3; ++f)
        Frame();
    // The entries hang under one parent, and the x of entry i is -805 + 161 * i: entry 5 stands at
    // 0 and entry 10 at 805, so the row is centred.
    KestoEngine::Transform* entries = panel->GetPlayerAllCardsParent(side);
    ASSERT_EQ(entries->get_childCount(), 11);
    for (int32_t i = 0; i < 11; ++i)
    {
        KestoEngine::Transform* entry = entries->GetChild(i);
        EXPECT_FLOAT_EQ(entry->get_localPosition().x, -805.0f + 161.0f * static_cast<float>(i)) << i;
        BattleEnterCard* shown = entry->GetComponent<BattleEnterCard>();
        EXPECT_EQ(shown->m_Owner.Get(), side) << i;
        // The side's fire cards: the fire frame and the fire element icon.
        EXPECT_EQ(shown->m_SprFrame->mSpriteName->ToUTF8(),
                  CardPanelManager::GetCardFrameSprName(eChElement::fire)->ToUTF8())
            << i;
        EXPECT_EQ(shown->m_Elements->Find(brask::String::New("Element0/Icon"))
                      ->GetComponent<zunda::UISprite>()
                      ->mSpriteName->ToUTF8(),
                  CardPanelManager::GetBattleElementIcon(eChElement::fire)->ToUTF8())
            << i;
    }
    // The tween sits on the parent, so one move carries the whole row. It already exists but is
    // switched off, and the finish callback is handed over when the row is started.
    zunda::TweenPosition* row = entries->GetComponent<zunda::TweenPosition>();
    ASSERT_FALSE(row->get_enabled());
    zunda::UITweener::OnFinished* done = zunda::UITweener::OnFinished::Create(panel, "EndHideKickOff");
    panel->AllCardsEnterScene(side, done);
    EXPECT_TRUE(row->get_enabled());
    EXPECT_EQ(row->onFinished.Get(), done);

    // The kick-off view of the winner's side: bound and shown, then played backwards and hidden.
    engine->KickOffWin = true;
    // KickOffWin is set before the view is made, as the view belongs to the winner's side; the
    // next call then has something to bind the card to.
    panel->CreateKickOffBattleCard();
    BattleCard* kickOff = panel->SetKickOffCard(side->GetCard(0), side);
    ASSERT_EQ(kickOff, panel->GetKickOffCard(side));
    EXPECT_TRUE(kickOff->get_gameObject()->get_activeSelf());
    EXPECT_EQ(kickOff->m_CardInfo.Get(), side->GetCard(0));
    engine->set_BallOwnCard(kickOff);
    panel->ShowKickOffCard();
    EXPECT_TRUE(TweenOf(kickOff)->get_enabled());
    panel->HideKickOffCard(kickOff);
    EXPECT_FLOAT_EQ(TweenOf(kickOff)->duration, 0.3f);
    // A negative amount per delta makes the tween run from its end back to its start, so hiding
    // uses the same tween that showed the view and needs no second target.
    EXPECT_LT(TweenOf(kickOff)->get_amountPerDelta(), 0.0f) << "played backwards";
    Run(0.35);
    EXPECT_FALSE(kickOff->get_gameObject()->get_activeSelf());

    // The end of the side's views: its line views, line-push view and kick-off view go.
    panel->DestoryAllBattleCard(side);
    // A frame is run before counting, because a destroyed object can stay in the tree until the
    // frame is over.
    Frame();
    EXPECT_EQ(panel->GetPlayerCardsParent(side)->get_childCount(), 0);
    EXPECT_EQ(panel->GetLinePushCard(side), nullptr);
    EXPECT_EQ(panel->GetKickOffCard(side), nullptr);
    // All five line views are counted, although the rival's line of three shows just three of
    // them: childCount includes inactive children.
    EXPECT_EQ(panel->GetPlayerCardsParent(rival)->get_childCount(), 5) << "the other side keeps its views";
}

TEST_F(CardPanelPlacing, TheLineWinnersPushViewShowsAndPausedEffectsHide)
{
    Player* side = Side<Player>(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW);
    Enemy* rival = Side<Enemy>(FormationType::f343, eBATTLEPLAY_POSITION::POS_FW);
    Enter(side);
    Enter(rival);
    ASSERT_NE(panel->GetPlayerTempGKBattleCard(rival), nullptr);
    EXPECT_NE(panel->GetPlayerTempGKBattleCard(side), panel->GetPlayerTempGKBattleCard(rival));
    // ShowLinePushCard takes no side and goes by the line winner, so the winner has to be set
    // first. Neither push view has been given a card here.
    engine->set_LineWinner(rival);
    panel->ShowLinePushCard();
    EXPECT_TRUE(panel->GetLinePushCard(rival)->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->GetLinePushCard(side)->get_gameObject()->get_activeSelf());
    // A paused side's views hide their received-effect flashes; the other side's stay.
    auto flash = [](BattleCard* view) {
        return view->get_transform()->Find(Str("BattleCard"))->Find(Str("SkillReceiveEffect"))->get_gameObject();
    };
    // Switched on for one view of each side, so that the pause of the player's side can be seen to
    // leave the rival's flash alone.
    for (BattleCard* view : {ViewAt(side, 0), ViewAt(rival, 0)})
        flash(view)->SetActive(true);
    panel->PauseSkillEffect(side);
    EXPECT_FALSE(flash(ViewAt(side, 0))->get_activeSelf());
    EXPECT_TRUE(flash(ViewAt(rival, 0))->get_activeSelf());
}

TEST_F(CardPanelPlacing, RestartedGaugesStartEveryViewsBounceOnce)
{
    auto [side, rival] = BothInPlace(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW, FormationType::f343,
                                     eBATTLEPLAY_POSITION::POS_FW);
    // The bounces are switched off first; the entry may have left them on, and then the check
    // after the start would pass without the start doing anything.
    for (User* s : {static_cast<User*>(side), static_cast<User*>(rival)})
        panel->SetBattleCardBounse(s, false);
    ASSERT_FALSE(ViewAt(rival, 2)->IsBounce());
    panel->SetStartAllCardATB();
    for (User* s : {static_cast<User*>(side), static_cast<User*>(rival)})
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(ViewAt(s, i)->IsBounce()) << i;
    // Already running, a second start leaves a stopped bounce alone.
    ViewAt(side, 0)->SetBounce(false);
    // The gauges are already running, so this call changes nothing: the bounce stopped by hand
    // stays off. It takes the stop further down to make the next start count as one.
    panel->SetStartAllCardATB();
    EXPECT_FALSE(ViewAt(side, 0)->IsBounce());
    // Stopped and restarted, it bounces again.
    panel->SetStopAllCardATB();
    panel->SetStartAllCardATB();
    EXPECT_TRUE(ViewAt(side, 0)->IsBounce());
}

TEST_F(CardPanelPlacing, NonTargetsSlideOutAndEveryoneGoesHomeAfterTheAttack)
{
    auto [side, rival] = BothInPlace(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW, FormationType::f433,
                                     eBATTLEPLAY_POSITION::POS_DF);
    BattleCard* attacker = ViewAt(side, 0); // LEFT
    engine->set_BallOwnCard(attacker);
    // The CENTER defenders, views 1 and 3, may join by a random draw, so the seed is fixed to make
    // the selection the same on each run.
    KestoEngine::Random::set_seed(3);
    panel->SetTargetEnemyCardsBallOwner(attacker);
    std::vector<bool> target;
    // The outcome is read back instead of being written into the test. What the rules settle
    // without a draw is asserted below: the same position, the keeper, and the RIGHT view two
    // steps away. Views 1 and 3 may go either way.
    for (int i = 0; i < 5; ++i)
        target.push_back(ViewAt(rival, i)->m_CardInfo->IsValidTarget());
    ASSERT_TRUE(target[0]) << "the LEFT defender";
    ASSERT_TRUE(target[2]) << "the keeper";
    ASSERT_FALSE(target[4]) << "the RIGHT defender cannot be reached";
    panel->MoveOutNonTargetCard();
    // The side is remembered here because MoveOutCardsBackToOrigin takes no argument and has to
    // know whose views to bring home.
    EXPECT_EQ(panel->m_MoveOutUser.Get(), static_cast<User*>(rival));
    Run(0.2);
    // Targets keep the row at 200; the others slide 300 up, to 500.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(At(ViewAt(rival, i)).y, target[i] ? 200.0f : 500.0f) << i;
    EXPECT_FLOAT_EQ(At(attacker).y, -170.0f) << "the attacker's side stays";

    // The collaboration: targets away from the attacker's position show it, the same-position one not.
    panel->ShowCollaborationDefense();
    EXPECT_FALSE(ViewAt(rival, 0)->m_ParentCollabo->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(ViewAt(rival, 2)->m_ParentCollabo->get_gameObject()->get_activeSelf());

    // Forward and back: the targets, then the moved-out views.
    panel->MoveEnemyTargetCard(attacker, nullptr);
    // The forward move takes 0.2 s, so it is over before the way back begins.
    Run(0.25);
    panel->TargetListBackToOrigin();
    // The two calls share the work: the one before brings back the targets, this one the views
    // that were moved out. With either left out, part of the line would miss its home in the loop
    // below.
    panel->MoveOutCardsBackToOrigin();
    Run(0.25);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(At(ViewAt(rival, i)), ViewAt(rival, i)->m_OriginPos) << i;
}

TEST_F(CardPanelPlacing, PendingDamageAndTheTargetMarkersGoToTheRightViews)
{
    auto [side, rival] = BothInPlace(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW, FormationType::f343,
                                     eBATTLEPLAY_POSITION::POS_FW);
    ViewAt(rival, 1)->set_Damage(40);
    // The push view now shows the card of view 2, so two views share one card. The 10 damage set
    // on the push view has to come off that card once.
    panel->SetLinePushCard(ViewAt(rival, 2));
    BattleCard* push = panel->GetLinePushCard(rival);
    push->set_Damage(10);
    // Every view of the line but the two hit stands untouched.
    std::vector<float> before;
    // The HP is read after the damage was set on the views, since that damage is pending and
    // leaves the HP alone until UpdateTargetListByDamage applies it.
    for (int i = 0; i < 3; ++i)
        before.push_back(ViewAt(rival, i)->m_CardInfo->get_HP());
    const float pushBefore = push->m_CardInfo->get_HP();
    panel->UpdateTargetListByDamage(rival);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(ViewAt(rival, i)->m_CardInfo->get_HP(), before[static_cast<size_t>(i)] - (i == 1   ? 40.0f
                                                                                                  : i == 2 ? 10.0f
                                                                                                           : 0.0f))
            << i << " (the line-push view shows the card of view 2)";
    // The pending amount goes back to 0 once applied, so a second update would not take the same
    // hit off again.
    EXPECT_EQ(ViewAt(rival, 1)->get_Damage(), 0);
    EXPECT_FLOAT_EQ(push->m_CardInfo->get_HP(), pushBefore - 10.0f);
    EXPECT_EQ(push->get_Damage(), 0);

    // Markers: a valid target is clickable and marked, the others not; a shown card information
    // popup goes.
    ViewAt(rival, 0)->SetEnableTarget();
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    KGameObject* info = KGameObject::New(Str("BattleCardInfo"));
    popups->TransformBattleCardInfo = info->get_transform();
    // Shown first, so that its going away in the next call can be seen; the popup object is a bare
    // one, made by the test.
    popups->ShowBattleCardInfoPopup(true);
    panel->SetEnableTargetEffect(rival);
    EXPECT_FALSE(info->get_activeSelf());
    EXPECT_TRUE(ViewAt(rival, 0)->m_SprAnimInstant->get_gameObject()->get_activeSelf());
    // The marker and the button go together: a valid target is both lit and able to take a click.
    EXPECT_TRUE(ViewAt(rival, 0)->m_BtnMsg->get_enabled());
    EXPECT_FALSE(ViewAt(rival, 1)->m_SprAnimInstant->get_gameObject()->get_activeSelf());
    panel->SetDisableTargetEffect(rival);
    EXPECT_FALSE(ViewAt(rival, 0)->m_SprAnimInstant->get_gameObject()->get_activeSelf());

    // A block shows its loss on the ball owner.
    engine->set_BallOwnCard(ViewAt(side, 1));
    ViewAt(side, 1)->m_CardInfo->set_ATB(2000);
    // Read before the block takes place, because the block lowers the gauge and counts on the
    // owner's card, and the amount is wanted as it was for this block.
    const int32_t loss = engine->GetDecAGByBlock(ViewAt(rival, 0)->m_CardInfo.Get(), ViewAt(side, 1)->m_CardInfo.Get());
    panel->SetDecBallOwnCardATBByBlock(ViewAt(rival, 0));
    // The effect gets the loss as a negative number, the form in which a change of the gauge is
    // shown.
    EXPECT_EQ(ViewAt(side, 1)->m_EffectByBlock->m_nDecATB, -loss);
    EXPECT_TRUE(ViewAt(side, 1)->m_EffectByBlock->get_gameObject()->get_activeSelf());

    // After a special attack the clash's views are let go and the attacker's critical is spent.
    BattlePanelManager* fight = BattlePanelManager::get_Instance();
    fight->m_AttackCard = ViewAt(side, 1);
    fight->m_TargetCard = ViewAt(rival, 0);
    panel->m_BattleActionCard = ViewAt(side, 1);
    ViewAt(side, 1)->m_CardInfo->set_CriticalAtk(0.5f);
    // Three things have to be let go here: the attack view and the target view held by the fight
    // panel, and the critical bonus on the acting card. A bonus left at 0.5 would carry over to
    // the card's next attack.
    panel->UpdateTargetBySpecialAttack(nullptr, nullptr);
    EXPECT_EQ(fight->m_AttackCard.Get(), nullptr);
    EXPECT_EQ(fight->m_TargetCard.Get(), nullptr);
    EXPECT_FLOAT_EQ(ViewAt(side, 1)->m_CardInfo->get_CriticalAtk(), 0.0f);

    // A normal attack's target takes its damage, goes home and shows its status.
    BattleCard* hit = ViewAt(rival, 1);
    hit->get_transform()->set_localPosition(Vector3(0.0f, 200.0f, -20.0f));
    hit->m_CardInfo->set_HP(5.0f);
    hit->set_Damage(7);
    // 5 HP less 7 damage ends at 0 and not at -2, and reaching 0 sets DIE. The view was put at x 0
    // and depth -20 above, so its way home is a real move in all but y.
    panel->UpdateTargetByNormalAttack(hit->get_gameObject());
    EXPECT_EQ(hit->get_Damage(), 0) << "the pending damage was applied";
    EXPECT_FLOAT_EQ(hit->m_CardInfo->get_HP(), 0.0f);
    EXPECT_TRUE(hit->m_CardInfo->Has(CARDSTATUS::DIE));
    Run(0.25);
    EXPECT_EQ(At(hit), hit->m_OriginPos);
}

TEST_F(CardPanelPlacing, FightMovesRunTheirCurvesToTheFightRowAndBack)
{
    auto [side, rival] = BothInPlace(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW, FormationType::f343,
                                     eBATTLEPLAY_POSITION::POS_FW);
    // Flattens the curve into four numbers per key: time, value, in-tangent, out-tangent. Two keys
    // thus compare as one list of eight.
    auto keys = [](zunda::TweenPosition* tween) {
        KestoEngine::AnimationCurve::KeyArray* k = tween->animationCurve->get_keys();
        std::vector<float> out;
        for (uintptr_t i = 0; i < k->Length(); ++i)
            out.insert(out.end(), {k->Data()[i].m_Time, k->Data()[i].m_Value, k->Data()[i].m_InTangent,
                                   k->Data()[i].m_OutTangent});
        return out;
    };
    BattleCard* attacker = ViewAt(side, 1);
    panel->SetPrepareFightMoveCard(attacker, nullptr);
    // The place before the step is stored in the view; the way back at the end of the fight aims
    // at it, so the prepare step has to come first.
    EXPECT_EQ(attacker->PrepareFightPos, Vector3(0.0f, -170.0f, -1.0f));
    // The attacker draws back from the opponent before it strikes: the player's side goes 20 down,
    // from -170 to -190.
    EXPECT_EQ(TweenOf(attacker)->to, Vector3(0.0f, -190.0f, -1.0f));
    EXPECT_FLOAT_EQ(TweenOf(attacker)->duration, 0.2f);
    Run(0.25);
    panel->SetFightMoveCard(attacker, 30.0f, nullptr);
    EXPECT_EQ(TweenOf(attacker)->to, Vector3(30.0f, -15.0f, 0.0f));
    EXPECT_FLOAT_EQ(TweenOf(attacker)->duration, 0.1f);
    EXPECT_EQ(TweenOf(attacker)->method, zunda::UITweener::Method::Linear);
    // The first key is flat and the last has a slope of about 3.36, so the view starts slowly and
    // speeds up into the clash. The tween's method is Linear, which leaves the shape of the move
    // to the curve.
    EXPECT_EQ(keys(TweenOf(attacker)), (std::vector<float>{0, 0, 0, 0, 1, 1, 3.35982f, 3.35982f}));
    Run(0.15);
    panel->SetBackMoveToPrepareFightPos(attacker, nullptr);
    EXPECT_EQ(TweenOf(attacker)->to, Vector3(0.0f, -170.0f, -1.0f));
    EXPECT_FLOAT_EQ(TweenOf(attacker)->duration, 1.0f);
    // The reverse shape, steep at the start and flat at the end: the view springs away and slows
    // down as it reaches its place.
    EXPECT_EQ(keys(TweenOf(attacker)), (std::vector<float>{0, 0, 3.23125f, 3.23125f, 1, 1, 0, 0}));
    Run(1.05);
    EXPECT_EQ(At(attacker), Vector3(0.0f, -170.0f, -1.0f));

    // Several rival views: the prepare step of their side, then a row 60 apart around the centre.
    CardPanelManager::GameObjectList* list = CardPanelManager::GameObjectList::New();
    // Views 0 and 2, with view 1 left out, so that the places in the fight row must follow the
    // order in the list and not the view index.
    for (int i : {0, 2})
        list->Add(ViewAt(rival, i)->get_gameObject());
    panel->SetPrepareFightMoveCard(rival, list, nullptr);
    // The rival's side draws back the other way and less far, 12 up from 200.
    EXPECT_EQ(TweenOf(ViewAt(rival, 0))->to, Vector3(-360.0f, 212.0f, -1.0f));
    Run(0.25);
    panel->SetFightMoveCard(rival, list, 30.0f, nullptr);
    // The offset of 30 is the centre of the row. Two views 60 apart stand 30 to either side of it:
    // 30 - 30 = 0 and 30 + 30 = 60. The y of 15 mirrors the player's -15.
    EXPECT_EQ(TweenOf(ViewAt(rival, 0))->to, Vector3(0.0f, 15.0f, 0.0f));
    EXPECT_EQ(TweenOf(ViewAt(rival, 2))->to, Vector3(60.0f, 15.0f, 0.0f));
}

TEST_F(CardPanelPlacing, SpriteNamesFollowTheElementAndTheLine)
{
    using P = CardPanelManager;
    // The functions share one signature, so a pointer to each lets the same four checks run over
    // all of them.
    struct Case
    {
        brask::String* (*name)(eChElement);
        const char* fire;
        const char* darkness;
    } const cases[] = {
        {&P::GetCardFrameSprName, "cardFrame_red1", "cardFrame_violet1"},
        {&P::GetCardFrameLevel60SprName, "frameLv60_red02", "frameLv60_violet02"},
        {&P::GetCardBackSprName, "cardBack_red", "cardBack_violet"},
        {&P::GetBattleElement, "element_red", "element_violet"},
        {&P::GetBattleElementIcon, "elementCap_red_s", "elementCap_violet_s"},
        {&P::GetElementSpriteName, "icon_property_red", "icon_property_violet"},
        {&P::GetEnableBattleElement, "elementBtn_red", "elementBtn_violet"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.name(eChElement::fire)->ToUTF8(), c.fire);
        EXPECT_EQ(c.name(eChElement::darkness)->ToUTF8(), c.darkness);
        // ToUTF8 is called on the result for nothing and MAX too, so the functions have to return
        // a string object and not null for elements that have no sprite.
        EXPECT_EQ(c.name(eChElement::nothing)->ToUTF8(), "") << c.fire;
        EXPECT_EQ(c.name(eChElement::MAX)->ToUTF8(), "") << c.fire;
    }
    EXPECT_EQ(P::GetCardFrameSprName(eChElement::electric)->ToUTF8(), "cardFrame_blue1");
    EXPECT_EQ(P::GetCardFrameSprName(eChElement::wind)->ToUTF8(), "cardFrame_green1");
    EXPECT_EQ(P::GetCardFrameSprName(eChElement::light)->ToUTF8(), "cardFrame_yellow1");
    EXPECT_EQ(P::GetPositionSpriteName(eBATTLEPLAY_POSITION::POS_GK)->ToUTF8(), "position_GK");
    EXPECT_EQ(P::GetPositionSpriteName(eBATTLEPLAY_POSITION::MAX_POS)->ToUTF8(), "");
    // The same y as the resting row of the player's side in the entry test; the rival's 200 is
    // checked at the end.
    EXPECT_FLOAT_EQ(panel->GetTargetPosY(Side<Player>(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW)), -170.0f);
    // A count outside one to five views takes no detail offset.
    for (int32_t count : {0, 6, -1})
        EXPECT_EQ(panel->GetCardEnterMovePos(eCARDPLAYERINDEX::IDX_USER, 0, count, 10.0f, eBATTLEPLAY_POSITION::POS_FW,
                                             eDETAILPOS::LEFT),
                  Vector3(10.0f, -170.0f, -1.0f))
            << count;
    EXPECT_FLOAT_EQ(panel->GetTargetPosY(Side<Enemy>(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW)), 200.0f);
}

TEST_F(CardPanelPlacing, GaugeChangesOfABlockAWaitAndAPass)
{
    Player* side = Side<Player>(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW);
    Enemy* rival = Side<Enemy>(FormationType::f343, eBATTLEPLAY_POSITION::POS_FW);
    Enter(side);
    Enter(rival);
    BattleCard* owner = ViewAt(side, 1);
    engine->set_BallOwnCard(owner);
    Card* held = owner->m_CardInfo.Get();
    held->set_ATB(2000);
    BattleCard* blocker = ViewAt(rival, 0);
    const int32_t loss = engine->GetDecAGByBlock(blocker->m_CardInfo.Get(), held);
    // A loss of 0 would let the gauge check below pass without any change, so it is ruled out
    // first.
    ASSERT_GT(loss, 0);
    panel->SetDecBallOwnCardATBByBlock(blocker);
    EXPECT_EQ(held->get_ATB(), 2000 - loss);
    // The block is counted on the card of the ball owner, not on that of the blocker.
    EXPECT_EQ(held->BlockedCount, 1);

    ViewAt(side, 0)->m_CardInfo->set_ATB(2900);
    panel->SetHalfATBByWait(ViewAt(side, 0));
    // The card's own gauge is not what is halved: half of 2900 would be 1450. The wait puts it at
    // 1500.
    EXPECT_EQ(ViewAt(side, 0)->m_CardInfo->get_ATB(), 1500);

    // A pass lifts every other view of the side by the pass's gain.
    const int32_t before[] = {100, 200, 300};
    for (int i = 0; i < 3; ++i)
        ViewAt(side, i)->m_CardInfo->set_ATB(before[i]);
    // The passer is named by its view so that it can be left out. The three starting values
    // differ, so a gain added to the wrong view, or a gauge simply overwritten, would show.
    panel->SetIncCardATBByPass(side, ViewAt(side, 1));
    EXPECT_EQ(ViewAt(side, 0)->m_CardInfo->get_ATB(), 100 + engine->GetIncAGByPass());
    EXPECT_EQ(ViewAt(side, 1)->m_CardInfo->get_ATB(), 200) << "the passer keeps its gauge";
    EXPECT_EQ(ViewAt(side, 2)->m_CardInfo->get_ATB(), 300 + engine->GetIncAGByPass());
}

TEST_F(CardPanelPlacing, DepthsGrayAndTheLinePushAttacksEnd)
{
    auto [side, rival] = BothInPlace(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW, FormationType::f343,
                                     eBATTLEPLAY_POSITION::POS_FW);
    BattleCard* attacker = ViewAt(side, 1);
    engine->set_BallOwnCard(attacker);
    panel->SetTargetEnemyCardsBallOwner(attacker);
    ASSERT_GE(panel->m_TargetObjectList->get_Count(), 1);
    // Two steps before the home depth; the acting view never past -6.
    attacker->m_OriginPos.z = -5.0f;
    // Nearer is more negative. A target at home depth -1 goes two steps forward, to -3. The
    // attacker's home was set to -5, which would give -7, and the limit holds it at -6.
    panel->SetOriginDepthZ();
    EXPECT_FLOAT_EQ(At(attacker).z, -6.0f);
    for (KGameObject* target : *panel->m_TargetObjectList)
        EXPECT_FLOAT_EQ(target->get_transform()->get_localPosition().z, -3.0f);
    EXPECT_FLOAT_EQ(At(attacker).x, 0.0f) << "x and y stay";

    // None of the three line views is a line-push view here, so the exception takes out none of
    // them and all turn gray.
    panel->SetGrayExceptLinePushCard(rival, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ViewAt(rival, i)->m_SprGray->get_gameObject()->get_activeSelf()) << "view " << i;

    // A line-push attack ends: the card leaves the order and is a line-push card no more.
    panel->SetLinePushCard(attacker);
    BattleCard* push = panel->GetLinePushCard(side);
    // Built after the push view is shown, so that the order contains its entry; the card at the
    // front is the one that the attacker's own view shows as well.
    panel->SetActionOrderList();
    Card* card = push->m_CardInfo.Get();
    ASSERT_EQ(panel->m_ActionOrderList->get_Item(0), card);
    const int32_t ordered = panel->m_ActionOrderList->get_Count();
    // The result is worked out for the acting card, so the push view has to be set as such before
    // the call.
    panel->m_BattleActionCard = push;
    panel->SetNormalAttackResult(push->get_gameObject(), nullptr);
    EXPECT_FALSE(push->get_LinePush());
    EXPECT_FALSE(card->IsLinePushCard());
    // The count is compared instead of looking for the card, because the attacker's line view
    // still shows that same card.
    EXPECT_EQ(panel->m_ActionOrderList->get_Count(), ordered - 1) << "its line-push entry leaves the order";
    // Any other attack leaves the order alone.
    const int32_t count = panel->m_ActionOrderList->get_Count();
    panel->m_BattleActionCard = attacker;
    // Without a line push there is no entry to take out, so the same call must leave the count as
    // it is.
    panel->SetNormalAttackResult(attacker->get_gameObject(), nullptr);
    EXPECT_EQ(panel->m_ActionOrderList->get_Count(), count);
}
} // namespace

// A hit's number pops up over its card with the hit's burst, rises, fades and its pop-up hides; a
// critical hit's shows the word over it. The flip-books of a view each step through frames of
// their own prefix.
TEST_F(CardPanelPlacing, AHitsNumberPopsUpWithItsBurstAndHidesOnceItHasFaded)
{
    auto [side, rival] = BothInPlace(FormationType::f433, eBATTLEPLAY_POSITION::POS_FW, FormationType::f343,
                                     eBATTLEPLAY_POSITION::POS_FW);
    (void)rival;
    const struct
    {
        const char* what;
        bool critical;
    } cases[] = {{"a normal hit", false}, {"a critical hit", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A different view for each case, so that a pop-up left from the normal hit cannot pass
        // for the critical one.
        BattleCard* view = ViewAt(side, c.critical ? 1 : 0);
        // The flag on the card chooses between the two sets of label, burst and pop-up, so it has
        // to be set before UpdateHP is called.
        view->m_CardInfo->AttackedCritical = c.critical;
        view->m_CardInfo->set_HP(view->m_CardInfo->get_HP() - 30.0f);
        // The 30 passed here is the number to show; the card's HP has been lowered by the same
        // amount just before.
        view->UpdateHP(30, true, nullptr);
        KGameObject* popup = (c.critical ? view->m_ParentDamageCritical : view->m_ParentDamage)->get_gameObject();
        zunda::UILabel* number = (c.critical ? view->m_LabelDamageCritical : view->m_LabelDamage).Get();
        zunda::UISpriteAnimation* burst = (c.critical ? view->m_SprAnimDamageCritical : view->m_SprAnimDamage).Get();
        // A moment in the middle of the pop-up: late enough for the number to have risen, early
        // enough for the pop-up still to be shown.
        Run(0.3);
        EXPECT_TRUE(popup->get_activeInHierarchy());
        EXPECT_EQ(number->get_text()->ToUTF8(), "30");
        EXPECT_GT(number->get_transform()->get_localPosition().y, 0.0f) << "the number rises";
        EXPECT_TRUE(burst->get_gameObject()->get_activeInHierarchy());
        if (c.critical)
        {
            EXPECT_TRUE(view->m_SprAnimCriticalTxt->get_gameObject()->get_activeInHierarchy());
        }
        Run(1.0);
        // activeSelf is the pop-up's own switch, so it has to hide itself; being under a hidden
        // parent would not count.
        EXPECT_FALSE(popup->get_activeSelf()) << "the pop-up hides at the end of its fade";
    }
    // Each flip-book of the view names its own frames; none takes the whole atlas.
    BattleCard* view = ViewAt(side, 0);
    // The normal and the critical hit share one flip-book, kHit, and differ in the word shown over
    // it. The ball owner's animation is looked up by path under the marker.
    const std::pair<zunda::UISpriteAnimation*, const content::battleflipbooks::Flipbook*> books[] = {
        {view->m_SprAnimMaxATB.Get(), &content::battleflipbooks::kGaugeFull},
        {view->m_SprAnimDamage.Get(), &content::battleflipbooks::kHit},
        {view->m_SprAnimDamageCritical.Get(), &content::battleflipbooks::kHit},
        {view->m_SprAnimCriticalTxt.Get(), &content::battleflipbooks::kCriticalText},
        {view->m_ParentBallOwn->Find(Str("SprAnim"))->GetComponent<zunda::UISpriteAnimation>(),
         &content::battleflipbooks::kBallOwner},
    };
    for (const auto& [anim, book] : books)
    {
        // The pointer is checked first because the last entry comes from a lookup and the next
        // line reads through it; the prefix in the message tells which book failed.
        ASSERT_NE(anim, nullptr) << book->prefix;
        EXPECT_EQ(anim->get_namePrefix()->ToUTF8(), book->prefix);
    }
}
