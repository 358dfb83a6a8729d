// The cut-in panel: its states entered by class name (the current one again made anew), ids
// outside the table, the status of a duel from the player's side (attack, steal and the six-row
// counter table), the status text and its bursts, the switched cut-ins and the bubble parents.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/battle-ui/BattleSWFState.h"
#include "game/battle-ui/BattleCompeteEffect.h"
#include "game/battle-ui/BattleGoalEffect.h"
#include "game/battle-ui/BattleKickoff.h"
#include "game/battle-ui/BattleSWFState_Fight.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "tests/Support/GameSounds.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "tests/game/battle-ui/HudTestWorld.h"
#include "zunda/TweenScale.h"

namespace
{
using namespace hud_test;

// Each test calls the panel in hud.swf directly and reads its public fields back. What the panel
// takes from outside the call, such as the duel's outcome or the goal's card, the tests write into
// play first.
class CutInPanel : public HudWorld
{
protected:
    void SetUp() override
    {
        HudWorld::SetUp();
        // Built once the base world is up and reset before that world goes down, so the sounds
        // object lives wholly inside it; the optional makes that timing possible.
        sounds.emplace(std::vector<std::string>{});
        play = KGameObject::New(S("BattlePlayManager"))->AddComponent<BattlePlayManager>();
    }
    void TearDown() override
    {
        sounds.reset();
        HudWorld::TearDown();
    }
    // A card view of the side showing a card of its own (the duel reads its HP and picture).
    BattleCard* View(User* owner)
    {
        // Every call makes a new object with a card of its own, so the attacker and the target of
        // one duel do not share a card.
        BattleCard* view = KGameObject::New(S("View"))->AddComponent<BattleCard>();
        view->m_Owner = owner;
        view->m_CardInfo = MakeCard();
        return view;
    }
    static bool Active(KestoEngine::Component* c) { return c->get_gameObject()->get_activeSelf(); }
    // Gives the runtime class, so a state held through its base pointer still reports its own
    // name. Null yields a printable word, which lets a failed comparison or a trace message show
    // it instead of crashing.
    static std::string ClassOf(brask::Object* o)
    {
        return o != nullptr ? brask_class_get_name(o->GetClass()) : "<none>";
    }

    std::optional<testsupport::GameSounds> sounds;
    BattlePlayManager* play = nullptr;
};

TEST_F(CutInPanel, EachIdEntersItsClassAndTheCurrentStateAgainIsANewComponentWhoseStartRunsAgain)
{
    SWFPanelManager* swf = hud.swf;
    ASSERT_EQ(SWFPanelManager::get_Instance(), swf);
    EXPECT_EQ(ClassOf(swf->GetCurState()), "BattleSWFState_Normal") << "the panel wakes at rest";
    // The position in this array is the state id, so the order has to follow eBATTLESWFSTATE.
    const char* classes[] = {"BattleSWFState_Normal", "BattleSWFState_Shoot",    "BattleSWFState_Goal",
                             "BattleSWFState_Fight",  "BattleSWFState_LongPass", "BattleSWFState_MiddleShoot"};
    for (int32_t id = 0; id < 6; ++id)
    {
        SCOPED_TRACE(id);
        // The first pass asks for id 0 while the panel already rests in Normal, so entering the
        // current state again is covered by the component count below as well.
        swf->ChangeSWFState(static_cast<eBATTLESWFSTATE>(id));
        EXPECT_EQ(ClassOf(swf->GetCurState()), classes[id]);
        EXPECT_EQ(static_cast<int32_t>(swf->m_CurrentBattleSWFState), id);
        // Asking for the base class finds a leftover state of any kind, not just one of the class
        // being entered.
        EXPECT_EQ(swf->get_gameObject()->GetComponents<BattleSWFState>()->Length(), 1u) << "one state at a time";
    }

    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_FIGHT);
    auto* first = static_cast<BattleSWFState_Fight*>(swf->GetCurState());
    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_FIGHT);
    auto* second = static_cast<BattleSWFState_Fight*>(swf->GetCurState());
    EXPECT_NE(second, first);
    // The old pointer is not followed here. It is only wrapped in a Ref, which compares equal to
    // null once its object has been destroyed.
    EXPECT_TRUE(brask::Ref<BattleSWFState_Fight>(first) == nullptr) << "the old state is destroyed at once";
    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
}

