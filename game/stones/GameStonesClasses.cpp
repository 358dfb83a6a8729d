#include "game/stones/GameStonesClasses.h"

#include "game/stones/VornStoneReplies.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterStoneSubPopupClasses();
void RegisterVSEnchantPopupUIClasses();
} // namespace game

void game::RegisterGameStonesClasses()
{
    ::game::RegisterStoneSubPopupClasses();
    ::game::RegisterVSEnchantPopupUIClasses();
    ::game::InstallVornStoneReplies();
}
