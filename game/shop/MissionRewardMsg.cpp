#include "game/shop/MissionRewardMsg.h"

#include "game/messages/MissionsMessages.gen.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"

namespace game
{
void MissionRewardMsgNormal::SendRewardMsg(int32_t MatchId, int32_t MissionId, int32_t index)
{
    CS_MissionReward* request = CS_MissionReward::New();
    request->match_id = MatchId;
    request->mission_index = index;
    ServerLink::ReqSendMsg(request, false);
}

void MissionRewardMsgSponsor::SendRewardMsg(int32_t MatchId, int32_t MissionId, int32_t index)
{
    CS_SponsorMissionReward* request = CS_SponsorMissionReward::New();
    request->sponsor_id = MissionId;
    request->index = index;
    ServerLink::ReqSendMsg(request, false);
}

void MissionRewardMsgChain::SendRewardMsg(int32_t MatchId, int32_t MissionId, int32_t index)
{
    CS_ChainMissionReward* request = CS_ChainMissionReward::New();
    request->chain_mission_id = MissionId;
    ServerLink::ReqSendMsg(request, false);
}

bool SendMissionRewardAll(int32_t matchId)
{
    const BasicMatch* info = PlayerState::Instance().matches.GetMatchInfo(matchId);
    if (info == nullptr)
        return false;
    for (uint8_t status : info->sMission.MissionStatus)
        if (status == 1)
        {
            CS_MissionRewardAll* request = CS_MissionRewardAll::New();
            request->match_id = matchId;
            return ServerLink::ReqSendMsg(request, false);
        }
    return false;
}

void MissionRewardMsg::Register(brask::ClassBuilder<MissionRewardMsg>& c)
{
    c.Name("", "MissionRewardMsg").Method("SendRewardMsg", &MissionRewardMsg::SendRewardMsg);
}
void MissionRewardMsgNormal::Register(brask::ClassBuilder<MissionRewardMsgNormal>& c)
{
    c.Name("", "MissionRewardMsgNormal");
}
void MissionRewardMsgSponsor::Register(brask::ClassBuilder<MissionRewardMsgSponsor>& c)
{
    c.Name("", "MissionRewardMsgSponsor");
}
void MissionRewardMsgChain::Register(brask::ClassBuilder<MissionRewardMsgChain>& c)
{
    c.Name("", "MissionRewardMsgChain");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMissionRewardMsgClasses()
{
    brask::ClassOf<MissionRewardMsg>();
    brask::ClassOf<MissionRewardMsgNormal>();
    brask::ClassOf<MissionRewardMsgSponsor>();
    brask::ClassOf<MissionRewardMsgChain>();
}
} // namespace game