TEST_F(CutInPanel, AnIdOutsideTheTableIsReportedAndLeavesTheState)
{
    hud.swf->ChangeSWFState(eBATTLESWFSTATE::SWF_GOAL);
    BattleSWFState* goal = hud.swf->GetCurState();
    // 6 is the first id past the six states and -1 lies below them, so both ends of the range are
    // tried.
    for (int32_t id : {6, -1})
    {
        SCOPED_TRACE(id);
        // A new capture for each id. The expected text carries the id as well, for example "has no
        // state 6", so one pass cannot be satisfied by the message of the other.
        LogCapture log;
        hud.swf->ChangeSWFState(static_cast<eBATTLESWFSTATE>(id));
        EXPECT_EQ(hud.swf->GetCurState(), goal);
        EXPECT_EQ(hud.swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_GOAL);
        EXPECT_TRUE(LogCapture::Contains("has no state " + std::to_string(id))) << LogCapture::All();
    }
}

TEST_F(CutInPanel, AnAttackOrStealGetsItsStatusFromTheAttackersSideAndTheOutcome)
{
    // The side of the first view chooses the pair, ATTACK or STEAL for the player and ATTACKED or
    // STOLEN for the rival; success then chooses within the pair. The player's view first with
    // success false gives STEAL.
    struct Case
    {
        bool userAttacks, success;
        eATTACKSTATUS status;
    } cases[] = {{true, true, eATTACKSTATUS::ATTACK},
                 {true, false, eATTACKSTATUS::STEAL},
                 {false, true, eATTACKSTATUS::ATTACKED},
                 {false, false, eATTACKSTATUS::STOLEN}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.status));
        // The outcome is no argument of PlayAttackDefense. It is read from the play manager, so it
        // must be set before the call.
        play->AttackSuccess = c.success;
        // The cast gives both arms of the conditional the common type User*. No stop is called
        // between rows, so each later duel begins while the one before is still up.
        BattleCard* attacker = View(c.userAttacks ? static_cast<User*>(UserSide()) : RivalSide());
        hud.swf->PlayAttackDefense(attacker, View(c.userAttacks ? static_cast<User*>(RivalSide()) : UserSide()),
                                   nullptr);
        EXPECT_EQ(hud.swf->m_eAttackStatus, c.status);
        EXPECT_TRUE(Active(hud.swf->m_BattleCompeteEffect.Get()));
        // The duel has started: both card groups are in.
        EXPECT_TRUE(hud.swf->m_BattleCompeteEffect->ParentLeft->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(hud.swf->m_BattleCompeteEffect->ParentRight->get_gameObject()->get_activeSelf());
    }
}

TEST_F(CutInPanel, ACounterAttacksStatusFollowsTheSixRowTableAndNeedsATarget)
{
    // All eight combinations of the three flags. Without bySteal the previous owner changes
    // nothing, so those four rows fold into two, and with the four steal rows that makes the six
    // of the table. With bySteal, a user target and the user as previous owner give STOLEN, and
    // the rival as previous owner gives ATTACKED.
    struct Case
    {
        bool targetIsUser, bySteal, prevIsUser;
        eATTACKSTATUS status;
    } cases[] = {
        {true, false, true, eATTACKSTATUS::COUNTERLOSE}, {true, false, false, eATTACKSTATUS::COUNTERLOSE},
        {true, true, true, eATTACKSTATUS::STOLEN},       {true, true, false, eATTACKSTATUS::ATTACKED},
        {false, false, true, eATTACKSTATUS::COUNTERWIN}, {false, false, false, eATTACKSTATUS::COUNTERWIN},
        {false, true, true, eATTACKSTATUS::ATTACK},      {false, true, false, eATTACKSTATUS::STEAL},
    };
    for (const Case& c : cases)
    {
        // The trace prints the flags as digits in field order: "110" is a user target, by steal,
        // with the rival as previous owner.
        SCOPED_TRACE(std::to_string(c.targetIsUser) + std::to_string(c.bySteal) + std::to_string(c.prevIsUser));
        play->CounterByAttackSteal = c.bySteal;
        play->PrevBallOwnUser = c.prevIsUser ? static_cast<User*>(UserSide()) : RivalSide();
        User* target = c.targetIsUser ? static_cast<User*>(UserSide()) : RivalSide();
        // The attacker is taken from the side opposite the target, so the two views never belong
        // to the same side.
        User* attacker = c.targetIsUser ? static_cast<User*>(RivalSide()) : UserSide();
        hud.swf->PlayCounterAttack(View(attacker), View(target), nullptr);
        EXPECT_EQ(hud.swf->m_eAttackStatus, c.status);
        EXPECT_TRUE(hud.swf->m_BattleCompeteEffect->ParentLeft->get_gameObject()->get_activeSelf());
    }
    // Without a target card nothing shows and the status stays.
    hud.swf->StopCounterAttack();
    // The last row left the duel on screen. The effect is reset and hidden by hand so that the
    // check for a hidden effect below speaks of the call without a target and not of what came
    // before.
    hud.swf->m_BattleCompeteEffect->Initialize();
    hud.swf->m_BattleCompeteEffect->get_gameObject()->SetActive(false);
    hud.swf->m_eAttackStatus = eATTACKSTATUS::STEAL;
    hud.swf->PlayCounterAttack(View(UserSide()), nullptr, nullptr);
    EXPECT_EQ(hud.swf->m_eAttackStatus, eATTACKSTATUS::STEAL);
    EXPECT_FALSE(Active(hud.swf->m_BattleCompeteEffect.Get()));
}

