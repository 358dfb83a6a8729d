#pragma once
// The engine side of the immediate-mode GUI: the list of behaviours with OnGUI, and the dispatch
// of every queued input event and of the repaint to them. Each event gets a layout pass first;
// the behaviours then see it ordered by their GUI depth, with the GUI windows placed among them,
// Tab moves keyboard focus, and the manager reports whether the GUI used the mouse.
//
// InstallGUIServices connects the GUI to the script behaviours: their GUI list, GUI states and
// the OnGUI pass around each script call.
#include <vector>

#include "Runtime/BaseClasses/GameObject.h" // ListT, ListNode
#include "Runtime/GameCode/Behaviour.h"     // BehaviourListNode
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"

class ZedaDurerurod;
class Component;

class GUIManager
{
public:
    GUIManager() = default;
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    struct SortedScript
    {
        int depth;
        ZedaDurerurod* behaviour;
    };

    void AddGUIScript(BehaviourListNode& node);
    void SendQueuedEvents();
    void Repaint();
    // On return the event's type is the one the current event ended with (12 when used).
    void DoGUIEvent(InputEvent& event, bool isInputEvent);
    bool GetMouseUsed() const { return m_MouseUsed; }
    GUIKeyboardState& GetMasterState() { return m_MasterState; }
    // Tests: keyboard state, windows and the last event back to their first values.
    void ResetForTests();

    // While a user-authorization request waits, only the dialog's script component gets GUI
    // events; the player installs the lookup (null: none).
    static void SetAuthorizationDialogFunction(Component* (*function)());

private:
    ListT<Behaviour> m_GUIScripts;
    bool m_MouseUsed = false;
    std::vector<SortedScript> m_SortedScripts;
    std::vector<ZedaDurerurod*> m_LayoutScripts;
    std::vector<IDList*> m_FocusLists;
    std::vector<int> m_UsedEvents; // queue indices of the events the GUI used this frame
    InputEvent m_LastInputEvent;
    GUIKeyboardState m_MasterState;
};

void InitGUIManager();
void CleanupGUIManager();
GUIManager& GetGUIManager();
// Null before InitGUIManager and after CleanupGUIManager.
GUIManager* GetGUIManagerPtr();

// The script behaviours' GUI services.
void InstallGUIServices();
