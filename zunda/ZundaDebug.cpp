/*
 * Collects recent text lines in one shared list and draws them as GUI labels, and outlines boxes
 * with debug lines. During play, Log trims the list, appends to it and makes the host component on
 * the first line; OnGUI then reads the same list on its own schedule. Outside play, Log forwards
 * the text and leaves list and host alone.
 */
#include "zunda/ZundaDebug.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/imgui/GUILayout.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"

namespace zunda
{
brask::StaticRef<ZundaDebug::Lines> ZundaDebug::mLines;
brask::StaticRef<ZundaDebug> ZundaDebug::mInstance;

namespace
{
// More lines than this and the oldest goes: the overlay shows the newest 21.
constexpr int32_t kMostLinesBeforeAdding = 20;

ZundaDebug::Lines* TheLines()
{
    if (ZundaDebug::mLines.Get() == nullptr)
        ZundaDebug::mLines = ZundaDebug::Lines::New();
    return ZundaDebug::mLines;
}
} // namespace

void ZundaDebug::Log(brask::String* text)
{
    if (!KestoEngine::Application::get_isPlaying())
    {
        KestoEngine::Debug::Log(text);
        return;
    }
    Lines* lines = TheLines();
    // The test runs before the add: at 21 lines the oldest goes, leaving 20, and the new one makes
    // 21 again. One removal per call is enough because each call adds one line.
    if (lines->get_Count() > kMostLinesBeforeAdding)
        lines->RemoveAt(0);
    lines->Add(text);
    // Keeping the component in mInstance stops later lines from making a second host, which would
    // draw the list twice.
    if (mInstance == nullptr)
    {
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("_Zunda Debug"));
        mInstance = go->AddComponent<ZundaDebug>();
        KestoEngine::Object::DontDestroyOnLoad(go);
    }
}

void ZundaDebug::DrawBounds(KestoEngine::Bounds b)
{
    using KestoEngine::Vector3;
    // Extents are half sizes, so centre 5 with extent 2 spans 3 to 7. The outline is flat, with
    // all four edges at the centre's z.
    const Vector3 c = b.center(), e = b.extents();
    const Vector3 min(c.x - e.x, c.y - e.y, c.z), max(c.x + e.x, c.y + e.y, c.z);
    const KestoEngine::Color red = KestoEngine::Color::red();
    KestoEngine::Debug::DrawLine(Vector3(min.x, min.y, c.z), Vector3(max.x, min.y, c.z), red);
    KestoEngine::Debug::DrawLine(Vector3(min.x, min.y, c.z), Vector3(min.x, max.y, c.z), red);
    KestoEngine::Debug::DrawLine(Vector3(max.x, min.y, c.z), Vector3(max.x, max.y, c.z), red);
    KestoEngine::Debug::DrawLine(Vector3(min.x, max.y, c.z), Vector3(max.x, max.y, c.z), red);
}

void ZundaDebug::OnGUI()
{
    Lines* lines = TheLines();
    for (int32_t i = 0; i < lines->get_Count(); ++i)
        KestoEngine::GUILayout::Label(lines->get_Item(i), nullptr);
}

void ZundaDebug::ResetForTests()
{
    mLines = nullptr;
    mInstance = nullptr;
}

void ZundaDebug::Register(brask::ClassBuilder<ZundaDebug>& c)
{
    c.Name("", "ZundaDebug")
        .Method("Log", &ZundaDebug::Log)
        .Method("DrawBounds", &ZundaDebug::DrawBounds)
        .Method("OnGUI", &ZundaDebug::OnGUI);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterZundaDebugClasses()
{
    brask::ClassOf<ZundaDebug>();
}
} // namespace zunda
