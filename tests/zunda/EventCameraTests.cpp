// The event camera: the touch table (press, drag thresholds, click, drop, double tap, cancelled
// clicks, one touch or many), camera order and hand-over, clipped ray casts, destroyed receivers,
// the mouse and keys on a platform that has them, and the ray casts each touch costs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Input/InputManager.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/zunda/TouchWorld.h"
#include "zunda/UIPanel.h"

namespace zundatest
{
// Cancels the click of the press it receives, as sliders do.
class ClickCanceller : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClickCanceller, KestoEngine::ZedaDurerurod)
public:
    void OnPress(bool isPressed)
    {
        // The release sends OnPress false to this same method, so the cancel is tied to the press
        // alone. currentTouch is the touch whose message is being delivered, which is why it is
        // read inside the handler and not kept for later.
        if (isPressed)
            zunda::UICamera::currentTouch->clickNotification = zunda::UICamera::ClickNotification::None;
    }
};
void ClickCanceller::Register(brask::ClassBuilder<ClickCanceller>& c)
{
    // Messages are sent by name, so the method is registered under the exact text of the message
    // it must hear.
    c.Name("", "ClickCanceller").Method("OnPress", &ClickCanceller::OnPress);
}

// Destroys its object when clicked.
class DestroyOnClick : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DestroyOnClick, KestoEngine::ZedaDurerurod)
public:
    // DestroyImmediate takes effect inside the message, so whatever the sender does next for this
    // click already meets a dead object. A delayed destroy would let the double click still find a
    // living receiver.
    void OnClick() { KestoEngine::Object::DestroyImmediate(get_gameObject()); }
};
void DestroyOnClick::Register(brask::ClassBuilder<DestroyOnClick>& c)
{
    c.Name("", "DestroyOnClick").Method("OnClick", &DestroyOnClick::OnClick);
}

namespace
{
using KestoEngine::GameObject;
using zunda::UICamera;
using Lines = std::vector<std::string>;

// Fixture with one event camera at depth 0 and two boxes side by side. Each step helper queues one
// touch and runs one frame, so a call is a complete input event. The members are public because
// the table's lambdas reach them through a ZundaEventCamera reference, which C++ does not allow
// for protected members from inside a derived test class.
class ZundaEventCamera : public TouchWorld
{
public:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class and gtest calls just the most
        // derived one, so the base set-up has to be called here by hand.
        TouchWorld::SetUpTestSuite();
        ClickCanceller::StaticClass();
        DestroyOnClick::StaticClass();
    }
    // Screen pixels of the world's boxes: "button" 412-612 × 334-434, "other" 622-722 beside it.
    void SetUp() override
    {
        TouchWorld::SetUp();
        camera = NewEventCamera("camera", 0);
        button = NewBox("button", 0, 0, 10, 200, 100);
        other = NewBox("other", 160, 0, 10, 100, 100);
    }
    // The tap count goes to the platform's touch data. A double tap is played as one press and one
    // release that both carry the count 2, not as two separate taps.
    static void Press(float x, float y, int finger = 0, int taps = 1)
    {
        Touch(finger, kBegan, x, y, taps);
        Frame();
    }
    static void Move(float x, float y, int finger = 0)
    {
        Touch(finger, kMoved, x, y);
        Frame();
    }
    static void Release(float x, float y, int finger = 0, int taps = 1)
    {
        Touch(finger, kEnded, x, y, taps);
        Frame();
    }

    // SetUp assigns these three again. Tests that restart the world in a loop must read them after
    // SetUp and not hold a pointer from the round before.
    UICamera* camera = nullptr;
    GameObject* button = nullptr;
    GameObject* other = nullptr;
};

