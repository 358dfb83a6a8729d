#pragma once
// The world's other players as the social areas meet them: mail senders, friends-to-be, the players
// the friend screen recommends, club masters and members, board authors. EnsureSocialPlayers makes
// the few of the social areas' own (account ids from kFirstSocialPlayer on) when the world lacks
// them; every area finds them through SocialPlayers, so the world's populated players can take
// their place in this one function.
#include <cstdint>
#include <string>
#include <vector>

namespace servers
{
class WorldDatabase;

constexpr int64_t kFirstSocialPlayer = 7001;
// The character id of the card the world's players show (the design data's first card).
constexpr int32_t kSocialPlayerCard = 10101;
// That character's grade (its Ch_Value).
constexpr int32_t kSocialPlayerCardGrade = 5;

struct SocialPlayer
{
    int64_t account;
    const char* nickname;
    int32_t level;
};

// The players, in the order of their ids: Rival, Keeper, Winger, Libero, Striker, Captain, Sweeper,
// Playmaker.
const std::vector<SocialPlayer>& SocialPlayers();
// Makes their accounts (inside the caller's transaction) where the world has none of those ids,
// each holding one card of kSocialPlayerCard.
void EnsureSocialPlayers(WorldDatabase& db);
} // namespace servers
