/*
 * Runs the ball's flight as a chain of tween callbacks and coroutines on one shared ball group.
 * Initialize has to run before a pass, because it measures the card scales and the marker offset
 * that the start position is built from. SetBattleLongPass starts the rise, whose finish callback
 * EndMoveWait starts WaitCoroutine; that starts the fall, whose finish callback EndBallFall runs
 * the stored end action. LongPassIndex, set at the start, picks the side's positions in the later
 * steps, so it has to stay unchanged until the fall has begun.
 */
#include "game/battle-ui/BattleLongPass.h"

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/core/StateMachine.h"
#include "game/match/BattleCard.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/match/states/BattleState_LongPassMove.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"

namespace game
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

void BattleLongPass::Ctor()
{
    // No side is chosen yet; -1 is no valid index into the side tables, so SetSide has to run
    // before they are read through it.
    LongPassIndex = -1;
    arCardPanelScale[0] = arCardPanelScale[1] = 1.0f;
    arWaitBallPos[0] = Vector3(0.0f, 34.0f, 0.0f);
    arWaitBallPos[1] = Vector3(0.0f, 128.0f, 0.0f);
    arEndBallPos[0] = Vector3(0.0f, -170.0f, 0.0f);
    arEndBallPos[1] = Vector3(0.0f, 200.0f, 0.0f);
    // One name for each slot of KeptDelegates<2>; a further callback needs a larger count as well
    // as its name here.
    m_KeptDelegates.MakeNow<zunda::UITweener::OnFinished>(this, {"EndMoveWait", "EndBallFall"});
}

void BattleLongPass::Start()
{
    steps::SetActive(ParentBall.Get(), false);
}

// Each side's scale is read from its own "BattleCard0", but the ball marker's offset comes from
// the player's first card alone and serves both sides, multiplied later by the scale of the
// passing side.
void BattleLongPass::Initialize()
{
    brask::Ref<CardPanelManager> cards = CardPanelManager::get_Instance();
    BattleInfo* info = BattleInfo::get_Instance();
    Transform* user = cards->GetPlayerCardsParent(info->get_UserPlayer());
    Transform* rival = cards->GetPlayerCardsParent(info->get_RivalPlayer());
    arCardPanelScale[0] = steps::RequiredChild(user, "BattleCard0")->get_localScale().x;
    arCardPanelScale[1] = steps::RequiredChild(rival, "BattleCard0")->get_localScale().x;
    Transform* body = steps::RequiredChild(brask::Ref<Transform>(user)->GetChild(0), "BattleCard");
    BallOwnPos = steps::RequiredChild(body, "BallOwn")->get_localPosition();
}

void BattleLongPass::SetSide(BattleCard* LongPassCard)
{
    LongPassIndex = brask::Ref<Card>(brask::Ref<BattleCard>(LongPassCard)->m_CardInfo)->IsUserPlayerCard() ? 0 : 1;
    // The card's x scale is used for both x and y, so the ball stays round whatever the card's y
    // scale is.
    const float s = arCardPanelScale[LongPassIndex];
    brask::Ref<Transform>(ParentBall)->set_localScale(Vector3(s, s, 1.0f));
}

// Takes the side from the card itself rather than from LongPassIndex, so it does not depend on
// SetSide. For example, a card at y 100 with scale 0.5 and a marker offset of (10, 20, 0) gives
// (0, 100, 0) + (5, 10, 0) + (0, -12.5, 0) = (5, 97.5, 0).
Vector3 BattleLongPass::GetStartBallPos(BattleCard* LongPassCard)
{
    brask::Ref<BattleCard> card = LongPassCard;
    const int32_t side = card->m_CardInfo->IsUserPlayerCard() ? 0 : 1;
    const float s = arCardPanelScale[side];
    // Only the card's height comes from the card; across, the marker's place.
    return Vector3(0.0f, card->get_transform()->get_localPosition().y, 0.0f) + BallOwnPos * s +
           Vector3(0.0f, c_fRevisionPos * s, 0.0f);
}

void BattleLongPass::ShowLongPassBall(bool bShow, BattleCard* LongPassCard)
{
    steps::SetActive(ParentBall.Get(), bShow);
    // The three tweens are switched off so that none of them moves the ball away from the place
    // set below.
    TwPosBall->set_enabled(false);
    TwRotBall->set_enabled(false);
    TwScaleBall->set_enabled(false);
    SetSide(LongPassCard);
    ParentBall->set_localPosition(GetStartBallPos(LongPassCard));
}

