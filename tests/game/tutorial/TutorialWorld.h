#pragma once
// The world of the tutorial tests: the grid tests' frames (tweens, delayed calls and the updates
// of the components a test lists) with the tutorial's prefabs built in memory and stored in the
// resources as the game build stores its own, the tutorial's classes registered as the player
// registers them, design rows a test adds to both starting characters' lists, and the game connection without a
// server: what the tutorial sends waits in the connection's list for the login, in order.
#include <string>
#include <utility> // std::pair
#include <vector>

#include "game/tables/TutorialsRows.gen.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/ui-widgets/GridsWorld.h"

class ResourceManager;

namespace game
{
class NetworkManager;
}

namespace tutorialtest
{
class TutorialWorld : public gridstest::GridsWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A design row of both lists (the man's and the woman's).
    static void AddRow(int32_t step, game::eTT_Type type, float delayMs = 0.0f, const char* v1 = "",
                       const char* v2 = "", const char* v3 = "", const char* v4 = "");
    // A row of the trigger tutorial `trigger` (its bit) at `step`, in both lists.
    static void AddTriggerRow(int32_t trigger, int32_t step, game::eTT_Type type, const char* v1 = "");
    // The manager, woken, with its normal system made (CreateTutorialNormalSystem).
    game::TutorialManager* StartNormal();
    // The CS_Tutorial values (value, trigger) sent so far, in order.
    static std::vector<std::pair<int32_t, int32_t>> SentTutorials();
    // The bytes of every message of that id sent so far, in order.
    static std::vector<std::vector<uint8_t>> SentBytes(int32_t id);
    // Frames of game time (the connection's reconnect attempts are dropped: there is no server).
    void Run(double seconds);
    void Frame(double dt = 1.0 / 60.0);

    // The prefab stored under the resource path `path` (its root, under an inactive holder so
    // that it does not act).
    static KestoEngine::GameObject* NewPrefab(const char* path, const char* name);
    // Forgets the prefab of that path (Resources.Load then finds none).
    static void RemovePrefab(const char* path);
    // The names of the direct children of "CurObjects", in order.
    std::vector<std::string> PieceNames();
    static bool Active(KestoEngine::GameObject* go) { return go != nullptr && go->get_activeSelf(); }
    static KestoEngine::GameObject* ChildOf(KestoEngine::GameObject* go, const char* path);

    game::TutorialManager* manager = nullptr;
    static inline ::ResourceManager* s_Resources = nullptr;
    static inline KestoEngine::GameObject* s_PrefabHolder = nullptr;

private:
    void BuildPrefabs();
};
} // namespace tutorialtest
