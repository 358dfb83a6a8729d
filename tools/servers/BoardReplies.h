#pragma once
// The game server's answers to the forum, the club board and the club members panel: a
// character's forum holds one best post and three posts (whatever the character), a club's board
// two posts, its history two lines; a post, a deletion, a vote and a member action succeed; a
// further page brings nothing new.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

// The author of the posts the answers hold.
constexpr int32_t kBoardAuthor = 7001;

void ServeTheBoards(LoopbackGameServer& server);
// The members panel's lists: three members (the author among them), no join requests, two
// history lines and then no more; every master and member action succeeds.
void ServeTheClubLists(LoopbackGameServer& server);
} // namespace servers
