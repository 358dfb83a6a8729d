#include "game/patch/LoadingScene.h"

#include <string>

#include "game/core/NeighbourServices.h"
#include "game/patch/PatchSceneText.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/services/Application.h"

namespace game
{
brask::Enumerator LoadingScene::Start()
{
    const std::string target = services::WantedSceneName();
    if (target.empty())
    {
        patchtext::Log("The loading scene has no scene to load for " + services::WantedScene());
        co_return;
    }
    patchtext::Log("Loading scene " + target);
    co_yield KestoEngine::Resources::UnloadUnusedAssets();
    KestoEngine::Application::LoadLevel(patchtext::Str(target));
}

void LoadingScene::Register(brask::ClassBuilder<LoadingScene>& c)
{
    c.Name("", "LoadingScene").Method("Start", &LoadingScene::Start);
}
BRASK_REGISTER_AT_STARTUP(LoadingScene)

namespace
{
void LoadTheLoadingScene()
{
    KestoEngine::Application::LoadLevel(patchtext::Str(LoadingScene::c_SceneName));
}
} // namespace

void InstallSceneLoading()
{
    services::SetSceneChange(&LoadTheLoadingScene);
}
} // namespace game
