// 2D contacts through the running fixed step: one record per collider pair, the enter, stay and
// exit messages with their recipients, rebuilds that keep contacts, and the contact filter.
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
using Messages = std::vector<std::string>;

class Contacts2D : public Physics2DTest
{
public:
    // A dynamic box resting on a static box: "ground" (4 × 1 at the origin) and "box" (1 × 1 just
    // on it), both recording.
    void RestingBox()
    {
        ground = NewObject("ground", Vector3f(0, 0, 0));
        groundBox = AddBox(*ground, Vector2f(4, 1));
        AddRecorder(*ground);
        box = NewObject("box", Vector3f(0, 0.99f, 0));
        body = AddBody(*box);
        boxCollider = AddBox(*box, Vector2f(1, 1));
        AddRecorder(*box);
    }

    GameObject* ground = nullptr;
    BoxCollider2D* groundBox = nullptr;
    GameObject* box = nullptr;
    Rigidbody2D* body = nullptr;
    BoxCollider2D* boxCollider = nullptr;
};

TEST_F(Contacts2D, OneEnterThenAStayEachStepThenOneExit)
{
    RestingBox();
    StartClock();
    EXPECT_EQ((Messages{"box:OnCollisionEnter2D", "ground:OnCollisionEnter2D"}), TakeMessages());
    Steps(1);
    EXPECT_EQ((Messages{"box:OnCollisionStay2D", "ground:OnCollisionStay2D"}), TakeMessages());
    box->GetTransformPtr()->SetPosition(Vector3f(0, 5, 0));
    Steps(1);
    EXPECT_EQ((Messages{"box:OnCollisionExit2D", "ground:OnCollisionExit2D"}), TakeMessages());
    Steps(1);
    EXPECT_EQ(Messages{}, TakeMessages());
}

TEST_F(Contacts2D, TheTwoSidesSeeEachOtherWithOppositeNormals)
{
    RestingBox();
    StartClock();
    ASSERT_EQ(2u, ReceivedMessages().size());
    const Received2D& onBox = ReceivedMessages()[0];
    const Received2D& onGround = ReceivedMessages()[1];
    EXPECT_EQ(groundBox, onBox.collision.collider);
    EXPECT_EQ(boxCollider, onBox.collision.otherCollider);
    EXPECT_EQ(nullptr, onBox.collision.rigidbody);
    EXPECT_EQ(boxCollider, onGround.collision.collider);
    EXPECT_EQ(body, onGround.collision.rigidbody);
    EXPECT_EQ(2, onBox.collision.pointCount);
    EXPECT_NEAR(1.0f, std::fabs(onBox.collision.normal.y), 1e-5f);
    EXPECT_FLOAT_EQ(onBox.collision.normal.x, -onGround.collision.normal.x);
    EXPECT_FLOAT_EQ(onBox.collision.normal.y, -onGround.collision.normal.y);
    EXPECT_FLOAT_EQ(onBox.collision.relativeVelocity.y, -onGround.collision.relativeVelocity.y);
}

TEST_F(Contacts2D, TouchingAndPartingBetweenTwoReportsDeliversNothing)
{
    RestingBox();
    // Two world steps without a report between them: the pair begins and ends unreported (the
    // body moved directly, so no rebuild keeps the record).
    GetPhysics2DWorld()->Step(kFixedStep, 8, 3);
    body->GetBody()->SetTransform(b2Vec2(0, 5), 0);
    GetPhysics2DWorld()->Step(kFixedStep, 8, 3);
    StartClock();
    EXPECT_EQ(Messages{}, TakeMessages());
}

TEST_F(Contacts2D, ACompoundColliderGivesOneRecordAndExitsAfterItsLastFixtureContact)
{
    // A three-segment edge touched by a circle on all segments: three fixture contacts, one pair.
    GameObject* floor = NewObject("floor", Vector3f(0, 0, 0));
    AddEdge(*floor, {Vector2f(-0.1f, 0), Vector2f(0, 0), Vector2f(0.1f, 0), Vector2f(0.2f, 0)});
    AddRecorder(*floor);
    GameObject* ball = NewObject("ball", Vector3f(0.05f, 1.0f, 0));
    Rigidbody2D* ballBody = AddBody(*ball);
    ballBody->SetGravityScale(0.0f);
    AddCircle(*ball, 1.0f);
    AddRecorder(*ball);
    StartClock();
    EXPECT_EQ((Messages{"ball:OnCollisionEnter2D", "floor:OnCollisionEnter2D"}), TakeMessages());
    Steps(1);
    EXPECT_EQ((Messages{"ball:OnCollisionStay2D", "floor:OnCollisionStay2D"}), TakeMessages());
    // Over the last segment only: still touching, no exit.
    ball->GetTransformPtr()->SetPosition(Vector3f(0.9f, 0.6f, 0));
    Steps(1);
    EXPECT_EQ((Messages{"ball:OnCollisionStay2D", "floor:OnCollisionStay2D"}), TakeMessages());
    ball->GetTransformPtr()->SetPosition(Vector3f(5, 5, 0));
    Steps(1);
    EXPECT_EQ((Messages{"ball:OnCollisionExit2D", "floor:OnCollisionExit2D"}), TakeMessages());
}

