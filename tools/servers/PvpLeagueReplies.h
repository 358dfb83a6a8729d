#pragma once
// The game server's answers to the PvP league's requests: the league information (a bracket of
// sixteen in the quarter-finals, the player in the first slot and through to them and out there,
// with the finished league's result, a promotion and the gold of away wins, those three before an
// account's first information only), the ranking's pages and the opponents' line-ups.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

// The player's league score (the gold tier of the design data) and the league's stage.
constexpr int32_t kPvpScore = 250;
constexpr uint8_t kPvpNowStage = 8;
// The points of the finished league that the information brings along.
constexpr int32_t kPvpLeagueEarned = 30;
constexpr int32_t kPvpLeagueMatchPoints = 90;
// The crystals and dimension stones of the promotion the league information brings along (the
// promotion popup shows both as rewards).
constexpr int32_t kPvpPromoteCrystals = 50;
constexpr int32_t kPvpPromoteDimensionStones = 20;
// The away wins the league information brings along.
constexpr int32_t kPvpAwayWins = 3;
constexpr int32_t kPvpAwayGold = 1500;
// The ranking's size and the player's place in it.
constexpr uint8_t kPvpRankPages = 3;
constexpr int32_t kPvpMyRank = 12;

void ServeThePvpLeague(LoopbackGameServer& server);

// The arena information: the player's streak and three opponents (not played, beaten, lost to).
// The opponent requests of both modes are answered with a line-up of eleven cards at this level.
constexpr int16_t kPvpArenaStreak = 3;
constexpr uint16_t kPvpOpponentLevel = 12;
// The arena's three opponents' sids.
constexpr int32_t kFirstArenaOpponent = 8000;
constexpr int32_t kLastArenaOpponent = 8002;
void ServeThePvpArena(LoopbackGameServer& server);
} // namespace servers
