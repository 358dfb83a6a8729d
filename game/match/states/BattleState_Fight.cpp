#include "game/match/states/BattleState_Fight.h"

#include "game/battle-ui/SequenceSteps.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/Card.h"
#include "game/match/states/BattleStateSteps.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"

namespace game
{
using namespace statesteps;

void BattleState_Fight::Ctor()
{
    FindActionOrder = true;
}

void BattleState_Fight::Awake()
{
    UserPlayer = UserSide();
    RivalPlayer = RivalSide();
}

void BattleState_Fight::FixedUpdate()
{
    if (!FindActionOrder)
        return;
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<CardPanelManager> cards = Cards();
    // Time over comes before any further card.
    if (engine->get_Round() >= engine->BattleEndTime)
    {
        StopGaugesAndClock();
        Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_TIMEOVER);
        return;
    }
    Card* next = cards->GetNowActionOrder();
    if (next == nullptr)
        return;
    brask::Ref<Player>(UserPlayer)->ClearRemainSkillEffect(nullptr);
    brask::Ref<Enemy>(RivalPlayer)->ClearRemainSkillEffect(nullptr);
    m_BattleActionCard = cards->FindBattleCard(next);
    StopGaugesAndClock();
    brask::Ref<BattleCard> acting = m_BattleActionCard;
    brask::Ref<BattleCard> holder = engine->get_BallOwnCard();
    if (acting.Get() == holder.Get() || acting->m_Owner.Get() != holder->m_Owner.Get())
    {
        StartFight();
        return;
    }
    // A team-mate of the ball holder acts: the ball is passed to it first.
    cards->SetBallMove(holder.Get(), acting.Get(),
                       m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndBallMoveCardToCard"),
                       m_KeptDelegates.Of<System::Action>(this, "StartFight"));
}

void BattleState_Fight::EndBallMoveCardToCard(zunda::UITweener* /*tween*/)
{
    brask::Ref<BattleCard>(m_BattleActionCard)
        ->SetReceiveBall(Engine()->get_BallOwnCard(),
                         m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndReceiveCardBounce"));
    PlayOnce("snd_match_pass_part2");
}

void BattleState_Fight::EndReceiveCardBounce(zunda::UITweener* /*tween*/)
{
    brask::Ref<BattleCard>(m_BattleActionCard)->BackToOriginActionDepthZ();
    Cards()->PlayBallMovePutGround();
}

void BattleState_Fight::StartFight()
{
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<CardPanelManager> cards = Cards();
    brask::Ref<BattleCard> acting = m_BattleActionCard;
    User* side = acting->m_Owner.Get();
    User* enemy = engine->GetEnemyUser(side);

    engine->AttackSuccess = false;
    engine->DefenseSuccess = false;
    engine->ShootSuccess = false;
    engine->CounterByAttackSteal = false;
    engine->CounterByStealForLineMove = false;
    engine->set_UseSkill(false);

    brask::Ref<Player> user = UserSide();
    brask::Ref<Enemy> rival = RivalSide();
    user->AllCardsClearEffectShow();
    rival->AllCardsClearEffectShow();
    cards->DestroyActiveSkillEffect(user.Get());
    cards->DestroyActiveSkillEffect(rival.Get());

    cards->InitTargetStatus(user.Get());
    cards->InitTargetStatus(rival.Get());
    if (BallSide() == side)
    {
        engine->SetBallOwner(acting.Get());
        cards->SetTargetEnemyCardsBallOwner(acting.Get());
    }
    else
    {
        cards->SetTargetEnemyCardsNotBallOwner(acting.Get());
        if (cards->AllDie(enemy))
            engine->SetBallOwner(acting.Get());
    }

    acting->SetActionOrder();
    KestoEngine::Transform* placed = acting->get_transform();
    KestoEngine::Vector3 at = placed->get_localPosition();
    at.z = CardPanelManager::c_fActionCardDepthZ;
    placed->set_localPosition(at);

    const bool holdsBall = BallSide() == side;
    BattleCard* zoomOn = engine->get_BallOwnCard();
    if (cards->m_TargetObjectList->get_Count() == 0)
    {
        if (!holdsBall)
        {
            // Nothing to steal from: the card waits, and the gauges run again 0.4 s later.
            acting->SetInvalidDEF(true);
            acting->WaitBtnClick(false, false);
            FindActionOrder = false;
            StartCoroutine(WaitStateDelay());
            return;
        }
        if (side->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_FW)
        {
            TargetEnemyKeeper(side);
            zoomOn = acting.Get();
        }
    }

    Scene()->BallOwnCardZoomIn(zoomOn, m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndZoomIn"));
    ShowCommandBackdrops(acting.Get());
    if (!AutoPlay()->m_EnableAuto && IsUser(side))
        StartCoroutine(ShowCommandCoroutine());
    cards->MoveEnemyLeaderCard(acting.Get(), nullptr);
    cards->MoveOutNonTargetCard();
}

brask::Enumerator BattleState_Fight::ShowCommandCoroutine()
{
    co_yield KeptWait(c_fWaitStateDelay);
    Commands()->SetCommand(m_BattleActionCard.Get());
}

brask::Enumerator BattleState_Fight::WaitStateDelay()
{
    co_yield KeptWait(c_fWaitStateDelay);
    FindActionOrder = true;
    RunGaugesAndClock();
}

void BattleState_Fight::EndZoomIn(zunda::UITweener* /*tween*/)
{
    EndZoom(m_BattleActionCard.Get());
}

void BattleState_Fight::EndZoom(BattleCard* ActionBattleCard)
{
    brask::Ref<BattleCard> view = ActionBattleCard;
    Panel()->EnableZoomEffect(false);
    if (!IsUser(view->m_Owner.Get()))
    {
        view->StartBattleAI();
        return;
    }
    brask::Ref<BattleAutoAIManager> autoPlay = AutoPlay();
    if (autoPlay->m_EnableAuto && !autoPlay->AutoAIPlaying)
    {
        KestoEngine::Debug::Log(uivalues::KeptName(Commands()->IsEnableCommand()
                                                       ? "EndZoom StartAI And Enable Command is True"
                                                       : "EndZoom StartAI And Enable Command is False"));
        autoPlay->AutoAIPlaying = true;
        view->StartBattleAI();
        return;
    }
    brask::Ref<CardPanelManager> cards = Cards();
    cards->MoveEnemyTargetCard(view.Get(), nullptr);
    cards->ShowCollaborationDefense();
}

void BattleState_Fight::Register(brask::ClassBuilder<BattleState_Fight>& c)
{
    using Self = BattleState_Fight;
    c.Name("", "BattleState_Fight")
        .Constructor(&Self::Ctor)
        .Field("UserPlayer", &Self::UserPlayer)
        .Field("RivalPlayer", &Self::RivalPlayer)
        .Field("FindActionOrder", &Self::FindActionOrder)
        .Field("m_BattleActionCard", &Self::m_BattleActionCard)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("StartFight", &Self::StartFight)
        .Method("EndBallMoveCardToCard", &Self::EndBallMoveCardToCard)
        .Method("EndReceiveCardBounce", &Self::EndReceiveCardBounce)
        .Method("EndZoom", &Self::EndZoom)
        .Method("EndZoomIn", &Self::EndZoomIn)
        .Method("ShowCommandCoroutine", &Self::ShowCommandCoroutine)
        .Method("WaitStateDelay", &Self::WaitStateDelay);
}
} // namespace game