// Plays one gesture per row and compares the whole log, so a surplus message fails a row just as a
// missing one does, and so does a wrong order.
TEST_F(ZundaEventCamera, TouchTable)
{
    struct Case
    {
        const char* name;
        // Gets the fixture as an argument because some rows need the button or the camera of the
        // freshly built world; the rest use the static helpers alone.
        std::function<void(ZundaEventCamera&)> play;
        Lines expected;
    };
    // The selection changes after the release and before the click, so a click handler already
    // finds its object selected.
    const Lines tap = {"button OnPress true", "button OnPress false", "button OnSelect true", "button OnClick"};
    // The gap between the boxes runs from x = 612 to 622, and both rows that leave the button
    // start at 600. Ending at 650 is 50 px, past the drag threshold, so the button under the
    // finger gets a drop. Ending at 630 is also on the other box but only 30 px away, so it counts
    // as a tap on the pressed button. In the two-move row the first 20 px send nothing, and the
    // drag then reports 41, not the last 21.
    const Case cases[] = {
        {"a tap", [](ZundaEventCamera&) { Press(512, 384), Release(512, 384); }, tap},
        {"40 px is no drag", [](ZundaEventCamera&) { Press(512, 384), Move(552, 384), Release(552, 384); }, tap},
        {"41 px in two moves drags by the whole vector",
         [](ZundaEventCamera&) { Press(512, 384), Move(532, 384), Move(553, 384), Release(553, 384); },
         {"button OnPress true", "button OnDrag (41.0, 0.0)", "button OnPress false", "button OnSelect true",
          "button OnClick"}},
        {"100 px released on the pressed object clicks",
         [](ZundaEventCamera&) { Press(420, 384), Move(520, 384), Release(520, 384); },
         {"button OnPress true", "button OnDrag (100.0, 0.0)", "button OnPress false", "button OnSelect true",
          "button OnClick"}},
        {"50 px released on another drops there",
         [](ZundaEventCamera&) { Press(600, 384), Move(650, 384), Release(650, 384); },
         {"button OnPress true", "button OnDrag (50.0, 0.0)", "button OnPress false", "other OnDrop button"}},
        {"30 px released on another still clicks the pressed object",
         [](ZundaEventCamera&) { Press(600, 384), Move(630, 384), Release(630, 384); }, tap},
        {"a double tap clicks twice",
         [](ZundaEventCamera&) { Press(512, 384, 0, 2), Release(512, 384, 0, 2); },
         {"button OnPress true", "button OnPress false", "button OnSelect true", "button OnClick",
          "button OnDoubleClick"}},
        {"a click cancelled during the press",
         [](ZundaEventCamera& t) {
             // The cancel suppresses the click alone: the expected lines still contain the
             // selection.
             t.button->AddComponent<ClickCanceller>();
             Press(512, 384), Release(512, 384);
         },
         {"button OnPress true", "button OnPress false", "button OnSelect true"}},
        {"a pressed object destroyed before the release hears nothing more",
         [](ZundaEventCamera& t) {
             Press(512, 384);
             // Destroyed between the two frames, while the touch record still refers to it. The
             // release must then send no OnPress false and no selection, yet still free the
             // record, which the touch count after the row checks.
             KestoEngine::Object::DestroyImmediate(t.button);
             Release(512, 384);
         },
         {"button OnPress true"}},
        {"a press on nothing", [](ZundaEventCamera&) { Press(100, 100), Release(100, 100); }, {}},
        {"no enabled camera, no input",
         [](ZundaEventCamera& t) {
             // The second box and the button stay in place, so the silence comes from the disabled
             // camera and not from a missed ray.
             t.camera->set_enabled(false);
             Press(512, 384), Release(512, 384);
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp before the body. Tearing down first and setting up again
        // gives each row its own world and leaves exactly one standing for gtest's final TearDown.
        TearDown();
        SetUp();
        c.play(*this);
        EXPECT_EQ(EventRecorder::Lines(), c.expected);
        EXPECT_EQ(0, UICamera::get_touchCount()) << "every record released";
    }
}

// The old selection is dropped on the press, while the new one is made on the release. Between the
// two frames nothing is selected by this gesture, and code that reacts to OnSelect sees false
// before true.
TEST_F(ZundaEventCamera, PressOnAnotherObjectMovesTheSelection)
{
    Press(512, 384), Release(512, 384);
    EXPECT_EQ(button, UICamera::get_selectedObject());
    // Drops the lines of the first tap, so that the comparison below starts at the second press.
    EventRecorder::Clear();
    Press(672, 384);
    EXPECT_EQ(EventRecorder::Lines(), (Lines{"other OnPress true", "button OnSelect false"}));
    Release(672, 384);
    EXPECT_EQ(other, UICamera::get_selectedObject());
    EXPECT_EQ(EventRecorder::LinesOf("OnSelect").back(), "other OnSelect true");
}

TEST_F(ZundaEventCamera, GenericHandlerGetsOneCopyOfEveryNotification)
{
    GameObject* handler = NewObject("handler");
    handler->AddComponent<EventRecorder>();
    UICamera::genericEventHandler = handler;
    Press(512, 384), Release(512, 384);
    EXPECT_EQ(EventRecorder::Lines(),
              (Lines{"button OnPress true", "handler OnPress true", "button OnPress false", "handler OnPress false",
                     "button OnSelect true", "handler OnSelect true", "button OnClick", "handler OnClick"}));
    // A tap on nothing presses the generic handler itself, which hears it once.
    EventRecorder::Clear();
    // The point lies outside both boxes. The button is still selected from the first tap, so the
    // press also deselects it, and that message is copied to the handler like the others.
    Press(100, 100);
    EXPECT_EQ(EventRecorder::Lines(),
              (Lines{"handler OnPress true", "button OnSelect false", "handler OnSelect false"}));
}

// In the touch table the same double tap on a surviving button adds a fifth line, OnDoubleClick.
// Here OnClick destroys the button, so the receiver has to be checked again between the two
// messages.
TEST_F(ZundaEventCamera, ADestroyedClickReceiverGetsNoDoubleClick)
{
    button->AddComponent<DestroyOnClick>();
    Press(512, 384, 0, 2), Release(512, 384, 0, 2);
    EXPECT_EQ(EventRecorder::Lines(),
              (Lines{"button OnPress true", "button OnPress false", "button OnSelect true", "button OnClick"}));
}

// Two fingers go down in one frame, on two different boxes. With multi-touch both press; without
// it they share one record, and the second finger's press on the other box is not reported.
TEST_F(ZundaEventCamera, OneTouchUnderIdOneWithoutMultiTouch)
{
    struct Case
    {
        bool multiTouch;
        Lines pressed;
        int32_t touchCount;
    };
    const Case cases[] = {
        {true, {"button OnPress true", "other OnPress true"}, 2},
        {false, {"button OnPress true"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.multiTouch);
        TearDown();
        SetUp();
        camera->allowMultiTouch = c.multiTouch;
        Touch(0, kBegan, 512, 384);
        // Both touches are queued before the single Frame call. Using Press here would run a frame
        // in between and test two frames of one finger each.
        Touch(5, kBegan, 672, 384);
        Frame();
        EXPECT_EQ(EventRecorder::Lines(), c.pressed);
        EXPECT_EQ(c.touchCount, UICamera::get_touchCount());
        // A record per finger, or the one record of id 1.
        EXPECT_EQ(c.touchCount, UICamera::mTouches->get_Count());
        if (!c.multiTouch)
        {
            // The fingers have the ids 0 and 5, so a key of 1 can come from neither of them.
            EXPECT_TRUE(UICamera::mTouches->ContainsKey(1));
        }
    }
}

TEST_F(ZundaEventCamera, TheDeepestCameraHandlesInputAndIsAskedFirst)
{
    // A second camera of depth 10 started after the first, drawing layer 9 only.
    UICamera* top = NewEventCamera("top", 10, 1 << 9);
    GameObject* overlay = NewBox("overlay", 0, 0, 20, 200, 100);
    // Layer 9 is the one bit set in the top camera's mask, 1 << 9. Left on another layer, the
    // overlay would be invisible to that camera.
    overlay->set_layer(9);
    EXPECT_EQ(top, UICamera::get_eventHandler());
    // The list is kept with the deepest camera first, although this one was started last. Both the
    // choice of the handler and the order of the ray casts are expected to follow it.
    EXPECT_EQ(top, UICamera::mList->get_Item(0).Get());
    EXPECT_EQ(top, UICamera::FindCameraForLayer(9));
    EXPECT_EQ(camera, UICamera::FindCameraForLayer(0));

    // The overlay (layer 9, behind the button) is the only box the top camera sees; it is asked
    // first, so its hit wins.
    const int64_t before = UICamera::RaycastQueriesForTests();
    Press(512, 384), Release(512, 384);
    EXPECT_EQ(EventRecorder::LinesOf("OnClick"), (Lines{"overlay OnClick"}));
    // Press and release are two events and there are two cameras, so 4 casts is the upper limit.
    // Fewer is fine: a hit by the top camera can spare the second cast.
    EXPECT_LE(UICamera::RaycastQueriesForTests() - before, 2 * 2) << "one ray cast per touch event and camera";

    // Disabled, the top camera hands processing and ray casts to the other one.
    top->set_enabled(false);
    // The handler changes as soon as the camera is disabled, before another frame runs.
    EXPECT_EQ(camera, UICamera::get_eventHandler());
    EventRecorder::Clear();
    Press(512, 384), Release(512, 384);
    // For the remaining camera the button at depth 10 lies in front of the overlay at depth 20, so
    // the same tap now lands on the button.
    EXPECT_EQ(EventRecorder::LinesOf("OnClick"), (Lines{"button OnClick"}));
}

TEST_F(ZundaEventCamera, ClippedRaycastsSkipANearerHitItsPanelHides)
{
    // A nearer box under a panel whose clip rectangle lies far to the left.
    GameObject* panelObject = NewObject("panel");
    zunda::UIPanel* panel = panelObject->AddComponent<zunda::UIPanel>();
    panel->set_clipping(zunda::UIDrawCall::Clipping::AlphaClip);
    // The rectangle ends well left of x = 0, while a press at (512, 384) meets the box at x = 0,
    // so the hit point is outside the visible part of the panel.
    panel->set_clipRange(KestoEngine::Vector4(-400, 0, 100, 100));
    // Depth 5 puts this box in front of the button at depth 10, so a plain nearest-hit search
    // returns it. It is a child of the panel, which is how the clipping comes to apply to it.
    NewBox("clipped", 0, 0, 5, 200, 100, panelObject);
    struct Case
    {
        bool clip;
        const char* pressed;
    };
    for (const Case& c : {Case{true, "button OnPress true"}, Case{false, "clipped OnPress true"}})
    {
        SCOPED_TRACE(c.clip);
        EventRecorder::Clear();
        camera->clipRaycasts = c.clip;
        Press(512, 384);
        ASSERT_FALSE(EventRecorder::Lines().empty());
        // Just the first line is compared. In the second round the button is still selected from
        // the first one, so the press may be followed by a deselection.
        EXPECT_EQ(EventRecorder::Lines()[0], c.pressed);
        // Ends the touch so that the next round starts with a new press and not with a finger that
        // is already down.
        Release(512, 384);
    }
}

TEST_F(ZundaEventCamera, ViewportEdgesCountAsInsideAndRangeDefaultsToTheClipDistance)
{
    struct Case
    {
        float x, y;
        bool hit;
    };
    // Beyond the far clip distance nothing is hit unless the range says so.
    NewBox("far", -400, 300, 5000, 50, 50);
    KestoEngine::RaycastHit hit{};
    // The box centre at (-400, 300) is pixel 512 - 400 = 112, 384 + 300 = 684. The ray passes
    // through it, so the miss is due to distance alone.
    EXPECT_FALSE(UICamera::Raycast(KestoEngine::Vector3(112, 684, 0), hit));
    camera->rangeDistance = 6000;
    EXPECT_TRUE(UICamera::Raycast(KestoEngine::Vector3(112, 684, 0), hit));
    // Zero means that the camera's far clip distance is the range again, as in the first cast.
    camera->rangeDistance = 0;

    // A box wider than the screen: the viewport's edges are inside, beyond them is not.
    NewBox("screen", 0, 0, 50, 1100, 800);
    // The box is 1100 x 800 around the centre, so it covers pixels -38 to 1062 and -16 to 784. The
    // points (1025, 384) and (512, -1) are therefore over the box too, and just the viewport test
    // can reject them.
    const Case cases[] = {{0, 0, true}, {1024, 768, true}, {1025, 384, false}, {512, -1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(c.hit, UICamera::Raycast(KestoEngine::Vector3(c.x, c.y, 0), hit));
    }
}

// The mouse and keys on a platform that has them (the iPhone turns them off at wake-up).
class ZundaMouseAndKeys : public ZundaEventCamera
{
protected:
    void SetUp() override
    {
        // Calls TouchWorld's set-up and skips the one of ZundaEventCamera, which would create the
        // camera before the platform is overridden. The camera picks its input devices at wake-up,
        // so the override has to come first.
        TouchWorld::SetUp();
        systeminfo::SetRuntimePlatformOverride(static_cast<int>(KestoEngine::RuntimePlatform::WindowsPlayer));
        camera = NewEventCamera("camera", 0);
        button = NewBox("button", 0, 0, 10, 200, 100);
        other = NewBox("other", 160, 0, 10, 100, 100);
    }
    // Runs one frame with the mouse at a point. A negative button leaves the buttons as they are,
    // so a held button stays held during a move.
    static void MouseFrame(float x, float y, int button, bool down, double seconds = 1.0 / 60.0)
    {
        MouseAt(x, y);
        if (button >= 0)
            MouseButton(button, down);
        Frame(seconds);
    }
};

TEST_F(ZundaMouseAndKeys, AwakeKeepsTheMouseOffTheIPhone)
{
    EXPECT_TRUE(camera->useMouse);
    EXPECT_TRUE(camera->useKeyboard);
    // Minus one removes the override, so a camera created from here on wakes up as on the iPhone.
    systeminfo::SetRuntimePlatformOverride(-1);
    UICamera* phone = NewEventCamera("phone", -1);
    EXPECT_FALSE(phone->useMouse);
    EXPECT_FALSE(phone->useKeyboard);
    EXPECT_FALSE(phone->useController);
    EXPECT_TRUE(phone->useTouch);
}

// Both rows stay on the button, whose right edge is at 612, so the distance alone decides. 518 -
// 512 = 6 px is a drag that still clicks; 11 px is a drag that selects without clicking. A touch
// differs: the touch table clicks after 100 px on the same object.
TEST_F(ZundaMouseAndKeys, MouseDragsAfterFourPixelsAndClicksWithinTen)
{
    struct Case
    {
        const char* name;
        float moveTo;
        float releaseAt;
        Lines expected;
    };
    const Case cases[] = {
        {"6 px drags and clicks",
         518,
         518,
         {"button OnHover true", "button OnPress true", "button OnDrag (6.0, 0.0)", "button OnPress false",
          "button OnHover true", "button OnSelect true", "button OnClick"}},
        {"11 px selects without a click",
         523,
         523,
         {"button OnHover true", "button OnPress true", "button OnDrag (11.0, 0.0)", "button OnPress false",
          "button OnHover true", "button OnSelect true"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MouseFrame(512, 384, -1, false); // the fixed step sees the mouse from the next frame
        MouseFrame(512, 384, -1, false); // hover
        MouseFrame(512, 384, 0, true);
        // Move and release run in separate frames, so the drag is reported while the button is
        // still down.
        MouseFrame(c.moveTo, 384, -1, false);
        MouseFrame(c.releaseAt, 384, 0, false);
        Lines lines = EventRecorder::Lines();
        EXPECT_EQ(lines, c.expected);
    }
}

// The limit of a third of a second lies between the rows: 0.3 is below 0.333 and 0.35 above it.
// Both rows give two single clicks; the double click is an extra message on the second.
TEST_F(ZundaMouseAndKeys, ClicksUnderAThirdOfASecondApartDoubleClick)
{
    struct Case
    {
        double apart;
        size_t doubleClicks;
    };
    for (const Case& c : {Case{0.3, 1}, Case{0.35, 0}})
    {
        SCOPED_TRACE(c.apart);
        TearDown();
        SetUp();
        MouseFrame(512, 384, 0, true);
        MouseFrame(512, 384, 0, false);
        // The gap is made by one long frame. This frame lasts apart - 1/60 and a normal frame adds
        // 1/60, so the two releases, where the clicks happen, are exactly apart seconds from each
        // other.
        MouseFrame(512, 384, 0, true, c.apart - 1.0 / 60.0);
        MouseFrame(512, 384, 0, false);
        EXPECT_EQ(2u, EventRecorder::LinesOf("OnClick").size());
        EXPECT_EQ(c.doubleClicks, EventRecorder::LinesOf("OnDoubleClick").size());
    }
}

TEST_F(ZundaMouseAndKeys, AHeldAxisRepeatsOnKeyEveryQuarterSecond)
{
    // The selection hears the keys.
    MouseFrame(512, 384, 0, true);
    MouseFrame(512, 384, 0, false);
    // Keys go to the selected object. Without this check a failed click would show up later as a
    // wrong key count.
    ASSERT_EQ(button, UICamera::get_selectedObject());
    EventRecorder::Clear();
    s_Input->SetJoystickPosition(1, 1, -1.0f); // stick pushed up (the vertical axis is inverted)
    int keys = 0;
    for (int frame = 0; frame < 60; ++frame) // one second
    {
        MouseFrame(512, 384, -1, false);
        // The log is not cleared in the loop, so this is a running total and its last value counts
        // for the whole second.
        keys = static_cast<int>(EventRecorder::LinesOf("OnKey").size());
    }
    // Sixty frames of 1/60 s with a repeat every 0.25 s give keys at about 0, 0.25, 0.5 and 0.75
    // s. The next would fall at 1 s, after the loop.
    EXPECT_EQ(4, keys) << "every 0.25 s from the first frame";
    // The stick reaches the object as a key code, and the recorder prints codes as plain numbers.
    EXPECT_EQ(EventRecorder::LinesOf("OnKey")[0], "button OnKey 273");
}
} // namespace
} // namespace zundatest
