/*
 * Takes a guest through login, finding a member uid and binding to it, one request at a time.
 * OnMyGUI offers the steps that the state in the shared DovraManager allows; each request names a
 * callback of this class, which records the answer and either lifts the block or starts the next
 * request. The callbacks also push the answers to the debug window. CalculateRect serves the other
 * screens as well.
 */
#include "game/plugin-tests/TitleGuest.h"

#include <string>

#include "game/login/ExportText.h" // AllDigits
#include "game/login/QelDovra.h"
#include "game/plugin-tests/DebugWindow.h"
#include "game/plugin-tests/DovraManager.h"
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/input/Input.h" // Screen
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"

namespace game
{
using namespace scenetext;

namespace
{
QelDovra2Plugin::IQelDovra2Plugin* Plugin()
{
    return QelDovra2Plugin::QelDovra::get_plugin();
}
} // namespace

// Reads the screen size at the time of the call, so a rectangle does not follow a later resize. On
// an 800 by 600 screen (0.1, 0.1, 0.35, 0.12) becomes (80, 60, 280, 72).
KestoEngine::Rect TitleGuest::CalculateRect(KestoEngine::Rect f)
{
    const float w = static_cast<float>(KestoEngine::Screen::get_width());
    const float h = static_cast<float>(KestoEngine::Screen::get_height());
    return KestoEngine::Rect(f.x() * w, f.y() * h, f.width() * w, f.height() * h);
}

void TitleGuest::Ctor()
{
    firstButtonRect = KestoEngine::Rect(0.1f, 0.1f, 0.35f, 0.12f);
    secondButtonRect = KestoEngine::Rect(0.55f, 0.1f, 0.35f, 0.12f);
    thirdButtonRect = KestoEngine::Rect(0.1f, 0.3f, 0.35f, 0.12f);
}

void TitleGuest::Start()
{
    dovraManager = DovraManager::get_Instance();
    // Overwrites the fractions from the constructor with pixels, so it may run only once per
    // object.
    firstButtonRect = CalculateRect(firstButtonRect);
    secondButtonRect = CalculateRect(secondButtonRect);
    thirdButtonRect = CalculateRect(thirdButtonRect);
}

void TitleGuest::OnMyGUI()
{
    using KestoEngine::GUI;
    if (dovraManager == nullptr)
        return;
    if (!dovraManager->loggedin)
    {
        // U turns a null string into an empty one, so a null id and an empty id both offer "Guest
        // Create".
        const bool known = !U(dovraManager->guestuid).empty();
        if (GUI::Button(firstButtonRect, S(known ? "Guest Auth" : "Guest Create")))
            GuestCreateOrAuth();
        // Ends the pass here, so a logged-out guest sees just this one button.
        return;
    }
    if (GUI::Button(firstButtonRect, S("Acquire Uid")))
        BlockWhenSent(Plugin()->GuestAcquireUid(get_gameObject(), S("AcquireUidCallback")));
    // The flag is tested first, so the button is not drawn at all until AcquireUidCallback has
    // stored a candidate.
    if (acquireUid && GUI::Button(secondButtonRect, S("Guest Bind")))
        BlockWhenSent(
            Plugin()->GuestBind(dovraManager->guestuid, candidateuid, get_gameObject(), S("GuestBindCallback")));
    if (GUI::Button(thirdButtonRect, S("Play Game")))
        KestoEngine::Application::LoadLevel(S("GameScene"));
}

void TitleGuest::GuestCreateOrAuth()
{
    const std::string id = U(dovraManager->guestuid);
    // The same test as for the button's caption, so the request sent agrees with what the button
    // said.
    if (id.empty())
    {
        BlockWhenSent(Plugin()->AsyncRequest(S("guest/create"), S(""), get_gameObject(), S("GuestCallback")));
        return;
    }
    DebugWindow::PushDebugMessage(S("guestuid = " + id));
    // The id goes into the request as a JSON number: anything but digits would change the request.
    if (!AllDigits(id))
    {
        DebugWindow::PushDebugMessage(S("The stored guest id is not all digits; no request is sent"));
        return;
    }
    // The id stands without quotes: "123" gives {"guest_uid":123}. Both requests share
    // GuestCallback, which tells them apart by the answer's type.
    BlockWhenSent(
        Plugin()->AsyncRequest(S("guest/auth"), S("{\"guest_uid\":" + id + "}"), get_gameObject(), S("GuestCallback")));
}

void TitleGuest::GuestCallback(brask::String* json)
{
    DebugWindow::PushDebugMessage(S("Guest Callback Json : " + U(json)));
    const std::string type = U(DovraManager::Member(json, "type"));
    if (type == "guest/create")
    {
        // A new guest's id is kept in the manager for this run and in PlayerPrefs, which outlasts
        // it.
        dovraManager->guestuid = DovraManager::Member(json, "guest_uid");
        KestoEngine::PlayerPrefs::SetString(S(DovraManager::c_GuestUidKey), dovraManager->guestuid);
        dovraManager->loggedin = true;
    }
    else if (type == "guest/auth")
        dovraManager->loggedin = true;
    // Reached for other types too, so an answer that logs nobody in still frees the screen for
    // another try.
    interfaceBlocked = false;
    DebugWindow::PushDebugMessage(dovraManager->GetCurrentInformation());
}

void TitleGuest::AcquireUidCallback(brask::String* json)
{
    DebugWindow::PushDebugMessage(S("AcquireUid Callback Json : " + U(json)));
    // An answer without a uid changes neither the candidate nor the flag, so a candidate from an
    // earlier answer stays available for binding.
    if (brask::Ref<brask::String> candidate = DovraManager::Member(json, "uid"))
    {
        candidateuid = candidate.Get();
        acquireUid = true;
    }
    interfaceBlocked = false;
    DebugWindow::PushDebugMessage(S(U(dovraManager->GetCurrentInformation()) + "\nCANDIDATE_UID : " + U(candidateuid)));
}

void TitleGuest::GuestBindCallback(brask::String* json)
{
    // The session key is taken out before the text goes to the debug window; the checks below
    // still read the full answer.
    DebugWindow::PushDebugMessage(S("GuestBind Callback Json : " + U(DovraManager::WithoutSessionKey(json))));
    // A failed bind returns before touching the manager, so the guest stays logged in as before
    // and can try again.
    if (DovraManager::ErrorCode(json) != 0)
    {
        interfaceBlocked = false;
        return;
    }
    dovraManager->state = DovraManager::State::BINDED;
    dovraManager->loggedin = true;
    dovraManager->uid = DovraManager::Member(json, "uid");
    // The block from the bind request is not lifted here: it carries over into this second
    // request, so no button can be pressed between the two.
    BlockWhenSent(Plugin()->AsyncRequest(S("user/me"), S(""), get_gameObject(), S("UserMeCallback")));
}

void TitleGuest::UserMeCallback(brask::String* json)
{
    // Only the country depends on this answer. The bind has already succeeded, so an error here
    // still leads on to the member's scene.
    if (DovraManager::ErrorCode(json) == 0)
        dovraManager->country = DovraManager::Member(json, "country");
    interfaceBlocked = false;
    KestoEngine::Application::LoadLevel(S("TitleUserScene"));
}

void TitleGuest::Register(brask::ClassBuilder<TitleGuest>& c)
{
    using Self = TitleGuest;
    // The callback names listed here must match the strings passed with the requests above.
    c.Name("", "TitleGuest")
        .Constructor(&Self::Ctor)
        .Field("firstButtonRect", &Self::firstButtonRect)
        .Field("secondButtonRect", &Self::secondButtonRect)
        .Field("thirdButtonRect", &Self::thirdButtonRect)
        .Field("acquireUid", &Self::acquireUid)
        .Field("candidateuid", &Self::candidateuid)
        .Field("dovraManager", &Self::dovraManager)
        .Method("Start", &Self::Start)
        .Method("OnMyGUI", &Self::OnMyGUI)
        .Method("GuestCallback", &Self::GuestCallback)
        .Method("AcquireUidCallback", &Self::AcquireUidCallback)
        .Method("GuestBindCallback", &Self::GuestBindCallback)
        .Method("UserMeCallback", &Self::UserMeCallback);
}
} // namespace game
