/*
 * Registers the library's script classes, group by group, and then fills the reply table.
 * RegisterGamePlayerClasses is the entry that does both: it runs the registration function of each
 * source file and ends with InstallPlayerReplies, so the handlers are installed only after the
 * classes are registered.
 */
#include "game/player/GamePlayerClasses.h"

#include "game/player/PlayerReplyHandlers.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterCUpdateGlobeClasses();
void RegisterFriendInfoClasses();
void RegisterMailManagerClasses();
void RegisterPlayerAssetManagerClasses();
void RegisterPlayerAssetUpdaterClasses();
} // namespace game

void game::RegisterGamePlayerClasses()
{
    ::game::RegisterCUpdateGlobeClasses();
    ::game::RegisterFriendInfoClasses();
    ::game::RegisterMailManagerClasses();
    ::game::RegisterPlayerAssetManagerClasses();
    ::game::RegisterPlayerAssetUpdaterClasses();
    ::game::InstallPlayerReplies();
}

void game::InstallPlayerReplies()
{
    InstallFriendListReplies();
    InstallCardTeamReplies();
    InstallAccountStateReplies();
    InstallBuffReplies();
    InstallMailReplies();
    InstallCardGrowthReplies();
    InstallMatchReplies();
    InstallAllStarReplies();
    InstallPvpModeReplies();
}
