// The battle scene manager over the toolkit's tweens: the 18 states entered by number (and the
// numbers outside the table refused), a state that changes state from its own Start, the camera
// moves with their targets and durations by the player's line, the gauges' restart 0.3 s after a
// presentation, the line move of the line-push card, and the speech bubbles of both templates.
#include <gc/gc.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/BattleSWFState.h"
#include "game/battle-ui/BattleKickoff.h"
#include "game/battle-ui/BattleLongPass.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/BattleUserDamage.h"
#include "game/battle-ui/CBattleCommand.h"
#include "game/battle-ui/CBattleGKInfo.h"
#include "game/battle-ui/CEffectByBlock.h"
#include "game/battle-ui/CEffectByPass.h"
#include "game/battle-ui/Log_Base.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/core/KeptDelegates.h"
#include "game/core/OptionManager.h"
#include "game/core/StateMachine.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CBattleSpeechBubble.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/match/states/BattleState.h"
#include "game/match/states/BattleState_Fight.h"
#include "game/match/states/BattleState_Goal.h"
#include "game/match/states/BattleState_Shoot.h"
#include "game/match/states/BattleState_TimeOver.h"
#include "game/player/ScreenServices.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/data/RowLoader.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/Coroutine.h"
#include "tests/game/match/MatchSceneWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using KestoEngine::Vector3;
using KGameObject = KestoEngine::GameObject;
using S = eSTATE_BATTLESCENE;

namespace
{
// Ordered record shared by the three helper classes below. SetUp empties it, so a test can compare
// the whole vector and check order, number and absence of steps in one expectation.
std::vector<std::string> g_Steps;

// A state that asks for the next one from its own Start, after starting a coroutine on itself.
class HopInStart : public BattleState
{
    BRASK_CLASS(HopInStart, BattleState)
public:
    void Start()
    {
        // The coroutine is started before the hop so that there is something left pending on the
        // state when it is replaced.
        StartCoroutine(Later());
        g_Steps.push_back("hop start");
        // Changes state while this state's own Start is still on the stack. The next state is
        // added and its Awake run inside this call, after which control comes back here and Start
        // runs to its end.
        BattleSceneManager::get_Instance()->ChangeBattleState(S::STATE_INTRO);
        g_Steps.push_back("hop returned");
    }
    brask::Enumerator Later()
    {
        co_yield nullptr;
        // Would be recorded only if the coroutine got past its yield. The test expects it nowhere,
        // because the coroutine ends with the state it was started on.
        g_Steps.push_back("hop resumed");
    }
};
void HopInStart::Register(brask::ClassBuilder<HopInStart>& c)
{
    // The name given here is the string the test writes into the manager's state table, so the two
    // have to stay equal.
    c.Name("", "HopInStart").Method("Start", &HopInStart::Start).Method("Later", &HopInStart::Later);
}

class LandInAwake : public BattleState
{
    BRASK_CLASS(LandInAwake, BattleState)
public:
    // Awake and Start record separately so that a test can tell the moment the state is added from
    // the later frame that starts it.
    void Awake() { g_Steps.push_back("land awake"); }
    void Start() { g_Steps.push_back("land start"); }
};
void LandInAwake::Register(brask::ClassBuilder<LandInAwake>& c)
{
    c.Name("", "LandInAwake").Method("Awake", &LandInAwake::Awake).Method("Start", &LandInAwake::Start);
}

// What a tween-finished callback received.
class TweenEnds : public brask::Object
{
    BRASK_CLASS(TweenEnds, brask::Object)
public:
    // Records the name of the tween's object, not of the tween. Two tweens of one object therefore
    // leave equal entries, and a second callback shows up as a repeated entry.
    void Ended(zunda::UITweener* tween) { g_Steps.push_back("ended " + tween->get_gameObject()->get_name()->ToUTF8()); }
};
void TweenEnds::Register(brask::ClassBuilder<TweenEnds>& c)
{
    // EndsCallback binds by this method name, so renaming one side means renaming the other.
    c.Name("", "TweenEnds").Method("Ended", &TweenEnds::Ended);
}

class BattleScene : public matchscene_test::MatchSceneWorld
{
protected:
    // Builds the scene under an inactive root: the components get their references first and wake
    // only when the root is switched on at the end. The manager's Start is later still, in the
    // first Frame, so a test that must not have its state replaced by the first one runs a frame
    // beforehand.
    void SetUp() override
    {
        MatchSceneWorld::SetUp();
        g_Steps.clear();
        // The manager with the pitch and the card panel and their tweens, woken together.
        root = NewObject("BattleManager");
        root->SetActive(false);
        manager = root->AddComponent<BattleSceneManager>();
        pitch = NewObject("BackGround", root);
        panel = NewObject("CardPanel", root);
        // The camera works on four tweens, position and scale for the pitch and the same pair for
        // the card panel. All start disabled, so nothing moves until the manager plays them.
        manager->m_BackGroundTwPos = Tween<zunda::TweenPosition>(pitch);
        manager->m_BackGroundTwScale = Tween<zunda::TweenScale>(pitch);
        manager->m_CardPanelTwPos = Tween<zunda::TweenPosition>(panel);
        manager->m_CardPanelTwScale = Tween<zunda::TweenScale>(panel);
        // The battle panel's zoom effect, which the camera moves switch.
        battlePanel = NewObject("BattlePanel", root)->AddComponent<BattlePanelManager>();
        zoomEffect = NewObject("ZoomEffect", battlePanel->get_gameObject());
        // Hidden at the start, so that finding it active later means a camera move showed it.
        zoomEffect->SetActive(false);
        battlePanel->m_ZoomEffect = zoomEffect->get_transform();
        // From here on the components are awake, with all the references above already in place.
        root->SetActive(true);
    }
    // Adds a tween that is switched off. Tests rely on this when they read get_enabled to see
    // whether the code under test has started it.
    template <class T> static T* Tween(KGameObject* go)
    {
        T* tween = go->AddComponent<T>();
        tween->set_enabled(false);
        return tween;
    }
    // Looks up by the base class, so it finds whichever concrete state is on the object, and gives
    // null when there is none.
    static BattleState* CurrentState(KGameObject* go) { return go->GetComponent<BattleState>(); }
    // Counts all states on the object, which shows a replaced state that was left behind where
    // CurrentState would return just one of them.
    static int StateCount(KGameObject* go) { return static_cast<int>(go->GetComponents<BattleState>()->Length()); }
    // The camera picks its targets by the user player's line, so a test sets the line before it
    // asks for a move.
    static void SetLine(eBATTLEPLAY_POSITION line)
    {
        BattleInfo::get_Instance()->get_UserPlayer()->m_CurrentPosition = line;
    }
    // Order of the values: the pitch's position and scale, then the card panel's position and
    // scale.
    std::vector<float> Durations() const
    {
        return {manager->m_BackGroundTwPos->duration, manager->m_BackGroundTwScale->duration,
                manager->m_CardPanelTwPos->duration, manager->m_CardPanelTwScale->duration};
    }
    // Each call makes a new target and a new delegate, so a test that compares by identity has to
    // keep the pointer it got.
    zunda::UITweener::OnFinished* EndsCallback()
    {
        return zunda::UITweener::OnFinished::Create(brask::NewObject<TweenEnds>(), "Ended");
    }

