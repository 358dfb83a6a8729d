#pragma once
// The social side of the loopback world, installed in one call where the world starts (the content
// server program, the acceptance harness): mail (MailWorld.h), friends (FriendWorld.h), clubs
// (ClubWorld.h), the forum and club boards (BoardWorld.h), the lobby's gift box and notices
// (LobbyWorld.h), all kept in the server's world database.
#include "tools/servers/SocialAnswers.h" // WorldClock

namespace servers
{
class LoopbackGameServer;

void ServeTheSocialWorld(LoopbackGameServer& server, WorldClock clock = SystemClock());
} // namespace servers
