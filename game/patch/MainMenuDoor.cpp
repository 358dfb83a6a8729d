#include "game/patch/MainMenuDoor.h"

#include "game/patch/PatchSceneText.h"
#include "scripting-api/services/Application.h"

namespace game
{
brask::Enumerator MainMenuDoor::Start()
{
    patchtext::Road("main menu", "reached");
    co_yield KestoEngine::WaitForSeconds::New(c_QuitSeconds);
    KestoEngine::Application::Quit();
}

void MainMenuDoor::Register(brask::ClassBuilder<MainMenuDoor>& c)
{
    c.Name("", "MainMenuDoor").Method("Start", &MainMenuDoor::Start);
}
BRASK_REGISTER_AT_STARTUP(MainMenuDoor)
} // namespace game
