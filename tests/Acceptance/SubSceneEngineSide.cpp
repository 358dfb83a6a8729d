/*
 * Writes a small lobby scene to disk, loads it into the player, and passes requests and questions
 * from the test on to the game's sub-scene and scene-load managers. LoadLobby comes first, and
 * passes must run until LobbyReady holds, because the calls that go through the sub-scene manager
 * use its instance without a null check. Objects are found by name on each call, so the names
 * written into the scene must match those searched for later.
 */
#include "tests/Acceptance/SubSceneEngineSide.h"

#include <fstream>

#include "Runtime/BaseClasses/GameObject.h"
#include "game/core/SubScenes.h"
#include "game/player/Inventory.h"
#include "game/player/ScreenServices.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/SceneObjects.h"

namespace subsceneaccept
{
namespace
{
using game::eSUBSCENE;

// The lobby as far as coming back to it goes: the come-backs counted.
struct ComeBackLobby : game::LobbyScreen
{
    void OnComeBack() override { ++ComeBacks; }
    int ComeBacks = 0;
};

// Made on first use and never deleted, so the pointer given to LobbyScreen stays valid for the
// rest of the process. Its count is never reset and therefore adds up over every unload.
ComeBackLobby& Lobby()
{
    static auto* lobby = new ComeBackLobby();
    return *lobby;
}

KestoEngine::GameObject* Find(const char* name)
{
    return KestoEngine::GameObject::Find(brask::String::New(std::string(name)));
}
} // namespace

bool LoadLobby(const std::string& path)
{
    const std::vector<UInt8> bytes = content::SceneFileBytes(
        [](builders::FileBuild& build) {
            content::SceneObjects scene(build);
            GameObject* spinner = scene.Object("LoadingSpin", false);
            scene.Object("MainRoot");
            scene.Object("MainPage");
            auto* manager = scene.Behaviour<game::SubSceneManager>(scene.Object("SubSceneManager"));
            manager->m_LoadingSpinObject = content::SceneObjects::Handle<KestoEngine::GameObject>(spinner);
        },
        path);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so a write that fails only at that point still
    // makes the stream test below return false before anything is loaded.
    out.close();
    if (!out)
        return false;
    accept::LoadScene(path);
    return true;
}

bool LobbyReady()
{
    // Both halves matter to AskForCardManage, which dereferences the manager and the found
    // "MainRoot" straight away.
    return game::SubSceneManager::get_Instance() != nullptr && Find("MainRoot") != nullptr;
}

void AskForCardManage()
{
    game::LobbyScreen::set_Instance(&Lobby());
    // Cleared before the request, so that the manager meets an unloaded inventory when
    // LoadSubScene runs.
    game::Inventory::get_Instance().set_IsInit(false);
    game::SubSceneManager::get_Instance()->LoadSubScene(eSUBSCENE::CARDMANAGE, Find("MainRoot")->get_transform(),
                                                        nullptr, Find("MainPage"));
}

void AnswerCardList()
{
    replyaccept::Push({CardListFrame(true, {})});
}

bool SpinnerOn()
{
    return game::SubSceneManager::get_Instance()->get_IsLoadingSpinObjOn();
}

bool CardManageInScene()
{
    return Find("CardManage") != nullptr;
}

bool CardManageRegistered()
{
    return game::SubSceneManager::get_Instance()->GetLoadedSubScene(eSUBSCENE::CARDMANAGE) != nullptr;
}

bool SceneIsCardManage()
{
    return game::LoadSceneManager::get_Instance()->eLoadScene == game::eSCENE::MAIN_CARDMANAGE;
}

bool SceneIsMain()
{
    return game::LoadSceneManager::get_Instance()->eLoadScene == game::eSCENE::MAIN;
}

void UnloadCardManage()
{
    game::SubSceneManager::get_Instance()->UnloadSubScene(eSUBSCENE::CARDMANAGE, true);
}

int ComeBacks()
{
    return Lobby().ComeBacks;
}
} // namespace subsceneaccept
