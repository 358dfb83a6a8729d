/*
 * Delivers queued input events and repaints to the registered GUI scripts. SendQueuedEvents and
 * Repaint both go through DoGUIEvent, which loads the kept GUI state, runs the scripts and windows
 * in depth order, and saves the state again. Scripts with GUI layout first get a layout pass,
 * which also yields the depths to sort by; input then runs front to back until used, painting back
 * to front. The functions at the end connect the behaviours to this code through a table of
 * callbacks, and InitGUIManager has to run before GetGUIManager is used.
 */
#include "Runtime/IMGUI/GUIManager.h"

#include <algorithm>

#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/ZedaDurerurod.h"

namespace
{
GUIManager* gGUIManager = nullptr;
// May stay null, and may return null; in both cases no script has priority.
Component* (*gAuthorizationDialog)() = nullptr;

// A locked cursor is nowhere: nothing lies under it.
constexpr float kNowhere = -10000.0F;
constexpr int kTabCharacter = 9;
constexpr int kBackTabCharacter = 25;

bool DoBehaviourGUI(ZedaDurerurod& behaviour, GUILayoutType layout)
{
    return behaviour.DoGUI(layout, 0);
}
} // namespace

GUIManager::~GUIManager()
{
    m_GUIScripts.clear();
    // The windows kept between events go with the manager.
    m_MasterState.Reset();
}

void GUIManager::SetAuthorizationDialogFunction(Component* (*function)())
{
    gAuthorizationDialog = function;
}

void GUIManager::AddGUIScript(BehaviourListNode& node)
{
    m_GUIScripts.push_back(node);
}

void GUIManager::SendQueuedEvents()
{
    GUIEventManager& queue = GetGUIEventManager();
    // Kept for Repaint, which has no event of its own. It is read before the loop, because used
    // events leave the queue afterwards; a mouse move counts here although it isn't delivered
    // below.
    if (queue.GetEventCount() > 0)
        m_LastInputEvent = queue.GetEventAtIndex(queue.GetEventCount() - 1);
    m_UsedEvents.clear();
    InputEvent copy;
    for (int i = 0; i < queue.GetEventCount(); ++i)
    {
        copy = queue.GetEventAtIndex(i);
        if (copy.type == InputEvent::kMouseMove)
            continue;
        // Works on a copy, whose type tells afterwards whether the event was used.
        DoGUIEvent(copy, true);
        if (copy.type == InputEvent::kUsed)
            m_UsedEvents.push_back(i);
    }
    // Highest index first, so that the lower ones stay valid.
    for (auto it = m_UsedEvents.rbegin(); it != m_UsedEvents.rend(); ++it)
        queue.RemoveEventAtIndex(*it);
}

void GUIManager::Repaint()
{
    // Cleared before painting, so that the flag does not linger from an earlier frame.
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(false);
    // Takes mouse position and modifiers from the last queued event, changing just the type.
    InputEvent copy = m_LastInputEvent;
    copy.type = InputEvent::kRepaint;
    DoGUIEvent(copy, false);
}

