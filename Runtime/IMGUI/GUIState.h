#pragma once
// The one global state every immediate-mode GUI call works against: the current event, the
// colours and enabled flag scripts set while drawing, the tooltips, the clip stack, keyboard focus,
// the hot (pressed) control and the control ids.
//
// Control ids: a control has no object, only an id it asks for anew in every pass. The ids are
// matched per behaviour (and per window) through an IDList, by the order of the requests and a
// hint each kind of control passes, so that pressed and focused controls stay so between passes.
//
// Sections: focus types and modifier bits; id lists; the per-object, per-call and multi-frame
// parts of the state; the state; event filtering and keyboard focus.
#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

class GUIState;
namespace IMGUI
{
struct GUIWindowState;
}

enum FocusType
{
    kFocusNative = 0,
    kFocusKeyboard = 1,
    kFocusPassive = 2,
};

enum EventModifiers
{
    kEventModifierShift = 1,
    kEventModifierControl = 2,
    kEventModifierAlt = 4,
    kEventModifierCommand = 8,
    kEventModifierNumeric = 16,
    kEventModifierCapsLock = 32,
    kEventModifierFunctionKey = 64,
};

// -- Id lists --------------------------------------------------------------------------------
class IDList
{
public:
    struct ID
    {
        int hint;
        int id;
        bool isKeyboard;
        Rectf rect;
    };

    void BeginOnGUI();
    // The id of the next control asking with `hint`; -1 during a used event.
    int GetNext(GUIState& state, int hint, FocusType focusType, const Rectf& rect);
    int GetNext(GUIState& state, int hint, FocusType focusType)
    {
        return GetNext(state, hint, focusType, Rectf(-1.0F, -1.0F, -1.0F, -1.0F));
    }

    int m_TabState = 1; // 1 before the focused control, 2 just after it, 3 done
    int m_FirstKeyControl = -1;
    int m_LastKeyControl = -1;
    int m_PreviousKeyControl = -1;
    int m_NextKeyControl = -1;
    bool m_HasKeyboardControl = false;
    std::vector<ID> m_IDs; // only grows
    int m_Idx = 0;

private:
    int CalculateNextFromHintList(GUIState& state, int hint, bool isKeyboard);
};

// The ids of one behaviour or one window.
struct ObjectGUIState
{
    IDList m_IDList;
};

// -- The parts of the state ------------------------------------------------------------------
struct OnGUIState
{
    ColorRGBAf m_Color{1.0F, 1.0F, 1.0F, 1.0F};
    ColorRGBAf m_BackgroundColor{1.0F, 1.0F, 1.0F, 1.0F};
    ColorRGBAf m_ContentColor{1.0F, 1.0F, 1.0F, 1.0F};
    int m_Enabled = 1;
    int m_Changed = 0;
    int m_Depth = 0;
    int m_ShowKeyboardControl = 1;
    std::u16string* m_MouseTooltip = nullptr;
    std::u16string* m_KeyTooltip = nullptr;

    void SetMouseTooltip(const std::u16string& text);
    void SetKeyTooltip(const std::u16string& text);
    void FreeTooltips();
};

struct MultiFrameGUIState
{
    int m_KeyboardControl = 0;
    IMGUI::GUIWindowState* m_Windows = nullptr; // owned
};

// Process-wide counters shared by every state; made once, never freed.
struct EternalGUIState
{
    unsigned m_UniqueID = 1;
    int m_HotControl = 0;
    bool m_AllowHover = true;
};

// The keyboard and window state the GUI manager keeps between events.
struct GUIKeyboardState
{
    int m_KeyboardControl = 0;
    int m_ShowKeyboardControl = 1;
    IMGUI::GUIWindowState* m_Windows = nullptr; // owned

    void LoadIntoGUIState(GUIState& state);
    void SaveFromGUIState(GUIState& state);
    // Lets the windows give up the script objects they hold.
    void EndFrame();
    void Reset();
};

// -- The state ---------------------------------------------------------------------------------
class GUIState
{
public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // Makes the script layer's master event current, then copies `event` into the current event.
    void SetEvent(const InputEvent& event);
    void Internal_SetManagedEvent(InputEvent* event);
    void BeginFrame() {}
    void BeginOnGUI(ObjectGUIState& objectState);
    void EndOnGUI();
    int GetControlID(int hint, FocusType focusType);
    int GetControlID(int hint, FocusType focusType, const Rectf& rect);
    void CycleKeyboardFocus(std::vector<IDList*>& lists, bool forward);

    InputEvent& GetCurrentEvent() { return *m_CurrentEvent; }
    bool GetEnabled() const { return m_OnGUIState.m_Enabled != 0; }
    int GetHotControl() const { return m_EternalGUIState->m_HotControl; }
    void SetHotControl(int id) { m_EternalGUIState->m_HotControl = id; }
    int GetKeyboardControl() const { return m_MultiFrameGUIState.m_KeyboardControl; }
    void SetKeyboardControl(int id) { m_MultiFrameGUIState.m_KeyboardControl = id; }

    MultiFrameGUIState m_MultiFrameGUIState;
    OnGUIState m_OnGUIState;
    ObjectGUIState* m_ObjectGUIState = nullptr;
    GUIClipState m_GUIClipState;
    int m_MouseUsed = 0;
    EternalGUIState* m_EternalGUIState = nullptr;
    InputEvent* m_CurrentEvent = nullptr;
    int m_OnGUIDepth = 0;

private:
    InputEvent m_OwnEvent;
};

void InitGUIState();
void CleanupGUIState();
GUIState& GetGUIState();
GUIState* GetGUIStatePtr();
// Tests: the eternal counters back to their first values (ids from 1, no hot control).
void ResetEternalGUIStateForTests();

// -- Event filtering and keyboard focus ------------------------------------------------------
namespace IMGUI
{
// The type a control should react to; Ignore for hidden input.
int GetEventType(const GUIState& state, const InputEvent& event);
int GetEventTypeForControl(const GUIState& state, const InputEvent& event, int id);
} // namespace IMGUI
int GetNextKeyboardControlID(std::vector<IDList*>& lists, bool forward);
