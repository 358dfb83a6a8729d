// A full-scene change in the running player on the game's build (make-play-data --game): the
// scene loader replaces the splash with the builder-made "loading" scene, whose behaviour reads
// the wanted scene's build name back from the loader and asks for it. The loader lives on across
// the change, and the build's "Battle" scene replaces the loading scene.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/match/BattleSceneManager.h"
#include "game/login/loading/Loading.h"
#include "game/patch/SplashManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "scripting-api/core/Object.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
template <class T> T* Find()
{
    return static_cast<T*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<T>()));
}

// Runs passes until `done` holds, for at most `passes` passes in which the loading thread had
// nothing left to do. The scene change waits on that thread (the loading scene's unload of unused
// assets and the next scene's load run there), which runs in real time while the passes run on the
// virtual clock: on a busy machine, or with passes that draw nothing, any number of passes can go by
// before the thread is done, so passes during which it still has work do not count, and between
// them the thread is given the processor. A thread that never finishes fails the test after a
// generous wall-clock bound instead of hanging it.
bool RunIdlePassesUntil(const std::function<bool()>& done, int passes)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int n = 0; n < passes;)
    {
        if (done())
            return true;
        const bool loading = GetPreloadManager().IsLoadingOrQueued();
        if (!accept::RunPasses(1))
            return false;
        if (!loading)
            ++n;
        else if (std::chrono::steady_clock::now() > giveUp)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// The same, until the journal has a line beginning with `line`.
bool RunPassesUntilLine(const std::string& line, int passes)
{
    return RunIdlePassesUntil([&] { return accept::FindLine(accept::JournalLines(), line, 0, true) >= 0; }, passes);
}

TEST(SceneChange, TheBattleIsAskedForThroughTheLoadingScene)
{
    accept::DeviceOptions device;
    device.gameScenes = true;
    ASSERT_TRUE(accept::LaunchPlayer(device)) << "the player did not start";
    ASSERT_NE(Find<game::SplashManager>(), nullptr) << "the splash is the first scene";

    game::LoadSceneManager* scenes = game::LoadSceneManager::get_Instance();
    scenes->LoadScene(game::eSCENE::BATTLE);
    EXPECT_EQ(scenes->eLoadScene, game::eSCENE::BATTLE);

    ASSERT_TRUE(RunPassesUntilLine("Loading scene Battle", 30)) << "the loading scene never asked for the battle";
    // The loading scene replaced the splash; the loader went along.
    EXPECT_EQ(Find<game::SplashManager>(), nullptr);
    EXPECT_NE(Find<game::Loading>(), nullptr);
    EXPECT_EQ(game::LoadSceneManager::get_Instance(), scenes);
    EXPECT_EQ(scenes->GetCurLoadSceneName()->ToUTF8(), "Battle");
    RunIdlePassesUntil([] { return Find<game::BattleSceneManager>() != nullptr; }, 600);
    ASSERT_NE(Find<game::BattleSceneManager>(), nullptr) << "the battle scene never came";
    EXPECT_EQ(Find<game::Loading>(), nullptr);
    EXPECT_EQ(accept::FindLine(accept::JournalLines(), "Level 'Battle' (-1) couldn't be loaded"), -1);
    // The splash's own scene change died with it.
    EXPECT_EQ(accept::FindLine(accept::JournalLines(), "Loading scene UpdatePatch"), -1);
}
} // namespace
