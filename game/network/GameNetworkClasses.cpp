#include "game/network/GameNetworkClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterNetworkManagerClasses();
} // namespace game

void game::RegisterGameNetworkClasses()
{
    ::game::RegisterNetworkManagerClasses();
}
