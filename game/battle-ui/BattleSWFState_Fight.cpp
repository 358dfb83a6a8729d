/*
 * Drives a normal attack as a relay in which each finished tween calls the next step, with the
 * callbacks bound by method name. SetActionAndTargetLeader has to run before Start, which reads
 * both cards. The leader card serves to find the defending side; the cards that are hit come from
 * the target list of CardPanelManager. The acting card's callbacks carry the shared effects and
 * move the sequence on, while those of the targets handle their own flash and return. Both ways
 * through the relay end in SetBackToOrigianAllCards.
 */
#include "game/battle-ui/BattleSWFState_Fight.h"

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/core/CSoundManager.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
namespace
{
CardPanelManager* Cards()
{
    return brask::Ref<CardPanelManager>(CardPanelManager::get_Instance()).Get();
}
// A callback receives nothing but its tween, so the card is found through the tween's object; the
// tween has to sit on the same object as the BattleCard.
BattleCard* ViewOfTween(zunda::UITweener* tween)
{
    return brask::Ref<zunda::UITweener>(tween)->get_gameObject()->GetComponent<BattleCard>();
}
} // namespace

void BattleSWFState_Fight::SetActionAndTargetLeader(BattleCard* ActionCard, BattleCard* TargetLeaderCard)
{
    m_ActionCard = ActionCard;
    m_TargetLeaderCard = TargetLeaderCard;
}

