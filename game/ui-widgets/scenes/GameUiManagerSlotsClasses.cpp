#include "game/ui-widgets/scenes/GameUiManagerSlotsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterManagerSlotBehaviourClasses();
} // namespace game

void game::RegisterGameUiManagerSlotsClasses()
{
    ::game::RegisterManagerSlotBehaviourClasses();
}
