/*
 * Runs the class registration of each scene source file in turn, then installs the game-service
 * replies.
 */
#include "game/ui-widgets/scenes/GameUiScenesClasses.h"

#include "game/ui-widgets/scenes/GooglePlayManager.h" // InstallGameServiceReplies

// Each source file of the library lists its own classes at its end.
namespace game
{
// These are declared by hand, not through headers, so a new source file needs both a declaration
// here and a call below. A misspelt name shows up only at link time.
void RegisterGameCenterManagerClasses();
void RegisterGlobalClasses();
void RegisterGooglePlayManagerClasses();
void RegisterHeroineAtlasManagerClasses();
void RegisterInitManagerClasses();
void RegisterLoadSceneManagerClasses();
void RegisterMATEventManagerClasses();
} // namespace game

void game::RegisterGameUiScenesClasses()
{
    ::game::RegisterGameCenterManagerClasses();
    ::game::RegisterGlobalClasses();
    ::game::RegisterGooglePlayManagerClasses();
    ::game::RegisterHeroineAtlasManagerClasses();
    ::game::RegisterInitManagerClasses();
    ::game::RegisterLoadSceneManagerClasses();
    ::game::RegisterMATEventManagerClasses();
    ::game::InstallGameServiceReplies();
}
