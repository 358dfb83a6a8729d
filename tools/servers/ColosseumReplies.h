#pragma once
// The game server's answers to the colosseum's requests: the season's information (its remaining
// time first, then the player's standing with the current match), the reset and the match start.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

// The design data's first colosseum match.
constexpr int32_t kColosseumMatch = 8101;
// The season's remaining time the answer gives: three days.
constexpr int32_t kColosseumRemainSeconds = 3 * 24 * 60 * 60;
// The player's standing.
constexpr int32_t kColosseumRank = 51;
constexpr int32_t kColosseumMaxList = 200;

void ServeTheColosseum(LoopbackGameServer& server);
} // namespace servers
