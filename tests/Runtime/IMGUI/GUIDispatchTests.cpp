// The GUI manager's dispatch to script behaviours whose OnGUI is C++: queued events, used ones
// leaving the queue, depth order, focus on empty clicks, and buttons pressed and released.
#include <gtest/gtest.h>

#include <map>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "tests/Runtime/Mono/ZedaDurerurodTestSupport.h"

namespace
{
using BehaviourProbes::Drawer;

InputEvent MakeEvent(int type, float x, float y, uint16_t character = 0)
{
    InputEvent event;
    event.type = type;
    event.mousePosition[0] = x;
    event.mousePosition[1] = y;
    event.character = character;
    return event;
}

class GUIDispatchTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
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
    }
    ZedaDurerurod* NewDrawer(const char* name) { return AddBehaviour<Drawer>(NewGameObject(name)); }
    // The behaviours in the order they saw events of `type`.
    std::vector<int> SawType(int type) const
    {
        std::vector<int> ids;
        for (const auto& [id, t] : seen)
            if (t == type)
                ids.push_back(id);
        return ids;
    }

    GUIStyle style;
    std::map<int, Rectf> buttons;
    std::map<int, int> depths;
    std::map<int, int> clicks;
    std::vector<std::pair<int, int>> seen;
};

TEST_F(GUIDispatchTest, AUsedMouseDownLeavesTheQueueAndAnUnusedKeyDownStays)
{
    ZedaDurerurod* a = NewDrawer("a");
    buttons[a->GetInstanceID()] = Rectf(0, 0, 50, 20);
    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kMouseDown, 10, 10));
    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kKeyDown, 10, 10, 'x'));
    GetGUIManager().SendQueuedEvents();
    ASSERT_EQ(1, GetGUIEventManager().GetEventCount());
    EXPECT_EQ(InputEvent::kKeyDown, GetGUIEventManager().GetEventAtIndex(0).type);
    EXPECT_TRUE(GetGUIManager().GetMouseUsed());
}

TEST_F(GUIDispatchTest, AMouseMoveIsNeverDispatched)
{
    NewDrawer("a");
    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kMouseMove, 10, 10));
    GetGUIManager().SendQueuedEvents();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(1, GetGUIEventManager().GetEventCount());
}

TEST_F(GUIDispatchTest, EqualDepthsKeepEnableOrderFirstGetsInputAndIsPaintedLast)
{
    const int a = NewDrawer("a")->GetInstanceID();
    const int b = NewDrawer("b")->GetInstanceID();
    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kKeyDown, 0, 0, 'x'));
    GetGUIManager().SendQueuedEvents();
    GetGUIManager().Repaint();
    EXPECT_EQ((std::vector<int>{a, b, a, b}), SawType(InputEvent::kLayout));
    EXPECT_EQ((std::vector<int>{a, b}), SawType(InputEvent::kKeyDown));
    EXPECT_EQ((std::vector<int>{b, a}), SawType(InputEvent::kRepaint));
}

TEST_F(GUIDispatchTest, AClickOnEmptySpaceClearsKeyboardFocus)
{
    NewDrawer("a");
    GetGUIManager().GetMasterState().m_KeyboardControl = 77;
    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kMouseDown, 300, 300));
    GetGUIManager().SendQueuedEvents();
    EXPECT_EQ(0, GetGUIManager().GetMasterState().m_KeyboardControl);
}

TEST_F(GUIDispatchTest, PressedInsideReleasedOutsideIsNoClickButTheMouseUpIsUsed)
{
    ZedaDurerurod* a = NewDrawer("a");
    const int id = a->GetInstanceID();
    buttons[id] = Rectf(0, 0, 50, 20);
    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kMouseDown, 10, 10));
    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kMouseUp, 200, 200));
    GetGUIManager().SendQueuedEvents();
    EXPECT_EQ(0, clicks[id]);
    EXPECT_EQ(0, GetGUIEventManager().GetEventCount()) << "both used";

    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kMouseDown, 10, 10));
    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kMouseUp, 12, 12));
    GetGUIManager().SendQueuedEvents();
    EXPECT_EQ(1, clicks[id]);
}

TEST_F(GUIDispatchTest, LowerDepthsGetInputFirst)
{
    const int a = NewDrawer("a")->GetInstanceID();
    const int b = NewDrawer("b")->GetInstanceID();
    depths[a] = 5;
    depths[b] = -5;
    GetGUIEventManager().QueueEvent(MakeEvent(InputEvent::kKeyDown, 0, 0, 'x'));
    GetGUIManager().SendQueuedEvents();
    EXPECT_EQ((std::vector<int>{b, a}), SawType(InputEvent::kKeyDown));
}
} // namespace