void BattleSWFState_Fight::Start()
{
    CardPanelManager* cards = Cards();
    // Only the acting card's move gets an end callback, so the next step starts from that one
    // move, however many targets move beside it.
    cards->SetPrepareFightMoveCard(m_ActionCard.Get(),
                                   m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndPrepareFightMove"));
    cards->SetPrepareFightMoveCard(m_TargetLeaderCard->m_Owner.Get(), cards->m_TargetObjectList.Get(), nullptr);
    brask::Ref<CSoundManager>(CSoundManager::get_Instance())
        ->PlaySound(uivalues::KeptName("snd_match_breakthrough"), true);
}

void BattleSWFState_Fight::EndPrepareFightMove(zunda::UITweener* /*tween*/)
{
    CardPanelManager* cards = Cards();
    // Read after the preparation move has ended and handed to both runs, so the two sides work
    // from one and the same x.
    const float x = m_ActionCard->get_transform()->get_localPosition().x;
    cards->SetFightMoveCard(m_ActionCard.Get(), x,
                            m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndActionFightCardMove"));
    cards->SetFightMoveCard(m_TargetLeaderCard->m_Owner.Get(), cards->m_TargetObjectList.Get(), x,
                            m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndTargetFightCardMove"));
}

// The clash itself. The shakes, the fight effect and the damage update of both sides sit here and
// not in the targets' callback, so they happen once per fight.
void BattleSWFState_Fight::EndActionFightCardMove(zunda::UITweener* tween)
{
    brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->SetCameraShake();
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->ShowFightEffect();
    brask::Ref<BackGroundPanelManager>(BackGroundPanelManager::get_Instance())->EnableCameraShake();
    CardPanelManager* cards = Cards();
    BattleInfo* info = BattleInfo::get_Instance();
    cards->UpdateTargetListByDamage(info->get_UserPlayer());
    cards->UpdateTargetListByDamage(info->get_RivalPlayer());
    steps::LogClashCriticals(true);
    brask::Ref<BattleCard> acting = ViewOfTween(tween);
    acting->SetFightWhiteFlash();
    StartCoroutine(BackMoveToPreparePos(
        acting.Get(), m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndBackMoveActionCard")));
}

// Takes its card from the tween, not from m_TargetLeaderCard, so it flashes and sends back the
// very card whose run has ended.
void BattleSWFState_Fight::EndTargetFightCardMove(zunda::UITweener* tween)
{
    brask::Ref<BattleCard> target = ViewOfTween(tween);
    target->SetFightWhiteFlash();
    StartCoroutine(BackMoveToPreparePos(
        target.Get(), m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndBackMoveTargetCard")));
}

// Starts the return move, then yields once and ends; the sequence goes on from EndBackMove and not
// from the end of this coroutine.
brask::Enumerator BattleSWFState_Fight::BackMoveToPreparePos(BattleCard* BackMoveCard,
                                                             zunda::UITweener::OnFinished* EndBackMove)
{
    Cards()->SetBackMoveToPrepareFightPos(BackMoveCard, EndBackMove);
    co_yield nullptr;
}

// The fork of the sequence: with PassAfterLineAction set the ball is passed first and the cards go
// home when it lands, else they go home at once.
void BattleSWFState_Fight::EndBackMoveActionCard(zunda::UITweener* /*tween*/)
{
    if (m_ActionCard->PassAfterLineAction)
        StartCoroutine(LinePushCardPass(m_ActionCard.Get(),
                                        m_KeptDelegates.Of<System::Action>(this, "EndActionSetBackToOrigianAllCards")));
    else
        SetBackToOrigianAllCards();
}

brask::Enumerator BattleSWFState_Fight::LinePushCardPass(BattleCard* FightActionCard,
                                                         System::Action* EndActionLinePushCardPass)
{
    co_yield KestoEngine::WaitForSeconds::New(c_fLinePushPassDelay);
    brask::Ref<BattleCard> card = FightActionCard;
    // Cleared before the pass starts, so that one request leads to one pass.
    card->PassAfterLineAction = false;
    CardPanelManager* cards = Cards();
    BattleCard* receiver = cards->GetBallPassLinePushCardAfterActionCard(card.Get());
    // The end action carries no argument, so the receiver is parked in the engine for
    // EndActionSetBackToOrigianAllCards to pick up.
    brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->set_PassReceiveCard(receiver);
    cards->SetBallMove(card.Get(), receiver, steps::FinishedOf(card.Get(), "EndBallMoveCardToCardByPass"),
                       EndActionLinePushCardPass);
}

void BattleSWFState_Fight::EndActionSetBackToOrigianAllCards()
{
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    // Ownership changes only now that the ball has arrived. The receiver must be read before the
    // next line clears it.
    engine->SetBallOwner(engine->get_PassReceiveCard());
    engine->set_PassReceiveCard(nullptr);
    SetBackToOrigianAllCards();
}

// The common end of both branches. The gauges restart through the zoom-out's end callback, so they
// stay out of the way while the cards are sent home.
void BattleSWFState_Fight::SetBackToOrigianAllCards()
{
    CardPanelManager* cards = Cards();
    m_ActionCard->BackToOrigin();
    CardPanelManager::GameObjectList* targets = cards->m_TargetObjectList.Get();
    for (int32_t i = 0; i < targets->get_Count(); ++i)
        cards->UpdateTargetByNormalAttack(targets->get_Item(i));
    cards->MoveOutCardsBackToOrigin();
    brask::Ref<BattleSceneManager> scene = BattleSceneManager::get_Instance();
    scene->NormalZoomOut(scene->KeptEnd("ReStartATB"));
}

// The End names here match the strings used to bind the callbacks, so a renamed method needs both
// changed. The two coroutines are called directly and have no entry.
void BattleSWFState_Fight::Register(brask::ClassBuilder<BattleSWFState_Fight>& c)
{
    using Self = BattleSWFState_Fight;
    c.Name("", "BattleSWFState_Fight")
        .Field("m_ActionCard", &Self::m_ActionCard)
        .Field("m_TargetLeaderCard", &Self::m_TargetLeaderCard)
        .Field("m_ActionEndFight", &Self::m_ActionEndFight)
        .Method("SetActionAndTargetLeader", &Self::SetActionAndTargetLeader)
        .Method("SetActionEndFight", &Self::SetActionEndFight)
        .Method("Start", &Self::Start)
        .Method("EndPrepareFightMove", &Self::EndPrepareFightMove)
        .Method("EndActionFightCardMove", &Self::EndActionFightCardMove)
        .Method("EndTargetFightCardMove", &Self::EndTargetFightCardMove)
        .Method("EndBackMoveActionCard", &Self::EndBackMoveActionCard)
        .Method("EndBackMoveTargetCard", &Self::EndBackMoveTargetCard)
        .Method("EndActionSetBackToOrigianAllCards", &Self::EndActionSetBackToOrigianAllCards)
        .Method("SetBackToOrigianAllCards", &Self::SetBackToOrigianAllCards);
}
} // namespace game
