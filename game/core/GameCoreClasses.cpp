/*
 * Gathers the class registration of the core library behind one call, which runs the registration
 * function of each listed source file in turn.
 */
#include "game/core/GameCoreClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
// Declared here by hand, so each name and namespace must match its definition, as with
// RegisterGameActionsClasses in GameActions.cpp. A source file that gains classes of its own needs
// a declaration here and a call below.
void RegisterAppBackButtonManagerClasses();
void RegisterAssetBundleManagerClasses();
void RegisterCDownloadTextureClasses();
void RegisterCSoundManagerClasses();
void RegisterGameActionsClasses();
void RegisterResourceDownLoadComponentClasses();
void RegisterResourceDownLoadManagerClasses();
void RegisterResourceLoadAssetCheckClasses();
void RegisterResourceLoadAssetCompoClasses();
void RegisterSingletonBehaviourChildClasses();
void RegisterThumbnailAtlasManagerClasses();
void RegisterUtilClasses();
} // namespace game

void game::RegisterGameCoreClasses()
{
    ::game::RegisterAppBackButtonManagerClasses();
    ::game::RegisterAssetBundleManagerClasses();
    ::game::RegisterCDownloadTextureClasses();
    ::game::RegisterCSoundManagerClasses();
    ::game::RegisterGameActionsClasses();
    ::game::RegisterResourceDownLoadComponentClasses();
    ::game::RegisterResourceDownLoadManagerClasses();
    ::game::RegisterResourceLoadAssetCheckClasses();
    ::game::RegisterResourceLoadAssetCompoClasses();
    ::game::RegisterSingletonBehaviourChildClasses();
    ::game::RegisterThumbnailAtlasManagerClasses();
    ::game::RegisterUtilClasses();
}
