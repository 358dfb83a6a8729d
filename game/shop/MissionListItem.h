#pragma once
// The mission lines of the match information's mission panel, in their least form until the
// mission screens come: MissionListItem draws one mission (kept as its fields), CMissionListItem
// holds the entry's complete and received state (Status 1 complete, 2 received), and
// MissionRewardMsgNormal is the component added by name that shows the reward message.
#include <cstdint>

#include "game/tables/MissionsRows.gen.h" // eMissionType, eMissionRewardType
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MissionListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MissionListItem, KestoEngine::ZedaDurerurod)
public:
    void SetMissonInfo(eMissionType Type, int32_t target, eMissionRewardType RewardType, int32_t RewardRate,
                       int32_t val, uint8_t status);
    eMissionType m_Type;
    int32_t m_Target;
    eMissionRewardType m_RewardType;
    int32_t m_RewardRate;
    int32_t m_Value;
    uint8_t m_Status;
};

class CMissionListItem : public MissionListItem
{
    BRASK_CLASS(CMissionListItem, MissionListItem)
public:
    void SetMissionListStatus(int32_t nMatchId, int32_t nMissionId, uint8_t Status, int32_t nMissionIdx);
    int32_t m_nMatchId;
    int32_t m_nMissionId;
    int32_t m_nMissionIdx;
    bool m_bComplete;
    bool m_bReceived;
};

class MissionRewardMsgNormal : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MissionRewardMsgNormal, KestoEngine::ZedaDurerurod)
};
} // namespace game
