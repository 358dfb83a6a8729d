#include "game/shop/MissionListItem.h"

namespace game
{
void MissionListItem::SetMissonInfo(eMissionType Type, int32_t target, eMissionRewardType RewardType,
                                    int32_t RewardRate, int32_t val, uint8_t status)
{
    m_Type = Type;
    m_Target = target;
    m_RewardType = RewardType;
    m_RewardRate = RewardRate;
    m_Value = val;
    m_Status = status;
}

void CMissionListItem::SetMissionListStatus(int32_t nMatchId, int32_t nMissionId, uint8_t Status, int32_t nMissionIdx)
{
    m_nMatchId = nMatchId;
    m_nMissionId = nMissionId;
    m_nMissionIdx = nMissionIdx;
    m_bComplete = Status == 1;
    m_bReceived = Status == 2;
}

void MissionListItem::Register(brask::ClassBuilder<MissionListItem>& c)
{
    using Self = MissionListItem;
    c.Name("", "MissionListItem")
        .Field("m_Type", &Self::m_Type)
        .Field("m_Target", &Self::m_Target)
        .Field("m_RewardType", &Self::m_RewardType)
        .Field("m_RewardRate", &Self::m_RewardRate)
        .Field("m_Value", &Self::m_Value)
        .Field("m_Status", &Self::m_Status);
}
BRASK_REGISTER_AT_STARTUP(MissionListItem)

void CMissionListItem::Register(brask::ClassBuilder<CMissionListItem>& c)
{
    using Self = CMissionListItem;
    c.Name("", "CMissionListItem")
        .Field("m_nMatchId", &Self::m_nMatchId)
        .Field("m_nMissionId", &Self::m_nMissionId)
        .Field("m_nMissionIdx", &Self::m_nMissionIdx)
        .Field("m_bComplete", &Self::m_bComplete)
        .Field("m_bReceived", &Self::m_bReceived);
}
BRASK_REGISTER_AT_STARTUP(CMissionListItem)

void MissionRewardMsgNormal::Register(brask::ClassBuilder<MissionRewardMsgNormal>& c)
{
    c.Name("", "MissionRewardMsgNormal");
}
BRASK_REGISTER_AT_STARTUP(MissionRewardMsgNormal)
} // namespace game