TEST_F(Contacts2D, ARebuildThatStillTouchesKeepsTheStays)
{
    RestingBox();
    StartClock();
    TakeMessages();
    // Moving the ground's transform rebuilds its fixture with the contacts kept.
    ground->GetTransformPtr()->SetPosition(Vector3f(0.001f, 0, 0));
    Steps(1);
    EXPECT_EQ((Messages{"box:OnCollisionStay2D", "ground:OnCollisionStay2D"}), TakeMessages());
    // A rebuild that no longer touches reports the exit.
    ground->GetTransformPtr()->SetPosition(Vector3f(0, -10, 0));
    Steps(1);
    EXPECT_EQ((Messages{"box:OnCollisionExit2D", "ground:OnCollisionExit2D"}), TakeMessages());
}

TEST_F(Contacts2D, DisablingOrDeactivatingATouchingColliderSendsNoExit)
{
    struct Case
    {
        const char* name;
        void (*leave)(Contacts2D& test);
    };
    const Case cases[] = {
        {"collider disabled", [](Contacts2D& t) { t.groundBox->SetEnabled(false); }},
        {"game object deactivated", [](Contacts2D& t) { t.ground->Deactivate(kNormalDeactivate); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RestingBox();
        StartClock();
        TakeMessages();
        c.leave(*this);
        Steps(2);
        EXPECT_EQ(Messages{}, TakeMessages());
        DestroyAllGameObjectsAndComponents();
        ReceivedMessages().clear();
    }
}

TEST_F(Contacts2D, SleepingPairsGetNoStayButASleeperOnStaticGroundDoes)
{
    // Two dynamic boxes stacked on a static ground fall asleep together.
    RestingBox();
    GameObject* top = NewObject("top", Vector3f(0, 1.98f, 0));
    AddBody(*top);
    AddBox(*top, Vector2f(1, 1));
    AddRecorder(*top);
    StartClock();
    Steps(100);
    ASSERT_TRUE(body->IsSleeping());
    TakeMessages();
    Steps(1);
    // The stacked pair sleeps (no stay); the sleeper on the ground still gets one.
    const Messages got = TakeMessages();
    EXPECT_EQ((Messages{"box:OnCollisionStay2D", "ground:OnCollisionStay2D"}), got);
}

TEST_F(Contacts2D, RecipientsAreBodyThenColliderOnEachSideWithoutDuplicates)
{
    // A trigger on its body's own game object hears once; a child collider's game object hears too.
    GameObject* zone = NewObject("zone", Vector3f(0, 0, 0));
    BoxCollider2D* zoneBox = AddBox(*zone, Vector2f(4, 4));
    zoneBox->SetIsTrigger(true);
    zoneBox->RecreateCollider(false, nullptr);
    AddRecorder(*zone);
    GameObject* mover = NewObject("mover", Vector3f(0, 0, 0));
    Rigidbody2D* moverBody = AddBody(*mover);
    moverBody->SetGravityScale(0.0f);
    AddRecorder(*mover);
    GameObject* child = NewObject("child", Vector3f(0, 0, 0), mover);
    BoxCollider2D* childBox = AddBox(*child, Vector2f(1, 1));
    AddRecorder(*child);
    StartClock();
    // Collider A of the record is the one with the lower instance id; its side hears first.
    const bool zoneFirst = zoneBox->GetInstanceID() < childBox->GetInstanceID();
    const Messages zoneSide{"zone:OnTriggerEnter2D"};
    const Messages moverSide{"mover:OnTriggerEnter2D", "child:OnTriggerEnter2D"};
    Messages expected = zoneFirst ? zoneSide : moverSide;
    const Messages& second = zoneFirst ? moverSide : zoneSide;
    expected.insert(expected.end(), second.begin(), second.end());
    for (const Received2D& m : ReceivedMessages())
        EXPECT_EQ(m.object == "zone" ? static_cast<Collider2D*>(childBox) : zoneBox, m.collider) << m.object;
    EXPECT_EQ(expected, TakeMessages());
}

TEST_F(Contacts2D, AChangeStopsTheRemainingDeliveriesOnlyWhenTheSettingSaysSo)
{
    struct Case
    {
        bool stops;
        Messages expected;
    };
    const Case cases[] = {
        {false, {"box:OnCollisionEnter2D", "ground:OnCollisionEnter2D"}},
        {true, {"box:OnCollisionEnter2D"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stops);
        m_Settings->SetChangeStopsCallbacks(c.stops);
        RestingBox();
        static BoxCollider2D* s_Ground;
        s_Ground = groundBox;
        // The first recipient disables the ground collider.
        gOnMessage2D = [](const Received2D& m) {
            if (m.object == "box")
                s_Ground->SetEnabled(false);
        };
        StartClock();
        EXPECT_EQ(c.expected, TakeMessages());
        gOnMessage2D = nullptr;
        DestroyAllGameObjectsAndComponents();
        ReceivedMessages().clear();
    }
}

TEST_F(Contacts2D, TheFilterKeepsStaticAndKinematicPairsApartUnlessOneIsATrigger)
{
    struct Case
    {
        const char* name;
        bool moverKinematic;
        bool moverTrigger;
        bool groundHasBody;
        bool touches;
    };
    const Case cases[] = {
        {"kinematic on static", true, false, false, false},
        {"kinematic trigger on static", true, true, false, true},
        {"kinematic on kinematic", true, false, true, false},
        {"dynamic on static", false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* floor = NewObject("floor", Vector3f(0, 0, 0));
        if (c.groundHasBody)
            AddBody(*floor)->SetIsKinematic(true);
        AddBox(*floor, Vector2f(4, 1));
        GameObject* mover = NewObject("mover", Vector3f(0, 0.5f, 0));
        Rigidbody2D* moverBody = AddBody(*mover);
        moverBody->SetIsKinematic(c.moverKinematic);
        moverBody->SetGravityScale(0.0f);
        BoxCollider2D* moverBox = AddBox(*mover, Vector2f(1, 1));
        moverBox->SetIsTrigger(c.moverTrigger);
        moverBox->RecreateCollider(false, nullptr);
        AddRecorder(*mover);
        StartClock();
        EXPECT_EQ(c.touches, !TakeMessages().empty());
        DestroyAllGameObjectsAndComponents();
        ReceivedMessages().clear();
    }
}

TEST_F(Contacts2D, AColliderDestroyedWithoutDeactivationLeavesNoRecordBehind)
{
    RestingBox();
    StartClock();
    TakeMessages();
    GetPhysics2DManager().SetIgnoreCollision(boxCollider, groundBox, false);
    DestroySingleObject(groundBox);
    EXPECT_EQ(0u, GetCollisionListener2D()->GetPairCount());
    Steps(2);
    EXPECT_EQ(Messages{}, TakeMessages());
}

TEST_F(Contacts2D, AnIgnoredPairNeverTouchesAndLeavesTheListWithItsCollider)
{
    RestingBox();
    Physics2DManager& manager = GetPhysics2DManager();
    manager.SetIgnoreCollision(boxCollider, groundBox, true);
    EXPECT_TRUE(manager.GetIgnoreCollision(groundBox, boxCollider)) << "either order names the pair";
    EXPECT_FALSE(manager.GetIgnoreCollision(groundBox, groundBox));
    EXPECT_FALSE(manager.GetIgnoreCollision(nullptr, groundBox));
    // The pair was already in the broad phase: rebuilt fixtures ask the filter again.
    boxCollider->RecreateCollider(false, nullptr);
    StartClock();
    Steps(1);
    EXPECT_EQ(Messages{}, TakeMessages());
    box->Deactivate(kNormalDeactivate);
    EXPECT_FALSE(manager.GetIgnoreCollision(groundBox, boxCollider));
}

TEST_F(Contacts2D, LayersTheMatrixKeepsApartTouchOnceALayerChangeAllowsThem)
{
    m_Settings->SetLayerCollisionMask(0, ~(1u << 3));
    m_Settings->SetLayerCollisionMask(3, ~(1u << 0));
    RestingBox();
    body->SetGravityScale(0.0f);
    box->SetLayer(3);
    StartClock();
    EXPECT_EQ(Messages{}, TakeMessages());
    // Back on layer 0 the first fixture is re-filtered: the contact is made at the end of the next
    // step and begins touching in the one after.
    box->SetLayer(0);
    Steps(2);
    EXPECT_EQ((Messages{"box:OnCollisionEnter2D", "ground:OnCollisionEnter2D"}), TakeMessages());
}
} // namespace
