#include "game/ui-widgets/card-views/GameUiEvolutionClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterEvolutionEffectClasses();
void RegisterEvolutionPopupBehaviourClasses();
} // namespace game

void game::RegisterGameUiEvolutionClasses()
{
    ::game::RegisterEvolutionEffectClasses();
    ::game::RegisterEvolutionPopupBehaviourClasses();
}
