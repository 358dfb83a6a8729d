#pragma once
// How an account grows on the game server's clock and by its matches:
//   - stamina comes back one point every kStaminaPointMs of the server's clock up to its maximum
//     (Refill, at each sign-in and before a match spends stamina);
//   - a match start spends its stamina (kMatchStamina, the content's match_req_st), refused when the
//     account has less;
//   - a result's experience is added and the level raised by the content's level rows
//     (tools/content/RankRows.h) as far as it reaches, each level raising the account's maximum
//     stamina, Vorn, friends and team cost by what its row grants over the row before (GainExp);
//     the client hears its new maxima from their own updates (LevelMaximaFrames);
//   - a card the world gives a made account holds the experience of a played card of its level
//     (PlayedCardExp), half way on the client's curve from its level to the next;
//   - a story league match's result counts into the account's league record of its chapter
//     (CountLeagueResult), which the result's answer and the sign-in carry as the client reads it;
//     a match of another chapter starts that chapter's league, and a league won whole starts over
//     (StartLeagueOver), as the client's own record does once its reward is handed out; the rival a
//     league match was played against takes the other side of its result, and the rivals play
//     their own matches of the league's rounds among themselves.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountRows.h"

namespace servers
{
constexpr int64_t kStaminaPointMs = 300000;
// The stamina a match costs: every match of the content asks for 5.
constexpr int32_t kMatchStamina = 5;

// The experience the account's level needs to reach the next (level 0, a new account's, needs the
// first level's); 0 at the top level.
int64_t ExpToNextLevel(uint16_t level);
// The experience an account holds as the client reads it (the sign-in's iHomeExp, an update's
// current_exp): all it has earned on the content's level rows, what the levels before its own
// took (the design data's total for the level) and what it holds inside its level; and the total
// its next level begins at (iHomeMaxExp, max_exp; the level's own total at the top level). The
// account keeps only the experience inside its level.
int64_t TotalExp(const AccountBasics& account);
int64_t TotalExpOfNextLevel(uint16_t level);
using FrameBytes = std::vector<uint8_t>;
// SC_UpdateUserExp of the account, with `earned` the experience a result just brought (0 for the
// lobby's look): its level and those totals.
FrameBytes ExperienceFrame(const AccountBasics& account, int32_t earned);
// Brings stamina up to the clock's `now`; true when anything changed.
bool Refill(AccountBasics& account, int64_t now);
// Spends a match's stamina (the refill clock starts when it falls below the maximum); false, and
// nothing spent, when the account holds less.
bool SpendStamina(AccountBasics& account, int32_t cost, int64_t now);
// SC_UpdateSTSP after a start spent stamina: the account's stamina left and when its next point
// comes on the clock's `now`, beside its Vorn.
FrameBytes StaminaFrame(const AccountBasics& account, int64_t maxVorn, int64_t vorn, int64_t now);
// Adds experience and raises the level as far as it reaches, and with it the maxima the levels
// grant: the stamina's and team cost on the account, the Vorn's and friend limit in its holdings,
// each by the new level's row less the old level's (what the shop added to a limit stays). The
// stamina and Vorn themselves are not refilled; a full stamina below its raised maximum starts its
// refill clock on the server's `now`, as a spent one does. The levels gained.
int GainExp(AccountBasics& account, AccountGoods& goods, int64_t exp, int64_t now);
// An account given `level` outright (made at another level than a new account's): the maxima of
// its level's row (level 0, a new account's, holds the first level's), its stamina, team cost, Vorn
// and friend limit, with its stamina and Vorn full and no refill under way.
void TakeLevelRow(AccountBasics& account, AccountGoods& goods, uint16_t level);
// What tells the client the maxima a level-up raised: its stamina and Vorn with their maxima
// (SC_UpdateSTSP, the next stamina point on the clock's `now`), its friend limit
// (SC_UpdateFriendCount) and its team cost (SC_UpdateCost).
std::vector<FrameBytes> LevelMaximaFrames(const AccountBasics& account, const AccountGoods& goods, int64_t now);
// A result's experience for the stored `account`: `a` (as read, with the result's other gains on it)
// takes `exp` by GainExp with the account's holdings, and both are written back; the frames that
// tell the client the maxima its levels raised (LevelMaximaFrames), none when no level was gained.
// Inside the result's transaction.
std::vector<FrameBytes> GainExpAndKeep(WorldDatabase& db, int64_t account, AccountBasics& a, int64_t exp, int64_t now);
// The experience of a card of `level` whose character's grade (its Ch_Value) is `grade`, half way
// from what its level needs to what the next needs, on the client's own experience curve.
int32_t PlayedCardExp(uint16_t level, int32_t grade);

// A league record packed as the client reads it: points x 1000 + wins x 100 + draws x 10 + losses,
// a win worth 3 points and a draw 1. Each count is one digit of the packing, so it stops at 9.
int32_t PackLeagueResult(int32_t wins, int32_t draws, int32_t losses);
// A league's standings as the client reads them: the account's record and its rivals' by their
// place in the chapter's match list (the rival the match at that place is played against), packed;
// 0 before the first league match and after a league won whole.
constexpr int32_t kLeagueRivals = 3;
struct LeagueStandings
{
    int32_t mine = 0;
    std::array<int32_t, kLeagueRivals> rivals{};
};
LeagueStandings LeagueResultOf(WorldDatabase& db, int64_t account);
// Counts one result of a league match of story chapter `chapter`, whose match list holds `rivals`
// rivals, against the rival at place `rival` of it (a win, a draw or a loss by the goals) into the
// account's record and the other side of it into that rival's; the records start at nothing when
// the account's last league match was of another chapter. The league is a round robin of the
// account and its rivals, a round a rival the account meets: the account's first meeting with a
// rival plays the rivals' own matches of that round (with three rivals the other two meet; with two
// they meet once the account has met both, in the round it sits out), each into both their
// records by LeagueRivalsOutcome. The standings after. Inside the result's transaction.
LeagueStandings CountLeagueResult(WorldDatabase& db, int64_t account, int32_t chapter, int32_t rivals, int32_t rival,
                                  int32_t goals, int32_t against);
// How the match of the rivals at places `first` and `second` of the account's league of `chapter`
// ends: 1 the first's win, 0 a draw, -1 the second's, the same every time the league is played.
int LeagueRivalsOutcome(int64_t account, int32_t chapter, int32_t first, int32_t second);
// The account's league over: its record back to nothing.
void StartLeagueOver(WorldDatabase& db, int64_t account);
} // namespace servers
