#include "game/tables/GameTablesClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterScenarioTablesClasses();
} // namespace game

void game::RegisterGameTablesClasses()
{
    ::game::RegisterScenarioTablesClasses();
}
