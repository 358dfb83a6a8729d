#pragma once
// The account levels of the content's design data (its "Ranks" table, key Pl_Rank): the experience
// each level needs to reach the next, its stamina, battle points, friends and team cost. The content writes the table
// from these rows and the loopback game server raises an account's level by them, so the two agree. The modes open at
// levels 5 (special), 8 (colosseum) and 10 (the league): the rows go well past them.
#include <cstdint>

namespace content
{
struct RankRow
{
    int32_t level;
    int32_t requiredExp; // to go from this level to the next
    int32_t maxStamina;
    int32_t maxBattlePoints;
    int32_t maxFriends;
    int32_t maxCost;
};

constexpr int32_t kTopRank = 30;

constexpr RankRow RankOf(int32_t level)
{
    // Level 1's row holds what a new account of the world starts with (50 stamina, 10 battle points, 30 friends and
    // a team cost of 1000, above the starting team's); each level on raises them by 1, 1, 2 and 2.
    return {level, 10 + 15 * (level - 1), 49 + level, 9 + level, 28 + 2 * level, 998 + 2 * level};
}
} // namespace content
