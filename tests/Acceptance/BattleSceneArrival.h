#pragma once
// The build's "Battle" scene in the running player: asked for through the loading scene and
// waited for until its scene manager and first battle state are there; and the scene's objects
// found by type. Shared by the acceptances that play in the match scene.
#include <chrono>
#include <thread>

#include "Runtime/Misc/PreloadManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/states/BattleState.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace battleaccept
{
template <class T> T* Find()
{
    return static_cast<T*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<T>()));
}

// Asks for the scene and runs passes until it has come (false when a pass fails or two minutes of
// wall time go by first).
inline bool LoadBattleScene()
{
    game::LoadSceneManager::get_Instance()->LoadScene(game::eSCENE::BATTLE);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Find<game::BattleSceneManager>() == nullptr || Find<game::BattleState>() == nullptr)
    {
        if (!accept::RunPasses(1) || std::chrono::steady_clock::now() > giveUp)
            return false;
        if (GetPreloadManager().IsLoadingOrQueued())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace battleaccept