void BattleLongPass::SetBattleLongPass(BattleCard* LongPassCard, System::Action* EndActionLongPass)
{
    m_ActionLongPass = EndActionLongPass;
    steps::SetActive(ParentBall.Get(), true);
    SetSide(LongPassCard);
    BallStartPos = GetStartBallPos(LongPassCard);
    brask::Ref<zunda::TweenPosition> rise = TwPosBall;
    rise->from = BallStartPos;
    rise->to = arWaitBallPos[LongPassIndex];
    rise->duration = c_fStartMoveTime;
    rise->method = zunda::UITweener::Method::EaseOut;
    // The same tween also plays the fall, so it is rewound after its new ends are set and before
    // it plays.
    rise->Reset();
    rise->Play(true);
    rise->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndMoveWait");
    brask::Ref<Tween360Rotation> spin = TwRotBall;
    spin->from = Vector3(0, 0, 0);
    spin->to = Vector3(0, 0, c_fRiseTurn);
    spin->duration = c_fStartMoveTime;
    spin->method = zunda::UITweener::Method::EaseOut;
    spin->Reset();
    spin->Play(true);
    // No ends are set and no rewind is made here: WaitCoroutine plays this same tween backwards,
    // which undoes the growth.
    brask::Ref<zunda::TweenScale> grow = TwScaleBall;
    grow->duration = c_fStartMoveTime;
    grow->method = zunda::UITweener::Method::EaseOut;
    grow->Play(true);
    // Runs beside the rise: at 0.2 s of its 0.25 s the card lines are told to move, shortly before
    // the ball reaches its hang point.
    StartCoroutine(MoveInCardCoroutine());
}

brask::Enumerator BattleLongPass::MoveInCardCoroutine()
{
    co_yield KestoEngine::WaitForSeconds::New(c_fMoveInCardDelay);
    CStateMachine<BattleState>* machine = BattleSceneManager::get_BattleStateMachine();
    brask::Ref<BattleState> state = brask::Ref<CStateMachine<BattleState>>(machine)->get_CurrentState();
    // The match may have changed state during the delay; the type check keeps the cast valid, and
    // in another state the call is skipped.
    if (state != nullptr && state->GetClass()->IsSubclassOf(BattleState_LongPassMove::StaticClass()))
        static_cast<BattleState_LongPassMove*>(state.Get())->SetMoveInCardByLongPass();
}

void BattleLongPass::EndMoveWait(zunda::UITweener* tween)
{
    // The fall reuses this tween, so the rise's callback is removed before it could be called for
    // a second time.
    brask::Ref<zunda::UITweener>(tween)->onFinished = nullptr;
    StartCoroutine(WaitCoroutine());
}

brask::Enumerator BattleLongPass::WaitCoroutine()
{
    brask::Ref<Tween360Rotation> spin = TwRotBall;
    // The rise ended on six whole turns (2160 = 6 x 360), so starting again from 0 shows no jump.
    spin->from = Vector3(0, 0, 0);
    spin->to = Vector3(0, 0, c_fHangTurn);
    spin->duration = c_fHangTurnTime;
    spin->method = zunda::UITweener::Method::EaseOut;
    spin->Reset();
    spin->Play(true);
    // The spin lasts 1.0 s and this wait 1.1 s, so the ball hangs still for about 0.1 s before it
    // falls.
    co_yield KestoEngine::WaitForSeconds::New(c_fBallWaitTime);
    brask::Ref<zunda::TweenPosition> fall = TwPosBall;
    fall->from = arWaitBallPos[LongPassIndex];
    fall->to = arEndBallPos[LongPassIndex];
    fall->duration = c_fEndMoveTime;
    fall->method = zunda::UITweener::Method::EaseIn;
    fall->Reset();
    fall->Play(true);
    fall->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndBallFall");
    brask::Ref<zunda::TweenScale> shrink = TwScaleBall;
    shrink->duration = c_fEndMoveTime;
    shrink->method = zunda::UITweener::Method::EaseIn;
    shrink->Play(false);
}

void BattleLongPass::EndBallFall(zunda::UITweener* tween)
{
    brask::Ref<zunda::UITweener>(tween)->onFinished = nullptr;
    // The member is emptied before the call, so the action cannot run twice and one stored during
    // the call is not wiped; the local reference keeps the running action alive.
    brask::Ref<System::Action> end = m_ActionLongPass;
    m_ActionLongPass = nullptr;
    steps::Invoke(end.Get());
    steps::SetActive(ParentBall.Get(), false);
}

// Only switches the ball group off; the stored end action and the side index keep their values.
void BattleLongPass::HideLongPass()
{
    steps::SetActive(ParentBall.Get(), false);
}

void BattleLongPass::Register(brask::ClassBuilder<BattleLongPass>& c)
{
    using Self = BattleLongPass;
    c.Name("", "BattleLongPass")
        .Constructor(&Self::Ctor)
        .Field("ParentBall", &Self::ParentBall)
        .Field("TwPosBall", &Self::TwPosBall)
        .Field("TwRotBall", &Self::TwRotBall)
        .Field("TwScaleBall", &Self::TwScaleBall)
        .Field("BallStartPos", &Self::BallStartPos)
        .Field("BallOwnPos", &Self::BallOwnPos)
        .Field("LongPassIndex", &Self::LongPassIndex)
        .Field("m_ActionLongPass", &Self::m_ActionLongPass)
        .Method("Start", &Self::Start)
        .Method("Initialize", &Self::Initialize)
        .Method("ShowLongPassBall", &Self::ShowLongPassBall)
        .Method("SetBattleLongPass", &Self::SetBattleLongPass)
        .Method("HideLongPass", &Self::HideLongPass)
        .Method("EndMoveWait", &Self::EndMoveWait)
        .Method("EndBallFall", &Self::EndBallFall);
}
} // namespace game
