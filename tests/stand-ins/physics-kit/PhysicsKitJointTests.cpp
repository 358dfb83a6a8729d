// The kit's joints to the world: every allocation they make goes back through the kit's allocator
// with their scene, so none is left for the process's exit (when the allocator is gone).
#include <gtest/gtest.h>

#include <cmath>

#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/stand-ins/physics-kit/KitTestFixture.h"

namespace
{
class KitJoints : public PhysicsKit
{
protected:
    // A free body of mass 1 and unit inertia at the origin, undamped, that never sleeps.
    NxActor* FreeBody(NxScene& scene)
    {
        NxBodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = NxVec3{1, 1, 1};
        body.angularDamping = 0.0f;
        body.linearDamping = 0.0f;
        body.sleepLinearVelocity = 0.0f;
        body.sleepAngularVelocity = 0.0f;
        NxActorDesc actor;
        actor.body = &body;
        return scene.createActor(actor);
    }
    // A scene without gravity, stepped in substeps of exactly dt.
    NxScene* Weightless(float dt)
    {
        NxScene* scene = m_SDK->createScene(NxSceneDesc());
        scene->setTiming(dt, 8, kNxTimestepVariable);
        return scene;
    }
    static void Run(NxScene& scene, float dt, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            scene.simulate(dt);
            scene.flushStream();
            scene.fetchResults(kNxRigidBodyFinished, true);
        }
    }
    // A D6 joint of `body` to the world whose frames are the world's axes at the origin: x the axis,
    // y the normal.
    static NxD6JointDesc D6ToTheWorld(NxActor* body)
    {
        NxD6JointDesc d6;
        d6.actor[1] = body;
        for (int side = 0; side < 2; ++side)
        {
            d6.localAxis[side] = NxVec3{1, 0, 0};
            d6.localNormal[side] = NxVec3{0, 1, 0};
        }
        return d6;
    }
    static float Length(const NxVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
};

// A hinge's motor turns its body (side 0, the world on side 1) at the target speed; a
// free-spinning motor only drives, so a body already turning faster in the target's direction
// keeps its speed.
TEST_F(KitJoints, AFreeSpinningMotorDrivesButNeverBrakes)
{
    struct Case
    {
        const char* name;
        bool freeSpin;
        float startSpin;
        float expectedSpin;
    };
    const Case cases[] = {
        {"a motor brings a faster body down to its target", false, 5.0f, 2.0f},
        {"free spin leaves a faster body turning", true, 5.0f, 5.0f},
        {"free spin still drives a body at rest", true, 0.0f, 2.0f},
        {"free spin still drives a body turning the other way", true, -5.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxScene* scene = Weightless(0.01f);
        NxActor* wheel = FreeBody(*scene);
        NxRevoluteJointDesc hinge;
        hinge.actor[0] = wheel;
        hinge.localAxis[0] = hinge.localAxis[1] = NxVec3{0, 1, 0};
        hinge.localNormal[0] = hinge.localNormal[1] = NxVec3{1, 0, 0};
        hinge.flags = kNxRevoluteMotorEnabled;
        hinge.motor.velTarget = 2.0f;
        hinge.motor.maxForce = 50.0f;
        hinge.motor.freeSpin = c.freeSpin;
        ASSERT_NE(scene->createJoint(hinge), nullptr);
        wheel->setAngularVelocity(NxVec3{0, c.startSpin, 0});
        Run(*scene, 0.01f, 100);
        EXPECT_NEAR(wheel->getAngularVelocity().y, c.expectedSpin, 0.05f);
        m_SDK->releaseScene(*scene);
    }
}

// A body pulled away from a joint by more than the projection distance is put back in the same
// substep; without projection the solver only draws it back over many steps.
TEST_F(KitJoints, ProjectionPutsADriftedBodyBackInOneStep)
{
    struct Case
    {
        const char* name;
        bool hinge;
        int mode;
        bool turned;           // the body turned out of line instead of moved away
        float atMost, atLeast; // the error after one substep
    };
    const Case cases[] = {
        {"a locked D6 joint without projection", false, 0, false, 1.0f, 0.3f},
        {"a locked D6 joint with projection", false, 1, false, 0.1f, 0.0f},
        {"a locked D6 joint turned, with projection", false, 1, true, 0.0872f, 0.0f},
        {"a hinge moved, with projection", true, 1, false, 0.1f, 0.0f},
        {"a hinge turned out of its axis, with projection", true, 1, true, 0.0872f, 0.0f},
        {"a hinge turned out of its axis, without projection", true, 0, true, 2.0f, 0.3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxScene* scene = Weightless(0.02f);
        NxActor* body = FreeBody(*scene);
        NxRevoluteJointDesc hinge;
        NxD6JointDesc d6 = D6ToTheWorld(body);
        d6.xMotion = d6.yMotion = d6.zMotion = kNxD6MotionLocked;
        d6.twistMotion = d6.swing1Motion = d6.swing2Motion = kNxD6MotionLocked;
        d6.projectionMode = c.mode;
        d6.projectionDistance = 0.1f;
        hinge.actor[1] = body;
        hinge.localAxis[0] = hinge.localAxis[1] = NxVec3{0, 1, 0};
        hinge.localNormal[0] = hinge.localNormal[1] = NxVec3{1, 0, 0};
        hinge.projectionMode = c.mode;
        hinge.projectionDistance = 0.1f;
        ASSERT_NE(scene->createJoint(c.hinge ? static_cast<NxJointDesc&>(hinge) : d6), nullptr);
        // Half a turn about z: the hinge's axis (y) points down.
        const float half = std::sqrt(0.5f);
        if (c.turned)
            body->setGlobalOrientationQuat(NxQuat{0, 0, half, half});
        else
            body->setGlobalPosition(NxVec3{1, 0, 0});
        Run(*scene, 0.02f, 1);
        float error;
        if (c.turned)
        {
            const NxQuat q = body->getGlobalOrientationQuat();
            // The angle between the body's y axis and the world's.
            const float cosine = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
            error = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine)));
        }
        else
            error = Length(body->getGlobalPosition());
        EXPECT_LE(error, c.atMost);
        EXPECT_GE(error, c.atLeast);
        m_SDK->releaseScene(*scene);
    }
}