TEST_F(CutInPanel, TheStatusSpriteNamesTheSixStatusesAndNothingElse)
{
    // The statuses are plain integers so that values outside the enum can be cast in: 6 is just
    // past the last status, -1 is below the first and 99 is far off.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "battle_txt_Successful"},
        {1, "battle_txt_Steal"},
        {2, "battle_txt_Penetrated"},
        {3, "battle_txt_Stolen"},
        {4, "battle_txt_Counterattack"},
        {5, "battle_txt_Counterattacked"},
        {6, ""},
        {-1, ""},
        {99, ""},
    };
    for (const auto& [status, name] : cases)
    {
        hud.swf->m_eAttackStatus = static_cast<eATTACKSTATUS>(status);
        EXPECT_EQ(hud.swf->GetSprNameByAttackStatus()->ToUTF8(), name) << status;
    }
}

TEST_F(CutInPanel, TheStatusTextAndItsBurstsShowAndEitherStopHidesThemAll)
{
    SWFPanelManager* swf = hud.swf;
    using Stop = void (SWFPanelManager::*)();
    // Both stops must clear the same set, so one body runs through a member pointer. Each pass
    // shows everything again first, since the pass before it ended with all of it hidden.
    for (Stop stop : {&SWFPanelManager::StopAttackDefense, &SWFPanelManager::StopCounterAttack})
    {
        // ShowAttackStatus takes its sprite from this field, so the status has to be in place
        // before the call.
        swf->m_eAttackStatus = eATTACKSTATUS::COUNTERWIN;
        swf->ShowAttackStatus();
        swf->ShowAttackStatusEffect();
        EXPECT_TRUE(Active(swf->m_SprText.Get()));
        EXPECT_EQ(swf->m_SprText->mOrgSpriteName->ToUTF8(), "battle_txt_Counterattack");
        EXPECT_TRUE(swf->m_TwScaleText->get_enabled());
        EXPECT_TRUE(Active(swf->m_SprEffect1.Get()));
        EXPECT_TRUE(Active(swf->m_SprEffect2.Get()));
        (swf->*stop)();
        EXPECT_FALSE(Active(swf->m_SprText.Get()));
        // The object's active flag and the tween's enabled flag are separate, so a stop has to
        // clear both; a hidden sprite alone would not prove that its tween was switched off.
        EXPECT_FALSE(swf->m_TwScaleText->get_enabled());
        EXPECT_FALSE(Active(swf->m_SprEffect1.Get()));
        EXPECT_FALSE(swf->m_TwScaleEffect1->get_enabled());
        EXPECT_FALSE(Active(swf->m_SprEffect2.Get()));
        EXPECT_FALSE(swf->m_TwScaleEffect2->get_enabled());
    }
    // The first burst goes when its scale has played, every time through the panel's one kept end;
    // the second stays.
    zunda::UITweener::OnFinished* firstEnd = nullptr;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        swf->ShowAttackStatusEffect();
        // Round 0 only remembers the callback, and the null check below is what counts there.
        // Round 1 makes the comparison real: a handler created on each call would have another
        // address.
        if (round == 0)
            firstEnd = swf->m_TwScaleEffect1->onFinished.Get();
        ASSERT_NE(firstEnd, nullptr);
        EXPECT_EQ(swf->m_TwScaleEffect1->onFinished.Get(), firstEnd) << "a duel makes no new end";
        // Long enough for the first burst's scale to finish and run its end handler, which hides
        // that burst and leaves the second one alone.
        Run(0.5);
        EXPECT_FALSE(Active(swf->m_SprEffect1.Get()));
        EXPECT_TRUE(Active(swf->m_SprEffect2.Get()));
    }
    swf->ShowGreatTxt();
    EXPECT_TRUE(swf->m_GreatSprText->get_activeSelf());
    EXPECT_TRUE(swf->m_GreatTwScaleText->get_enabled());
    swf->HideGreatTxt();
    EXPECT_FALSE(swf->m_GreatSprText->get_activeSelf());
    EXPECT_FALSE(swf->m_GreatTwScaleText->get_enabled());
}

