// The standalone module (allowed on this touch device) and the touch module over the real input
// manager and touch table: click counting, press and release on different objects, repeated
// moves, navigation switched off, a used update-selected event, and a tap within one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Input/InputManager.h"
#include "scripting-api/ui/event-systems/PhysicsRaycaster.h"
#include "scripting-api/ui/event-systems/StandaloneInputModule.h"
#include "scripting-api/ui/event-systems/TouchInputModule.h"
#include "tests/scripting-api/ui/event-systems/UIEventProbes.h"
#include "tests/scripting-api/ui/event-systems/UIEventWorld.h"

namespace
{
namespace K = KestoEngine;
using namespace KestoEngine::EventSystems;
using uievents::Heard;
using Lines = std::vector<std::string>;

class StandaloneModuleTest : public uievents::UIEventWorld
{
protected:
    void SetUp() override
    {
        UIEventWorld::SetUp();
        m_System = NewEventSystem();
        m_Module = m_System->get_gameObject()->AddComponent<StandaloneInputModule>();
        m_Module->set_allowActivationOnMobileDevice(true);
        NewCamera("camera", 0)->get_gameObject()->AddComponent<PhysicsRaycaster>();
    }
    // Moves the mouse, which makes the module the running one (that frame processes nothing).
    void Activate()
    {
        MouseAt(K::Vector2(1, 1));
        Frame();
        ASSERT_EQ(m_Module, m_System->get_currentInputModule());
        Heard().clear();
    }
    // A press in a frame 0.01 s after the last, the release `holdSeconds` later.
    void Click(K::Vector2 at, double holdSeconds = 0.05)
    {
        MouseAt(at);
        MouseButton(0, true);
        Frame(0.01);
        MouseButton(0, false);
        Frame(holdSeconds);
    }

    EventSystem* m_System = nullptr;
    StandaloneInputModule* m_Module = nullptr;
};

TEST_F(StandaloneModuleTest, PressesCloserThanThreeTenthsOfASecondCountAsOneClickSeries)
{
    struct Case
    {
        const char* name;
        double apart;
        int clickCount;
    };
    const Case cases[] = {{"0.25 s", 0.25, 2}, {"0.35 s", 0.35, 1}};
    K::GameObject* button = NewBox("button", 0, 0, 10);
    auto* probe = button->AddComponent<uievents::PressProbe>();
    Activate();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Frame(1.0); // well apart from any earlier press
        Click(PixelOf(0, 0), 0.05);
        EXPECT_EQ(1, probe->m_LastClickCount);
        // The next press comes `apart` after this one.
        Frame(c.apart - 0.05 - 0.01);
        Click(PixelOf(0, 0), 0.05);
        EXPECT_EQ(c.clickCount, probe->m_LastClickCount);
    }
}

TEST_F(StandaloneModuleTest, AReleaseOverAnotherObjectGivesUpToThePressedDropToTheOtherAndNoClick)
{
    NewBox("A", -100, 0, 10)->AddComponent<uievents::PressProbe>();
    NewBox("B", 100, 0, 10)->AddComponent<uievents::DropProbe>();
    Activate();
    MouseAt(PixelOf(-100, 0));
    MouseButton(0, true);
    Frame();
    MouseAt(PixelOf(100, 0));
    Frame();
    MouseButton(0, false);
    Frame();
    EXPECT_EQ((Lines{"A:OnPointerDown", "A:OnInitializePotentialDrag", "A:OnBeginDrag", "A:OnDrag", "A:OnPointerUp",
                     "B:OnDrop", "A:OnEndDrag"}),
              Heard());
}

TEST_F(StandaloneModuleTest, TheMouseHoversAndScrollsTheObjectUnderIt)
{
    NewBox("B", 0, 0, 10)->AddComponent<uievents::AllEvents>();
    Activate();
    struct Step
    {
        const char* name;
        K::Vector2 at;
        K::Vector2 scroll;
        Lines heard;
    };
    const Step steps[] = {
        {"still: nothing", K::Vector2(1, 1), K::Vector2(0, 0), {}},
        {"onto the box", PixelOf(0, 0), K::Vector2(0, 0), {"B:OnPointerEnter"}},
        {"scrolling over it", PixelOf(0, 0), K::Vector2(0, 2), {"B:OnScroll"}},
        {"off it", K::Vector2(1, 1), K::Vector2(0, 0), {"B:OnPointerExit"}},
    };
    for (const Step& st : steps)
    {
        SCOPED_TRACE(st.name);
        Heard().clear();
        MouseAt(st.at);
        s_Input->SetScrollDelta(st.scroll.x, st.scroll.y);
        Frame();
        EXPECT_EQ(st.heard, Heard());
    }
}

