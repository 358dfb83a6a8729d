#pragma once
// The friends of the loopback world: who asked whom and who agreed, in the world's database (table
// `friend_links`, one row a pair of accounts). The requests of the friend screen:
//   CS_Friend               the account's friends and the requests waiting for its answer;
//   CS_FriendAndRecommend   players to befriend: accounts with no link to this one;
//   CS_FriendFind           a player by nickname, with how he stands to the account (result 1: none);
//   CS_FriendRequest        asks a player: result 0, 1 no such player, 2 already friends, 3 the
//                           account's list is full, 4 the other's list is full, 5 the other has too
//                           many requests waiting, 6 asked before; a player who had asked this one
//                           becomes a friend at once;
//   CS_FriendResponse       accepts (1) or refuses (2) a waiting request: result 0, 1 no such request,
//                           3 the account's list is full, 4 the other's list is full;
//   CS_FriendDelete         ends a friendship (result 1 when there is none).
// The players an account brought in are those that named it their recommender when they chose their nickname
// (table `recommendations`, one row a new player; CS_SetNickName and CS_RecommendCount, LoopbackGameServer.h).
// A new account finds one friend and two requests from the world's players (once in the world's life).
#include <cstdint>
#include <string>

namespace servers
{
class LoopbackGameServer;
class WorldDatabase;

// The requests that may wait for one account's answer (the friends an account may have are its
// holdings' friend limit, AccountGoods).
constexpr int kWaitingRequestLimit = 30;
// The players recommended at most.
constexpr int kRecommendedPlayers = 10;

// SC_SetNickName's codes for the recommender a new player names: no player of that nickname, the player himself.
constexpr int32_t kRecommenderUnknown = 3;
constexpr int32_t kRecommenderIsSelf = 4;
// The new player `account` names the player of nickname `recommender` (none when empty) as the one who brought it in:
// 0 and the row kept (a second naming keeps the first), or one of the codes above and nothing changed. In the same
// transaction the recommender is paid the invitation rewards (tools/content/InvitationTierRows.h) the new count earns,
// each once and by mail from `now` (server seconds) on: the reward of each player brought in, and each row's whose
// count the players brought in reach (table `invitation_rewards`).
int32_t TakeRecommender(WorldDatabase& db, int64_t account, const std::string& recommender, int64_t now);
// The players `account` brought in; and `count` of the world's players (WorldPlayers.h) made to have named it, for a
// world set up with them (those that named another stay his), paid as TakeRecommender pays.
int64_t RecommendedCountOf(WorldDatabase& db, int64_t account);
void SetRecommendedBy(WorldDatabase& db, int64_t account, int count, int64_t now);

void ServeFriends(LoopbackGameServer& server, WorldDatabase& db);
} // namespace servers
