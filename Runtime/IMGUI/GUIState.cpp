/*
 * Keeps the one state that immediate-mode controls run against and hands them ids that stay the
 * same from pass to pass. SetEvent puts an event in place, BeginOnGUI attaches a behaviour's id
 * list and rewinds it, controls then ask GetControlID in order, and EndOnGUI detaches the list. In
 * a key-down pass the lists also note the focus neighbours that CycleKeyboardFocus reads
 * afterwards. Window state is owned by either a GUIKeyboardState or the GUIState and moves between
 * them on load and save.
 */
#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"

namespace
{
GUIState* gGUIState = nullptr;
// Outlives gGUIState, so after a cleanup and a new init the ids go on rising instead of starting
// again at 1.
EternalGUIState* gEternalGUIState = nullptr;

// Native and passive controls take no part in keyboard focus; Keyboard and any value above
// Passive do.
bool TakesKeyboardFocus(FocusType focusType)
{
    return focusType == kFocusKeyboard || focusType > kFocusPassive;
}
} // namespace

// -- Id lists --------------------------------------------------------------------------------

void IDList::BeginOnGUI()
{
    m_TabState = 1;
    m_FirstKeyControl = -1;
    m_LastKeyControl = -1;
    m_PreviousKeyControl = -1;
    m_NextKeyControl = -1;
    m_HasKeyboardControl = false;
    m_Idx = 0;
}

// Searches from m_Idx onward for the hint and, on a miss, appends a new entry and moves to the end
// of the list. With A=1, B=2 stored, the requests A, C, B give 1, 3, 4: C lands behind B, so B is
// no longer ahead and gets a new id. The next pass of A, C, B finds 1, 3, 4 again.
int IDList::CalculateNextFromHintList(GUIState& state, int hint, bool isKeyboard)
{
    const int count = static_cast<int>(m_IDs.size());
    for (int i = m_Idx; i < count; ++i)
    {
        if (m_IDs[i].hint != hint)
            continue;
        m_Idx = i + 1;
        if (m_IDs[i].id != 0)
            return m_IDs[i].id;
        break;
    }
    const int id = static_cast<int>(state.m_EternalGUIState->m_UniqueID++);
    m_IDs.push_back(ID{hint, id, isKeyboard, Rectf(-1.0F, -1.0F, -1.0F, -1.0F)});
    m_Idx = static_cast<int>(m_IDs.size());
    return id;
}

int IDList::GetNext(GUIState& state, int hint, FocusType focusType, const Rectf& rect)
{
    const InputEvent& event = state.GetCurrentEvent();
    // No entry is taken and m_Idx stays put, so controls asking after the event was used get -1.
    if (event.type == InputEvent::kUsed)
        return -1;
    const bool keyboard = TakesKeyboardFocus(focusType);
    // Ids come from the hint order alone; the rectangle variant gives the same ids.
    (void)rect;
    const int id = CalculateNextFromHintList(state, hint, keyboard);
    // Only a key-down pass gathers focus neighbours. With keyboard controls 5, 6, 7 and focus on
    // 6, first and previous become 5, next and last 7; with focus elsewhere, previous ends as 7
    // and m_HasKeyboardControl stays false.
    if (event.type == InputEvent::kKeyDown && state.GetEnabled() && keyboard)
    {
        if (m_TabState == 2)
        {
            m_NextKeyControl = id;
            m_TabState = 3;
        }
        else if (m_TabState == 1)
        {
            if (m_FirstKeyControl == -1)
                m_FirstKeyControl = id;
            if (id == state.GetKeyboardControl())
            {
                m_TabState = 2;
                m_HasKeyboardControl = true;
            }
            else
                m_PreviousKeyControl = id;
        }
        m_LastKeyControl = id;
    }
    return id;
}

// -- Tooltips and keyboard state -------------------------------------------------------------

void OnGUIState::SetMouseTooltip(const std::u16string& text)
{
    delete m_MouseTooltip;
    m_MouseTooltip = new std::u16string(text);
}

void OnGUIState::SetKeyTooltip(const std::u16string& text)
{
    delete m_KeyTooltip;
    m_KeyTooltip = new std::u16string(text);
}

