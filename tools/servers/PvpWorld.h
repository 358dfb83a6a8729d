#pragma once
// The game world's PvP league and arena matches, on the account's PvP state in the world's
// database (the league's and the arena's lists are tools/servers/PvpLeagueReplies.h):
//   - CS_GalaxyMatchStart: a league match against a slot of the bracket for one globe
//     (SC_GalaxyMatchStart 0, then SC_UpdateGlobe; no globe left 2, no such opponent 1);
//     CS_GalaxyMatchComplete: its result, taken once (a report sent again gets the first answer), the
//     won experience paid (SC_GalaxyMatchComplete; no match started kNoPvpMatch);
//   - CS_GalaxyLeagueReset: the league begun again, free once a day or for kLeagueResetCrystals
//     crystals (SC_GalaxyLeagueReset 0 with the time to the next free one; the free one used 1, too
//     few crystals 2); CS_GalaxySeasonReward: the last season's reward card, once (error 1 after);
//   - CS_ArenaMatchStart: an arena match against one of the three opponents (SC_ArenaMatchStart 0;
//     any other 1); CS_ArenaMatchComplete: its result, taken once, its GP, experience and gold paid
//     (SC_ArenaMatchComplete; no match started kNoArenaMatch); CS_ArenaRefresh: new opponents
//     (SC_ArenaRefresh 0); CS_ArenaDummyLoad: the client's tag back with 0, so that a stored result
//     goes again as it was (the world takes each result once).
// A failure of the database answers the refusal with nothing changed.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

constexpr int64_t kLeagueResetCrystals = 50;
// The seconds until the next free reset once one is used.
constexpr uint32_t kLeagueFreeResetSeconds = 24 * 3600;
// The last season's reward.
constexpr int32_t kSeasonRewardCard = 10201;
// A won league match's experience; a won arena match's GP, experience and gold (a loss: a third).
constexpr int32_t kLeagueWinExp = 60;
constexpr int32_t kArenaWinGp = 30;
constexpr int32_t kArenaWinExp = 50;
constexpr int32_t kArenaWinGold = 500;
// The refusals of a result without its match (the client ignores these codes).
constexpr uint8_t kNoPvpMatch = 2;
constexpr uint8_t kNoArenaMatch = 3;

void ServeThePvpMatches(LoopbackGameServer& server);
} // namespace servers
