#pragma once
// The behaviour of the "loading" scene between two full scenes, in its least form: it lets the
// engine free what the last scene left unused, then loads the scene the game asked for
// (LoadSceneManager.GetCurLoadSceneName).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace game
{
class LoadingScene : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LoadingScene, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_SceneName = "loading";
    brask::Enumerator Start();

private:
    // At the login scene's door, each frame: logs the end of the heroine atlases' scan and each
    // atlas a download brings afterwards.
    brask::Enumerator LogHeroineAtlases();
};
} // namespace game
