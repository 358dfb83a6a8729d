#include "game/dbmanager/GameDbmanagerClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterDBManagerClasses();
} // namespace game

void game::RegisterGameDbmanagerClasses()
{
    ::game::RegisterDBManagerClasses();
}