TEST_F(CutInPanel, TheOtherCutInsSwitchTheirEffectsAndPassTheirArguments)
{
    SWFPanelManager* swf = hud.swf;
    // The scoring card reaches the effect through the play manager and not through the arguments,
    // so it is set before PlayGoalEffect. The three reward numbers differ from one another, so
    // swapped arguments would show.
    play->GoalInCard = MakeCard();
    play->GoalInUser = UserSide();
    swf->PlayGoalEffect(4, 1, 4401, nullptr);
    EXPECT_TRUE(Active(swf->m_BattleGoalEffect.Get()));
    EXPECT_EQ(swf->m_BattleGoalEffect->m_nRewardRarity, 4);
    EXPECT_EQ(swf->m_BattleGoalEffect->m_nRewardType, 1);
    EXPECT_EQ(swf->m_BattleGoalEffect->m_nRewardId, 4401);
    EXPECT_EQ(swf->m_BattleGoalEffect->m_GoalInCard.Get(), play->GoalInCard.Get());
    swf->StopGoalEffect();
    EXPECT_FALSE(Active(swf->m_BattleGoalEffect.Get()));
    swf->PlayBattleKickoff(true, nullptr, nullptr);
    EXPECT_TRUE(Active(swf->m_BattleKickoff.Get()));
    EXPECT_TRUE(swf->m_BattleKickoff->m_bUserKickoffWin);
    EXPECT_TRUE(Active(swf->m_BattleKickoff->SprAnimWinFlippingCoin.Get())) << "the coin flips";
    swf->StopKickOff();
    EXPECT_FALSE(Active(swf->m_BattleKickoff.Get()));
    swf->PlayBattleCompeteGreat();
    EXPECT_TRUE(Active(swf->m_BattleCompeteGreat.Get()));
    EXPECT_TRUE(swf->m_BattleCompeteGreat->ParentSprAnim->get_activeSelf()) << "the overlay plays while shown";
    swf->StopBattleCompeteGreat();
    EXPECT_FALSE(Active(swf->m_BattleCompeteGreat.Get()));
    EXPECT_FALSE(swf->m_BattleCompeteGreat->ParentSprAnim->get_activeSelf());
    BattleCard* passer = View(UserSide());
    // The side comes from the owner of the passer's view. The ball is shown by this call, ahead of
    // PlayBattleLongPass, and it is StopBattleLongPass that has to hide it.
    swf->ShowLongPassBall(true, passer);
    EXPECT_EQ(swf->m_BattleLongPass->LongPassIndex, 0) << "the player's side";
    EXPECT_TRUE(swf->m_BattleLongPass->ParentBall->get_gameObject()->get_activeSelf());
    swf->PlayBattleLongPass(passer, nullptr);
    swf->StopBattleLongPass();
    EXPECT_FALSE(swf->m_BattleLongPass->ParentBall->get_gameObject()->get_activeSelf());
    // Nothing is checked after this call; it only has to return when given null for its first and
    // last arguments.
    swf->PlayMCAllStarWarning(nullptr, true, nullptr);
}

TEST_F(CutInPanel, ThePlayersOwnSideGetsItsBubbleParentAndAnyOtherTheRivals)
{
    // A newly made Player that is not the one in the match still gets the user's parent, so the
    // choice does not rest on being the same object as UserSide(). Null falls to the rival's
    // parent.
    const std::pair<User*, KestoEngine::Transform*> cases[] = {
        {UserSide(), hud.swf->m_ParentBubbleUser.Get()},
        {Player::New(), hud.swf->m_ParentBubbleUser.Get()},
        {RivalSide(), hud.swf->m_ParentBubbleRival.Get()},
        {nullptr, hud.swf->m_ParentBubbleRival.Get()},
    };
    for (const auto& [side, parent] : cases)
        EXPECT_EQ(hud.swf->GetBubbleParent(side), parent) << ClassOf(side);
}

TEST_F(CutInPanel, TheTurnStateWritesItsNameWhenItWakes)
{
    // The capture has to exist before AddComponent, because the state writes its name while it is
    // being added. The count of exactly 1 also rules out a second write.
    LogCapture log;
    KGameObject::New(S("Panel"))->AddComponent<BattleSWFState_Turn>();
    EXPECT_EQ(LogCapture::Count("BattleSWFState_Turn"), 1) << LogCapture::All();
}
} // namespace
