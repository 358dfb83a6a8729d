#include "game/shop/GameMissionsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterCMissionListPopupClasses();
void RegisterPVPLeagueRewardSelectClasses();
void RegisterSponsorMissionPopupClasses();
} // namespace game

void game::RegisterGameMissionsClasses()
{
    ::game::RegisterCMissionListPopupClasses();
    ::game::RegisterPVPLeagueRewardSelectClasses();
    ::game::RegisterSponsorMissionPopupClasses();
}
