#include "game/social/GameSocialMessagesClasses.h"

#include "game/social/SocialReplyHandlers.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterBBSDataClasses();
void RegisterClubHistoryClasses();
void RegisterClubMemberClasses();
} // namespace game

void game::RegisterGameSocialMessagesClasses()
{
    ::game::RegisterBBSDataClasses();
    ::game::RegisterClubHistoryClasses();
    ::game::RegisterClubMemberClasses();
    ::game::InstallSocialReplies();
}

void game::InstallSocialReplies()
{
    InstallFriendReplies();
    InstallProfileReplies();
    InstallClubReplies();
    InstallChatReplies();
}
