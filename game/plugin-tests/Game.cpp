/*
 * Lays out the game screen's buttons and switches scenes from them, with two pictures for a bound
 * account. Ctor sets the rectangles as fractions, Start converts them and starts up to two
 * downloads, and OnMyGUI draws whatever has arrived so far. The account is fetched from
 * DovraManager at each use, and a missing one is treated like a guest.
 */
#include "game/plugin-tests/Game.h"

#include <string>

#include "game/core/AppSettings.h"
#include "game/plugin-tests/DebugWindow.h"
#include "game/plugin-tests/DovraManager.h"
#include "game/plugin-tests/TitleGuest.h" // CalculateRect
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/web/WWW.h"

namespace game
{
using namespace scenetext;

namespace
{
bool Bound(DovraManager* account)
{
    return account != nullptr && account->state == DovraManager::State::BINDED;
}
} // namespace

std::string Game::AvatarUrl(const std::string& server, const std::string& uid)
{
    // The parts are joined as they are, so server must end without a slash: "S" and "42" give
    // "S/user/42/picture". An empty part gives an empty address, which Start takes as no download.
    return server.empty() || uid.empty() ? std::string() : server + "/user/" + uid + "/picture";
}

std::string Game::FlagUrl(const std::string& server, const std::string& country)
{
    return server.empty() || country.empty() ? std::string() : server + "/flag/" + country + ".png";
}

void Game::Ctor()
{
    backButtonRect = KestoEngine::Rect(0.1f, 0.1f, 0.25f, 0.1f);
    dialogButtonRect = KestoEngine::Rect(0.4f, 0.1f, 0.25f, 0.1f);
    requestButtonRect = KestoEngine::Rect(0.7f, 0.1f, 0.25f, 0.1f);
    socialButtonRect = KestoEngine::Rect(0.4f, 0.25f, 0.25f, 0.1f);
}

void Game::Start()
{
    // Each result replaces its own input, so the conversion may run only once per object. It comes
    // before the account check because a guest needs the Back button too.
    backButtonRect = TitleGuest::CalculateRect(backButtonRect);
    dialogButtonRect = TitleGuest::CalculateRect(dialogButtonRect);
    requestButtonRect = TitleGuest::CalculateRect(requestButtonRect);
    socialButtonRect = TitleGuest::CalculateRect(socialButtonRect);
    DovraManager* account = DovraManager::get_Instance();
    if (!Bound(account))
        return;
    const std::string avatar = AvatarUrl(AppTextSetting(c_UserServerSetting, ""), U(account->uid));
    const std::string flag = FlagUrl(AppTextSetting(c_ImageServerSetting, ""), U(account->country));
    if (!avatar.empty())
        StartCoroutine(Download(S(avatar), true));
    if (!flag.empty())
        StartCoroutine(Download(S(flag), false));
}

brask::Enumerator Game::Download(brask::String* url, bool avatar)
{
    brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(url);
    // The coroutine pauses here for the request; error and texture are read only after it resumes.
    // The local www keeps the request referenced meanwhile.
    co_yield www;
    const std::string error = U(www->get_error());
    if (!error.empty())
    {
        // A failed download leaves its texture unset, and OnMyGUI then draws nothing in its place.
        DebugWindow::PushDebugMessage(S("Download of " + U(url) + " failed: " + error));
        co_return;
    }
    (avatar ? avatarTexture : flagTexture) = www->get_texture();
}

void Game::OnMyGUI()
{
    using KestoEngine::GUI;
    DovraManager* account = DovraManager::get_Instance();
    const bool bound = Bound(account);
    if (GUI::Button(backButtonRect, S("Back")))
        KestoEngine::Application::LoadLevel(S(bound ? "TitleUserScene" : "TitleGuestScene"));
    if (!bound)
        return;
    if (GUI::Button(dialogButtonRect, S("Show Dialog")))
        KestoEngine::Application::LoadLevel(S("ShowDialogScene"));
    if (GUI::Button(requestButtonRect, S("Async Request")))
        KestoEngine::Application::LoadLevel(S("RequestScene"));
    if (GUI::Button(socialButtonRect, S("Social Extension")))
        KestoEngine::Application::LoadLevel(S("SocialScene"));
    // The pictures share a row 10 below the social button: with that button's y at 250 and height
    // at 100, y is 360. The flag starts 110 from the left edge of Back, which leaves 10 beside the
    // avatar's width of 100.
    const float y = socialButtonRect.y() + socialButtonRect.height() + 10;
    if (avatarTexture != nullptr)
        GUI::Label(KestoEngine::Rect(backButtonRect.x(), y, 100, 100), avatarTexture.Get());
    if (flagTexture != nullptr)
        GUI::Label(KestoEngine::Rect(backButtonRect.x() + 110, y, 64, 40), flagTexture.Get());
}

void Game::Register(brask::ClassBuilder<Game>& c)
{
    using Self = Game;
    // Download is not in this list; Start calls it directly.
    c.Name("", "Game")
        .Constructor(&Self::Ctor)
        .Field("backButtonRect", &Self::backButtonRect)
        .Field("dialogButtonRect", &Self::dialogButtonRect)
        .Field("requestButtonRect", &Self::requestButtonRect)
        .Field("socialButtonRect", &Self::socialButtonRect)
        .Field("avatarTexture", &Self::avatarTexture)
        .Field("flagTexture", &Self::flagTexture)
        .Method("Start", &Self::Start)
        .Method("OnMyGUI", &Self::OnMyGUI);
}
} // namespace game
