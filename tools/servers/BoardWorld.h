#pragma once
// The boards of the loopback world, in the world's database: each character's forum (`forum_posts`,
// with one vote an account on a post in `forum_votes`) and each club's board (`club_posts`).
//   forum   CS_BBS_List_Best (the posts of at least kBestPostVotes recommendations, most first),
//           CS_BBS_List (newest first from below a post's id, or most recommended from an offset),
//           CS_BBS_Add (1 an empty text, 4 the author's last text there again), CS_BBS_Del (2 not the
//           author's, 3 no such post), CS_BBS_Recommend (2 voted before, 3 no such post);
//   club    CS_Club_BBS_List (newest first, a page from below a post's id), CS_Club_BBS_Add (3 for
//           one who is not the club's member), CS_Club_BBS_Del (2 neither the author nor the master,
//           3 no such post).
// The world's players' posts stand on every character's forum (they belong to none), and the first
// club's board holds two of its master's.
#include <cstdint>

#include "tools/servers/SocialAnswers.h" // WorldClock

namespace servers
{
class LoopbackGameServer;
class WorldDatabase;

constexpr int kBestPostVotes = 10;
constexpr int kBoardPage = 20;
// A post folds away once this many players voted against it.
constexpr int kHiddenPostVotes = 10;

void ServeBoards(LoopbackGameServer& server, WorldDatabase& db, WorldClock clock = SystemClock());
} // namespace servers
