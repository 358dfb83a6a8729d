#include "Runtime/IMGUI/GUIWindows.h"

#include <algorithm>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"

namespace IMGUI
{
namespace
{
bool Contains(const Rectf& r, float x, float y)
{
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

uint32_t NewHandle(ScriptingObject* object)
{
    return object != nullptr ? scripting_gchandle_new(object) : 0;
}

void FreeHandle(uint32_t& handle)
{
    if (handle != 0)
        scripting_gchandle_free(handle);
    handle = 0;
}

ScriptingObject* Target(uint32_t handle)
{
    return handle != 0 ? scripting_gchandle_get_target(handle) : nullptr;
}

// The GUI matrix, colours and enabled flag around a window pass.
struct SavedGUIState
{
    explicit SavedGUIState(GUIState& state)
        : matrix(state.m_GUIClipState.GetMatrix()), color(state.m_OnGUIState.m_Color),
          background(state.m_OnGUIState.m_BackgroundColor), content(state.m_OnGUIState.m_ContentColor),
          enabled(state.m_OnGUIState.m_Enabled)
    {
    }
    void Restore(GUIState& state) const
    {
        state.m_GUIClipState.SetMatrix(state.GetCurrentEvent(), matrix);
        state.m_OnGUIState.m_Color = color;
        state.m_OnGUIState.m_BackgroundColor = background;
        state.m_OnGUIState.m_ContentColor = content;
        state.m_OnGUIState.m_Enabled = enabled;
    }
    Matrix4x4f matrix;
    ColorRGBAf color, background, content;
    int enabled;
};
} // namespace

GUIStyle* GUIWindow::GetStyle() const
{
    return m_Style != 0 && Target(m_Style) != nullptr ? m_NativeStyle : nullptr;
}

void GUIWindow::ReleaseScriptingObjects()
{
    FreeHandle(m_Func);
    FreeHandle(m_Skin);
    FreeHandle(m_Style);
}

void GUIWindow::OnGUI(GUIState& state)
{
    InputEvent& event = state.GetCurrentEvent();
    state.m_OnGUIState.m_Color = m_Color;
    state.m_OnGUIState.m_BackgroundColor = m_BackgroundColor;
    state.m_OnGUIState.m_ContentColor = m_ContentColor;
    state.m_OnGUIState.m_Enabled = m_Enabled ? 1 : 0;
    state.m_GUIClipState.SetMatrix(event, m_Matrix);
    GUIWindowState* windows = state.m_MultiFrameGUIState.m_Windows;
    windows->m_CurrentWindow = this;

    const bool mouseInside = Contains(m_Position, event.mousePosition[0], event.mousePosition[1]);
    if (event.type == InputEvent::kRepaint && mouseInside)
        state.m_MouseUsed = 1;
    const int showKeyboardControl = state.m_OnGUIState.m_ShowKeyboardControl;
    const bool focused = windows->m_FocusedWindow == m_ID;
    if (event.type == InputEvent::kRepaint)
        if (GUIStyle* style = GetStyle())
            style->Draw(state, m_Position, m_Title, mouseInside, false, focused, false);

    state.m_GUIClipState.Push(event, m_Position, Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F), false);
    ObjectGUIState* previous = state.m_ObjectGUIState;
    state.BeginOnGUI(m_WindowGUIState);
    state.m_OnGUIState.m_ShowKeyboardControl = focused ? 1 : 0;

    const ScriptingMethod& call = GetCommonScriptingClasses().callGUIWindowDelegate;
    if (call.method != nullptr)
    {
        ScriptingInvocation invocation(call);
        invocation.AddObject(Target(m_Func));
        invocation.AddInt(m_ID);
        invocation.AddObject(Target(m_Skin));
        invocation.AddInt(m_ForceRect);
        invocation.AddFloat(m_Position.width);
        invocation.AddFloat(m_Position.height);
        invocation.AddObject(Target(m_Style));
        invocation.logException = false;
        ScriptingException* exception = nullptr;
        invocation.Invoke(&exception);
        if (exception != nullptr)
        {
            bool handled = false;
            ScriptingInvocation fromException(kEngineAssemblyName, kEngineNameSpace, "GUIUtility",
                                              "EndGUIFromException");
            if (fromException.method.method != nullptr)
            {
                fromException.AddObject(reinterpret_cast<ScriptingObject*>(exception));
                handled = fromException.Invoke<bool>();
            }
            if (!handled)
                Scripting::LogException(exception, 0, "");
        }
    }

