#include "game/stones/GameStoneManageClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterVSCombineTabClasses();
void RegisterVSEnchantTabClasses();
void RegisterVSEvolEffectClasses();
void RegisterVSSellTabClasses();
void RegisterVornStoneListUIClasses();
void RegisterVornStoneManageMainClasses();
} // namespace game

void game::RegisterGameStoneManageClasses()
{
    ::game::RegisterVSCombineTabClasses();
    ::game::RegisterVSEnchantTabClasses();
    ::game::RegisterVSEvolEffectClasses();
    ::game::RegisterVSSellTabClasses();
    ::game::RegisterVornStoneListUIClasses();
    ::game::RegisterVornStoneManageMainClasses();
}