void GUIManager::DoGUIEvent(InputEvent& inputEvent, bool isInputEvent)
{
    GUIState& state = GetGUIState();
    state.SetEvent(inputEvent);
    m_MasterState.LoadIntoGUIState(state);
    InputEvent& event = state.GetCurrentEvent();

    if (m_GUIScripts.empty())
    {
        // With no script there is nothing to hold the mouse, so the flag is dropped; the state is
        // still saved to match the load above.
        m_MouseUsed = false;
        m_MasterState.SaveFromGUIState(state);
        inputEvent.type = event.type;
        return;
    }
    if (ScreenManager* screen = GetScreenManagerPtr(); screen != nullptr && screen->GetLockCursor())
    {
        event.mousePosition[0] = kNowhere;
        event.mousePosition[1] = kNowhere;
    }
    int focusDirection = 0;
    // Decided before any script runs, because scripts may change the event. Shift gives -1 for
    // backwards, otherwise 1; 0 means no focus change.
    if (event.type == InputEvent::kKeyDown &&
        (event.character == kTabCharacter || event.character == kBackTabCharacter))
        focusDirection = (event.modifiers & kEventModifierShift) != 0 ? -1 : 1;
    // The layout pass overwrites the event's type, so the later steps rely on this copy.
    const int arrivedType = event.type;

    // While an authorization request waits, its dialog alone gets the event.
    ZedaDurerurod* dialog = nullptr;
    if (gAuthorizationDialog != nullptr)
        if (Component* component = gAuthorizationDialog())
            dialog = dynamic_cast<ZedaDurerurod*>(component);

    bool eventUsed = false;
    m_LayoutScripts.clear();
    for (ListNode<Behaviour>* node = m_GUIScripts.begin(); node != m_GUIScripts.end();)
    {
        // The call may unlink the node: step first.
        ListNode<Behaviour>* next = node->GetNext();
        auto* behaviour = static_cast<ZedaDurerurod*>(node->GetData());
        if (dialog != nullptr && behaviour != dialog)
        {
            node = next;
            continue;
        }
        // Scripts without layout run at once in list order, so they come before the layout scripts
        // for input and lie beneath them when painting. After one uses the event, the remaining
        // ones of this kind are skipped.
        if (behaviour->GetUseGUILayout())
            m_LayoutScripts.push_back(behaviour);
        else if (!eventUsed)
            eventUsed = DoBehaviourGUI(*behaviour, kGUILayoutNone);
        node = next;
    }

    IMGUI::GUIWindowState* windows = state.m_MultiFrameGUIState.m_Windows;
    // Read once, ahead of the layout pass, so a modal window opened or closed during this event
    // does not change its order halfway.
    const bool hasModal = windows != nullptr && windows->m_ModalWindow != nullptr;
    const bool ignoreModal = !hasModal;
    m_SortedScripts.clear();
    if (!m_LayoutScripts.empty())
    {
        // Each layout script runs once with a layout event before it sees the real one, even if a
        // script without layout has used that already.
        event.type = InputEvent::kLayout;
        IMGUI::BeginWindows(state, true, ignoreModal);
        for (ZedaDurerurod* behaviour : m_LayoutScripts)
        {
            DoBehaviourGUI(*behaviour, kGUILayoutOn);
            // The depth is read right after the call, as it lies in shared state that the next
            // script's call can change.
            m_SortedScripts.push_back(SortedScript{state.m_OnGUIState.m_Depth, behaviour});
        }
        // Windows run outside any script's OnGUI, so the clip stack needs a root entry of its own;
        // without one, pushing a clip area would be refused.
        state.m_GUIClipState.BeginOnGUI(event);
        IMGUI::EndWindows(state, ignoreModal);
        state.m_GUIClipState.EndOnGUI(event);
        // Lowest depth, the frontmost, comes first; the stable sort keeps scripts of equal depth
        // in list order.
        std::stable_sort(m_SortedScripts.begin(), m_SortedScripts.end(),
                         [](const SortedScript& a, const SortedScript& b) { return a.depth < b.depth; });
        event.type = arrivedType;
    }

    const int count = static_cast<int>(m_SortedScripts.size());
    if (isInputEvent)
    {
        // Carries the flag over from earlier input events; a repaint clears it.
        state.m_MouseUsed = m_MouseUsed ? 1 : 0;
        if (count > 0 && !eventUsed)
        {
            // Where the windows get the event: before the first entry deeper than 0 (or before the
            // last entry), or before the first one with a modal window.
            int windowsAt = count - 1;
            if (hasModal)
                windowsAt = 0;
            else
                for (int i = 0; i < count; ++i)
                    if (m_SortedScripts[i].depth > 0)
                    {
                        windowsAt = i;
                        break;
                    }
            for (int i = 0; i < count && !eventUsed; ++i)
            {
                if (i == windowsAt)
                    IMGUI::BeginWindows(state, true, ignoreModal);
                eventUsed = DoBehaviourGUI(*m_SortedScripts[i].behaviour, kGUILayoutOn);
                // Checked even when the script has just used the event, so that every BeginWindows
                // in this loop gets its EndWindows.
                if (i == windowsAt)
                    IMGUI::EndWindows(state, ignoreModal);
            }
        }
        // A press that no script used takes the keyboard focus away; 0 stands for no control.
        if (arrivedType == InputEvent::kMouseDown && !eventUsed)
            state.SetKeyboardControl(0);
        // Relies on the order of the event type constants: those from kMouseMove upwards leave the
        // flag alone.
        if (arrivedType < InputEvent::kMouseMove)
            state.m_MouseUsed = (state.m_MouseUsed != 0 || eventUsed) ? 1 : 0;
    }
    else
    {
        state.m_MouseUsed = 0;
        m_MouseUsed = false;
        IMGUI::BeginWindows(state, true, ignoreModal);
        bool windowsPainted = false;
        // Paints from the deepest script to the frontmost. With depths -1, 0, 3, 7 the order is 7,
        // 3, windows, 0, -1. The deepest script is painted before the windows whatever its depth,
        // which mirrors the place the windows take for input.
        for (int i = count - 1; i >= 0; --i)
        {
            DoBehaviourGUI(*m_SortedScripts[i].behaviour, kGUILayoutOn);
            const bool frontmost = i == 0;
            if (!windowsPainted && (frontmost || m_SortedScripts[i - 1].depth < 1))
            {
                state.m_GUIClipState.BeginOnGUI(event);
                IMGUI::EndWindows(state, ignoreModal);
                state.m_GUIClipState.EndOnGUI(event);
                windowsPainted = true;
            }
        }
        // Painted last, so that it covers all scripts and other windows.
        if (hasModal)
        {
            state.m_GUIClipState.BeginOnGUI(event);
            IMGUI::RepaintModalWindow(state);
            state.m_GUIClipState.EndOnGUI(event);
        }
    }

    if (focusDirection != 0 && !eventUsed && count > 0)
    {
        m_FocusLists.clear();
        // A focused window keeps tabbing within its own controls; otherwise the controls of all
        // layout scripts form one sequence in depth order.
        if (IMGUI::GUIWindow* focused = IMGUI::GetFocusedWindow(state))
            m_FocusLists.push_back(&focused->m_WindowGUIState.m_IDList);
        else
            for (const SortedScript& script : m_SortedScripts)
                if (ObjectGUIState* objectState = script.behaviour->GetObjectGUIState())
                    m_FocusLists.push_back(&objectState->m_IDList);
        state.CycleKeyboardFocus(m_FocusLists, focusDirection == 1);
    }

    m_MasterState.SaveFromGUIState(state);
    m_MasterState.EndFrame();
    m_MouseUsed = state.m_MouseUsed != 0;
    // Hands the type back to the caller, which is where SendQueuedEvents looks for kUsed.
    inputEvent.type = event.type;
}

