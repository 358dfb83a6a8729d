#pragma once
// The game server's answers to the forum and the club board: a character's forum holds one best
// post and three posts (whatever the character), a club's board two posts; a post, a deletion
// and a vote succeed; a further page brings nothing new.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

// The author of the posts the answers hold.
constexpr int32_t kBoardAuthor = 7001;

void ServeTheBoards(LoopbackGameServer& server);
} // namespace servers
