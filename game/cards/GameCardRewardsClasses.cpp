#include "game/cards/GameCardRewardsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterCardRewardBehaviourClasses();
void RegisterRecallCharContentClasses();
} // namespace game

void game::RegisterGameCardRewardsClasses()
{
    ::game::RegisterCardRewardBehaviourClasses();
    ::game::RegisterRecallCharContentClasses();
}
