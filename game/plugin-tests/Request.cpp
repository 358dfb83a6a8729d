/*
 * Lets a tester compose a plugin request and see the raw answer. The presets and the text fields
 * write the same two strings, which SendRequest passes on with this object and a callback name. An
 * accepted request blocks the screen until CallbackResponse pushes the answer to the debug window
 * and lifts the block.
 */
#include "game/plugin-tests/Request.h"

#include <string>

#include "game/login/QelDovra.h"
#include "game/plugin-tests/DebugWindow.h"
#include "game/plugin-tests/TitleGuest.h" // CalculateRect
#include "game/plugin-tests/SceneText.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/services/Application.h"

namespace game
{
using namespace scenetext;

void Request::Ctor()
{
    rects = Rects::New(c_Rects);
    // Five buttons in a row, as screen fractions: x is 0.05, 0.24, 0.43, 0.62 and 0.81, each 0.17
    // wide, which leaves gaps of 0.02 and ends at 0.98.
    for (int32_t i = 0; i < 5; ++i)
        rects->Data()[i] = KestoEngine::Rect(0.05f + 0.19f * static_cast<float>(i), 0.1f, 0.17f, 0.1f);
    rects->Data()[5] = KestoEngine::Rect(0.05f, 0.25f, 0.1f, 0.06f);
    rects->Data()[6] = KestoEngine::Rect(0.05f, 0.35f, 0.1f, 0.06f);
    rects->Data()[7] = KestoEngine::Rect(0.17f, 0.25f, 0.78f, 0.06f);
    rects->Data()[8] = KestoEngine::Rect(0.17f, 0.35f, 0.78f, 0.06f);
    urlStringToEdit = S("url");
    jsonStringToEdit = S("json");
}

void Request::Start()
{
    // Replaces the fractions by pixels in place, so it must run exactly once per array; a second
    // pass would multiply pixels by the screen size again. On a 1000 by 500 screen, button 1 goes
    // from (0.24, 0.1, 0.17, 0.1) to (240, 50, 170, 50).
    for (uintptr_t i = 0; i < rects->Length(); ++i)
        rects->Data()[i] = TitleGuest::CalculateRect(rects->Data()[i]);
}

void Request::OnMyGUI()
{
    using KestoEngine::GUI;
    KestoEngine::Rect* r = rects->Data();
    if (GUI::Button(r[0], S("My Info")))
    {
        urlStringToEdit = S("user/me");
        jsonStringToEdit = S("");
    }
    if (GUI::Button(r[1], S("Other Info")))
    {
        urlStringToEdit = S("users");
        jsonStringToEdit = S(R"({"uid_list":["1000001","1000002"]})");
    }
    if (GUI::Button(r[2], S("Something New")))
    {
        urlStringToEdit = S("user/me/notifications");
        jsonStringToEdit = S("");
    }
    // The text fields are drawn further down, so this sends the strings as the previous pass or a
    // preset left them.
    if (GUI::Button(r[3], S("Request")))
        SendRequest();
    if (GUI::Button(r[4], S("Back")))
        KestoEngine::Application::LoadLevel(S("GameScene"));
    GUI::Label(r[5], S("URL"));
    GUI::Label(r[6], S("JSON"));
    // Drawn after the presets, so a preset's text reaches the fields in the same pass; the
    // returned strings keep the user's edits.
    urlStringToEdit = GUI::TextField(r[7], urlStringToEdit);
    jsonStringToEdit = GUI::TextField(r[8], jsonStringToEdit);
}

void Request::SendRequest()
{
    // The callback name must match the one given in Register.
    const int32_t result = QelDovra2Plugin::QelDovra::get_plugin()->AsyncRequest(
        urlStringToEdit, jsonStringToEdit, get_gameObject(), S("CallbackResponse"));
    BlockWhenSent(result);
    // A refused request leaves the screen usable, so its code is shown at once.
    if (result != 0)
        DebugWindow::PushDebugMessage(S("AsyncRequest returns " + std::to_string(result)));
}

void Request::CallbackResponse(brask::String* json)
{
    DebugWindow::PushDebugMessage(json);
    interfaceBlocked = false;
}

void Request::Register(brask::ClassBuilder<Request>& c)
{
    using Self = Request;
    c.Name("", "Request")
        .Constructor(&Self::Ctor)
        .Field("rects", &Self::rects)
        .Field("urlStringToEdit", &Self::urlStringToEdit)
        .Field("jsonStringToEdit", &Self::jsonStringToEdit)
        .Method("Start", &Self::Start)
        .Method("OnMyGUI", &Self::OnMyGUI)
        .Method("CallbackResponse", &Self::CallbackResponse);
}
} // namespace game
