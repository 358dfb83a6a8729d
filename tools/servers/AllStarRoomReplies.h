#pragma once
// The game server's answers to the all-star requests: the player's own room (none at first, with
// other players' rooms open), the room list, the entry into a room to join (the player's reserved
// position with the owner's card in it), the committed card's acceptance and its cancelling, and the
// player's own room made and its match started for its match's stamina, the stamina left told after
// the answer (SC_AllStarMatchStartFail 2 for a room not its own, 1 for too little stamina).
// The own room and the joins are kept in the server's world.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

// The design data's first raid match, whose start costs its match_req_st (kMatchStamina) like any
// match: an own room's. The rooms listed play the raids that follow it, one each, from this one.
constexpr int32_t kAllStarRaidMatch = 7101;
// The rooms listed: open ones of other players, the first joined by the player.
constexpr int32_t kAllStarRooms = 3;
// The raid match of the listed room `index` (0 for the first).
constexpr int32_t AllStarRoomMatch(int32_t index)
{
    return kAllStarRaidMatch + index;
}
// The position reserved for the player in a room to join (the second midfielder).
constexpr int32_t kAllStarReservedPos = 4;
// The rooms' raid level and time left; the first own room's id; the reward card of a raid.
constexpr uint8_t kAllStarRaidLevel = 20;
constexpr uint32_t kAllStarRoomSeconds = 3600;
constexpr int64_t kAllStarFirstOwnRoom = 9101;
constexpr int32_t kAllStarRewardCard = 10102;

void ServeTheAllStarRooms(LoopbackGameServer& server);
} // namespace servers
