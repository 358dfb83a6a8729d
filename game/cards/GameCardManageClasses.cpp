#include "game/cards/GameCardManageClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterCardDisassemblePopupBehaviourClasses();
void RegisterCardManageMainClasses();
void RegisterCardManageSubMenuClasses();
void RegisterEvolutionTapClasses();
void RegisterFormationTapClasses();
void RegisterGetGoldGpDisplayBehaviourClasses();
void RegisterTeamCapacityPopupClasses();
} // namespace game

void game::RegisterGameCardManageClasses()
{
    ::game::RegisterCardDisassemblePopupBehaviourClasses();
    ::game::RegisterCardManageMainClasses();
    ::game::RegisterCardManageSubMenuClasses();
    ::game::RegisterEvolutionTapClasses();
    ::game::RegisterFormationTapClasses();
    ::game::RegisterGetGoldGpDisplayBehaviourClasses();
    ::game::RegisterTeamCapacityPopupClasses();
}