TEST_F(StandaloneModuleTest, AHeldAxisMovesAtOnceThenAtTheRepeatRate)
{
    K::GameObject* selected = NewObject("S");
    selected->AddComponent<uievents::AllEvents>();
    m_System->SetSelectedGameObject(selected);
    Activate();
    Heard().clear();
    Key(K::KeyCode::RightArrow, true);
    std::vector<int> movedFrames;
    for (int frame = 1; frame <= 7; ++frame)
    {
        const size_t before = Heard().size();
        Frame(0.04);
        for (size_t i = before; i < Heard().size(); ++i)
            if (Heard()[i].rfind("S:OnMove", 0) == 0)
                movedFrames.push_back(frame);
    }
    // Frames 0.04 s apart: at once, then past 0.1 s after each move.
    EXPECT_EQ((std::vector<int>{1, 4, 7}), movedFrames);
    EXPECT_EQ(3, std::count(Heard().begin(), Heard().end(), "S:OnMove:1 0 2")) << "(1, 0), Right";
}

TEST_F(StandaloneModuleTest, ASmallAxisCountsFullyOnItsButtonDownFrameOnly)
{
    K::GameObject* selected = NewObject("S");
    selected->AddComponent<uievents::AllEvents>();
    m_System->SetSelectedGameObject(selected);
    Activate();
    // Both arrows held: the key axis reads 0 and the stick's 0.3 is the raw value.
    Joystick(0, 0.3f);
    Key(K::KeyCode::LeftArrow, true);
    Key(K::KeyCode::RightArrow, true);
    Heard().clear();
    Frame(0.02);
    Frame(0.2);
    Lines moves;
    for (const std::string& line : Heard())
        if (line.rfind("S:OnMove", 0) == 0)
            moves.push_back(line);
    // Right (2) on the button-down frame; later 0.3 inside the dead zone: no direction (4), still sent.
    EXPECT_EQ((Lines{"S:OnMove:1 0 2", "S:OnMove:0.3 0 4"}), moves);
}

TEST_F(StandaloneModuleTest, UpdateSelectedGoesFirstAndCanSuppressNavigation)
{
    struct Case
    {
        const char* name;
        bool navigation;
        bool use;
        Lines heard;
    };
    const Case cases[] = {
        {"navigation on", true, false, {"S:OnUpdateSelected", "S:OnMove", "S:OnSubmit", "S:OnCancel"}},
        {"navigation off", false, false, {"S:OnUpdateSelected"}},
        {"update-selected used", true, true, {"S:OnUpdateSelected"}},
    };
    K::GameObject* selected = NewObject("S");
    auto* user = selected->AddComponent<uievents::UpdateUser>();
    m_System->SetSelectedGameObject(selected);
    Activate();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_System->set_sendNavigationEvents(c.navigation);
        user->m_Use = c.use;
        Frame(1.0);
        Key(K::KeyCode::Return, true);
        Key(K::KeyCode::Escape, true);
        Key(K::KeyCode::RightArrow, true);
        Heard().clear();
        Frame();
        EXPECT_EQ(c.heard, Heard());
        Key(K::KeyCode::Return, false);
        Key(K::KeyCode::Escape, false);
        Key(K::KeyCode::RightArrow, false);
        Frame();
    }
}

TEST_F(StandaloneModuleTest, NothingSelectedSendsNoNavigationAndDeactivationClearsTheSelection)
{
    K::GameObject* first = NewObject("First");
    first->AddComponent<uievents::AllEvents>();
    m_System->set_firstSelectedGameObject(first);
    Activate();
    EXPECT_EQ(first, m_System->get_currentSelectedGameObject()) << "activation selects the first selected";
    m_System->SetSelectedGameObject(nullptr);
    Heard().clear();
    Key(K::KeyCode::Return, true);
    Frame();
    EXPECT_TRUE(Heard().empty());
    m_System->SetSelectedGameObject(first);
    m_System->set_enabled(false);
    EXPECT_EQ(nullptr, m_System->get_currentSelectedGameObject());
    EXPECT_EQ("First:OnDeselect", Heard().back());
}

class TouchModuleTest : public StandaloneModuleTest
{
protected:
    void SetUp() override
    {
        UIEventWorld::SetUp();
        m_System = NewEventSystem();
        m_Touch = m_System->get_gameObject()->AddComponent<TouchInputModule>();
        NewCamera("camera", 0)->get_gameObject()->AddComponent<PhysicsRaycaster>();
    }
    TouchInputModule* m_Touch = nullptr;
};

TEST_F(TouchModuleTest, ATouchThatBeginsAndEndsInOneFrameTapsAndLeavesNoRecord)
{
    NewBox("button", 0, 0, 10)->AddComponent<uievents::PressProbe>();
    // The tap makes the module the running one in its first frame, which processes nothing; the
    // device reports a touch that began and ended in one frame as ended in the next, so the module
    // first meets the finger already ended.
    Touch(0, kBegan, PixelOf(0, 0));
    Touch(0, kEnded, PixelOf(0, 0));
    Frame();
    ASSERT_EQ(m_Touch, m_System->get_currentInputModule());
    EXPECT_TRUE(Heard().empty());
    Frame();
    EXPECT_EQ((Lines{"button:OnPointerDown", "button:OnInitializePotentialDrag", "button:OnPointerUp",
                     "button:OnPointerClick"}),
              Heard());
    EXPECT_EQ(nullptr, m_Touch->GetLastPointerEventData(0));
    EXPECT_FALSE(m_System->IsPointerOverGameObject(0));
}
} // namespace