// Registered scripts stay in the list.
void GUIManager::ResetForTests()
{
    m_MasterState.Reset();
    m_LastInputEvent.Init();
    m_MouseUsed = false;
}

void InitGUIManager()
{
    InitGUIState();
    if (gGUIManager == nullptr)
        gGUIManager = new GUIManager();
}

void CleanupGUIManager()
{
    CleanupGUIState();
    delete gGUIManager;
    gGUIManager = nullptr;
}

// Dereferences without a check, so it is valid only between InitGUIManager and CleanupGUIManager;
// elsewhere use GetGUIManagerPtr.
GUIManager& GetGUIManager()
{
    return *gGUIManager;
}

GUIManager* GetGUIManagerPtr()
{
    return gGUIManager;
}

namespace
{
// Without a manager the node is silently left out of any list.
void AddGUIScriptToManager(BehaviourListNode& node)
{
    if (gGUIManager != nullptr)
        gGUIManager->AddGUIScript(node);
}
// The state belongs to whoever asked for it and goes back through DeleteObjectGUIState.
ObjectGUIState* CreateObjectGUIState()
{
    return new ObjectGUIState();
}
void DeleteObjectGUIState(ObjectGUIState* state)
{
    delete state;
}
// The clip stack is opened before the GUI state, and EndBehaviourOnGUI closes them in the reverse
// order.
void BeginBehaviourOnGUI(ObjectGUIState& objectState)
{
    GUIState& state = GetGUIState();
    state.m_GUIClipState.BeginOnGUI(state.GetCurrentEvent());
    state.BeginOnGUI(objectState);
}
void EndBehaviourOnGUI()
{
    GUIState& state = GetGUIState();
    state.EndOnGUI();
    state.m_GUIClipState.EndOnGUI(state.GetCurrentEvent());
}
// A throw can leave clip areas pushed, so the stack is emptied without the balance check that
// EndOnGUI makes.
void EndBehaviourOnGUIThroughException()
{
    GUIState& state = GetGUIState();
    state.m_GUIClipState.EndThroughException();
    state.EndOnGUI();
}
int CurrentEventType()
{
    GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->GetCurrentEvent().type : InputEvent::kIgnore;
}
} // namespace

void InstallGUIServices()
{
    // Starts from the installed table, so that callbacks not set here survive when the whole table
    // is written back.
    ZedaDurerurodServices services = GetZedaDurerurodServices();
    services.addGUIScript = &AddGUIScriptToManager;
    services.createObjectGUIState = &CreateObjectGUIState;
    services.deleteObjectGUIState = &DeleteObjectGUIState;
    services.beginOnGUI = &BeginBehaviourOnGUI;
    services.endOnGUI = &EndBehaviourOnGUI;
    services.endOnGUIThroughException = &EndBehaviourOnGUIThroughException;
    services.currentEventType = &CurrentEventType;
    SetZedaDurerurodServices(&services);
}
