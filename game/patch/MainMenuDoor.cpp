#include "game/patch/MainMenuDoor.h"

#include "game/patch/PatchSceneText.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "scripting-api/services/Application.h"

namespace game
{
brask::Enumerator MainMenuDoor::Start()
{
    patchtext::Road("main menu", "reached");
    // The lobby's start: no match is being played, and a match result that never got its answer
    // goes out again a moment later.
    PlayerState::Instance().matches.m_PlayBattle = false;
    StartCoroutine(SendCompleteFailMsgCoroutine(c_fSendCompleteFailMsgDelay));
    co_yield KestoEngine::WaitForSeconds::New(c_QuitSeconds);
    KestoEngine::Application::Quit();
}

void MainMenuDoor::Register(brask::ClassBuilder<MainMenuDoor>& c)
{
    c.Name("", "MainMenuDoor").Method("Start", &MainMenuDoor::Start);
}
BRASK_REGISTER_AT_STARTUP(MainMenuDoor)
} // namespace game
