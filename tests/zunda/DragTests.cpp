// The drag object and the draggable camera: where coasting stops, the wheel's opposite senses,
// momentum only inside a panel, a drag without momentum, the camera's smooth drag start, the
// restriction that switches itself off, and the camera that lacks its bounds root.
#include <gtest/gtest.h>

#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/zunda/TouchWorld.h"
#include "zunda/UICamera.h"
#include "zunda/UIDragCamera.h"
#include "zunda/UIDragObject.h"
#include "zunda/UIDraggableCamera.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::UIDraggableCamera;
using zunda::UIDragObject;

// Drives UIDragObject and UIDraggableCamera by calling their event and update methods directly,
// with real time moved on by hand a 60th of a second at a time. The two New helpers build a
// subject and give it a first update, TouchAt fills the static touch state of UICamera that must
// be in place before a press or drag at a screen position, and Coast runs one timed update. The
// tests then read positions, momentum and flags.
constexpr double kFrame = 1.0 / 60.0;

class ZundaDrags : public TouchWorld
{
protected:
    void SetUp() override
    {
        TouchWorld::SetUp();
        events = NewEventCamera("events", 0);
    }
    // A drag object on "handle" moving "target", which lies under a panel when `inPanel`.
    UIDragObject* NewDragObject(bool inPanel)
    {
        GameObject* parent = inPanel ? NewObject("panel") : nullptr;
        if (inPanel)
            parent->AddComponent<zunda::UIPanel>();
        target = NewObject("target", parent);
        UIDragObject* drag = NewObject("handle")->AddComponent<UIDragObject>();
        drag->target = target->get_transform();
        drag->LateUpdate(); // starts its real-time clock
        return drag;
    }
    // A frame's late update a 60th of a second after the last.
    static void Coast(UIDragObject* drag)
    {
        AdvanceRealTime(kFrame);
        drag->LateUpdate();
    }
    UIDraggableCamera* NewDraggableCamera()
    {
        GameObject* go = NewObject("cam");
        go->AddComponent<KestoEngine::Camera>();
        // The object stays inactive while the component is added, so it wakes up only after
        // rootForBounds is set. Added to an active object, it would find the root missing and
        // switch itself off.
        go->SetActive(false);
        auto* cam = go->AddComponent<UIDraggableCamera>();
        cam->rootForBounds = NewObject("field")->get_transform();
        go->SetActive(true);
        EndOfFrame();
        // Runs once before the clock is moved, so that the next Coast covers one frame counted
        // from here.
        cam->Update();
        return cam;
    }
    static void Coast(UIDraggableCamera* cam)
    {
        AdvanceRealTime(kFrame);
        cam->Update();
    }
    // The event camera's state while it delivers a touch at the screen's centre plus dx.
    void TouchAt(float dx, Vector3 hit)
    {
        zunda::UICamera::currentCamera = events->get_cachedCamera();
        // Each call makes a new touch, so `touch` is the one from the latest call: after a press
        // and a drag it is the drag's.
        touch = zunda::UICamera::MouseOrTouch::New();
        touch->pos = Vector2(kScreenWidth * 0.5f + dx, kScreenHeight * 0.5f);
        zunda::UICamera::currentTouch = touch;
        zunda::UICamera::lastHit.m_Point = hit;
    }

    zunda::UICamera* events = nullptr;
    GameObject* target = nullptr;
    zunda::UICamera::MouseOrTouch* touch = nullptr;
};

TEST_F(ZundaDrags, ADragObjectCoastsAboveAMomentumOfATenThousandthOnly)
{
    struct Case
    {
        float momentum;
        bool moves;
    };
    // The two values lie on either side of 0.0001: 0.00009 must leave the target at rest and
    // 0.0002 must move it.
    const Case cases[] = {{0.00009f, false}, {0.0002f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.momentum);
        // A new object and target for each case, so that neither position nor momentum carries
        // over.
        UIDragObject* drag = NewDragObject(true);
        drag->mMomentum = Vector3(c.momentum, 0, 0);
        Coast(drag);
        EXPECT_EQ(c.moves, target->get_transform()->get_position().x != 0.0f);
    }
}

TEST_F(ZundaDrags, ADraggableCameraCoastsAboveAMomentumOfAHundredthOnly)
{
    struct Case
    {
        float momentum;
        bool moves;
    };
    // The camera's limit is a hundred times the drag object's: 0.009 is below 0.01 and must not
    // move it, 0.02 is above and must.
    const Case cases[] = {{0.009f, false}, {0.02f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.momentum);
        UIDraggableCamera* cam = NewDraggableCamera();
        cam->set_currentMomentum(Vector2(c.momentum, 0));
        Coast(cam);
        EXPECT_EQ(c.moves, cam->get_transform()->get_position().x != 0.0f);
    }
}

TEST_F(ZundaDrags, TheWheelPushesTheObjectAndTheCameraInOppositeSenses)
{
    UIDragObject* drag = NewDragObject(true);
    // With a factor of 1 and a scroll of 1, the sign of the movement comes from the class's own
    // constant: 1 x 1 x -0.05 pushes the target below 0, while the camera's 1 x 1 x 20 pushes it
    // above 0.
    drag->scrollWheelFactor = 1.0f;
    drag->OnScroll(1.0f);
    Coast(drag);
    EXPECT_GT(0.0f, target->get_transform()->get_position().x) << "scale x scroll x -0.05";

    UIDraggableCamera* cam = NewDraggableCamera();
    cam->scrollWheelFactor = 1.0f;
    cam->Scroll(1.0f);
    Coast(cam);
    EXPECT_LT(0.0f, cam->get_transform()->get_position().x) << "scale x scroll x 20";
}

