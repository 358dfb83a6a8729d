#include "game/cards/GameCardManagerClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterCardManagerClasses();
} // namespace game

void game::RegisterGameCardManagerClasses()
{
    ::game::RegisterCardManagerClasses();
}
