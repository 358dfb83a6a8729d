// The display list's entry points and touch input: finger ids, phases across frames, position
// conversion, stale touches and the simulated mouse.
#include <gtest/gtest.h>

#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "tests/Support/LogCapture.h"

namespace
{
// The list passed with the latest notification. The pointers are not owned here; they serve for
// counting and comparing.
std::vector<DisplayConnection*> gNotified;
void RecordList(const std::vector<DisplayConnection*>& displays)
{
    gNotified = displays;
}

TEST(DisplayList, EntryPointsAnswerSizesAndApplyRequestsAfterPresent)
{
    InitializeDisplays(640, 1136);
    SetDisplayListChangedCallback(&RecordList);
    EXPECT_EQ(1, KestoDisplayManager_DisplayCount());
    DisplayConnection* main = GetMainDisplay();
    int w = 0, h = 0;
    KestoDisplayManager_DisplaySystemResolution(main, &w, &h);
    EXPECT_EQ(640, w);
    EXPECT_EQ(1136, h);

    DisplayConnection* external = ConnectDisplay(1920, 1080);
    // The callback receives the whole list and not just the change: the main display stays at
    // index 0 and the new one follows at index 1.
    ASSERT_EQ(2u, gNotified.size());
    EXPECT_EQ(external, gNotified[1]);
    // Only stores the request. The target stays 1920 x 1080 until PresentDisplay applies it, and
    // the requested size is still readable afterwards.
    KestoDisplayManager_SetRenderingResolution(external, 1280, 720);
    KestoDisplayManager_DisplaySystemResolution(external, &w, &h);
    EXPECT_EQ(1920u, external->targetWidth) << "the old size stays until the next present";
    PresentDisplay(external);
    EXPECT_EQ(1280u, external->targetWidth);
    EXPECT_EQ(720u, external->targetHeight);
    EXPECT_EQ(1280.0, external->requestedWidth);
    EXPECT_EQ(0, KestoDisplayManager_ActivateDisplay(external));

    int untouched = -7;
    // The address 0x10 points to no object, so it may only be compared with the listed displays
    // and never followed. The sentinel -7 shows that the width was not written.
    KestoDisplayManager_DisplaySystemResolution(reinterpret_cast<void*>(0x10), &untouched, nullptr);
    EXPECT_EQ(-7, untouched) << "a handle that is not in the list answers nothing";
    DisconnectDisplay(external);
    EXPECT_EQ(1u, gNotified.size());
    // After the disconnect the pointer serves only as a value to look up.
    EXPECT_FALSE(KestoDisplayManager_DisplayAvailable(external));
    SetDisplayListChangedCallback(nullptr);
}

// Touches on a 320 x 480-point view of a 640 x 960-pixel screen.
class TouchTest : public ::testing::Test
{
protected:
    // Runs once for the suite, because the classes must be registered and initialized before SetUp
    // can produce an InputManager.
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void SetUp() override
    {
        // The manager is made and put into the context before the touch layer starts, since
        // InputProcess feeds the simulated mouse into it.
        m_Input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
        SetManagerPtrInContext(ManagerContext::kInputManager, m_Input);
        iphone::SetTouchScreenSize(640, 960);
        iphone::InputInit();
    }
    void TearDown() override
    {
        // Undoes SetUp backwards: the touch layer stops and the context lets go of the manager
        // before the object itself is destroyed.
        iphone::InputShutdown();
        SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
        DestroySingleObject(m_Input);
    }
    // One touch callback with the given touches; every finger still down counts as reported.
    void Event(std::vector<PlatformTouch> touches, std::vector<const void*> all = {})
    {
        // Without a second argument only the fingers passed count as being on the screen. A test
        // that keeps another finger down must name it in that list, or its touch is cancelled as
        // stale.
        if (all.empty())
            for (const PlatformTouch& t : touches)
                all.push_back(t.owner);
        iphone::OnProcessTouchEvents(touches.data(), touches.size(), all.data(), all.size());
    }
    static PlatformTouch T(int finger, int phase, float x, float y, double time = 0.0)
    {
        // The address in gFingers identifies the finger across callbacks. Previous and current
        // position are equal, so a touch has no movement until a test changes previousX or
        // previousY. The 320 x 480 view on the 640 x 960 screen makes one point two pixels.
        return PlatformTouch{&gFingers[finger], phase, time, 1, x, y, x, y, 320.0f, 480.0f};
    }
    Touch Get(unsigned i)
    {
        Touch t{};
        EXPECT_TRUE(GetTouch(i, t));
        return t;
    }
    // Only the addresses matter, as distinct finger identities; the values are not used.
    static int gFingers[8];
    InputManager* m_Input = nullptr;
};
int TouchTest::gFingers[8];

TEST_F(TouchTest, QuickTapIsBeganThenEndedWithOneFingerId)
{
    Event({T(0, kTouchBegan, 10, 10)});
    Event({T(0, kTouchEnded, 10, 10)});
    // Both callbacks came before the first frame was processed. The end must wait for the next
    // frame, or the game would never see the touch begin.
    InputProcess();
    ASSERT_EQ(1u, GetTouchCount());
    EXPECT_EQ(kTouchBegan, Get(0).m_Phase);
    InputProcess();
    ASSERT_EQ(1u, GetTouchCount());
    EXPECT_EQ(kTouchEnded, Get(0).m_Phase);
    EXPECT_EQ(0, Get(0).m_FingerId);
    InputProcess();
    EXPECT_EQ(0u, GetTouchCount()) << "a finished touch is reported once";
    Touch t{};
    EXPECT_FALSE(GetTouch(0, t));
}

TEST_F(TouchTest, StillFingerIsStationaryThenMoved)
{
    Event({T(0, kTouchBegan, 10, 10)});
    InputProcess();
    // A second frame without any callback turns the began touch into a stationary one.
    InputProcess();
    EXPECT_EQ(kTouchStationary, Get(0).m_Phase);
    EXPECT_EQ(0.0f, Get(0).m_PositionDelta[0]);
    PlatformTouch moved = T(0, kTouchMoved, 20, 10);
    moved.previousX = 10;
    Event({moved});
    InputProcess();
    EXPECT_EQ(kTouchMoved, Get(0).m_Phase);
    EXPECT_FLOAT_EQ(20.0f, Get(0).m_PositionDelta[0]) << "10 points are 20 pixels";
}

TEST_F(TouchTest, PositionsConvertToBottomLeftPixels)
{
    Event({T(0, kTouchBegan, 0, 0), T(1, kTouchBegan, 320, 480)});
    InputProcess();
    ASSERT_EQ(2u, GetTouchCount());
    EXPECT_EQ(0.0f, Get(0).m_Position[0]);
    // The vertical axis is flipped after scaling: a touch at the top gives 960 - 0 = 960, and one
    // at 480 points gives 960 - 2 * 480 = 0. The raw position checked below keeps the 480 as
    // delivered.
    EXPECT_EQ(960.0f, Get(0).m_Position[1]);
    EXPECT_EQ(640.0f, Get(1).m_Position[0]);
    EXPECT_EQ(0.0f, Get(1).m_Position[1]);
    EXPECT_EQ(480.0f, Get(1).m_RawPosition[1]);
    Touch t{};
    EXPECT_FALSE(GetTouch(2, t)) << "index equal to the count";
}

TEST_F(TouchTest, LowestFreeSlotIsReusedOnlyInALaterFrame)
{
    Event({T(0, kTouchBegan, 1, 1), T(1, kTouchBegan, 2, 2)});
    InputProcess();
    // Slot 0 still has to report the end of finger 0, so it cannot go to finger 2 in the same
    // frame; that finger gets slot 2. One frame later slot 0 is free, and finger 3 takes it as the
    // lowest.
    Event({T(0, kTouchEnded, 1, 1)}, {&gFingers[0], &gFingers[1]});
    Event({T(2, kTouchBegan, 3, 3)}, {&gFingers[1], &gFingers[2]}); // same event frame as the lift
    InputProcess();
    Event({T(3, kTouchBegan, 4, 4)}, {&gFingers[1], &gFingers[2], &gFingers[3]}); // a frame later
    InputProcess();
    std::vector<int> ids;
    for (unsigned i = 0; i < GetTouchCount(); ++i)
        ids.push_back(Get(i).m_FingerId);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), ids) << "finger 3 took slot 0; finger 2 had taken slot 2";
}

