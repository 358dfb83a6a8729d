#pragma once
// The other players of the loopback world: accounts made once, when the world is created, from its
// seed (kesto-content-server's --seed), so that every list a screen shows has rows. Each has a
// nickname, a level, a few cards (its `cards` rows), a colosseum season's best score (the
// ranking's key) and the roles it plays, a bit set the areas pick
// their rows by: the friends-to-be (a friend request from them, their friend list), the players the
// friend screen recommends, club members and masters (with the club of ClubWorld.h they belong to),
// mail senders, transfer market sellers, PvP league and arena opponents and all-star room hosts.
//
//   PopulateWorld(db, seed)   makes them in a world that has none (a second call changes nothing),
//                             the same players for the same seed;
//   WorldPlayers(db, role)    reads them back, those of one role (or all with kAnyRole), by account
//                             id; a player's cards with WorldPlayerCards (or HeldCardsOf, AccountRows.h).
// They have no sign-in key (platform_user NULL), so no sign-in ever takes one of them.
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/Records.gen.h"

namespace servers
{
class WorldDatabase;

enum WorldRole : uint32_t
{
    kAnyRole = 0,
    kFriendToBe = 1u << 0,
    kRecommendedPlayer = 1u << 1,
    kClubMember = 1u << 2,
    kClubMaster = 1u << 3,
    kMailSender = 1u << 4,
    kMarketSeller = 1u << 5,
    kPvpOpponent = 1u << 6,
    kArenaOpponent = 1u << 7,
    kAllStarHost = 1u << 8,
};

// How many players a world is made with.
constexpr int kWorldPlayerCount = 24;
// The cards each holds.
constexpr int kWorldPlayerCards = 3;

struct WorldPlayer
{
    int64_t account = 0;
    std::string nickname;
    uint16_t level = 0;
    uint32_t roles = 0;
    // The club of ClubWorld.h a club member or master belongs to (0: none).
    int32_t clubSid = 0;
};

void PopulateWorld(WorldDatabase& db, uint32_t seed);
std::vector<WorldPlayer> WorldPlayers(WorldDatabase& db, uint32_t role = kAnyRole);
std::vector<game::BasicCard> WorldPlayerCards(WorldDatabase& db, int64_t account);
} // namespace servers
