#pragma once
// LoginDoor: the least "Login" scene, the start-up road's stop until the login screen is part of
// the build. The loading screen has loaded the atlases and the title backgrounds on the way in; the
// door says what arrived, fills the music pages and plays the title music, stays while the heroine
// atlases the patch list announces arrive (at most a few seconds), says how many it has and quits (exit code 0), so a
// run of the whole road has a clear end.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace game
{
class LoginDoor : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LoginDoor, KestoEngine::ZedaDurerurod)
public:
    brask::Enumerator Start();
};
} // namespace game
