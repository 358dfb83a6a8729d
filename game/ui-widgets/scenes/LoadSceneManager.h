#pragma once
// LoadSceneManager: the one entry point for changing the full scene. It records the scene asked
// for, hides the normal tutorial's overlay and detaches the singleton children that live across
// scenes, then loads the small "loading" scene, whose loading screen reads the wanted scene's
// name back (GetCurLoadSceneName) and loads it. eLoadScene doubles as the current scene kind:
// the card-management and gacha sub-scenes write their marks into it while they are open.
#include <cstdint>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
enum class eSCENE : int32_t
{
    LOGIN = 0,
    MAIN = 1,
    MAIN_CARDMANAGE = 2, // a mark of the current scene kind, no scene of its own
    MAIN_GACHA = 3,      // likewise
    BATTLE = 4,
};

// One loadable scene: its kind and its name in the build.
class SceneData : public brask::Object
{
    BRASK_CLASS(SceneData, brask::Object)
public:
    eSCENE eScene;
    brask::Ref<brask::String> Name;

    static SceneData* New(eSCENE scene, brask::String* name);
    void Ctor(eSCENE scene, brask::String* name);
};

class LoadSceneManager : public SingletonBehaviour<LoadSceneManager>
{
    BRASK_CLASS(LoadSceneManager, SingletonBehaviour<LoadSceneManager>)
public:
    using SceneMap = System::Collections::Generic::Dictionary<eSCENE, brask::Ref<SceneData>>;

    // The name of the scene between two full scenes.
    static constexpr const char* c_LoadingSceneName = "loading";

    brask::Ref<SceneMap> SceneDataDic; // LOGIN "Login", MAIN "main", BATTLE "Battle"
    eSCENE eLoadScene;                 // LOGIN at construction

    void Ctor();

    // Records `Scene`, tidies the tutorial view and the singleton children, and replaces the
    // current scene with the "loading" scene (which then loads `Scene`). Returns once the load
    // has started.
    void LoadScene(eSCENE Scene);
    // The build name of eLoadScene's scene, or the empty text for a kind without a scene.
    brask::String* GetCurLoadSceneName();
    // The build name of `Scene`, or the empty text for a kind without a scene.
    brask::String* GetLoadSceneName(eSCENE Scene);
};
} // namespace game
BRASK_ENUM(game::eSCENE)
