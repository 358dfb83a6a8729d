#pragma once
// The game server's answers to the all-star requests: the player's own room (none, with other
// players' rooms open), the room list, the entry into a room to join (the player's reserved
// position with the owner's card in it) and the committed card's acceptance.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

// The design data's raid match.
constexpr int32_t kAllStarRaidMatch = 7101;
// The rooms listed: open ones of other players, the first joined by the player.
constexpr int32_t kAllStarRooms = 3;
// The position reserved for the player in a room to join (the second midfielder).
constexpr int32_t kAllStarReservedPos = 4;

void ServeTheAllStarRooms(LoopbackGameServer& server);
} // namespace servers
