#pragma once
// The acceptances of the battle scene: the player launched on the game's build, and the scene
// asked for through the loading scene until its manager and first state are there.
#include <chrono>
#include <thread>

#include "Runtime/Misc/PreloadManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/states/BattleState.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/core/Object.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace battleaccept
{
// The player on the game's build; false when it did not start.
inline bool LaunchOnTheGameBuild()
{
    accept::DeviceOptions device;
    device.gameScenes = true;
    return accept::LaunchPlayer(device);
}

// Loads "Battle" through the loading scene; false when the manager and its first state do not
// come within two minutes or the player stops.
inline bool LoadBattleScene()
{
    const auto present = [](BraskClass* klass) {
        return KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOfClass(klass)) != nullptr;
    };
    game::LoadSceneManager::get_Instance()->LoadScene(game::eSCENE::BATTLE);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!present(game::BattleSceneManager::StaticClass()) || !present(game::BattleState::StaticClass()))
    {
        if (!accept::RunPasses(1) || std::chrono::steady_clock::now() > giveUp)
            return false;
        if (GetPreloadManager().IsLoadingOrQueued())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace battleaccept
