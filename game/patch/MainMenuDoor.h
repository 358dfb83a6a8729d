#pragma once
// MainMenuDoor: the least "main" scene, the end of the login road until the lobby is part of the
// build. It says the main menu was reached, starts the lobby's resend of a match result left
// unanswered, and quits the player (exit code 0) two seconds later.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace game
{
class MainMenuDoor : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainMenuDoor, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_QuitSeconds = 2.0f;
    brask::Enumerator Start();
};
} // namespace game
