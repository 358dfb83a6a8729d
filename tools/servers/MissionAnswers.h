#pragma once
// The game server's answers on the match missions' road, one small function each: a story match
// record won before with its three missions' states and progress, and a claimed mission's reward.
// Each gives what
// LoopbackGameServer::SetNormalMatches, Respond or Push take.
#include <array>
#include <cstdint>
#include <vector>

#include "game/messages/Records.gen.h"        // BasicMatch
#include "tools/servers/LoopbackGameServer.h" // FrameBytes

namespace servers
{
// The record of story match `matchId`, won before (its missions shown), with mission row
// `missionId`, the missions' states (0 not complete, 1 complete with its reward waiting, 2 taken)
// and progress.
game::BasicMatch WonMatchWithMissions(int32_t matchId, int32_t missionId, const std::array<uint8_t, 3>& status,
                                      const std::array<uint16_t, 3>& value);
// SC_MissionReward for mission `index` of match `matchId`: reward kind `rewardKind` (the design
// data's kind; the wire carries it plus one) of `value`.
FrameBytes MissionRewardAnswer(int32_t matchId, int32_t missionId, int32_t index, int32_t rewardKind, int32_t value);
} // namespace servers
