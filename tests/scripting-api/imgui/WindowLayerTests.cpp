// Window bodies run through GUI.CallWindowDelegate with their own layout tree, and the GUI
// layer's hit test on a layer that is gone.
#include <gtest/gtest.h>

#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "scripting-api/imgui/UserAuthorizationDialog.h"
#include "tests/scripting-api/imgui/ImguiTestWorld.h"

namespace imguitest
{
// A window body: one fixed-size entry, and the skin it ran with.
class WindowBody : public brask::Object
{
    BRASK_CLASS(WindowBody, brask::Object)
public:
    // Overwritten on each run, so it shows the skin of the latest pass.
    KE::GUISkin* seen;
    void Body(int32_t)
    {
        seen = KE::GUI::get_skin();
        // A layout pass adds this entry to the window's tree; a repaint takes it back from there
        // and moves the cursor on.
        KE::GUILayoutUtility::GetRect(30, 20, KE::GUIStyle::get_none(), nullptr);
    }
};
void WindowBody::Register(brask::ClassBuilder<WindowBody>& c)
{
    // The window function is later created from this registered name.
    c.Name("", "ImguiTestWindowBody").Method("Body", &WindowBody::Body);
}
} // namespace imguitest

namespace
{
using namespace imguitest;
using KE::EventType;
using KE::GUI;

class ImguiWindows : public ImguiTest
{
};

TEST_F(ImguiWindows, AForcedRectangleSizesTheWindowTreeOnlyInLayout)
{
    auto* body = brask::NewObject<WindowBody>();
    GUI::WindowFunction* func = GUI::WindowFunction::Create(body, "Body");
    KE::GUISkin* windowSkin = m_WindowSkin = KE::ScriptableObject::CreateInstance<KE::GUISkin>();
    windowSkin->m_Font = skin->m_Font;
    KE::GUISkin* outside = nullptr;
    const auto run = [&] {
        // The 7 names the window's own layout tree and the 1 forces the 200 by 100 size.
        GUI::CallWindowDelegate(func, 7, windowSkin, 1, 200, 100, KE::GUIStyle::get_none());
        outside = GUI::get_skin();
    };
    Pass(EventType::Layout, {0, 0}, run);
    EXPECT_EQ(windowSkin, body->seen) << "the body runs with the window's skin";
    EXPECT_EQ(skin, outside) << "and the skin before it comes back";
    // Looks up the tree stored for window 7. Its width is the forced 200, not the 30 of its only
    // entry.
    KE::GUILayoutGroup* tree = KE::GUILayoutUtility::SelectIDList(7, true)->topLevel;
    EXPECT_EQ(7, tree->windowID);
    EXPECT_EQ(200, tree->minWidth);
    EXPECT_EQ(200, tree->maxWidth);
    EXPECT_EQ(100, tree->minHeight);
    EXPECT_EQ(1, tree->entries->get_Count());

    Pass(EventType::Repaint, {0, 0}, run);
    EXPECT_EQ(tree, KE::GUILayoutUtility::SelectIDList(7, true)->topLevel) << "replayed, not rebuilt";
    // The repaint consumed the one entry, so the cursor stands just behind it.
    EXPECT_EQ(1, tree->cursor);
}

TEST_F(ImguiWindows, AHitTestOnAGoneLayerRaises)
{
    auto* layer = static_cast<::GUILayer*>(Object::Produce(ClassID(GUILayer)));
    // The handle is taken while the layer exists and outlives it, so the hit test starts from a
    // script object with no engine layer behind it.
    auto* handle = HandleOf<KE::GUILayer>(layer);
    DestroySingleObject(layer);
    EXPECT_EQ("System.NullReferenceException",
              CatchScriptException([&] { handle->HitTest(KE::Vector3(1, 1, 0)); }).type);
}
} // namespace
