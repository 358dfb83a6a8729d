#pragma once
// The game server's answers to the colosseum's requests, on the account's colosseum row in the
// world's database (each answer one transaction):
//   - CS_ColosseumInfo: the season's remaining time first, then the player's standing with the
//     current match, its last and best score and whether the season's reward waits;
//   - CS_ColosseumReset and CS_ColosseumStart: the reset done, the start accepted on the current
//     match (each start counted, so that a result sent again is told from the next match's);
//   - CS_ColosseumComplete: the result of the current match: a win (more goals) or a loss, the
//     score kept as the last one and the best raised, kColosseumExp experience to the account; a
//     result sent again after a drop gets the first answer and changes nothing; a match that is
//     not the season's (or a broken report) gets match_id -1, which the client ends on;
//   - CS_ColosseumReward: the season's reward once, for an account that scored in it
//     (kColosseumRewardGold gold, reward index 0); -1 (standby) before any score, type 0 and value
//     0 once it was taken;
//   - CS_ColosseumChangeRankPage: a page of five of the world's accounts by best score (then
//     level), ranked from 1, with the ranking's size; an account that scored has reached the
//     season's match (kColosseumMatchNumber), one that did not none (0).
#include <cstdint>

#include "game/messages/Records.gen.h" // BasicColosseumRank

namespace servers
{
class LoopbackGameServer;
class WorldDatabase;

// The design data's first colosseum match, and its number in its series (its match_number): the
// match a run of this world reaches, which the standing's best match and each rank's match count
// (the screens print them as matches played, never the match's id).
constexpr int32_t kColosseumMatch = 8101;
constexpr int32_t kColosseumMatchNumber = 1;
// The season's remaining time the answer gives: three days.
constexpr int32_t kColosseumRemainSeconds = 3 * 24 * 60 * 60;
// A colosseum match's experience, and the season reward's gold.
constexpr int64_t kColosseumExp = 50;
constexpr int32_t kColosseumRewardGold = 1000;
constexpr int32_t kColosseumRanksPerPage = 5;

// The colosseum's ranking of every account of the world: best score, then level, then the older
// account first, read through the accounts' ranking index (no answer sorts or walks the accounts).
// The account's place (1 for the best; 0 for no such account), the number ranked, and the five ranks
// from `first` (0-based) on (records past the ranking's end left empty).
int32_t ColosseumRankOf(WorldDatabase& db, int64_t account);
int32_t ColosseumRankedCount(WorldDatabase& db);
void ColosseumRankPage(WorldDatabase& db, int32_t first, game::BasicColosseumRank (&page)[kColosseumRanksPerPage]);

void ServeTheColosseum(LoopbackGameServer& server);
} // namespace servers