    state.EndOnGUI();
    state.m_ObjectGUIState = previous;
    state.m_GUIClipState.Pop(event);
    windows->m_CurrentWindow = nullptr;
    state.m_OnGUIState.m_ShowKeyboardControl = showKeyboardControl;
}

GUIWindowState::~GUIWindowState()
{
    for (GUIWindow* window : m_WindowList)
        delete window;
    delete m_ModalWindow;
}

void GUIWindowState::SortWindows()
{
    std::sort(m_WindowList.begin(), m_WindowList.end(),
              [](const GUIWindow* a, const GUIWindow* b) { return a->m_Depth < b->m_Depth; });
    for (size_t i = 0; i < m_WindowList.size(); ++i)
        m_WindowList[i]->m_Depth = static_cast<int>(i);
    m_NeedsSort = false;
}

GUIWindow* GUIWindowState::FindWindowUnderMouse(GUIState& state)
{
    InputEvent probe = state.GetCurrentEvent();
    if (m_ModalWindow != nullptr && Contains(m_ModalWindow->m_Position, probe.mousePosition[0], probe.mousePosition[1]))
        return m_ModalWindow;
    for (GUIWindow* window : m_WindowList)
    {
        state.m_GUIClipState.SetMatrix(probe, window->m_Matrix);
        if (Contains(window->m_Position, probe.mousePosition[0], probe.mousePosition[1]))
            return window;
    }
    return nullptr;
}

void GUIWindowState::ReleaseScriptingObjects()
{
    for (GUIWindow* window : m_WindowList)
        window->ReleaseScriptingObjects();
    if (m_ModalWindow != nullptr)
        m_ModalWindow->ReleaseScriptingObjects();
}

GUIWindow* GUIWindowState::FindWindowWithID(int id)
{
    for (GUIWindow* window : m_WindowList)
        if (window->m_ID == id)
            return window;
    if (m_ModalWindow != nullptr && m_ModalWindow->m_ID == id)
        return m_ModalWindow;
    return nullptr;
}

Rectf DoWindow(GUIState& state, int id, const Rectf& clientRect, ScriptingObject* func, const GUIContent& title,
               ScriptingObject* style, GUIStyle* nativeStyle, ScriptingObject* skin, bool forceRectOnLayout,
               bool isModal)
{
    GUIWindowState*& windows = state.m_MultiFrameGUIState.m_Windows;
    if (windows == nullptr)
        windows = new GUIWindowState();
    GUIWindow* window = windows->FindWindowWithID(id);
    if (window == nullptr)
    {
        if (isModal && windows->m_ModalWindow != nullptr)
        {
            DebugStringToFile("You cannot show two modal windows at once", 0, "", 0, kError);
            return clientRect;
        }
        window = new GUIWindow(id);
        if (isModal)
            windows->m_ModalWindow = window;
        else
        {
            windows->m_WindowList.push_back(window);
            windows->m_NeedsSort = true;
        }
    }
    else if (isModal)
    {
        if (windows->m_ModalWindow != nullptr && windows->m_ModalWindow != window)
            DebugStringToFile("Attempting to show modal windows at once; the newer windows will not be modal", 0, "", 0,
                              kError);
        else if (windows->m_ModalWindow == nullptr)
        {
            auto& list = windows->m_WindowList;
            list.erase(std::remove(list.begin(), list.end(), window), list.end());
            windows->m_ModalWindow = window;
            windows->m_NeedsSort = true;
        }
    }

    if (window->m_Moved)
        window->m_Moved = false;
    else
        window->m_Position = clientRect;
    window->m_Title = title;
    window->ReleaseScriptingObjects();
    window->m_Style = NewHandle(style);
    window->m_NativeStyle = nativeStyle;
    window->m_Func = NewHandle(func);
    window->m_Skin = NewHandle(skin);
    window->m_Used = true;
    window->m_Enabled = state.m_OnGUIState.m_Enabled != 0;
    window->m_Color = state.m_OnGUIState.m_Color;
    window->m_BackgroundColor = state.m_OnGUIState.m_BackgroundColor;
    window->m_ContentColor = state.m_OnGUIState.m_ContentColor;
    window->m_Matrix = state.m_GUIClipState.GetMatrix();
    window->m_ForceRect = forceRectOnLayout ? 1 : 0;
    return window->m_Position;
}

void BeginWindows(GUIState& state, bool setUpClip, bool ignoreModal)
{
    (void)ignoreModal; // a modal window, when one exists, is always honoured
    GUIWindowState* windows = state.m_MultiFrameGUIState.m_Windows;
    if (windows == nullptr)
        return;
    InputEvent& event = state.GetCurrentEvent();
    const SavedGUIState saved(state);
    if (setUpClip)
        state.m_GUIClipState.BeginOnGUI(event);
    if (windows->m_NeedsSort)
        windows->SortWindows();

    GUIWindow* modal = windows->m_ModalWindow;
    GUIWindow* target = nullptr;
    switch (event.type)
    {
        case InputEvent::kMouseDown:
            windows->m_FocusedWindow = -1;
            target = modal != nullptr ? modal : windows->FindWindowUnderMouse(state);
            saved.Restore(state);
            if (target != nullptr)
            {
                target->m_Depth = -1;
                windows->m_FocusedWindow = target->m_ID;
                windows->SortWindows();
            }
            break;
        case InputEvent::kMouseUp:
        case InputEvent::kMouseMove:
        case InputEvent::kMouseDrag:
            if (modal != nullptr)
                target = modal;
            else if (state.GetHotControl() == 0)
                target = windows->FindWindowUnderMouse(state);
            else
                target = GetFocusedWindow(state);
            break;
        case InputEvent::kScrollWheel:
        case InputEvent::kDragUpdated:
        case InputEvent::kDragPerform:
        case InputEvent::kDragExited: target = modal != nullptr ? modal : windows->FindWindowUnderMouse(state); break;
        case InputEvent::kRepaint:
            state.m_EternalGUIState->m_AllowHover = modal == nullptr && windows->FindWindowUnderMouse(state) == nullptr;
            break;
        case InputEvent::kLayout:
            for (GUIWindow* window : windows->m_WindowList)
                window->m_Used = false;
            if (modal != nullptr)
                modal->m_Used = false;
            break;
        default: target = modal != nullptr ? modal : GetFocusedWindow(state); break;
    }
    saved.Restore(state);
    if (target != nullptr && target->m_Func != 0 && Target(target->m_Func) != nullptr)
        target->OnGUI(state);
    if (modal != nullptr)
    {
        const int type = event.type;
        const bool pointerWithoutHot =
            (type == InputEvent::kMouseUp || type == InputEvent::kMouseMove || type == InputEvent::kMouseDrag) &&
            state.GetHotControl() == 0;
        if (type == InputEvent::kMouseDown || type == InputEvent::kScrollWheel || pointerWithoutHot)
            event.type = InputEvent::kIgnore;
    }
    saved.Restore(state);
    if (setUpClip)
        state.m_GUIClipState.EndOnGUI(event);
}

void EndWindows(GUIState& state, bool ignoreModal)
{
    (void)ignoreModal;
    GUIWindowState* windows = state.m_MultiFrameGUIState.m_Windows;
    if (windows == nullptr)
        return;
    InputEvent& event = state.GetCurrentEvent();
    const SavedGUIState saved(state);
    if (event.type == InputEvent::kRepaint)
    {
        GUIWindow* under =
            windows->m_ModalWindow != nullptr ? windows->m_ModalWindow : windows->FindWindowUnderMouse(state);
        saved.Restore(state);
        for (auto it = windows->m_WindowList.rbegin(); it != windows->m_WindowList.rend(); ++it)
        {
            state.m_EternalGUIState->m_AllowHover = *it == under && windows->m_ModalWindow == nullptr;
            (*it)->OnGUI(state);
        }
        state.m_EternalGUIState->m_AllowHover = windows->m_ModalWindow == nullptr;
    }
    else if (event.type == InputEvent::kLayout)
    {
        auto& list = windows->m_WindowList;
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
            if (!list[i]->m_Used)
            {
                delete list[i];
                list.erase(list.begin() + i);
                windows->m_NeedsSort = true;
            }
        bool focusedStays = false;
        for (GUIWindow* window : list)
            focusedStays = focusedStays || window->m_ID == windows->m_FocusedWindow;
        if (!focusedStays)
            windows->m_FocusedWindow = -1;
        if (windows->m_ModalWindow != nullptr && !windows->m_ModalWindow->m_Used)
        {
            delete windows->m_ModalWindow;
            windows->m_ModalWindow = nullptr;
        }
        if (windows->m_NeedsSort)
            windows->SortWindows();
        if (windows->m_ModalWindow != nullptr)
            windows->m_ModalWindow->OnGUI(state);
        for (GUIWindow* window : list)
            window->OnGUI(state);
    }
    saved.Restore(state);
    if (event.type != InputEvent::kLayout && windows->m_ModalWindow == nullptr)
        windows->ReleaseScriptingObjects();
}

void RepaintModalWindow(GUIState& state)
{
    GUIWindowState* windows = state.m_MultiFrameGUIState.m_Windows;
    if (windows == nullptr)
        return;
    InputEvent& event = state.GetCurrentEvent();
    if (event.type == InputEvent::kRepaint)
    {
        state.m_EternalGUIState->m_AllowHover = true;
        if (windows->m_ModalWindow != nullptr)
            windows->m_ModalWindow->OnGUI(state);
    }
    if (event.type != InputEvent::kLayout)
        windows->ReleaseScriptingObjects();
}

GUIWindow* GetFocusedWindow(GUIState& state)
{
    GUIWindowState* windows = state.m_MultiFrameGUIState.m_Windows;
    return windows != nullptr ? windows->FindWindowWithID(windows->m_FocusedWindow) : nullptr;
}

void MoveWindowFromLayout(GUIState& state, int id, const Rectf& rect)
{
    GUIWindowState* windows = state.m_MultiFrameGUIState.m_Windows;
    GUIWindow* window = windows != nullptr ? windows->FindWindowWithID(id) : nullptr;
    if (window != nullptr && !(window->m_Position == rect))
    {
        window->m_Position = rect;
        window->m_Moved = true;
    }
}

Rectf GetWindowRect(GUIState& state, int id)
{
    GUIWindowState* windows = state.m_MultiFrameGUIState.m_Windows;
    GUIWindow* window = windows != nullptr ? windows->FindWindowWithID(id) : nullptr;
    return window != nullptr ? window->m_Position : Rectf();
}
} // namespace IMGUI