    KGameObject* root = nullptr;
    KGameObject* pitch = nullptr;
    KGameObject* panel = nullptr;
    BattleSceneManager* manager = nullptr;
    BattlePanelManager* battlePanel = nullptr;
    KGameObject* zoomEffect = nullptr;
};

TEST_F(BattleScene, EachStateNumberEntersItsOwnClassAloneOnTheManager)
{
    // The index of each name is the number of its state, so a state added or moved in the enum has
    // to be moved here as well.
    const char* const classes[18] = {"BattleState_InitBackGround",
                                     "BattleState_Init",
                                     "BattleState_Intro",
                                     "BattleState_Start",
                                     "BattleState_Wait",
                                     "BattleState_Fight",
                                     "BattleState_TurnStart",
                                     "BattleState_TurnEnd",
                                     "BattleState_LineMove",
                                     "BattleState_LineMoveEnd",
                                     "BattleState_Shoot",
                                     "BattleState_Goal",
                                     "BattleState_GoalEnd",
                                     "BattleState_GoalFail",
                                     "BattleState_StageEnd",
                                     "BattleState_LongPassMove",
                                     "BattleState_LongPassMoveEnd",
                                     "BattleState_TimeOver"};
    // Asserted rather than expected, because the loop below reads an entry for each number from 0
    // to 17.
    ASSERT_EQ(manager->m_dicFSM->get_Count(), 18);
    for (int32_t n = 0; n < 18; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(manager->m_dicFSM->get_Item(static_cast<S>(n))->ToUTF8(), classes[n]);
        manager->ChangeBattleState(static_cast<S>(n));
        // The replaced state has to be gone as soon as the call returns. No frame runs in this
        // loop, so a removal put off to the end of the frame would give 2 here from the second
        // round on.
        EXPECT_EQ(StateCount(root), 1);
        ASSERT_NE(CurrentState(root), nullptr);
        EXPECT_STREQ(brask_class_get_name(CurrentState(root)->GetClass()), classes[n]);
        // The state machine and the component lookup must name the same object, not just the same
        // class.
        EXPECT_EQ(BattleSceneManager::get_BattleStateMachine()->get_CurrentState(), CurrentState(root));
        EXPECT_EQ(static_cast<int32_t>(manager->m_CurrentBattleState), n);
    }
    // Numbers outside the table are reported and leave the last state.
    BattleState* last = CurrentState(root);
    // 18 is the first number past the table, -1 lies below it and 40 well beyond it.
    for (int32_t n : {18, -1, 40})
    {
        SCOPED_TRACE(n);
        // Emptied for each number, so that the single report counted below comes from this call.
        log->Lines().clear();
        manager->ChangeBattleState(static_cast<S>(n));
        EXPECT_EQ(CurrentState(root), last);
        // The loop above ended on number 17, so TIMEOVER is the state a refused change has to
        // leave, in the stored number as well as in the component.
        EXPECT_EQ(manager->m_CurrentBattleState, S::STATE_TIMEOVER);
        EXPECT_EQ(log->Count("The battle state " + std::to_string(n) + " is none of the match's 18 states"), 1)
            << log->All();
    }
}

TEST_F(BattleScene, AMatchOfTheTutorialShowsItsObjectsAgainAndTakesItsNextStep)
{
    // Set before the first frame, since the manager consults the tutorial from its Start.
    TutorialRecorder::Instance().SetProgressTutorial(true);
    Frame();
    EXPECT_EQ(manager->m_CurrentBattleState, S::STATE_INITBACKGROUND);
    // The whole list is compared, so both the order of the two calls and the lack of further ones
    // are checked.
    EXPECT_EQ(TutorialRecorder::Instance().Calls(), (std::vector<std::string>{"Initialize", "SetNextStep"}));
    // Outside the tutorial its start asks nothing of it.
    TutorialRecorder::ResetForTests();
    // A second manager is needed because the first has already run its Start in the frame above.
    KGameObject* other = NewObject("OtherManager");
    other->AddComponent<BattleSceneManager>();
    Frame();
    EXPECT_TRUE(TutorialRecorder::Instance().Calls().empty());
}

TEST_F(BattleScene, AStateChangingStateInItsStartFindsTheNextAwakeRunAndNeverResumes)
{
    HopInStart::StaticClass();
    LandInAwake::StaticClass();
    // Swaps the classes behind two numbers of this manager's table. ChangeBattleState then enters
    // the test's states by the same path as the match's own.
    manager->m_dicFSM->set_Item(S::STATE_INIT, Str("HopInStart"));
    manager->m_dicFSM->set_Item(S::STATE_INTRO, Str("LandInAwake"));
    // The manager's Start enters the first state.
    Frame();
    EXPECT_EQ(manager->m_CurrentBattleState, S::STATE_INITBACKGROUND);
    // Comes after the frame above. Before it, the manager's Start would still be due and would
    // enter the first state over this one.
    manager->ChangeBattleState(S::STATE_INIT);
    EXPECT_TRUE(g_Steps.empty()) << "a state does its work from its Start";
    // More frames than the two Starts need, so that a coroutine surviving the state change would
    // have had time to resume and add its step.
    for (int i = 0; i < 4; ++i)
        Frame();
    // "land awake" falls between the two hop steps because the new state is added inside the hop's
    // call. "land start" comes last, as a Start waits for its turn in a frame.
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"hop start", "land awake", "hop returned", "land start"}));
    EXPECT_EQ(manager->m_CurrentBattleState, S::STATE_INTRO);
    EXPECT_EQ(StateCount(root), 1);
    EXPECT_STREQ(brask_class_get_name(CurrentState(root)->GetClass()), "LandInAwake");
}

