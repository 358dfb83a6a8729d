// The kit's joints to the world: every allocation they make goes back through the kit's allocator
// with their scene, so none is left for the process's exit (when the allocator is gone).
#include <gtest/gtest.h>

#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/stand-ins/physics-kit/KitTestFixture.h"

namespace
{
class KitJoints : public PhysicsKit
{
};

TEST_F(KitJoints, AJointToTheWorldGivesItsMemoryBackWithItsScene)
{
    struct Case
    {
        const char* name;
        NxJointType type;
        int worldSide;
        bool collide;
    };
    const Case cases[] = {
        {"revolute, world on side 1", kNxJointRevolute, 1, false},
        {"revolute, world on side 0", kNxJointRevolute, 0, false},
        {"distance", kNxJointDistance, 1, false},
        {"D6", kNxJointD6, 1, false},
        {"D6 colliding with its bodies", kNxJointD6, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const long before = m_Allocator.live;
        NxScene* scene = m_SDK->createScene(NxSceneDesc());
        ASSERT_NE(scene, nullptr);
        NxBodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = NxVec3{1, 1, 1};
        NxActorDesc actor;
        actor.position = NxVec3{0.0f, -1.0f, 0.0f};
        actor.body = &body;
        NxActor* bob = scene->createActor(actor);
        ASSERT_NE(bob, nullptr);
        NxRevoluteJointDesc revolute;
        NxDistanceJointDesc distance;
        distance.maxDistance = 0.0f;
        distance.flags = kNxDistanceMaxEnabled;
        NxD6JointDesc d6;
        NxJointDesc& desc = c.type == kNxJointRevolute   ? static_cast<NxJointDesc&>(revolute)
                            : c.type == kNxJointDistance ? static_cast<NxJointDesc&>(distance)
                                                         : static_cast<NxJointDesc&>(d6);
        desc.actor[1 - c.worldSide] = bob;
        desc.localAnchor[1 - c.worldSide] = NxVec3{0.0f, 1.0f, 0.0f};
        if (c.collide)
            desc.jointFlags |= kNxJointCollisionEnabled;
        NxJoint* joint = scene->createJoint(desc);
        ASSERT_NE(joint, nullptr);
        for (int i = 0; i < 5; ++i)
        {
            scene->simulate(0.02f);
            scene->flushStream();
            scene->fetchResults(kNxRigidBodyFinished, true);
        }
        EXPECT_EQ(joint->getState(), kNxJointSimulating);
        EXPECT_NEAR(bob->getGlobalPosition().y, -1.0f, 0.01f) << "the joint holds the body";
        m_SDK->releaseScene(*scene);
        EXPECT_EQ(m_Allocator.live, before);
    }
}
} // namespace
