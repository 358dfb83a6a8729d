/*
 * Opens the plugin's web dialog for a path that the tester picks or types. Presets and text field
 * share urlStringToEdit, and the dialog call takes whatever it holds. If the plugin accepts the
 * call, the screen stays blocked until CallbackClose arrives with the dialog's result.
 */
#include "game/plugin-tests/ShowDialog.h"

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

void ShowDialog::Ctor()
{
    rects = Rects::New(c_Rects);
    // Six buttons in a row with a pitch of 0.155 and a width of 0.14: the first starts at 0.05,
    // the last at 0.825 and ends at 0.965.
    for (int32_t i = 0; i < 6; ++i)
        rects->Data()[i] = KestoEngine::Rect(0.05f + 0.155f * static_cast<float>(i), 0.1f, 0.14f, 0.1f);
    rects->Data()[6] = KestoEngine::Rect(0.05f, 0.25f, 0.1f, 0.06f);
    rects->Data()[7] = KestoEngine::Rect(0.17f, 0.25f, 0.78f, 0.06f);
    urlStringToEdit = S("url");
}

void ShowDialog::Start()
{
    // Turns fractions into pixels in place; running it twice on the same array would scale the
    // values twice.
    for (uintptr_t i = 0; i < rects->Length(); ++i)
        rects->Data()[i] = TitleGuest::CalculateRect(rects->Data()[i]);
}

void ShowDialog::OnMyGUI()
{
    using KestoEngine::GUI;
    KestoEngine::Rect* r = rects->Data();
    static constexpr const char* kPresets[][2] = {
        {"Home", "home"}, {"Game Tab", "game"}, {"User", "user"}, {"Change Avatar", "edit/profile?edit=true"}};
    // The preset's index is also its rectangle's index, so the table's order must follow the first
    // four rectangles.
    for (int32_t i = 0; i < 4; ++i)
        if (GUI::Button(r[i], S(kPresets[i][0])))
            urlStringToEdit = S(kPresets[i][1]);
    // Only result 0 blocks the screen. The callback name must equal the one in Register.
    if (GUI::Button(r[4], S("Show Dialog")))
        BlockWhenSent(
            QelDovra2Plugin::QelDovra::get_plugin()->ShowDialog(urlStringToEdit, get_gameObject(), S("CallbackClose")));
    if (GUI::Button(r[5], S("Back")))
        KestoEngine::Application::LoadLevel(S("GameScene"));
    GUI::Label(r[6], S("URL"));
    // Comes after the presets so that a chosen path shows in the same pass.
    urlStringToEdit = GUI::TextField(r[7], urlStringToEdit);
}

void ShowDialog::CallbackClose(brask::String* json)
{
    DebugWindow::PushDebugMessage(json);
    interfaceBlocked = false;
}

void ShowDialog::Register(brask::ClassBuilder<ShowDialog>& c)
{
    using Self = ShowDialog;
    c.Name("", "ShowDialog")
        .Constructor(&Self::Ctor)
        .Field("rects", &Self::rects)
        .Field("urlStringToEdit", &Self::urlStringToEdit)
        .Method("Start", &Self::Start)
        .Method("OnMyGUI", &Self::OnMyGUI)
        .Method("CallbackClose", &Self::CallbackClose);
}
} // namespace game
