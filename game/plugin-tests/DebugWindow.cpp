/*
 * Keeps one text log for the whole application and paints it on demand. PushDebugMessage and
 * SetDebugMessage write the static debugString, so callers need no window object to log, and
 * DrawDebugWindow reads it on every call. Awake builds the black texture and the style that
 * drawing uses, so it has to run on the kept window before the first draw.
 */
#include "game/plugin-tests/DebugWindow.h"

#include <algorithm>
#include <string>

#include "game/plugin-tests/SceneText.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h" // TypeOf
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/input/Input.h" // Screen
#include "scripting-api/rendering/Texture.h"

namespace game
{
using scenetext::KeepFirst;

brask::Ref<brask::String> DebugWindow::debugString;

DebugWindow* DebugWindow::get_Instance()
{
    // The search runs only while _instance is null, so a scene without a window is searched again
    // on each call.
    if (_instance == nullptr)
        _instance = static_cast<DebugWindow*>(
            static_cast<brask::Object*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<DebugWindow>())));
    return _instance.Get();
}

void DebugWindow::ResetForTests()
{
    // Both statics outlive a scene, so without this a test would start with the window and text of
    // the one before.
    _instance = nullptr;
    debugString = nullptr;
}

void DebugWindow::PushDebugMessage(brask::String* message)
{
    // A null message still adds an empty line. Each push ends in a newline: "A" and then "B" give
    // "B\nA\n".
    const std::string text = message != nullptr ? message->ToUTF8() : std::string();
    const std::string rest = debugString != nullptr ? debugString->ToUTF8() : std::string();
    debugString = brask::String::New(text + "\n" + rest);
}

void DebugWindow::SetDebugMessage(brask::String* message)
{
    debugString = message;
}

void DebugWindow::Awake()
{
    if (!KeepFirst(_instance, this))
        return;
    // The lower bound of 1 keeps the texture from having no pixels: a screen height of 3 gives
    // 0.9, cut to 0 and then raised to 1.
    const int32_t width = std::max(1, static_cast<int32_t>(KestoEngine::Screen::get_width() * 0.8f));
    const int32_t height = std::max(1, static_cast<int32_t>(KestoEngine::Screen::get_height() * 0.3f));
    texture = KestoEngine::Texture2D::New(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            texture->SetPixel(x, y, KestoEngine::Color(0, 0, 0, 1));
    texture->Apply();
    debugWindowGUIStyle = KestoEngine::GUIStyle::New();
    debugWindowGUIStyle->set_fontSize(20);
    debugWindowGUIStyle->set_alignment(KestoEngine::TextAnchor::UpperLeft);
    debugWindowGUIStyle->get_normal()->set_background(texture);
    debugWindowGUIStyle->get_normal()->set_textColor(KestoEngine::Color(1, 1, 1, 1));
}

void DebugWindow::DrawDebugWindow()
{
    using KestoEngine::Rect;
    const float w = static_cast<float>(KestoEngine::Screen::get_width());
    const float h = static_cast<float>(KestoEngine::Screen::get_height());
    debugWindowRect = Rect(0, 0, w * 0.8f, h * 0.3f);
    // The returned position is stored and passed in again at the next call, which keeps the user's
    // scrolling. The box is placed within the scrolled content, hence its origin at 0, 0.
    scrollViewPosition = KestoEngine::GUI::BeginScrollView(Rect(w * 0.1f, h * 0.6f, w * 0.85f, h * 0.3f),
                                                           scrollViewPosition, debugWindowRect);
    KestoEngine::GUI::Box(debugWindowRect, debugString != nullptr ? debugString.Get() : brask::String::New(""),
                          debugWindowGUIStyle);
    KestoEngine::GUI::EndScrollView();
}

void DebugWindow::Register(brask::ClassBuilder<DebugWindow>& c)
{
    using Self = DebugWindow;
    c.Name("", "DebugWindow")
        .StaticField("debugString", &Self::debugString)
        .Field("debugWindowGUIStyle", &Self::debugWindowGUIStyle)
        .Field("texture", &Self::texture)
        .Field("debugWindowRect", &Self::debugWindowRect)
        .Field("scrollViewPosition", &Self::scrollViewPosition)
        .Method("PushDebugMessage", &Self::PushDebugMessage)
        .Method("SetDebugMessage", &Self::SetDebugMessage)
        .Method("Awake", &Self::Awake)
        .Method("DrawDebugWindow", &Self::DrawDebugWindow);
}
} // namespace game