TEST_F(TouchTest, TouchesThePlatformStopsReportingAreCancelled)
{
    Event({T(0, kTouchBegan, 1, 1), T(1, kTouchBegan, 2, 2)});
    InputProcess();
    LogCapture log;
    Event({T(1, kTouchMoved, 3, 3)}); // finger 0 is no longer among the event's touches
    EXPECT_EQ(1, log.Count("Stale touch detected!"));
    InputProcess();
    // The cancelled slot keeps its old event frame, so only the finger still reported is counted.
    ASSERT_EQ(1u, GetTouchCount());
    EXPECT_EQ(1, Get(0).m_FingerId);
    EXPECT_EQ(1u, GetActiveTouchCount());
}

TEST_F(TouchTest, TwoFingersHoldTwoMouseButtonsAtTheirMidpoint)
{
    Event({T(0, kTouchBegan, 0, 0), T(1, kTouchBegan, 320, 480)});
    InputProcess();
    // Two fingers hold the first two buttons, 0 and 1, and leave button 2 alone. Their pixel
    // positions (0, 960) and (640, 0) put the mouse at (320, 480).
    EXPECT_TRUE(m_Input->GetKey(kMouseButton0));
    EXPECT_TRUE(m_Input->GetKey(kMouseButton0 + 1));
    EXPECT_FALSE(m_Input->GetKey(kMouseButton0 + 2));
    float x, y;
    m_Input->GetMousePosition(x, y);
    EXPECT_EQ(320.0f, x);
    EXPECT_EQ(480.0f, y);
    // Closes the frame, so that the button releases checked below belong to a new one.
    m_Input->InputEndFrame();
    Event({T(0, kTouchEnded, 0, 0), T(1, kTouchEnded, 320, 480)});
    InputProcess(); // ended this frame: still reported, no longer active
    EXPECT_FALSE(m_Input->GetKey(kMouseButton0));
    EXPECT_TRUE(m_Input->GetKeyUp(kMouseButton0 + 1));

    m_Input->SetSimulateMouseWithTouches(false);
    Event({T(2, kTouchBegan, 80, 120)});
    InputProcess();
    EXPECT_FALSE(m_Input->GetKey(kMouseButton0)) << "without simulation the buttons stay";
    m_Input->GetMousePosition(x, y);
    // The finger at (80, 120) points gives 2 * 80 = 160 across and 960 - 2 * 120 = 720 up.
    EXPECT_EQ(160.0f, x) << "but the position follows the touches";
    EXPECT_EQ(720.0f, y);
}
TEST_F(TouchTest, FingersBecomeGuiMouseEvents)
{
    // The event queue is shared between tests, so leftovers must go before events are counted.
    GetGUIEventManager().ClearEvents();
    PlatformTouch a = T(0, kTouchBegan, 0, 0), b = T(1, kTouchBegan, 320, 480);
    a.tapCount = 2;
    Event({a, b});
    InputProcess();
    // The mouse jumped to the midpoint (a move), then buttons 0 and 1 went down.
    GUIEventManager& queue = GetGUIEventManager();
    ASSERT_EQ(3, queue.GetEventCount());
    EXPECT_EQ(InputEvent::kMouseMove, queue.GetEventAtIndex(0).type);
    EXPECT_EQ(InputEvent::kMouseDown, queue.GetEventAtIndex(1).type);
    EXPECT_EQ(0, queue.GetEventAtIndex(1).button);
    EXPECT_EQ(320.0f, queue.GetEventAtIndex(1).mousePosition[0]);
    EXPECT_EQ(960.0f - 480.0f, queue.GetEventAtIndex(1).mousePosition[1]) << "GUI coordinates from the top";
    EXPECT_EQ(2, queue.GetEventAtIndex(1).clickCount) << "the largest tap count";
    EXPECT_EQ(1.0f, queue.GetEventAtIndex(1).pressure);
    EXPECT_EQ(InputEvent::kMouseDown, queue.GetEventAtIndex(2).type);
    EXPECT_EQ(1, queue.GetEventAtIndex(2).button);
    queue.ClearEvents();
    m_Input->InputEndFrame();

    PlatformTouch moved = T(1, kTouchMoved, 320, 400);
    moved.previousY = 480;
    // Finger 0 did not move but is named as still down; otherwise it would be cancelled and a
    // button released. Finger 1 alone shifts the midpoint, which yields a single drag event
    // although two buttons are held.
    Event({moved}, {&gFingers[0], &gFingers[1]});
    InputProcess();
    ASSERT_EQ(1, queue.GetEventCount());
    EXPECT_EQ(InputEvent::kMouseDrag, queue.GetEventAtIndex(0).type);
    EXPECT_EQ(1, queue.GetEventAtIndex(0).button) << "two fingers drag with button 1";
    queue.ClearEvents();
    m_Input->InputEndFrame();

    Event({T(0, kTouchEnded, 0, 0), T(1, kTouchEnded, 320, 400)});
    InputProcess();
    std::vector<std::pair<int, int>> events;
    for (int i = 0; i < queue.GetEventCount(); ++i)
        events.push_back({queue.GetEventAtIndex(i).type, queue.GetEventAtIndex(i).button});
    // Each release is followed by an empty release far away.
    const std::vector<std::pair<int, int>> expected = {
        {InputEvent::kMouseUp, 0}, {InputEvent::kMouseUp, 0}, {InputEvent::kMouseUp, 1}, {InputEvent::kMouseUp, 0}};
    EXPECT_EQ(expected, events);
    ASSERT_EQ(4, queue.GetEventCount());
    // The largest finite float, a position no screen can reach. Entries 1 and 3 are the empty
    // releases and carry button 0 whichever button was let go, while entries 0 and 2 release the
    // real buttons 0 and 1.
    EXPECT_EQ(3.4028235e38f, queue.GetEventAtIndex(1).mousePosition[0]);
    EXPECT_EQ(3.4028235e38f, queue.GetEventAtIndex(3).mousePosition[1]);
    queue.ClearEvents();
}
} // namespace

