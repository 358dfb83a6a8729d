#pragma once
// The claim senders a mission list adds to its rows by class name: the row's claim button hands
// its stored match id, mission id and index to the first sender on its object, which asks the
// game server for the reward (a match mission by match and index, a sponsor mission by sponsor
// and index, an achievement by its id). The reward's effect arrives with the reply.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MissionRewardMsg : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MissionRewardMsg, KestoEngine::ZedaDurerurod)
public:
    virtual void SendRewardMsg(int32_t MatchId, int32_t MissionId, int32_t index) {}
};

// CS_MissionReward: the match and the mission's index (the mission id is not sent).
class MissionRewardMsgNormal : public MissionRewardMsg
{
    BRASK_CLASS(MissionRewardMsgNormal, MissionRewardMsg)
public:
    void SendRewardMsg(int32_t MatchId, int32_t MissionId, int32_t index) override;
};

// CS_SponsorMissionReward: the sponsor (the row's mission id) and the index.
class MissionRewardMsgSponsor : public MissionRewardMsg
{
    BRASK_CLASS(MissionRewardMsgSponsor, MissionRewardMsg)
public:
    void SendRewardMsg(int32_t MatchId, int32_t MissionId, int32_t index) override;
};

// CS_ChainMissionReward: the achievement's id.
class MissionRewardMsgChain : public MissionRewardMsg
{
    BRASK_CLASS(MissionRewardMsgChain, MissionRewardMsg)
public:
    void SendRewardMsg(int32_t MatchId, int32_t MissionId, int32_t index) override;
};
// CS_MissionRewardAll for the match when one of its held missions has its reward waiting (the
// mission panels' claim-all); false when nothing was sent.
bool SendMissionRewardAll(int32_t matchId);
} // namespace game
