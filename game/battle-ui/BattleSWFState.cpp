#include "game/battle-ui/BattleSWFState.h"

#include "game/match/BattleCard.h"
#include "scripting-api/services/Debug.h"

namespace game
{
void BattleSWFState_Turn::Awake()
{
    KestoEngine::Debug::Log(brask::String::New("BattleSWFState_Turn"));
}

void BattleSWFState_Shoot::SetShootState(BattleCard* ShootCard, KestoEngine::Vector3 PrevPos)
{
    m_ShootCard = ShootCard;
    m_PrevPos = PrevPos;
}

void BattleSWFState_MiddleShoot::SetShootState(BattleCard* ShootCard, KestoEngine::Vector3 PrevPos)
{
    m_ShootCard = ShootCard;
    m_PrevPos = PrevPos;
}

void BattleSWFState::Register(brask::ClassBuilder<BattleSWFState>& c)
{
    c.Name("", "BattleSWFState");
}

void BattleSWFState_Normal::Register(brask::ClassBuilder<BattleSWFState_Normal>& c)
{
    c.Name("", "BattleSWFState_Normal");
}

void BattleSWFState_AttackEffect::Register(brask::ClassBuilder<BattleSWFState_AttackEffect>& c)
{
    c.Name("", "BattleSWFState_AttackEffect");
}

void BattleSWFState_BattleTurnWin::Register(brask::ClassBuilder<BattleSWFState_BattleTurnWin>& c)
{
    using Self = BattleSWFState_BattleTurnWin;
    c.Name("", "BattleSWFState_BattleTurnWin")
        .Method("Start", &Self::Start)
        .Method("EndSWFBattleTurnWin", &Self::EndSWFBattleTurnWin);
}

void BattleSWFState_Turn::Register(brask::ClassBuilder<BattleSWFState_Turn>& c)
{
    using Self = BattleSWFState_Turn;
    c.Name("", "BattleSWFState_Turn")
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("EndSWFAction", &Self::EndSWFAction);
}

void BattleSWFState_Shoot::Register(brask::ClassBuilder<BattleSWFState_Shoot>& c)
{
    using Self = BattleSWFState_Shoot;
    c.Name("", "BattleSWFState_Shoot")
        .Field("m_nStarts", &Self::m_nStarts)
        .Field("m_ShootCard", &Self::m_ShootCard)
        .Field("m_PrevPos", &Self::m_PrevPos)
        .Method("Start", &Self::Start)
        .Method("SetShootState", &Self::SetShootState);
}

void BattleSWFState_MiddleShoot::Register(brask::ClassBuilder<BattleSWFState_MiddleShoot>& c)
{
    using Self = BattleSWFState_MiddleShoot;
    c.Name("", "BattleSWFState_MiddleShoot")
        .Field("m_nStarts", &Self::m_nStarts)
        .Field("m_ShootCard", &Self::m_ShootCard)
        .Field("m_PrevPos", &Self::m_PrevPos)
        .Method("Start", &Self::Start)
        .Method("SetShootState", &Self::SetShootState);
}

void BattleSWFState_Goal::Register(brask::ClassBuilder<BattleSWFState_Goal>& c)
{
    using Self = BattleSWFState_Goal;
    c.Name("", "BattleSWFState_Goal")
        .Field("m_nStarts", &Self::m_nStarts)
        .Field("m_GoalRewardRarity", &Self::m_GoalRewardRarity)
        .Field("m_GoalRewardType", &Self::m_GoalRewardType)
        .Field("m_GoalRewardId", &Self::m_GoalRewardId)
        .Method("Start", &Self::Start);
}

void BattleSWFState_Fight::Register(brask::ClassBuilder<BattleSWFState_Fight>& c)
{
    using Self = BattleSWFState_Fight;
    c.Name("", "BattleSWFState_Fight")
        .Field("m_nStarts", &Self::m_nStarts)
        .Field("m_ActionCard", &Self::m_ActionCard)
        .Field("m_TargetLeaderCard", &Self::m_TargetLeaderCard)
        .Method("Start", &Self::Start);
}

void BattleSWFState_LongPass::Register(brask::ClassBuilder<BattleSWFState_LongPass>& c)
{
    using Self = BattleSWFState_LongPass;
    c.Name("", "BattleSWFState_LongPass").Field("m_nStarts", &Self::m_nStarts).Method("Start", &Self::Start);
}
} // namespace game
