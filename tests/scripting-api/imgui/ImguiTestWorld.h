#pragma once
// The world of the immediate-mode GUI's script tests: the game-object scripting world plus the
// GUI family, the input family (Screen) and the rendering family (textures), a fresh GUI state and
// family statics for every test, a recording graphics device, a 640 × 480 screen, a virtual clock behind DateTime.Now,
// and a skin made by the test as the default skin. Pass() runs one GUI pass of a body as the engine runs a component's
// OnGUI: master event current, the event copied in, clip and ids begun, GUIUtility.BeginGUI, the body,
// GUIUtility.EndGUI.
#include <functional>

class Font;

#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Input/InputEvent.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUILayout.h"
#include "scripting-api/imgui/GUILayoutGroup.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/imgui/RegisterImgui.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace imguitest
{
namespace KE = KestoEngine;

// The virtual clock behind DateTime.Now, in ticks.
int64_t& ClockTicks();
inline void AdvanceMilliseconds(int64_t ms)
{
    ClockTicks() += ms * System::DateTime::kTicksPerMillisecond;
}

// The native style behind a script style, for the settings scripts cannot reach (fixed sizes).
inline ::GUIStyle& NativeStyle(KE::GUIStyle* style)
{
    return *reinterpret_cast<::GUIStyle*>(style->m_Ptr);
}
inline void SetOffset(KE::RectOffset* o, int left, int right, int top, int bottom)
{
    o->set_left(left);
    o->set_right(right);
    o->set_top(top);
    o->set_bottom(bottom);
}
inline KE::GUILayoutOption* Option(KE::GUILayoutOption::Type type, float value)
{
    return KE::GUILayoutOption::New(type, KE::GUILayoutOption::BoxFloat(value));
}

class ImguiTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // One GUI pass of `body` for the component `instanceID` with an event of `type` at `mouse`.
    void Pass(KE::EventType type, KE::Vector2 mouse, const std::function<void()>& body, int instanceID = 1,
              int layoutType = 1);
    void PassEvent(const InputEvent& event, const std::function<void()>& body, int instanceID = 1, int layoutType = 1);
    // The layout pass, then the event: what the GUI manager does for every event.
    void Frame(KE::EventType type, KE::Vector2 mouse, const std::function<void()>& body, int instanceID = 1)
    {
        Pass(KE::EventType::Layout, mouse, body, instanceID);
        Pass(type, mouse, body, instanceID);
    }
    // The type the master event ended the last pass with (Used when a control took it).
    KE::EventType LastType() const { return m_LastType; }
    // The root group of a component's stored tree.
    static KE::GUILayoutGroup* Root(int instanceID = 1);

    RecordingGfxDevice device;
    KE::GUISkin* skin = nullptr;
    // A second skin a test may make (destroyed with the first).
    KE::GUISkin* m_WindowSkin = nullptr;
    ::Font* m_Font = nullptr;
    ObjectGUIState m_Ids;
    KE::EventType m_LastType = KE::EventType::Ignore;
};
} // namespace imguitest
