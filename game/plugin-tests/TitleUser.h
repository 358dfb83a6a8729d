#pragma once
// TitleUser: the account test application's member screen: "Login" (the platform's
// authentication) while logged out, "Logout" and "Play Game" while logged in. A login that succeeds
// asks for the member's record ("user/me") for the country.
#include "game/plugin-tests/RazurovZedaDurerurod.h"
#include "scripting-api/math/Shapes.h"

namespace game
{
class DovraManager;

class TitleUser : public RazurovZedaDurerurod
{
    BRASK_CLASS(TitleUser, RazurovZedaDurerurod)
public:
    KestoEngine::Rect firstButtonRect;
    KestoEngine::Rect secondButtonRect;
    brask::Ref<DovraManager> dovraManager;

    void Ctor();
    void Start();
    void OnMyGUI() override;
    void AuthCallback(brask::String* json);
    void LogoutCallback(brask::String* json);
    void UserMeCallback(brask::String* json);
};
} // namespace game
