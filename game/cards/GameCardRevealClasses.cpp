#include "game/cards/GameCardRevealClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterShowEffectClasses();
void RegisterShowEffectCardClasses();
void RegisterShowEffectPanelClasses();
void RegisterShowEffectStoneClasses();
} // namespace game

void game::RegisterGameCardRevealClasses()
{
    ::game::RegisterShowEffectClasses();
    ::game::RegisterShowEffectCardClasses();
    ::game::RegisterShowEffectPanelClasses();
    ::game::RegisterShowEffectStoneClasses();
}
