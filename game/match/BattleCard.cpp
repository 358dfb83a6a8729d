#include "game/match/BattleCard.h"

#include <cstdlib>

#include "game/match/User.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UISpriteAnimation.h"

namespace game
{
bool BattleCard::IsValidTarget(BattleCard* ActionCard, int32_t nProbability)
{
    const int32_t mine = static_cast<int32_t>(m_DetailPos);
    const int32_t theirs = static_cast<int32_t>(brask::Ref<BattleCard>(ActionCard)->m_DetailPos);
    return std::abs(mine - theirs) <= 1;
}

bool BattleCard::IsFindSamePosTarget(BattleCard* ActionCard)
{
    return m_DetailPos == brask::Ref<BattleCard>(ActionCard)->m_DetailPos;
}

void BattleCard::EnableBallOwnAnim(bool bEnable)
{
    brask::Ref<KestoEngine::Transform> marker = m_ParentBallOwn.Get();
    marker->get_gameObject()->SetActive(bEnable);
    if (!bEnable)
        return;
    if (zunda::UISpriteAnimation* anim = marker->GetComponentInChildren<zunda::UISpriteAnimation>())
        anim->Reset();
}

void BattleCard::Register(brask::ClassBuilder<BattleCard>& c)
{
    c.Name("", "BattleCard")
        .Field("m_ParentBallOwn", &BattleCard::m_ParentBallOwn)
        .Field("m_CardInfo", &BattleCard::m_CardInfo)
        .Field("m_Owner", &BattleCard::m_Owner)
        .Field("m_DetailPos", &BattleCard::m_DetailPos)
        .Field("m_LinePush", &BattleCard::m_LinePush)
        .Field("m_bIsGK", &BattleCard::m_bIsGK)
        .Method("UpdateStatus", &BattleCard::UpdateStatus)
        .Method("IsGK", &BattleCard::IsGK)
        .Method("SetEnableTarget", &BattleCard::SetEnableTarget)
        .Method("SetDisableTarget", &BattleCard::SetDisableTarget)
        .Method("IsEnableTarget", &BattleCard::IsEnableTarget)
        .Method("EnableBallOwnAnim", &BattleCard::EnableBallOwnAnim);
}
} // namespace game