TEST_F(ZundaDrags, MomentumMovesATargetOnlyInsideAPanel)
{
    UIDragObject* drag = NewDragObject(false);
    // A momentum of 1 is far above the 0.0001 limit, so a target that stays at 0 does so for want
    // of a panel and not because the push was too small.
    drag->mMomentum = Vector3(1, 0, 0);
    Coast(drag);
    EXPECT_FLOAT_EQ(0.0f, target->get_transform()->get_position().x);
}

TEST_F(ZundaDrags, ADragMovesTheTargetInThePlaneOfThePressAndBuildsMomentumUnlessNone)
{
    using E = UIDragObject::DragEffect;
    for (E effect : {E::None, E::Momentum})
    {
        SCOPED_TRACE(static_cast<int>(effect));
        UIDragObject* drag = NewDragObject(false);
        drag->dragEffect = effect;
        TouchAt(0, Vector3(0, 0, 10));
        drag->OnPress(true);
        TouchAt(50, Vector3(0, 0, 10));
        drag->OnDrag(Vector2(50, 0));
        // The press hits at z 10, and the touch then moves 50 pixels to the right of the centre.
        // On the plane through that hit this comes to 50 world units.
        EXPECT_NEAR(50.0f, target->get_transform()->get_position().x, 1e-3);
        EXPECT_EQ(zunda::UICamera::ClickNotification::BasedOnDelta, touch->clickNotification);
        // Compares two truths, so it checks both ways: None must leave the momentum at exactly
        // zero, and Momentum must leave it other than zero.
        EXPECT_EQ(effect == E::None, drag->mMomentum.magnitude() == 0.0f);
        drag->OnPress(false);
    }
}

TEST_F(ZundaDrags, RestrictingToAMissingPanelSwitchesItselfOffAtTheFirstPress)
{
    UIDragObject* drag = NewDragObject(false);
    drag->restrictWithinPanel = true;
    zunda::UICamera::currentCamera = nullptr; // a press from no camera (a key's)
    drag->OnPress(true);
    EXPECT_FALSE(drag->restrictWithinPanel);
    // Only the restriction is dropped; the press itself still counts.
    EXPECT_TRUE(drag->mPressed);
}

TEST_F(ZundaDrags, TheCameraIgnoresExactlyTheFirstDragOfEachPress)
{
    UIDraggableCamera* cam = NewDraggableCamera();
    // The second round shows that the ignored drag comes back with each press. The start x is read
    // again because the first round leaves the camera 10 units further left.
    for (int press = 0; press < 2; ++press)
    {
        SCOPED_TRACE(press);
        const float x = cam->get_transform()->get_localPosition().x;
        cam->Press(true);
        cam->Drag(Vector2(10, 0));
        EXPECT_FLOAT_EQ(x, cam->get_transform()->get_localPosition().x);
        cam->Drag(Vector2(10, 0));
        EXPECT_FLOAT_EQ(x - 10.0f, cam->get_transform()->get_localPosition().x) << "against the drag";
        cam->Press(false);
    }
}

TEST_F(ZundaDrags, ACameraWithoutItsBoundsRootReportsItAndSwitchesOff)
{
    GameObject* go = NewObject("cam", NewObject("ui"));
    go->AddComponent<KestoEngine::Camera>();
    // The object is active here, so the component wakes up inside AddComponent, before a bounds
    // root could be given.
    auto* cam = go->AddComponent<UIDraggableCamera>();
    EXPECT_FALSE(cam->get_enabled());
    EXPECT_TRUE(LogCapture::Contains(zunda::ZundaTools::GetHierarchy(go)->ToUTF8() +
                                     " needs the 'Root For Bounds' parameter to be set"))
        << LogCapture::All();
}

TEST_F(ZundaDrags, AForwarderPassesEventsToTheCameraItNamesOrFinds)
{
    UIDraggableCamera* cam = NewDraggableCamera();
    GameObject* item = NewObject("item", cam->get_gameObject());
    auto* forwarder = item->AddComponent<zunda::UIDragCamera>();
    EXPECT_TRUE(forwarder->draggableCamera == cam) << "found above it";
    forwarder->OnPress(true);
    forwarder->OnDrag(Vector2(5, 0));
    forwarder->OnDrag(Vector2(5, 0));
    // Two drags of 5 give -5 and not -10, because the camera ignores the first drag after the
    // press.
    EXPECT_FLOAT_EQ(-5.0f, cam->get_transform()->get_localPosition().x);

    GameObject* older = NewObject("older");
    GameObject* other = NewObject("otherCam");
    older->SetActive(false); // wakes up once its settings are in place, as a loaded scene's
    auto* named = older->AddComponent<zunda::UIDragCamera>();
    // The named object has no draggable camera of its own, so waking up has to add one there; the
    // target is then cleared.
    named->target = other->get_transform();
    older->SetActive(true);
    EXPECT_TRUE(named->draggableCamera != nullptr) << "added to the named object";
    EXPECT_TRUE(named->target == nullptr);
}
} // namespace
} // namespace zundatest
