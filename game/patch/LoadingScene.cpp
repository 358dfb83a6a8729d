#include "game/patch/LoadingScene.h"

#include <string>

#include "game/core/SingletonBehaviourChild.h"
#include "game/patch/PatchSceneText.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/services/Application.h"

namespace game
{
brask::Enumerator LoadingScene::Start()
{
    brask::Ref<LoadSceneManager> scenes = LoadSceneManager::get_Instance();
    brask::Ref<brask::String> target = scenes->GetCurLoadSceneName();
    if (target->Length() == 0)
    {
        patchtext::Log("The loading scene has no scene to load for the scene kind " +
                       std::to_string(static_cast<int32_t>(scenes->eLoadScene)));
        co_return;
    }
    // The login scene is not part of the game's build yet: the start-up road ends at its door. The
    // player says so and quits (exit code 0), so a run of the whole road has a clear end.
    if (scenes->eLoadScene == eSCENE::LOGIN)
    {
        patchtext::Road("login seam", "reached; the player quits");
        KestoEngine::Application::Quit();
        co_return;
    }
    patchtext::Log("Loading scene " + target->ToUTF8());
    co_yield KestoEngine::Resources::UnloadUnusedAssets();
    // The singleton children leave the scene about to go before it is replaced.
    SingletonBehaviourChildList::DetachParent();
    KestoEngine::Application::LoadLevel(target.Get());
}

void LoadingScene::Register(brask::ClassBuilder<LoadingScene>& c)
{
    c.Name("", "LoadingScene").Method("Start", &LoadingScene::Start);
}
BRASK_REGISTER_AT_STARTUP(LoadingScene)
} // namespace game
