#pragma once
// The world of a GUI test: the script-behaviour world with a recording device as the graphics
// device, the GUI manager and state fresh, no queued events, the GUI's services installed, and
// behaviours whose OnGUI is C++: each draws a button at the rectangle the test gives it (clicks
// counted), takes the depth the test gives it, and records the events it saw.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Input/InputEvent.h"
#include "tests/Runtime/Mono/ZedaDurerurodTestSupport.h"

// An input event of the type at the mouse position, with a character for key events.
inline InputEvent MakeGUIEvent(int type, float x, float y, uint16_t character = 0)
{
    InputEvent event;
    event.type = type;
    event.mousePosition[0] = x;
    event.mousePosition[1] = y;
    event.character = character;
    return event;
}

class GUIWorld : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        SetGfxDevice(&device);
        InitGUIManager();
        GetGUIManager().ResetForTests();
        ResetEternalGUIStateForTests();
        GetGUIEventManager().ClearEvents();
        InstallGUIServices();
        // Each behaviour's OnGUI: a button at its rectangle (when it has one), its depth, and a
        // record of the event it saw.
        BehaviourProbes::GUIAction() = [this](ZedaDurerurod& behaviour) {
            GUIState& state = GetGUIState();
            const int id = behaviour.GetInstanceID();
            if (depths.count(id))
                state.m_OnGUIState.m_Depth = depths[id];
            seen.push_back({id, state.GetCurrentEvent().type});
            if (buttons.count(id) && IMGUI::GUIButton(state, buttons[id], GUIContent(), style))
                ++clicks[id];
        };
    }
    void TearDown() override
    {
        GetGUIEventManager().ClearEvents();
        ScriptBehaviourTest::TearDown();
        SetGfxDevice(nullptr);
    }
    ZedaDurerurod* NewDrawer(const char* name) { return AddBehaviour<BehaviourProbes::Drawer>(NewGameObject(name)); }
    // The behaviours in the order they saw events of `type`.
    std::vector<int> SawType(int type) const
    {
        std::vector<int> ids;
        for (const auto& [id, t] : seen)
            if (t == type)
                ids.push_back(id);
        return ids;
    }

    RecordingGfxDevice device;
    GUIStyle style;
    std::map<int, Rectf> buttons;
    std::map<int, int> depths;
    std::map<int, int> clicks;
    std::vector<std::pair<int, int>> seen;
};
