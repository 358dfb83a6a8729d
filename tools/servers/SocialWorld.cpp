#include "tools/servers/SocialWorld.h"

#include "tools/servers/BoardWorld.h"
#include "tools/servers/ClubWorld.h"
#include "tools/servers/FriendWorld.h"
#include "tools/servers/LobbyWorld.h"
#include "tools/servers/MailWorld.h"

namespace servers
{
void ServeTheSocialWorld(LoopbackGameServer& server, WorldClock clock)
{
    WorldDatabase& db = server.World();
    ServeMail(server, db, clock);
    ServeFriends(server, db);
    ServeClubs(server, db, clock);
    ServeBoards(server, db, clock);
    ServeTheLobbyBoxes(server, db, clock);
}
} // namespace servers
