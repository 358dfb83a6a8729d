/*
 * Draws an immediate-mode screen with two buttons whose meaning follows the login state held in
 * the shared DovraManager. Start must run before anything is drawn, because it fetches that
 * manager and converts the button rectangles. A press sends a request through the plugin, and the
 * answer comes back later to a callback named by text. Login is a chain of two requests, Auth and
 * then "user/me", and interfaceBlocked is released at the end of the chain or at the first error.
 */
#include "game/plugin-tests/TitleUser.h"

#include <string>

#include "game/login/QelDovra.h"
#include "game/plugin-tests/DebugWindow.h"
#include "game/plugin-tests/DovraManager.h"
#include "game/plugin-tests/TitleGuest.h" // CalculateRect
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/services/Application.h"

namespace game
{
using namespace scenetext;

void TitleUser::Ctor()
{
    firstButtonRect = KestoEngine::Rect(0.1f, 0.1f, 0.35f, 0.12f);
    secondButtonRect = KestoEngine::Rect(0.55f, 0.1f, 0.35f, 0.12f);
}

void TitleUser::Start()
{
    dovraManager = DovraManager::get_Instance();
    // Start overwrites the fractions set by Ctor with the converted rectangles, so a second run
    // would feed converted values back into CalculateRect.
    firstButtonRect = TitleGuest::CalculateRect(firstButtonRect);
    secondButtonRect = TitleGuest::CalculateRect(secondButtonRect);
}

void TitleUser::OnMyGUI()
{
    using KestoEngine::GUI;
    if (dovraManager == nullptr)
        return;
    QelDovra2Plugin::IQelDovra2Plugin* plugin = QelDovra2Plugin::QelDovra::get_plugin();
    if (!dovraManager->loggedin)
    {
        // The callback is passed as text and has to match a name given in Register; renaming a
        // callback means changing both places.
        if (GUI::Button(firstButtonRect, S("Login")))
            BlockWhenSent(plugin->Auth(get_gameObject(), S("AuthCallback")));
        return;
    }
    if (GUI::Button(firstButtonRect, S("Logout")))
        BlockWhenSent(plugin->Logout(get_gameObject(), S("LogoutCallback")));
    if (GUI::Button(secondButtonRect, S("Play Game")))
        KestoEngine::Application::LoadLevel(S("GameScene"));
}

void TitleUser::AuthCallback(brask::String* json)
{
    DebugWindow::PushDebugMessage(S("AuthCallback Json : " + U(DovraManager::WithoutSessionKey(json))));
    // On an error the chain ends here, so the block has to be lifted now. On success it is left in
    // place, and UserMeCallback lifts it once the second answer is in.
    if (DovraManager::ErrorCode(json) != 0)
    {
        interfaceBlocked = false;
        return;
    }
    dovraManager->loggedin = true;
    dovraManager->uid = DovraManager::Member(json, "uid");
    BlockWhenSent(QelDovra2Plugin::QelDovra::get_plugin()->AsyncRequest(S("user/me"), S(""), get_gameObject(),
                                                                        S("UserMeCallback")));
}

void TitleUser::LogoutCallback(brask::String* json)
{
    DebugWindow::PushDebugMessage(S("Logout Callback Json : " + U(json)));
    // A failed logout keeps loggedin true, so the member buttons stay, but the block is lifted
    // either way.
    if (DovraManager::ErrorCode(json) == 0)
        dovraManager->loggedin = false;
    interfaceBlocked = false;
}

void TitleUser::UserMeCallback(brask::String* json)
{
    // An error here only leaves country at its former value; the login itself stands.
    if (DovraManager::ErrorCode(json) == 0)
        dovraManager->country = DovraManager::Member(json, "country");
    interfaceBlocked = false;
    DebugWindow::PushDebugMessage(dovraManager->GetCurrentInformation());
}

void TitleUser::Register(brask::ClassBuilder<TitleUser>& c)
{
    using Self = TitleUser;
    c.Name("", "TitleUser")
        .Constructor(&Self::Ctor)
        .Field("firstButtonRect", &Self::firstButtonRect)
        .Field("secondButtonRect", &Self::secondButtonRect)
        .Field("dovraManager", &Self::dovraManager)
        .Method("Start", &Self::Start)
        .Method("OnMyGUI", &Self::OnMyGUI)
        .Method("AuthCallback", &Self::AuthCallback)
        .Method("LogoutCallback", &Self::LogoutCallback)
        .Method("UserMeCallback", &Self::UserMeCallback);
}
} // namespace game
