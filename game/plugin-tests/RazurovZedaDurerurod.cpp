/*
 * Gives the derived screens a common frame: Awake prepares the shared views and the title, and
 * OnGUI wraps the screen's own OnMyGUI. The interfaceBlocked flag links them to their requests:
 * BlockWhenSent sets it, the screens' callbacks clear it, and each GUI pass reads it.
 */
#include "game/plugin-tests/RazurovZedaDurerurod.h"

#include <string>

#include "game/plugin-tests/DebugWindow.h"
#include "game/plugin-tests/ProgressView.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/text/TextGenerator.h" // GUIText

namespace game
{
void RazurovZedaDurerurod::Awake()
{
    debugWindow = DebugWindow::get_Instance();
    progressView = ProgressView::get_Instance();
    KestoEngine::Debug::Log(brask::String::New(std::string("ZedaDurerurod Awake() progressView : ") +
                                               (progressView != nullptr ? "ProgressView" : "null")));
    KestoEngine::GameObject* header = KestoEngine::GameObject::New(brask::String::New("textHeader"));
    header->get_transform()->set_position(KestoEngine::Vector3(0.5f, 0.95f, 0));
    brask::Ref<KestoEngine::GUIText> text = header->AddComponent<KestoEngine::GUIText>();
    // Without a title the screen still works, so this only logs the error; the flag is cleared on
    // this path too because the method returns early.
    if (text == nullptr)
    {
        KestoEngine::Debug::LogError(brask::String::New("The screen's title text could not be made"));
        interfaceBlocked = false;
        return;
    }
    text->set_anchor(KestoEngine::TextAnchor::MiddleCenter);
    text->set_alignment(KestoEngine::TextAlignment::Center);
    // A screen with no header set gets an empty title instead of a null string.
    text->set_text(textHeader != nullptr ? textHeader.Get() : brask::String::New(""));
    interfaceBlocked = false;
}

void RazurovZedaDurerurod::OnGUI()
{
    // The flag is read here and again after the controls. A button in OnMyGUI that sends a request
    // sets it in between, so the progress view already appears in that same pass, while the
    // controls are disabled from the next one.
    KestoEngine::GUI::set_enabled(!interfaceBlocked);
    OnMyGUI();
    if (debugWindow != nullptr)
        debugWindow->DrawDebugWindow();
    // GUI's enabled state is global, so it is restored before the progress view is drawn and
    // before other GUI code runs.
    KestoEngine::GUI::set_enabled(true);
    if (interfaceBlocked && progressView != nullptr)
        progressView->DrawProgressView();
}

void RazurovZedaDurerurod::Register(brask::ClassBuilder<RazurovZedaDurerurod>& c)
{
    using Self = RazurovZedaDurerurod;
    c.Name("", "RazurovZedaDurerurod")
        .Field("debugWindow", &Self::debugWindow)
        .Field("progressView", &Self::progressView)
        .Field("textHeader", &Self::textHeader)
        .Field("interfaceBlocked", &Self::interfaceBlocked)
        .Method("Awake", &Self::Awake)
        .Method("OnGUI", &Self::OnGUI)
        .Method("OnMyGUI", &Self::OnMyGUI);
}
} // namespace game