TEST_F(BattleScene, TheCameraMovesToTheLinesTargetsWithTheirDurations)
{
    // The targets below are those of the forward line. The same calls on another line give other
    // heights and scales.
    SetLine(eBATTLEPLAY_POSITION::POS_FW);
    pitch->get_transform()->set_localPosition(Vector3(30.0f, 40.0f, 0.0f));
    KGameObject* cardView = NewObject("BattleCard3", panel);
    cardView->get_transform()->set_localPosition(Vector3(120.0f, -50.0f, 0.0f));
    BattleCard* card = cardView->AddComponent<BattleCard>();
    zunda::UITweener::OnFinished* ends = EndsCallback();
    manager->BallOwnCardZoomIn(card, ends);
    // The move starts from where the pitch stands, here (30, 40), so the camera does not jump when
    // a move is asked for away from the rest position.
    EXPECT_EQ(manager->m_BackGroundTwPos->from, Vector3(30.0f, 40.0f, 0.0f));
    // Sideways the pitch moves by the card's place with the sign turned: a card at x 120 gives x
    // -120, not multiplied by the scale of 1.8. The card panel takes the same x.
    EXPECT_EQ(manager->m_BackGroundTwPos->to, Vector3(-120.0f, -215.0f, 0.0f));
    EXPECT_EQ(manager->m_BackGroundTwScale->to, Vector3(1.8f, 1.8f, 1.0f));
    EXPECT_EQ(manager->m_CardPanelTwPos->to, Vector3(-120.0f, 0.0f, -10.0f));
    EXPECT_EQ(manager->m_CardPanelTwScale->to, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Durations(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(manager->m_BackGroundTwPos->get_enabled());
    // Compared by identity: the caller's own delegate hangs on the pitch's position tween.
    EXPECT_EQ(manager->m_BackGroundTwPos->onFinished.Get(), ends);
    EXPECT_TRUE(zoomEffect->get_activeSelf()) << "a zoom shows the zoom effect";

    // Zooming out keeps the last move's durations.
    manager->NormalZoomOut(nullptr);
    // Zooming out brings x back to 0 for both objects, while the pitch's height and scale still
    // depend on the line.
    EXPECT_EQ(manager->m_BackGroundTwPos->to, Vector3(0.0f, -140.0f, 0.0f));
    EXPECT_EQ(manager->m_BackGroundTwScale->to, Vector3(1.2f, 1.2f, 1.0f));
    EXPECT_EQ(manager->m_CardPanelTwPos->to, Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(manager->m_CardPanelTwScale->to, Vector3(0.7f, 0.7f, 1.0f));
    EXPECT_EQ(Durations(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(manager->m_BackGroundTwPos->onFinished.Get(), nullptr) << "the new move's callback replaces the old";

    SetLine(eBATTLEPLAY_POSITION::POS_DF);
    // Takes a place instead of a card, and turns its sign in the same way: x -60 becomes 60.
    manager->LongPassReceiveCardPositionZoomIn(Vector3(-60.0f, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(manager->m_BackGroundTwPos->to, Vector3(60.0f, 250.0f, 0.0f));
    EXPECT_EQ(manager->m_BackGroundTwScale->to, Vector3(0.85f, 0.85f, 1.0f));
    manager->NormalZoomOut(nullptr);
    // Read only after the zoom-out, so it shows two things: the long pass set 0.7, and the
    // zoom-out left that value alone instead of going back to the earlier 0.5.
    EXPECT_EQ(Durations(), (std::vector<float>{0.7f, 0.7f, 0.7f, 0.7f}));
    EXPECT_EQ(manager->m_BackGroundTwPos->to, Vector3(0.0f, 175.0f, 0.0f));
    EXPECT_EQ(manager->m_BackGroundTwScale->to, Vector3(0.6f, 0.6f, 1.0f));

    // On the midfield line the pitch stays at height 0 both ways.
    SetLine(eBATTLEPLAY_POSITION::POS_MF);
    // The middle shoot's move has no place among its arguments. It reads this property, which
    // therefore has to be set before the call.
    manager->set_MiddleShootCardPos(Vector3(15.0f, 0.0f, 0.0f));
    manager->LineMoveByMiddleShoot(nullptr);
    EXPECT_EQ(manager->m_BackGroundTwPos->to, Vector3(-15.0f, 0.0f, 0.0f));
    EXPECT_EQ(manager->m_BackGroundTwScale->to, Vector3(1.6f, 1.6f, 1.0f));
    EXPECT_EQ(Durations(), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
    // No frame has run since the first move, so the earlier moves were replaced before they could
    // finish. The callback given here is the one that may run.
    manager->NormalZoomOut(ends);
    EXPECT_EQ(manager->m_BackGroundTwPos->to, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(manager->m_BackGroundTwScale->to, Vector3(1.1f, 1.1f, 1.0f));

    // The move runs on the clock and calls back once, from the pitch's position tween.
    for (int i = 0; i < 40; ++i)
        Frame();
    // Checked only after enough frames for the 0.25 s move to reach its end, so these are the
    // resting places and not points on the way.
    EXPECT_EQ(pitch->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(panel->get_transform()->get_localScale(), Vector3(0.7f, 0.7f, 1.0f));
    // One entry although four tweens ran: a callback from the pitch's scale tween would add a
    // second "ended BackGround", one from the card panel "ended CardPanel".
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"ended BackGround"}));
}

TEST_F(BattleScene, TheLinePushCardIsNudgedTowardsItsSideAndTheCameraCentresOnIt)
{
    KGameObject* cardPanel = NewObject("CardPanelManager");
    CardPanelManager* cards = cardPanel->AddComponent<CardPanelManager>();
    KGameObject::New(Str("BattlePlayManager"))->AddComponent<BattlePlayManager>();
    struct Case
    {
        const char* name;
        bool userSide;
        float y;
    };
    // Both cards stand at the same place, so the owner's side alone decides the direction: 10 up
    // for the player, 10 down for the rival.
    for (const Case& c : {Case{"player's side", true, 10.0f}, Case{"rival's side", false, -10.0f}})
    {
        SCOPED_TRACE(c.name);
        // A new card for each case, so the second nudge starts from height 0 and not from where
        // the first one ended.
        KGameObject* view = NewObject("BattleCard0", panel);
        view->get_transform()->set_localPosition(Vector3(80.0f, 0.0f, 0.0f));
        BattleCard* card = view->AddComponent<BattleCard>();
        card->m_Owner = c.userSide ? static_cast<User*>(BattleInfo::get_Instance()->get_UserPlayer())
                                   : static_cast<User*>(BattleInfo::get_Instance()->get_RivalPlayer());
        // LineMove takes the card to move from the card panel manager, not from its arguments, so
        // this comes first.
        cards->m_LinePushCard = card;
        manager->LineMove(nullptr);
        EXPECT_EQ(manager->m_BackGroundTwPos->to, Vector3(-80.0f, 0.0f, 0.0f));
        // Lets the nudge run out, so that the card's final place is compared.
        for (int i = 0; i < 20; ++i)
            Frame();
        EXPECT_EQ(view->get_transform()->get_localPosition(), Vector3(80.0f, c.y, 0.0f));
    }

    // The attack card itself pushing into a target at another place of the line: it moves to its
    // place in the next line after half a second (a rival LEFT card 220 to the left), and the
    // camera follows that place.
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    KGameObject* view = NewObject("BattleCard1", panel);
    view->get_transform()->set_localPosition(Vector3(-40.0f, 5.0f, 0.0f));
    BattleCard* pusher = view->AddComponent<BattleCard>();
    pusher->m_CardInfo = Card::New();
    pusher->set_m_DetailPos(eDETAILPOS::LEFT);
    BattleCard* target = NewObject("BattleCard2", panel)->AddComponent<BattleCard>();
    target->set_m_DetailPos(eDETAILPOS::RIGHT);
    // The longer move applies when the pushing card is also the engine's attack card and its place
    // in the line differs from the target's, here LEFT against RIGHT.
    engine->set_AttackCard(pusher);
    engine->set_TargetCard(target);
    cards->m_LinePushCard = pusher;
    log->Lines().clear();
    manager->LineMove(nullptr);
    // The camera aims at the card's coming place and not its present one: -220 turned gives 220,
    // where the card's own x of -40 would give 40.
    EXPECT_EQ(manager->m_BackGroundTwPos->to, Vector3(220.0f, 0.0f, 0.0f));
    // Only x changes; the card keeps its height of 5.
    EXPECT_EQ(view->GetComponent<zunda::TweenPosition>()->to, Vector3(-220.0f, 5.0f, 0.0f));
    EXPECT_EQ(view->GetComponent<zunda::TweenPosition>()->delay, 0.5f);
    EXPECT_EQ(view->GetComponent<zunda::TweenPosition>()->duration, 0.5f);
    EXPECT_EQ(log->Count("No Same Detail Pos Move~~~~~~~~~~~~~~~~~~~~"), 1) << log->All();
    // At the same place the card is only nudged.
    target->set_m_DetailPos(eDETAILPOS::LEFT);
    manager->LineMove(nullptr);
    // No frame has run since the last call, so the card still stands at x -40 and the camera goes
    // to 40.
    EXPECT_EQ(manager->m_BackGroundTwPos->to, Vector3(40.0f, 0.0f, 0.0f)) << "the camera stays on the card";
    EXPECT_EQ(view->GetComponent<zunda::TweenPosition>()->duration, 0.1f);
    // The card's tween is used again, so the nudge has to set the delay back to 0. With the 0.5 s
    // left by the previous move it would begin late.
    EXPECT_EQ(view->GetComponent<zunda::TweenPosition>()->delay, 0.0f);
}

TEST_F(BattleScene, TheGaugesRestartThreeTenthsOfASecondAfterAPresentationAcrossAStateChange)
{
    // Hides the fixture's member of the same name. In this test the name means the manager
    // component, not the object the camera moves.
    CardPanelManager* panel = KGameObject::New(Str("CardPanelManager"))->AddComponent<CardPanelManager>();
    BattlePlayManager* engine = KGameObject::New(Str("BattlePlayManager"))->AddComponent<BattlePlayManager>();
    SWFPanelManager* cutIns = KGameObject::New(Str("SWFPanel"))->AddComponent<SWFPanelManager>();
    // Puts the cut-ins in a state other than normal, so that their return to normal at the end can
    // be seen.
    cutIns->ChangeSWFState(eBATTLESWFSTATE::SWF_FIGHT);
    manager->ChangeBattleState(S::STATE_FIGHT);
    manager->ReStartATB(nullptr);
    EXPECT_FALSE(zoomEffect->get_activeSelf()) << "the restart hides the zoom effect";
    // Changes state while the restart is pending. The wait must not end with the state that was
    // current when it was asked for.
    manager->ChangeBattleState(S::STATE_TURNSTART);
    // 0.25 s is short of the 0.3 s wait, so the gauges are still stopped. The next frame brings
    // the sum to 0.3125 s, just past it.
    Frame(0.25);
    EXPECT_TRUE(panel->get_StopATB());
    EXPECT_FALSE(engine->m_bEnableRoundTick);
    // Given a value other than 0, so that the reset by the restart shows.
    engine->m_fATBTickTime = 0.02f;
    Frame(0.0625);
    EXPECT_FALSE(panel->get_StopATB());
    EXPECT_TRUE(engine->m_bEnableRoundTick);
    EXPECT_EQ(engine->m_fATBTickTime, 0.0f);
    EXPECT_EQ(cutIns->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL);
    ASSERT_NE(cutIns->GetCurState(), nullptr);
    EXPECT_STREQ(brask_class_get_name(cutIns->GetCurState()->GetClass()), "BattleSWFState_Normal");
}

TEST_F(BattleScene, EveryZoomOutAndBallMoveEndsThroughOneKeptDelegateThatActsEachTime)
{
    CardPanelManager* panel = KGameObject::New(Str("CardPanelManager"))->AddComponent<CardPanelManager>();
    BattlePlayManager* engine = KGameObject::New(Str("BattlePlayManager"))->AddComponent<BattlePlayManager>();
    KGameObject::New(Str("SWFPanel"))->AddComponent<SWFPanelManager>();
    manager->ChangeBattleState(S::STATE_FIGHT);
    zunda::UITweener::OnFinished* first = manager->KeptEnd("ReStartATB");
    // Two rounds, since a delegate that is kept has to act again after it has been used once.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        zunda::UITweener::OnFinished* end = manager->KeptEnd("ReStartATB");
        EXPECT_EQ(end, first) << "a zoom-out makes no new delegate";
        // Stops the cards, the round tick and hides nothing yet: together with the next two lines
        // this restores the state a restart has to undo, so each round has something to change.
        panel->SetStopAllCardATB();
        engine->SetRoundTick(false);
        zoomEffect->SetActive(true);
        // Invoked directly with no tween, so the end is tested apart from the camera move that
        // would normally lead to it.
        end->Invoke(nullptr);
        EXPECT_FALSE(zoomEffect->get_activeSelf()) << "the kept delegate restarts as a new one did";
        Frame(0.25);
        EXPECT_TRUE(panel->get_StopATB());
        Frame(0.0625);
        EXPECT_FALSE(panel->get_StopATB());
        EXPECT_TRUE(engine->m_bEnableRoundTick);
    }
    // The panel keeps one per method, each calling its own method of the panel.
    const char* methods[] = {"EndLongPassMove", "EndShootMove", "EndMiddleShootMove"};
    for (const char* method : methods)
    {
        zunda::UITweener::OnFinished* end = panel->KeptEnd(method);
        ASSERT_NE(end, nullptr) << method;
        EXPECT_EQ(panel->KeptEnd(method), end) << method;
        // The target is checked along with the identity, since a delegate kept for another panel
        // would pass the comparison above and act on the wrong object.
        EXPECT_EQ(end->m_target.Get(), panel) << method;
        EXPECT_EQ(end->Method()->name, method);
    }
    // The ends are kept by method name, so two names must not share one delegate.
    EXPECT_NE(panel->KeptEnd("EndShootMove"), panel->KeptEnd("EndMiddleShootMove"));
}

// The panel's tween ends of the match are made with the panel: their first use makes nothing.
TEST_F(BattleScene, ACardPanelsTweenEndsAreMadeWithIt)
{
    const char* methods[] = {"EndCardEnterScene2", "EndHideKickOff", "EndBallPassRecoil",
                             "EndLongPassMove",    "EndShootMove",   "EndMiddleShootMove"};
    // Enough panels that ends made at first use would take the collector past its batches.
    std::vector<CardPanelManager*> panels;
    for (int i = 0; i < 32; ++i)
        panels.push_back(NewObject("CardPanelManager")->AddComponent<CardPanelManager>());
    // The collector's running total of bytes allocated. It does not go down when memory is freed,
    // so an equal value later means no allocation reached the count in between.
    const size_t heapBefore = GC_get_total_bytes();
    // Asks for 32 times 6, that is 192 ends, and does nothing else between the two readings.
    for (CardPanelManager* panel : panels)
        for (const char* method : methods)
            panel->KeptEnd(method);
    EXPECT_EQ(GC_get_total_bytes(), heapBefore) << "a panel's first use of its ends makes none";
    for (const char* method : methods)
    {
        // Looks at the last panel made, whose ends must be bound to it and not to one of the 31
        // before it.
        zunda::UITweener::OnFinished* end = panels.back()->KeptEnd(method);
        EXPECT_EQ(end->m_target.Get(), panels.back()) << method;
        EXPECT_EQ(end->Method()->name, method);
    }
}

// The delegates the match's lasting owners hand out (a side's log ends, the pass and block
// pop-ups' ends, the kick-off's, damage's, long pass's, command's and keeper's steps, the battle
// panel's ends) are made with them: their first use makes nothing, and
// each calls its own owner's method.
TEST_F(BattleScene, TheMatchsLastingOwnersMakeTheirDelegatesWithThem)
{
    using End = zunda::UITweener::OnFinished;
    // One delegate to check: who should own it, which method it should call, and how to ask for
    // it. The return type is the common base because some are actions and some are tween ends.
    struct Owner
    {
        brask::Object* owner;
        const char* method;
        std::function<System::MulticastDelegate*()> use;
    };
    std::vector<Owner> owners;
    // Enough of each that delegates made at first use would take the collector past its batches.
    for (int i = 0; i < 16; ++i)
    {
        User* sides[2] = {Player::New(), Enemy::New()};
        for (User* side : sides)
            for (const char* method : {"EndLogFade", "UpdateLogItemPosition"})
                owners.push_back({side, method, [side, method] { return side->KeptEnd(method); }});
        KGameObject* popUps = NewObject("PopUps");
        // Left inactive, as are the other holders below, so the delegates have to be there without
        // the components having been woken.
        popUps->SetActive(false);
        auto* pass = popUps->AddComponent<CEffectByPass>();
        auto* block = popUps->AddComponent<CEffectByBlock>();
        for (const char* method : {"EndDownToCenter", "EndCenterToUp"})
        {
            owners.push_back({pass, method, [pass, method] { return pass->m_KeptDelegates.Of<End>(pass, method); }});
            owners.push_back(
                {block, method, [block, method] { return block->m_KeptDelegates.Of<End>(block, method); }});
        }
        // The SWF panel's and the command and keeper panels' pieces: each action or end of theirs.
        KGameObject* pieces = NewObject("Pieces");
        pieces->SetActive(false);
        // Adds the entries for one component. The owner's type is deduced, so each closure keeps
        // the concrete type it needs to reach that class's own m_KeptDelegates.
        auto kept = [&owners](auto* owner, std::initializer_list<const char*> actions,
                              std::initializer_list<const char*> ends) {
            for (const char* method : actions)
                owners.push_back({owner, method, [owner, method] {
                                      // The owner's type depends on the lambda's parameter, so the
                                      // template keyword is needed for Of to be parsed as a
                                      // template.
                                      return owner->m_KeptDelegates.template Of<System::Action>(owner, method);
                                  }});
            for (const char* method : ends)
                owners.push_back({owner, method,
                                  [owner, method] { return owner->m_KeptDelegates.template Of<End>(owner, method); }});
        };
        kept(pieces->AddComponent<BattleKickoff>(), {"EndAnimWinFlippingCoin", "EndAnimWinCoin", "EndCoinWinEff"},
             {"EndBattleKickoff"});
        kept(pieces->AddComponent<BattleUserDamage>(), {"EndFirstScale", "EndEffectPumping", "EndTotalPumping"},
             {"EndFade"});
        kept(pieces->AddComponent<BattleLongPass>(), {}, {"EndMoveWait", "EndBallFall"});
        kept(pieces->AddComponent<CBattleCommand>(), {}, {"EndShowCommandBounce"});
        kept(pieces->AddComponent<CBattleGKInfo>(), {}, {"EndCloseGKInfo"});
        KGameObject* holder = NewObject("BattlePanel");
        holder->SetActive(false);
        auto* battle = holder->AddComponent<BattlePanelManager>();
        KGameObject* minimap = NewObject("Minimap", holder);
        battle->m_ParentMinimap = minimap->get_transform();
        auto* slide = minimap->AddComponent<zunda::TweenPosition>();
        // This end is not asked for by name. Hiding the minimap plays its slide, and the delegate
        // is read from the tween afterwards, so each use also runs ShowMiniMap.
        owners.push_back({battle, "EndUnShowMove", [battle, slide] {
                              battle->ShowMiniMap(false, eBATTLEPLAY_POSITION::POS_MF, eBATTLEPLAY_POSITION::POS_MF);
                              return static_cast<System::MulticastDelegate*>(slide->onFinished.Get());
                          }});
    }
    // The first owner's uses are left out of the count: they also fill the lookups' own caches.
    std::vector<System::MulticastDelegate*> first;
    // Each round adds 21 entries, 336 in all. These five are the four of the first two sides and
    // the pass pop-up's first, which leaves 331 for the measured loop.
    for (size_t i = 0; i < 5; ++i)
        first.push_back(owners[i].use());
    const size_t heapBefore = GC_get_total_bytes();
    std::vector<System::MulticastDelegate*> made;
    // Only collects the results. The checks wait until the total has been read, so that nothing
    // but the uses lies between the two readings.
    for (size_t i = 5; i < owners.size(); ++i)
        made.push_back(owners[i].use());
    EXPECT_EQ(GC_get_total_bytes(), heapBefore) << "an owner's first use of its delegates makes none";
    // Puts the five early results back in front, so that made[i] belongs to owners[i] again in the
    // loop below.
    made.insert(made.begin(), first.begin(), first.end());
    for (size_t i = 0; i < owners.size(); ++i)
    {
        SCOPED_TRACE(owners[i].method);
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(made[i]->m_target.Get(), owners[i].owner) << "each owner's delegate calls that owner";
        ASSERT_NE(made[i]->Method(), nullptr);
        EXPECT_EQ(made[i]->Method()->name, owners[i].method);
        EXPECT_EQ(owners[i].use(), made[i]) << "a second use hands out the same one";
    }
}

// The match states' coroutines wait the kept wait of their length: each state object's coroutine
// yields the same wait, of its own length, and no new one.
TEST_F(BattleScene, TheStatesCoroutinesYieldTheKeptWaitOfTheirLength)
{
    // Each start adds the state to the given object and returns its coroutine without handing it
    // to the engine, so the test can step it by hand.
    const struct
    {
        const char* state;
        std::function<brask::Enumerator(KGameObject*)> start;
        float seconds;
    } cases[] = {
        {"fight", [](KGameObject* o) { return o->AddComponent<BattleState_Fight>()->WaitStateDelay(); },
         BattleState_Fight::c_fWaitStateDelay},
        {"fight's command", [](KGameObject* o) { return o->AddComponent<BattleState_Fight>()->ShowCommandCoroutine(); },
         BattleState_Fight::c_fWaitStateDelay},
        {"goal", [](KGameObject* o) { return o->AddComponent<BattleState_Goal>()->DestroyAllCards(); },
         BattleState_Goal::c_fDestroyCardsDelay},
        {"shot", [](KGameObject* o) { return o->AddComponent<BattleState_Shoot>()->SetShootState(); },
         BattleState_Shoot::c_fShootDelay},
        {"time over", [](KGameObject* o) { return o->AddComponent<BattleState_TimeOver>()->EndTimeOverCoroutine(); },
         BattleState_TimeOver::EndTimeOver},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        KestoEngine::WaitForSeconds* waits[2] = {};
        // Two separate state objects for each case, since the point is that the wait is shared
        // between them and not kept by each one.
        for (KestoEngine::WaitForSeconds*& wait : waits)
        {
            KGameObject* holder = NewObject("State");
            // Inactive, so the state does not begin its own work and only the coroutine's first
            // step runs.
            holder->SetActive(false);
            brask::Ref<brask::CoroutineEnumerator> steps = c.start(holder).Get();
            // Runs the coroutine up to its first yield. A coroutine that did work and ended
            // without waiting would fail here.
            ASSERT_TRUE(steps->MoveNext()) << "waits first";
            wait = brask::Cast<KestoEngine::WaitForSeconds>(steps->get_Current());
            // Ends the coroutine at its first wait, so the work after it, such as destroying the
            // cards, never runs in this bare scene.
            steps->Dispose();
            ASSERT_NE(wait, nullptr);
            EXPECT_EQ(wait->m_Seconds, c.seconds);
        }
        EXPECT_EQ(waits[1], waits[0]) << "a second state waits the same wait";
        // The wait is found by its length alone. The two fight coroutines use the same constant
        // and so share one wait between them.
        EXPECT_EQ(waits[0], KeptWait(c.seconds));
    }
}

TEST_F(BattleScene, SpeechBubblesComeOnlyWithTheOptionAndAText)
{
    // The row's ID is "subtitles_hello" while the bubbles below are asked for "hello": the prefix
    // is put on by the lookup.
    RowList* rows = ReadXmlRows(Text::kRowClass, "<Texts><Text Text_ID=\"subtitles_hello\" Text_Content=\"Hello!\" "
                                                 "Text_Content_en=\"Hello!\"/></Texts>");
    TableHolders::SetTexts(KeyRows<Text>(rows));
    // The two templates: a bubble with its label and sprite.
    for (brask::Ref<KGameObject>* prefab : {&manager->PrefabSpeechBubble, &manager->PrefabSpeechBubble2})
    {
        KGameObject* bubble = NewObject("SpeechBubble");
        auto* speech = bubble->AddComponent<CBattleSpeechBubble>();
        speech->ParentDirection = NewObject("Direction", bubble)->get_transform();
        speech->LabelSpeech = NewObject("Label", bubble)->AddComponent<zunda::UILabel>();
        speech->SprBubble = NewObject("Bubble", bubble)->AddComponent<zunda::UISprite>();
        *prefab = bubble;
    }
    KGameObject* parent = NewObject("CardView");
    OptionManager::get_Instance()->SpeechBubble = false;
    // The text exists here, so the missing bubbles are due to the option alone. Both ways of
    // creating one are tried.
    manager->CreateSpeechBubble(parent->get_transform(), 1.0f, 2.0f, true, Str("hello"), -3.0f);
    manager->CreateSpeechBubble2(parent->get_transform(), 1.0f, 2.0f, true, Str("hello"));
    EXPECT_EQ(parent->get_transform()->get_childCount(), 0);
    OptionManager::get_Instance()->SpeechBubble = true;
    // The other condition by itself: the option is on, but no row has this text, so no empty
    // bubble may be left on the card.
    manager->CreateSpeechBubble(parent->get_transform(), 1.0f, 2.0f, true, Str("unknown"), -3.0f);
    EXPECT_EQ(parent->get_transform()->get_childCount(), 0);

    manager->CreateSpeechBubble(parent->get_transform(), 1.0f, 2.0f, true, Str("hello"), -3.0f);
    manager->CreateSpeechBubble2(parent->get_transform(), 4.0f, 5.0f, false, Str("hello"));
    ASSERT_EQ(parent->get_transform()->get_childCount(), 2);
    // The first call passes its depth, -3, and the bubble takes it. The second has no such
    // argument and its bubble stands at -1.
    const Vector3 places[2] = {Vector3(1.0f, 2.0f, -3.0f), Vector3(4.0f, 5.0f, -1.0f)};
    for (int32_t i = 0; i < 2; ++i)
    {
        // Children are read in the order they were created, so index 0 is the first template's
        // bubble and index 1 the second's.
        KestoEngine::Transform* bubble = parent->get_transform()->GetChild(i);
        EXPECT_EQ(bubble->get_localPosition(), places[i]);
        EXPECT_EQ(bubble->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
        auto* speech = bubble->get_gameObject()->GetComponent<CBattleSpeechBubble>();
        EXPECT_EQ(speech->LabelSpeech->get_text()->ToUTF8(), "Hello!");
    }
}
TEST_F(BattleScene, ASettledLogEntryStacksTheSidesEntriesAndTheirFadesRemoveThem)
{
    User* side = BattleInfo::get_Instance()->get_UserPlayer();
    // Hides the fixture's log of reported lines for the rest of this test.
    KGameObject* log = NewObject("Log");
    std::vector<KGameObject*> entries;
    for (const char* name : {"Log0", "Log1", "Log2"})
    {
        KGameObject* entry = NewObject(name, log);
        entry->AddComponent<Log_Base>()->m_player = side;
        // Off at first, so that the update switching on just the newest entry's component can be
        // seen.
        entry->AddComponent<CSwitchOnOff2>()->set_enabled(false);
        Tween<zunda::TweenAlpha>(entry)->duration = 0.1f;
        // Entries join the list oldest first. The stacking below goes by this order, with the last
        // one being the newest.
        side->m_LogList->Add(entry);
        entries.push_back(entry);
    }
    // Set by hand so that the update has something to clear.
    side->MoveLog = true;
    // Only the newest entry has a position tween so far. The loop below reads one from each entry,
    // so the update has to give the two older ones theirs.
    zunda::TweenPosition* appeared = Tween<zunda::TweenPosition>(entries[2]);
    side->UpdateLogItemPosition(appeared);
    EXPECT_TRUE(entries[2]->GetComponent<CSwitchOnOff2>()->get_enabled());
    EXPECT_FALSE(entries[0]->GetComponent<CSwitchOnOff2>()->get_enabled());
    EXPECT_FALSE(side->MoveLog);
    // The newest rests at the end place, each older one a spacing further, two steps in front.
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // With three entries the newest, i = 2, goes to -305, the middle one to -305 + 30 = -275
        // and the oldest to -305 + 60 = -245.
        EXPECT_EQ(entries[i]->GetComponent<zunda::TweenPosition>()->to,
                  Vector3(0.0f, -305.0f + static_cast<float>(2 - i) * 30.0f, -2.0f));
        EXPECT_TRUE(entries[i]->GetComponent<zunda::TweenAlpha>()->get_enabled());
    }
    // Runs well past the 0.1 s fades, so that their ends have been called and the entries
    // destroyed.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(side->m_LogList->get_Count(), 0);
    // The fades end in the same frame, in no fixed order; each destroys its entry.
    for (KGameObject* entry : entries)
        EXPECT_TRUE(brask::Ref<KGameObject>(entry) == nullptr);
    EXPECT_EQ(log->get_transform()->get_childCount(), 0);

    // A side with one entry only switches it on.
    KGameObject* only = NewObject("Only", log);
    only->AddComponent<Log_Base>()->m_player = side;
    zunda::TweenAlpha* fade = Tween<zunda::TweenAlpha>(only);
    side->m_LogList->Add(only);
    side->UpdateLogItemPosition(Tween<zunda::TweenPosition>(only));
    // With nothing to stack there is no fade, so the lone entry stays visible and remains in the
    // side's list.
    EXPECT_FALSE(fade->get_enabled());
    EXPECT_EQ(side->m_LogList->get_Count(), 1);
}
} // namespace
