/*
 * Fills a match record and a framed reward message from plain arguments, reading and keeping no
 * state of its own.
 */
#include "tools/servers/MissionAnswers.h"

#include "game/messages/MissionsMessages.gen.h"

namespace servers
{
namespace
{
// A story match's state once won: its missions show on the match information.
constexpr uint8_t kWon = 1;
} // namespace

game::BasicMatch WonMatchWithMissions(int32_t matchId, int32_t missionId, const std::array<uint8_t, 3>& status,
                                      const std::array<uint16_t, 3>& value)
{
    game::BasicMatch match{};
    match.MatchId = matchId;
    match.MatchStatus = kWon;
    match.sMission.MissionId = missionId;
    // Slot i of both arrays describes the same mission, so status and progress must come in the
    // same order.
    for (size_t i = 0; i < status.size(); ++i)
    {
        match.sMission.MissionStatus[i] = status[i];
        match.sMission.Value[i] = value[i];
    }
    return match;
}

FrameBytes MissionRewardAnswer(int32_t matchId, int32_t missionId, int32_t index, int32_t rewardKind, int32_t value)
{
    game::SC_MissionReward* reward = game::SC_MissionReward::New();
    reward->match_id = matchId;
    reward->mission_id = missionId;
    reward->index = index;
    // The wire value is one above the argument: kind 0 goes out as 1, kind 2 as 3.
    reward->reward_type = static_cast<uint8_t>(rewardKind + 1);
    reward->reward_value = value;
    return LoopbackGameServer::Frame(reward);
}
} // namespace servers