void OnGUIState::FreeTooltips()
{
    delete m_MouseTooltip;
    m_MouseTooltip = nullptr;
    delete m_KeyTooltip;
    m_KeyTooltip = nullptr;
}

// Moves the windows instead of copying them, so SaveFromGUIState must bring them back before
// EndFrame or Reset can reach them.
void GUIKeyboardState::LoadIntoGUIState(GUIState& state)
{
    state.m_MultiFrameGUIState.m_KeyboardControl = m_KeyboardControl;
    state.m_OnGUIState.m_ShowKeyboardControl = m_ShowKeyboardControl;
    delete state.m_MultiFrameGUIState.m_Windows;
    state.m_MultiFrameGUIState.m_Windows = m_Windows;
    m_Windows = nullptr;
}

void GUIKeyboardState::SaveFromGUIState(GUIState& state)
{
    m_KeyboardControl = state.m_MultiFrameGUIState.m_KeyboardControl;
    m_ShowKeyboardControl = state.m_OnGUIState.m_ShowKeyboardControl;
    delete m_Windows;
    m_Windows = state.m_MultiFrameGUIState.m_Windows;
    state.m_MultiFrameGUIState.m_Windows = nullptr;
}

void GUIKeyboardState::EndFrame()
{
    if (m_Windows != nullptr)
        m_Windows->ReleaseScriptingObjects();
}

void GUIKeyboardState::Reset()
{
    delete m_Windows;
    m_Windows = nullptr;
    m_KeyboardControl = 0;
    m_ShowKeyboardControl = 1;
}

// -- The state ---------------------------------------------------------------------------------

GUIState::GUIState()
{
    if (gEternalGUIState == nullptr)
        gEternalGUIState = new EternalGUIState();
    m_EternalGUIState = gEternalGUIState;
    m_OwnEvent.Init();
    m_CurrentEvent = &m_OwnEvent;
}

GUIState::~GUIState()
{
    m_OnGUIState.FreeTooltips();
    delete m_MultiFrameGUIState.m_Windows;
}

void GUIState::SetEvent(const InputEvent& event)
{
    // The script layer's master event hands its record over through Internal_SetManagedEvent.
    const ScriptingMethod& makeCurrent = GetCommonScriptingClasses().makeMasterEventCurrent;
    // The call can switch m_CurrentEvent to the script's record, so it must come before the copy;
    // otherwise the event would be written to the former target.
    if (makeCurrent.method != nullptr)
    {
        ScriptingInvocationNoArgs invocation(makeCurrent);
        invocation.Invoke();
    }
    *m_CurrentEvent = event;
}

// The record is neither copied nor owned, so it must stay alive until another one is set; null
// goes back to the state's own event.
void GUIState::Internal_SetManagedEvent(InputEvent* event)
{
    m_CurrentEvent = event != nullptr ? event : &m_OwnEvent;
}

// Leaves m_ShowKeyboardControl alone, since LoadIntoGUIState brings that in from the saved
// keyboard state.
void GUIState::BeginOnGUI(ObjectGUIState& objectState)
{
    m_ObjectGUIState = &objectState;
    m_OnGUIState.m_Color = ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
    m_OnGUIState.m_BackgroundColor = ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
    m_OnGUIState.m_ContentColor = ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
    m_OnGUIState.m_Enabled = 1;
    m_OnGUIState.m_Changed = 0;
    m_OnGUIState.m_Depth = 1;
    objectState.m_IDList.BeginOnGUI();
    ++m_OnGUIDepth;
}

void GUIState::EndOnGUI()
{
    m_OnGUIState.FreeTooltips();
    // Cleared, not set back to an earlier list: ids asked for after this come straight from the
    // counter.
    m_ObjectGUIState = nullptr;
    --m_OnGUIDepth;
}

int GUIState::GetControlID(int hint, FocusType focusType)
{
    // Outside an OnGUI pass each call gives a fresh id that no later pass will match.
    if (m_ObjectGUIState == nullptr)
        return static_cast<int>(m_EternalGUIState->m_UniqueID++);
    return m_ObjectGUIState->m_IDList.GetNext(*this, hint, focusType);
}

