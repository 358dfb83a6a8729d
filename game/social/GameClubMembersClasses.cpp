#include "game/social/GameClubMembersClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterClubBoardListItemClasses();
void RegisterClubBoardPanelClasses();
void RegisterClubHistoryListItemClasses();
void RegisterClubInfoBehaviourClasses();
void RegisterClubMemberInfoPopupClasses();
void RegisterClubMemberListItemClasses();
void RegisterClubMemeberHisPanelClasses();
} // namespace game

void game::RegisterGameClubMembersClasses()
{
    ::game::RegisterClubBoardListItemClasses();
    ::game::RegisterClubBoardPanelClasses();
    ::game::RegisterClubHistoryListItemClasses();
    ::game::RegisterClubInfoBehaviourClasses();
    ::game::RegisterClubMemberInfoPopupClasses();
    ::game::RegisterClubMemberListItemClasses();
    ::game::RegisterClubMemeberHisPanelClasses();
}
