/*
 * Maps scene kinds to build names and carries out the switch from one full scene to the next.
 * LoadScene stores the wanted kind in eLoadScene, clears away what must not be lost or seen during
 * the change, and loads the intermediate scene last. The name getters then turn the stored kind
 * back into a build name, so eLoadScene is the link between the two halves of the change.
 */
#include "game/ui-widgets/scenes/LoadSceneManager.h"

#include "game/core/SingletonBehaviourChild.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/services/Application.h"

namespace game
{
SceneData* SceneData::New(eSCENE scene, brask::String* name)
{
    SceneData* data = brask::NewObject<SceneData>();
    data->Ctor(scene, name);
    return data;
}

void SceneData::Ctor(eSCENE scene, brask::String* name)
{
    eScene = scene;
    Name = name;
}

void SceneData::Register(brask::ClassBuilder<SceneData>& c)
{
    c.Name("", "SceneData").Field("eScene", &SceneData::eScene).Field("Name", &SceneData::Name);
}

void LoadSceneManager::Ctor()
{
    // MAIN_CARDMANAGE and MAIN_GACHA get no entry on purpose of the lookup below: for them
    // GetLoadSceneName falls through to the empty text.
    SceneDataDic = SceneMap::New();
    SceneDataDic->Add(eSCENE::LOGIN, SceneData::New(eSCENE::LOGIN, brask::String::New("Login")));
    SceneDataDic->Add(eSCENE::MAIN, SceneData::New(eSCENE::MAIN, brask::String::New("main")));
    SceneDataDic->Add(eSCENE::BATTLE, SceneData::New(eSCENE::BATTLE, brask::String::New("Battle")));
    eLoadScene = eSCENE::LOGIN;
}

void LoadSceneManager::LoadScene(eSCENE Scene)
{
    // Stored before the load starts, because the loading screen asks for the name of this kind.
    eLoadScene = Scene;
    // The flag is true for BATTLE and false for any other kind, so leaving a battle for MAIN
    // clears it again.
    SetMatchSceneLoaded(Scene == eSCENE::BATTLE);
    // The normal tutorial's view goes along to the next scene: its step and overlay are hidden
    // and the view leaves the scene it hangs in. Once the tutorial has ended it is left alone.
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL) && !TutorialService::EndTutorialNormal)
    {
        // There may be no current step; the overlay is hidden and the view detached in either
        // case.
        if (TutorialService::CurrentState* step = tutorial.GetCurState())
            step->ShowState(false);
        tutorial.SetActiveCurrentObject(false);
        tutorial.DetachZundaAnchor();
    }
    // Has to come before LoadLevel, which replaces the scene these children may still hang in.
    SingletonBehaviourChildList::DetachParent();
    KestoEngine::Application::LoadLevel(brask::String::New(c_LoadingSceneName));
}

brask::String* LoadSceneManager::GetCurLoadSceneName()
{
    return GetLoadSceneName(eLoadScene);
}

brask::String* LoadSceneManager::GetLoadSceneName(eSCENE Scene)
{
    brask::Ref<SceneData> data;
    // While eLoadScene is MAIN_GACHA (3), for example, TryGetValue fails and GetCurLoadSceneName
    // gives the empty text, not "main".
    if (SceneDataDic != nullptr && SceneDataDic->TryGetValue(Scene, data) && data != nullptr)
        return data->Name.Get();
    return brask::String::Empty();
}

void LoadSceneManager::Register(brask::ClassBuilder<LoadSceneManager>& c)
{
    c.Name("", "LoadSceneManager")
        .Field("SceneDataDic", &LoadSceneManager::SceneDataDic)
        .Field("eLoadScene", &LoadSceneManager::eLoadScene)
        .Constructor(&LoadSceneManager::Ctor)
        .Method("LoadScene", &LoadSceneManager::LoadScene)
        .Method("GetCurLoadSceneName", &LoadSceneManager::GetCurLoadSceneName)
        .Method("GetLoadSceneName", &LoadSceneManager::GetLoadSceneName);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eSCENE)
{
    c.Name("", "eSCENE").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLoadSceneManagerClasses()
{
    brask::ClassOf<LoadSceneManager>();
}
} // namespace game
