#include "game/login/loading/GameLoginLoadingClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterLoadingClasses();
} // namespace game

void game::RegisterGameLoginLoadingClasses()
{
    ::game::RegisterLoadingClasses();
}
