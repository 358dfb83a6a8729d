// The raycast collider: a thin swept capsule hanging from its centre down the object's y axis.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <cmath>

#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
class RaycastColliderTest : public PhysicsTest
{
protected:
    RaycastCollider* Add(GameObject& go)
    {
        return static_cast<RaycastCollider*>(AddComponent(go, ClassID(RaycastCollider)));
    }
};

// Height is length times the absolute y scale, never below 1e-5: 2 × |-3| = 6, and a length of 0
// gives 1e-5. The x and z scales of 5 and 7 change neither height nor radius.
TEST_F(RaycastColliderTest, TheCapsuleHeightIsTheLengthUnderTheYScale)
{
    const struct
    {
        float length;
        Vector3f scale;
        float height;
    } cases[] = {
        {1.0f, {1, 1, 1}, 1.0f},
        {0.0f, {1, 1, 1}, 1e-5f},
        {2.0f, {5, -3, 7}, 6.0f}, // a negative y scale still gives a positive height
    };
    for (const auto& c : cases)
    {
        GameObject* go = NewObject("line", Vector3f(0, 0, 0));
        go->GetTransformPtr()->SetLocalScale(c.scale);
        RaycastCollider* line = Add(*go);
        // Called on a collider that already has its shape, so the new length must reach the live
        // capsule.
        line->SetLength(c.length);
        ASSERT_NE(line->GetShape(), nullptr);
        EXPECT_EQ(line->GetShape()->getType(), kNxShapeCapsule);
        EXPECT_FLOAT_EQ(line->GetShape()->getHeight(), c.height);
        EXPECT_EQ(line->GetShape()->getRadius(), 1e-5f);
        EXPECT_EQ(line->GetShape()->getCapsuleFlags(), kNxSweptShape);
        DestroyObjectHighLevel(go);
    }
}

TEST_F(RaycastColliderTest, ATriggerIsThickerOnlyOnceRecreated)
{
    RaycastCollider* line = Add(*NewObject("line", Vector3f(0, 0, 0)));
    line->SetIsTrigger(true);
    EXPECT_EQ(line->GetShape()->getRadius(), 1e-5f) << "the trigger flag does not resize a live shape";
    // The radius is chosen when the shape is created, so 0.05 appears only after this call.
    line->ReCreate();
    EXPECT_EQ(line->GetShape()->getRadius(), 0.05f);
}

TEST_F(RaycastColliderTest, TheSegmentHangsFromItsCentreAndFollowsIt)
{
    GameObject* go = NewObject("line", Vector3f(1, 2, 3));
    RaycastCollider* line = Add(*go);
    NxMat34 pose = line->GetShape()->getGlobalPose();
    // The centre is at y = 2 and the length is 1, so the middle lies at 2 - 0.5 = 1.5.
    EXPECT_NEAR(pose.t.y, 1.5f, 1e-6f) << "the middle of the segment of 1 below the centre";
    // The capsule's axis (its local y) points down.
    EXPECT_NEAR(pose.M[4], -1.0f, 1e-6f);
    line->SetLength(2.0f);
    line->SetCenter(Vector3f(0, 1, 0));
    pose = line->GetShape()->getGlobalPose();
    // The centre is now at 2 + 1 = 3 and half the length of 2 is 1, which puts the middle at 3 - 1
    // = 2.
    EXPECT_NEAR(pose.t.y, 2.0f, 1e-6f) << "a new centre moves the shape at once";
    // On a rigid body the shape sits at the same place relative to it.
    Rigidbody* body = AddBody(*go);
    body->SetIsKinematic(true);
    ASSERT_EQ(line->GetRigidbody(), body);
    EXPECT_NEAR(line->GetShape()->getGlobalPose().t.y, 2.0f, 1e-5f);
    // The body's origin is at y = 2 as well, so the shape's offset from it is 2 - 2 = 0.
    EXPECT_NEAR(line->GetShape()->getLocalPose().t.y, 0.0f, 1e-5f);
}
} // namespace
