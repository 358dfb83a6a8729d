/*
 * Decides at start whether the device belongs to a bound account or a guest, and holds the answer
 * for later screens. Start sends the registration request; DeviceRegisterdCallback receives the
 * reply, sets state and loads the next scene. The static helpers work on reply texts alone and
 * leave the account's fields untouched.
 */
#include "game/plugin-tests/DovraManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h" // JSONObject
#include "game/plugin-tests/DebugWindow.h"
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"

namespace game
{
using namespace scenetext;

DovraManager* DovraManager::get_Instance()
{
    // Null until Awake has run, as the scene is not searched here; callers must check for it.
    return _instance.Get();
}

void DovraManager::ResetForTests()
{
    _instance = nullptr;
}

void DovraManager::Awake()
{
    if (!KeepFirst(_instance, this))
        return;
}

void DovraManager::Start()
{
    // Without this test a duplicate whose Start still runs would initialise the plugin and send
    // the request a second time.
    if (_instance.Get() != this)
        return;
    DebugWindow::PushDebugMessage(S("Init"));
    QelDovra2Plugin::IQelDovra2Plugin* plugin = QelDovra2Plugin::QelDovra::get_plugin();
    plugin->Initialize();
    loggedin = false;
    country = nullptr;
    // The callback is passed as text, so its spelling must stay the same here and in Register.
    plugin->AsyncRequest(S("device/registered"), S(""), get_gameObject(), S("DeviceRegisterdCallback"));
}

void DovraManager::DeviceRegisterdCallback(brask::String* json)
{
    DebugWindow::PushDebugMessage(S("Device Registered Callback Json : " + U(json)));
    const int32_t code = ErrorCode(json);
    // On an error no scene is loaded and state keeps its value.
    if (code != 0)
    {
        DebugWindow::PushDebugMessage(S("Device Registered Error.\nErrorCode : " + std::to_string(code) +
                                        "\nErrorMsg : " + U(Member(json, "error_msg"))));
        return;
    }
    JSONObject* reply = JSONObject::Parse(json);
    if (reply != nullptr && reply->GetBool("is_registered"))
    {
        // state is set before the load because Game reads it to choose its buttons.
        state = State::BINDED;
        KestoEngine::Application::LoadLevel(S("TitleUserScene"));
        return;
    }
    state = State::GUEST;
    guestuid = KestoEngine::PlayerPrefs::GetString(S(c_GuestUidKey), S(""));
    KestoEngine::Application::LoadLevelAsync(S("TitleGuestScene"));
}

brask::String* DovraManager::GetCurrentInformation()
{
    // The uid appears only for a bound account that is logged in, the guest id whether or not the
    // guest is.
    if (state == State::BINDED)
        return S(std::string("STATE : BINDED\n") + (loggedin ? "LOGIN : TRUE\nUID : " + U(uid) : "LOGIN : FALSE"));
    return S(std::string("STATE : GUEST\n") + (loggedin ? "LOGIN : TRUE\n" : "LOGIN : FALSE\n") +
             "GUEST_ID : " + U(guestuid));
}

brask::String* DovraManager::WithoutSessionKey(brask::String* json)
{
    // The false turns parse exceptions off, so malformed text yields a discarded value that fails
    // is_object. Text without the key is returned unchanged; otherwise it is written anew without
    // spacing: {"uid": "7", "sessionkey": "k"} becomes {"uid":"7"}.
    nlohmann::json doc = nlohmann::json::parse(U(json), nullptr, false);
    if (!doc.is_object() || !doc.contains("sessionkey"))
        return json != nullptr ? json : S("");
    doc.erase("sessionkey");
    return S(doc.dump());
}

int32_t DovraManager::ErrorCode(brask::String* json)
{
    return JSONObjectExt::GetErrorCode(JSONObject::Parse(json));
}

brask::String* DovraManager::Member(brask::String* json, const char* name)
{
    JSONObject* reply = JSONObject::Parse(json);
    return reply != nullptr ? reply->GetString(name) : nullptr;
}

void DovraManager::Register(brask::ClassBuilder<DovraManager>& c)
{
    using Self = DovraManager;
    c.Name("", "DovraManager")
        .Field("loggedin", &Self::loggedin)
        .Field("uid", &Self::uid)
        .Field("country", &Self::country)
        .Field("state", &Self::state)
        .Field("guestuid", &Self::guestuid)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("DeviceRegisterdCallback", &Self::DeviceRegisterdCallback)
        .Method("GetCurrentInformation", &Self::GetCurrentInformation);
}
} // namespace game

BRASK_ENUM_REGISTER(game::DovraManager::State)
{
    c.Name("", "DovraManager/State").EnumOf<int32_t>();
}
