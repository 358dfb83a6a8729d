#pragma once
// The social side of the loopback world, installed in one call where the world starts (the content
// server program, the acceptance harness): mail (MailWorld.h), friends (FriendWorld.h), clubs
// (ClubWorld.h), the forum and club boards (BoardWorld.h), the lobby's gift box and notices
// (LobbyWorld.h), all kept in the server's world database.
#include "tools/servers/SocialAnswers.h"         // WorldClock
#include "tools/servers/TutorialScreenReplies.h" // EnchantCharacters

namespace servers
{
class LoopbackGameServer;

// The grade (Ch_Value) of a super rare card, which a profile's play record counts among the held cards.
constexpr int32_t kSuperRareGrade = 4;

// `designCharacters` (the design data's characters) give the held cards' grades the profiles count.
void ServeTheSocialWorld(LoopbackGameServer& server, WorldClock clock = SystemClock(),
                         EnchantCharacters designCharacters = {});
} // namespace servers
