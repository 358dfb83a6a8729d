#pragma once
// Immediate-mode windows: movable, focusable areas whose content a script window function draws.
// A script declares each window every pass (DoWindow); the state keeps them between passes, sorts
// them front to back, gives each input event to the right window, runs every window's function in
// layout and repaint, and forgets windows a frame no longer declares. At most one window is modal:
// it takes all pointer input and is painted last.
#include <cstdint>
#include <vector>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

struct ScriptingObject;
class GUIStyle;

namespace IMGUI
{
struct GUIWindow
{
    explicit GUIWindow(int id) : m_ID(id) {}
    ~GUIWindow() { ReleaseScriptingObjects(); }
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;

    void OnGUI(GUIState& state);
    void ReleaseScriptingObjects();
    // The window style's native value, when its handle is alive (tests may set it directly).
    GUIStyle* GetStyle() const;

    int m_ID;
    ObjectGUIState m_WindowGUIState;
    Rectf m_Position;
    int m_Depth = -1; // 0 = front; -1 comes to the front at the next sort
    GUIContent m_Title;
    bool m_Used = false;
    bool m_Moved = false;
    uint8_t m_ForceRect = 0;
    uint32_t m_Func = 0, m_Skin = 0, m_Style = 0; // script object handles
    GUIStyle* m_NativeStyle = nullptr;            // the style behind m_Style
    ColorRGBAf m_Color, m_BackgroundColor, m_ContentColor;
    Matrix4x4f m_Matrix;
    bool m_Enabled = true;
};

struct GUIWindowState
{
    GUIWindowState() = default;
    ~GUIWindowState();
    GUIWindowState(const GUIWindowState&) = delete;
    GUIWindowState& operator=(const GUIWindowState&) = delete;

    void SortWindows();
    GUIWindow* FindWindowUnderMouse(GUIState& state);
    void ReleaseScriptingObjects();
    GUIWindow* FindWindowWithID(int id);

    std::vector<GUIWindow*> m_WindowList; // owned
    int m_FocusedWindow = -1;
    bool m_NeedsSort = false;
    GUIWindow* m_CurrentWindow = nullptr;
    GUIWindow* m_ModalWindow = nullptr; // owned
};

// The window's style: `style` is the script object of the style and `nativeStyle` its native value.
Rectf DoWindow(GUIState& state, int id, const Rectf& clientRect, ScriptingObject* func, const GUIContent& title,
               ScriptingObject* style, GUIStyle* nativeStyle, ScriptingObject* skin, bool forceRectOnLayout,
               bool isModal);
void BeginWindows(GUIState& state, bool setUpClip, bool ignoreModal);
void EndWindows(GUIState& state, bool ignoreModal);
void RepaintModalWindow(GUIState& state);
GUIWindow* GetFocusedWindow(GUIState& state);
void MoveWindowFromLayout(GUIState& state, int id, const Rectf& rect);
Rectf GetWindowRect(GUIState& state, int id);
} // namespace IMGUI