namespace
{
// A view's policy decides whether its touches reach the table; 1 and unknown values keep them.
TEST_F(TouchTest, ViewPoliciesIgnoreTouchesOnlyForPolicyZero)
{
    // Only the address is used, as the key under which the policy is stored.
    static int view;
    struct Case
    {
        const char* name;
        int policy; // -1: the policy is dropped after being set to 0
        size_t reported;
    };
    const Case cases[] = {{"ignored", 0, 0}, {"game view", 1, 1}, {"unknown policy", 2, 1}, {"dropped", -1, 1}};
    int finger = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The "dropped" row first sets policy 0, under which its touch would be ignored. The
        // expected count of 1 therefore proves that dropping the policy took effect.
        iphone::SetTouchPolicy(&view, c.policy == -1 ? 0 : c.policy);
        if (c.policy == -1)
            iphone::DropTouchPolicy(&view);
        PlatformTouch touch = T(finger++, kTouchBegan, 10, 10);
        touch.view = &view;
        Event({touch});
        InputProcess();
        EXPECT_EQ(c.reported, GetTouchCount());
        // Restarting the touch layer empties the table, so touches of one row are not counted in
        // the next.
        iphone::InputShutdown();
        iphone::InputInit();
    }
    iphone::DropTouchPolicy(&view);
    EXPECT_EQ(kTouchPolicyNone, iphone::GetTouchPolicy(&view));
}