int GUIState::GetControlID(int hint, FocusType focusType, const Rectf& rect)
{
    if (m_ObjectGUIState == nullptr)
        return static_cast<int>(m_EternalGUIState->m_UniqueID++);
    return m_ObjectGUIState->m_IDList.GetNext(*this, hint, focusType, rect);
}

void GUIState::CycleKeyboardFocus(std::vector<IDList*>& lists, bool forward)
{
    m_MultiFrameGUIState.m_KeyboardControl = GetNextKeyboardControlID(lists, forward);
}

void InitGUIState()
{
    if (gGUIState == nullptr)
        gGUIState = new GUIState();
}

void CleanupGUIState()
{
    delete gGUIState;
    gGUIState = nullptr;
}

GUIState& GetGUIState()
{
    return *gGUIState;
}

GUIState* GetGUIStatePtr()
{
    return gGUIState;
}

void ResetEternalGUIStateForTests()
{
    // Assigned in place because live states hold a pointer to this object.
    if (gEternalGUIState != nullptr)
        *gEternalGUIState = EternalGUIState();
}

// -- Event filtering and keyboard focus ------------------------------------------------------

namespace IMGUI
{
int GetEventType(const GUIState& state, const InputEvent& event)
{
    const int type = event.type;
    if (state.GetEnabled())
    {
        // Mouse drag isn't in this set, so a drag still arrives when the pointer leaves the clip
        // area.
        const bool pointerInput = type == InputEvent::kMouseDown || type == InputEvent::kMouseUp ||
                                  type == InputEvent::kDragUpdated || type == InputEvent::kDragPerform;
        if (state.m_GUIClipState.GetMouseInsideClip() || type > InputEvent::kDragPerform || !pointerInput)
            return type;
        return InputEvent::kIgnore;
    }
    if (type == InputEvent::kRepaint || type == InputEvent::kLayout || type == InputEvent::kUsed)
        return type;
    return InputEvent::kIgnore;
}

int GetEventTypeForControl(const GUIState& state, const InputEvent& event, int id)
{
    const int hot = state.GetHotControl();
    if (hot == 0)
        return GetEventType(state, event);
    const int type = event.type;
    // The hot control keeps getting its events outside the clip area or while disabled, so it can
    // see the mouse-up that ends a press. The range tests rely on the order of the InputEvent
    // values.
    const bool insideAndEnabled = state.GetEnabled() && state.m_GUIClipState.GetMouseInsideClip();
    if (type >= InputEvent::kKeyDown && type <= InputEvent::kScrollWheel)
        return insideAndEnabled || id == hot || id == state.GetKeyboardControl() ? type : InputEvent::kIgnore;
    if (type >= InputEvent::kMouseDown && type <= InputEvent::kMouseDrag)
        return insideAndEnabled || id == hot ? type : InputEvent::kIgnore;
    return type;
}
} // namespace IMGUI

int GetNextKeyboardControlID(std::vector<IDList*>& lists, bool forward)
{
    const int n = static_cast<int>(lists.size());
    int k = -1;
    for (int i = 0; i < n; ++i)
        if (lists[i]->m_HasKeyboardControl)
        {
            k = i;
            break;
        }
    if (n == 0)
        return 0;
    if (forward)
    {
        if (k >= 0 && lists[k]->m_NextKeyControl != -1)
            return lists[k]->m_NextKeyControl;
        // The search ends with list k itself, so focus wraps within a lone list. With n = 3 and k
        // = 1, forward tries lists 2, 0, 1 and backward 0, 2, 1.
        const int start = k >= 0 ? (k + 1) % n : 0;
        for (int step = 0; step < n; ++step)
        {
            const IDList& list = *lists[(start + step) % n];
            if (list.m_FirstKeyControl != -1)
                return list.m_FirstKeyControl;
        }
        return 0;
    }
    if (k >= 0 && lists[k]->m_PreviousKeyControl != -1)
        return lists[k]->m_PreviousKeyControl;
    const int start = k >= 0 ? (k - 1 + n) % n : n - 1;
    for (int step = 0; step < n; ++step)
    {
        const IDList& list = *lists[(start - step + n) % n];
        if (list.m_LastKeyControl != -1)
            return list.m_LastKeyControl;
    }
    return 0;
}
