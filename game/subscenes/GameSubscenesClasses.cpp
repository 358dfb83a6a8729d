#include "game/subscenes/GameSubscenesClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterMainDirectShowPopupManagerClasses();
void RegisterSubSceneManagerClasses();
} // namespace game
void RegisterSubSceneCardsClasses();

void game::RegisterGameSubscenesClasses()
{
    ::game::RegisterMainDirectShowPopupManagerClasses();
    ::game::RegisterSubSceneManagerClasses();
    ::RegisterSubSceneCardsClasses();
}
