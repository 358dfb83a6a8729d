#include "game/patch/GamePatchClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterSplashManagerClasses();
void RegisterUpdatePatchSceneClasses();
} // namespace game

void game::RegisterGamePatchClasses()
{
    ::game::RegisterSplashManagerClasses();
    ::game::RegisterUpdatePatchSceneClasses();
}
