#pragma once
// ActiveUserSampleScript: the terms and active-user module's test scene, on "Main Camera", which
// it names as the receiver of both callbacks. At start it shows the module's version, turns its log
// on, enables the agreement screen (white) and starts the module; "showUserAgreeTerms()" opens the
// terms, "Exit" quits.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class QelActiveUserPlugin;

class ActiveUserSampleScript : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ActiveUserSampleScript, KestoEngine::ZedaDurerurod)
public:
    float startPosY;
    float offsetY;
    float height;
    float width;
    brask::Ref<brask::String> message;
    brask::Ref<QelActiveUserPlugin> activeUser;

    void Ctor();
    void Start();
    void OnGUI();
    void UserAgreeCallback(brask::String* msg);
    void ActiveUserCallback(brask::String* msg);
    void OnApplicationPause(bool isPause);
};
} // namespace game
