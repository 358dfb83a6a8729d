#include "game/login/screen/GameLoginScreenClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterLoginManagerClasses();
void RegisterLoginTitleSeason2Classes();
} // namespace game

void game::RegisterGameLoginScreenClasses()
{
    ::game::RegisterLoginManagerClasses();
    ::game::RegisterLoginTitleSeason2Classes();
}
