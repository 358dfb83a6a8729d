#include "game/ui-widgets/effects/GameUiEffectsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterBlinksClasses();
void RegisterNumberCountersClasses();
void RegisterProgressBarsClasses();
void RegisterScalePumpingClasses();
void RegisterShakesClasses();
void RegisterSideCoverClasses();
void RegisterSimpleComeOutBehaviourClasses();
void RegisterTabPageBehaviourClasses();
void RegisterTweenSequencesClasses();
} // namespace game

void game::RegisterGameUiEffectsClasses()
{
    ::game::RegisterBlinksClasses();
    ::game::RegisterNumberCountersClasses();
    ::game::RegisterProgressBarsClasses();
    ::game::RegisterScalePumpingClasses();
    ::game::RegisterShakesClasses();
    ::game::RegisterSideCoverClasses();
    ::game::RegisterSimpleComeOutBehaviourClasses();
    ::game::RegisterTabPageBehaviourClasses();
    ::game::RegisterTweenSequencesClasses();
}