// A soft linear limit is a spring: a body let go 0.5 beyond a limit at 0 with spring 100 swings as
// x(t) = 0.5 cos(10 t), through the limit at a quarter period with speed 5 and out to -0.5 at half.
TEST_F(KitJoints, ASoftLimitSwingsAsItsSpring)
{
    constexpr float kPi = 3.14159265f;
    NxScene* scene = Weightless(0.001f);
    NxActor* body = FreeBody(*scene);
    NxD6JointDesc d6 = D6ToTheWorld(body);
    d6.xMotion = kNxD6MotionLimited;
    d6.yMotion = d6.zMotion = kNxD6MotionLocked;
    d6.twistMotion = d6.swing1Motion = d6.swing2Motion = kNxD6MotionLocked;
    d6.linearLimit.value = 0.0f;
    d6.linearLimit.spring = 100.0f;
    ASSERT_NE(scene->createJoint(d6), nullptr);
    body->setGlobalPosition(NxVec3{0.5f, 0, 0});
    const int quarter = static_cast<int>(std::lround(kPi / 20.0f / 0.001f));
    Run(*scene, 0.001f, quarter);
    EXPECT_NEAR(body->getGlobalPosition().x, 0.0f, 0.03f);
    EXPECT_NEAR(body->getLinearVelocity().x, -5.0f, 0.25f);
    Run(*scene, 0.001f, quarter);
    EXPECT_NEAR(body->getGlobalPosition().x, -0.5f, 0.03f);
    EXPECT_NEAR(body->getGlobalPosition().y, 0.0f, 0.01f) << "the locked axes stay locked";
    m_SDK->releaseScene(*scene);
}

// Two limited swings make one elliptical cone: a body turned diagonally stops where
// (swing about y / limit 1)^2 + (swing about z / limit 2)^2 = 1, not at the corner of a box of
// two separate limits (56.6 degrees for two of 40).
TEST_F(KitJoints, TwoLimitedSwingsMakeACone)
{
    constexpr float kDegree = 3.14159265f / 180.0f;
    struct Case
    {
        const char* name;
        float swing1, swing2; // degrees
    };
    const Case cases[] = {
        {"a round cone", 40.0f, 40.0f},
        {"an elliptical cone", 40.0f, 20.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxScene* scene = Weightless(0.005f);
        NxActor* body = FreeBody(*scene);
        NxD6JointDesc d6 = D6ToTheWorld(body);
        d6.xMotion = d6.yMotion = d6.zMotion = kNxD6MotionLocked;
        d6.twistMotion = kNxD6MotionLocked;
        d6.swing1Motion = d6.swing2Motion = kNxD6MotionLimited;
        d6.swing1Limit.value = c.swing1 * kDegree;
        d6.swing2Limit.value = c.swing2 * kDegree;
        ASSERT_NE(scene->createJoint(d6), nullptr);
        const float diagonal = std::sqrt(0.5f);
        body->setAngularVelocity(NxVec3{0, diagonal, diagonal});
        Run(*scene, 0.005f, 400);
        // The swing of the body's x axis: about y and about z, as angles.
        const NxQuat q = body->getGlobalOrientationQuat();
        const float dx = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float dy = 2.0f * (q.x * q.y + q.w * q.z);
        const float dz = 2.0f * (q.x * q.z - q.w * q.y);
        const float r = std::sqrt(dy * dy + dz * dz);
        ASSERT_GT(r, 0.01f) << "the body swung";
        const float angle = std::atan2(r, dx);
        const float aboutY = angle * -dz / r;
        const float aboutZ = angle * dy / r;
        const float reach =
            std::sqrt(std::pow(aboutY / (c.swing1 * kDegree), 2.0f) + std::pow(aboutZ / (c.swing2 * kDegree), 2.0f));
        EXPECT_NEAR(reach, 1.0f, 0.03f) << aboutY / kDegree << ", " << aboutZ / kDegree << " degrees";
        EXPECT_LT(Length(body->getAngularVelocity()), 0.05f) << "the cone stopped it";
        m_SDK->releaseScene(*scene);
    }
}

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