TEST_F(TouchTest, TouchesBeyondTheTableAreIgnored)
{
    // Two more owners than the table has slots; the fixture's eight fingers would not fill it. The
    // first 128 touches get the ids 0 to 127, and the last two get no slot.
    static int owners[130];
    std::vector<PlatformTouch> touches;
    for (int i = 0; i < 130; ++i)
        touches.push_back(PlatformTouch{&owners[i], kTouchBegan, 0.0, 1, 1, 1, 1, 1, 320.0f, 480.0f});
    Event(touches);
    InputProcess();
    EXPECT_EQ(128u, GetTouchCount());
    EXPECT_EQ(127, Get(127).m_FingerId);
}

TEST_F(TouchTest, WithoutMouseSimulationTheKeysStayButThePositionFollows)
{
    m_Input->SetSimulateMouseWithTouches(false);
    Event({T(0, kTouchBegan, 160, 240)});
    InputProcess();
    EXPECT_FALSE(m_Input->GetKey(kMouseButton0));
    float x = 0, y = 0;
    m_Input->GetMousePosition(x, y);
    EXPECT_EQ(320.0f, x);
    EXPECT_EQ(480.0f, y);
    // Turning the simulation off silences the mouse buttons but not the GUI queue, which still
    // receives events for the touch. They are cleared so that they don't reach a later test.
    EXPECT_GT(GetGUIEventManager().GetEventCount(), 0);
    GetGUIEventManager().ClearEvents();
}
} // namespace
