// Joints: their kit descriptors, a hinge pendulum against its closed form, and breaks.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <cmath>
#include <limits>

#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/LogCapture.h"

namespace
{
constexpr float kPi = 3.1415927f;

// Adds shorthand for building jointed bodies and reading back what the kit really holds. Tests
// compare the saved descriptor, not just the component's own settings.
class JointTest : public PhysicsTest
{
protected:
    template <class T> T* Add(GameObject& go) { return static_cast<T*>(AddComponent(go, T::kClassID)); }
    // A body of mass 1 on a sphere of radius 0.1, without drag.
    Rigidbody* Ball(GameObject& go)
    {
        Add<SphereCollider>(go)->SetRadius(0.1f);
        Rigidbody* body = AddBody(go);
        body->SetMass(1.0f);
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
        return body;
    }
    // Returns a default descriptor when there is no kit joint, so the test fails without
    // dereferencing null. EXPECT is used because GoogleTest's ASSERT macros cannot return from a
    // function with a result.
    template <class Desc> Desc Saved(const Joint& joint)
    {
        Desc desc;
        EXPECT_NE(joint.GetKitJoint(), nullptr);
        if (joint.GetKitJoint() != nullptr)
            joint.GetKitJoint()->saveToDesc(desc);
        return desc;
    }
    // The times at which x crosses zero going down, interpolated between fixed steps.
    std::vector<double> Crossings(GameObject& go, int steps)
    {
        std::vector<double> times;
        float last = go.GetTransformPtr()->GetPosition().x;
        for (int i = 1; i <= steps; ++i)
        {
            Frame(kFixedStep);
            const float x = go.GetTransformPtr()->GetPosition().x;
            // A straight line between two steps finds the moment of crossing: with i = 5, last =
            // 0.01 and x = -0.03 the fraction is 0.25, giving 4.25 * 0.02 = 0.085 s. The strict
            // test on last keeps a sample of exactly zero from being counted twice.
            if (last > 0.0f && x <= 0.0f)
                times.push_back((i - 1 + last / (last - x)) * kFixedStep);
            last = x;
        }
        return times;
    }
};

TEST_F(JointTest, AHingePendulumSwingsWithItsClosedFormPeriod)
{
    // Hinged 1 above its centre to the world, released at 5 degrees.
    const float start = 5.0f / 180.0f * kPi;
    // The bob starts on a circle of radius 1 around (0, 1, 0), at about (0.087, 0.004, 0). The
    // anchor below is the offset from there back to the centre, so both must use the same angle.
    GameObject* go = NewObject("bob", Vector3f(std::sin(start), 1.0f - std::cos(start), 0.0f));
    Ball(*go);
    auto* hinge = Add<HingeJoint>(*go);
    // Turning about z keeps the swing in the x-y plane, which is why crossings of x = 0 mark the
    // periods.
    hinge->SetAxis(Vector3f(0, 0, 1));
    hinge->SetAnchor(Vector3f(-std::sin(start), std::cos(start), 0.0f));
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    StartClock();
    // 1200 steps are 24 s, nearly twelve periods of 2.011 s. The first downward crossing comes
    // after a quarter period, so the eleven needed below fit in.
    const std::vector<double> times = Crossings(*go, 1200);
    ASSERT_GE(times.size(), 11u);
    // Eleven crossings enclose ten periods; averaging over them reduces the error of each single
    // crossing.
    const double period = (times[10] - times[0]) / 10.0;
    // The 0.004 is the sphere's own inertia, 2/5 * 1 * 0.1², added to 1 * 1² for its distance from
    // the hinge. The last factor corrects for the finite swing: 0.0873² / 16 adds about 0.05
    // percent.
    const double expected = 2.0 * M_PI * std::sqrt((1.0 + 0.004) / 9.81) * (1.0 + start * start / 16.0);
    // Checks the formula against a known number first, so a failure on the next line points to the
    // simulation.
    EXPECT_NEAR(expected, 2.0110, 1e-3);
    EXPECT_NEAR(period, expected, 0.005 * expected);
}

TEST_F(JointTest, SetUpFillsTheKitDescriptor)
{
    GameObject* go = NewObject("body", Vector3f(0, 0, 0));
    Ball(*go);
    auto* fixed = Add<FixedJoint>(*go);
    const NxD6JointDesc desc = Saved<NxD6JointDesc>(*fixed);
    // This is the largest finite float: with no break force set, the descriptor carries a limit
    // that is finite but out of reach.
    EXPECT_EQ(desc.maxForce, 3.4028235e38f);
    EXPECT_EQ(desc.maxTorque, 3.4028235e38f);
    // The kit joint points back to its component, so the two can be matched from the kit's side.
    EXPECT_EQ(desc.userData, fixed);
    EXPECT_EQ(desc.xMotion, kNxD6MotionLocked);
    EXPECT_EQ(desc.twistMotion, kNxD6MotionLocked);
    EXPECT_EQ(desc.actor[1], nullptr) << "the world";
    EXPECT_EQ(GetDynamicsScene()->getNbJoints(), 1);

    fixed->SetBreakForce(12.5f);
    // The setter is followed by an awake so that the whole set-up path runs again with a kit joint
    // already present; the joint count shows that no second one is made.
    fixed->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(Saved<NxD6JointDesc>(*fixed).maxForce, 12.5f);
    EXPECT_EQ(GetDynamicsScene()->getNbJoints(), 1) << "updated in place";

    // Its own body as connected body is cleared.
    fixed->SetConnectedBody(PPtr<Rigidbody>(go->QueryComponent<Rigidbody>()));
    fixed->CheckConsistency();
    EXPECT_EQ(fixed->GetConnectedBody().GetInstanceID(), 0);

    DestroyObjectHighLevel(fixed);
    EXPECT_EQ(GetDynamicsScene()->getNbJoints(), 0);
}

TEST_F(JointTest, AnchorsFollowScaleAndTheConnectedBody)
{
    struct Case
    {
        const char* name;
        bool connected;
        bool autoConfigure;
        Vector3f connectedAnchor; // as stored after set-up
        NxVec3 kitAnchor1;
    };
    // The own body is at (1, 0, 0) with scale 2, so anchor (0, 1, 0) lies at (1, 2, 0) in the
    // world. Seen from the other body at (3, 0, 0) that is (-2, 2, 0). With automatic set-up these
    // values replace the stored (5, 5, 5); without it the given anchor stays.
    const Case cases[] = {
        {"world, auto", false, true, Vector3f(1, 2, 0), {1, 2, 0}},
        {"world, given", false, false, Vector3f(5, 5, 5), {5, 5, 5}},
        {"body, auto", true, true, Vector3f(-2, 2, 0), {-2, 2, 0}},
        {"body, given", true, false, Vector3f(5, 5, 5), {5, 5, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* go = NewObject("scaled", Vector3f(1, 0, 0));
        go->GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 2));
        Ball(*go);
        GameObject* other = NewObject("other", Vector3f(3, 0, 0));
        Rigidbody* otherBody = Ball(*other);
        auto* hinge = Add<HingeJoint>(*go);
        // The length 3 is deliberate in the data: the axis must come out with length 1, neither 3
        // nor scaled to 6.
        hinge->SetAxis(Vector3f(0, 0, 3));
        hinge->SetAnchor(Vector3f(0, 1, 0));
        hinge->SetAutoConfigureConnectedAnchor(c.autoConfigure);
        hinge->SetConnectedAnchor(Vector3f(5, 5, 5));
        if (c.connected)
            hinge->SetConnectedBody(PPtr<Rigidbody>(otherBody));
        // Adding the component already made a kit joint, and an update in place keeps its frames.
        // Releasing it first makes the awake build a new joint from the anchors set above.
        hinge->Cleanup();
        hinge->AwakeFromLoad(kDefaultAwakeFromLoad);

        Vector3f anchor, axis, normal;
        hinge->CalculateGlobalHingeSpace(anchor, axis, normal);
        EXPECT_FLOAT_EQ(anchor.y, 2.0f) << "the anchor is scaled";
        EXPECT_FLOAT_EQ(axis.z, 1.0f) << "the axis only turns";
        const NxRevoluteJointDesc desc = Saved<NxRevoluteJointDesc>(*hinge);
        // The descriptor holds the scaled anchor, 1 * 2 = 2, because the kit's frame has no scale
        // of its own to apply.
        EXPECT_FLOAT_EQ(desc.localAnchor[0].y, 2.0f);
        EXPECT_FLOAT_EQ(desc.localAxis[0].z, 1.0f);
        EXPECT_FLOAT_EQ(hinge->GetConnectedAnchor().x, c.connectedAnchor.x);
        EXPECT_FLOAT_EQ(hinge->GetConnectedAnchor().y, c.connectedAnchor.y);
        EXPECT_FLOAT_EQ(desc.localAnchor[1].x, c.kitAnchor1.x);
        EXPECT_FLOAT_EQ(desc.localAnchor[1].y, c.kitAnchor1.y);
        EXPECT_EQ(desc.actor[1], c.connected ? otherBody->GetActor() : nullptr);
        // Both objects go, so the next case does not start with bodies overlapping at the same
        // places.
        DestroyObjectHighLevel(go);
        DestroyObjectHighLevel(other);
    }
}

TEST_F(JointTest, ASpringJointsRangeIsOrdered)
{
    GameObject* go = NewObject("spring", Vector3f(0, 0, 0));
    Ball(*go);
    auto* spring = Add<SpringJoint>(*go);
    spring->Reset();
    EXPECT_EQ(spring->GetMaxDistance(), 0.5f);
    EXPECT_EQ(spring->GetSpring(), 2.0f);
    // The minimum is above the maximum on purpose: the descriptor must hold them exchanged, 0.5 as
    // minimum and 0.6 as maximum.
    spring->SetMinDistance(0.6f);
    spring->SetMaxDistance(0.5f);
    spring->AwakeFromLoad(kDefaultAwakeFromLoad);
    const NxDistanceJointDesc desc = Saved<NxDistanceJointDesc>(*spring);
    EXPECT_EQ(desc.minDistance, 0.5f);
    EXPECT_EQ(desc.maxDistance, 0.6f);
    EXPECT_EQ(desc.flags, kNxDistanceMaxEnabled | kNxDistanceMinEnabled | kNxDistanceSpringEnabled);
    EXPECT_EQ(desc.spring.damper, 0.2f);
}

TEST_F(JointTest, HingeLimitsMotorAndSpringReachTheKitInRadians)
{
    struct Case
    {
        const char* name;
        JointLimits limits;
        int errors;
        float low, high, lowBounce, highBounce;
    };
    // In each limits record the first and fourth numbers are the angles, each followed by its
    // bounce. An angle beyond 360 degrees either way is clamped and logs one error of its own. In
    // the last case the bounce moves with its angle: 30 with 0.1 and -30 with 0.2 become low -30
    // with 0.2 and high 30 with 0.1.
    const Case cases[] = {
        {"in range", {-30, 0.1f, 0, 40, 0.2f, 0}, 0, -30, 40, 0.1f, 0.2f},
        {"below -360", {-400, 0, 0, 10, 0, 0}, 1, -360, 10, 0, 0},
        {"both out", {-400, 0, 0, 400, 0, 0}, 2, -360, 360, 0, 0},
        {"exchanged", {30, 0.1f, 0, -30, 0.2f, 0}, 0, -30, 30, 0.2f, 0.1f},
    };
    GameObject* go = NewObject("hinge", Vector3f(0, 0, 0));
    Ball(*go);
    auto* hinge = Add<HingeJoint>(*go);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        hinge->SetLimits(c.limits);
        hinge->SetUseLimits(true);
        // The capture is opened before the awake, which is the call that logs the errors.
        LogCapture log;
        hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(LogCapture::Count("Joint limits for hinge joint out of bounds. Limits need to be between -360 and "
                                    "360 degrees."),
                  c.errors);
        const NxRevoluteJointDesc desc = Saved<NxRevoluteJointDesc>(*hinge);
        // The kit takes radians: -30 degrees becomes about -0.5236.
        EXPECT_FLOAT_EQ(desc.limit.low.value, c.low / 180.0f * kPi);
        EXPECT_FLOAT_EQ(desc.limit.high.value, c.high / 180.0f * kPi);
        EXPECT_EQ(desc.limit.low.restitution, c.lowBounce);
        EXPECT_EQ(desc.limit.high.restitution, c.highBounce);
        EXPECT_EQ(desc.limit.low.hardness, 0.0f);
        EXPECT_EQ(hinge->GetLimits().min, c.limits.min) << "only the descriptor is clamped";
    }

    JointMotor motor;
    motor.targetVelocity = 180.0f;
    motor.force = 3.0f;
    hinge->SetMotor(motor);
    JointSpring spring;
    spring.spring = 4.0f;
    spring.targetPosition = 90.0f;
    hinge->SetSpring(spring);
    // The loop left the limits switched on; without this the flags below would not be zero.
    hinge->SetUseLimits(false);
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Motor and spring values are already stored here, so this shows that values alone enable
    // nothing.
    EXPECT_EQ(Saved<NxRevoluteJointDesc>(*hinge).flags, 0u) << "no use flag, no limit, motor or spring";
    hinge->SetUseMotor(true);
    hinge->SetUseSpring(true);
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    const NxRevoluteJointDesc desc = Saved<NxRevoluteJointDesc>(*hinge);
    EXPECT_EQ(desc.flags, kNxRevoluteMotorEnabled | kNxRevoluteSpringEnabled);
    // Angular speed is converted too, 180 degrees per second to pi, and the spring's target of 90
    // degrees to pi / 2. The motor's force passes through unchanged.
    EXPECT_FLOAT_EQ(desc.motor.velTarget, kPi);
    EXPECT_EQ(desc.motor.maxForce, 3.0f);
    EXPECT_FLOAT_EQ(desc.spring.targetValue, kPi / 2.0f);
}

TEST_F(JointTest, AJointWithoutItsOwnBodyMakesNoKitJoint)
{
    // Attached as a loaded scene attaches it, without the body that adding it would bring.
    GameObject* go = NewObject("bare", Vector3f(0, 0, 0));
    auto* hinge = static_cast<HingeJoint*>(Object::Produce(ClassID(HingeJoint)));
    hinge->Reset();
    go->AddComponentInternal(hinge);
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(hinge->GetKitJoint(), nullptr);
    EXPECT_EQ(GetDynamicsScene()->getNbJoints(), 0);
}

TEST_F(JointTest, RecreatingABodyReplacesItsJoint)
{
    GameObject* go = NewObject("body", Vector3f(0, 0, 0));
    Rigidbody* body = Ball(*go);
    auto* fixed = Add<FixedJoint>(*go);
    NxActor* before = body->GetActor();
    ASSERT_NE(fixed->GetKitJoint(), nullptr);
    // Deactivation must take the kit joint away along with the body, since a joint left behind
    // would refer to an actor that is gone.
    go->Deactivate(kNormalDeactivate);
    EXPECT_EQ(fixed->GetKitJoint(), nullptr);
    EXPECT_EQ(GetDynamicsScene()->getNbJoints(), 0);
    go->Activate();
    ASSERT_NE(fixed->GetKitJoint(), nullptr);
    const NxD6JointDesc desc = Saved<NxD6JointDesc>(*fixed);
    // The descriptor is compared with the actor the body has after activation, so a joint still
    // bound to an earlier actor would fail here.
    EXPECT_EQ(desc.actor[0], body->GetActor());
    (void)before;
    EXPECT_EQ(GetDynamicsScene()->getNbJoints(), 1);
}

// Pulls a held body with 20 N against different limits. Whether the joint breaks depends on the
// limit alone; the recorder decides only whether a message is logged, not whether the component
// goes.
TEST_F(JointTest, AJointBreaksOnceWhenPulledPastItsLimit)
{
    struct Case
    {
        const char* name;
        float breakForce;
        bool handler;
        bool breaks;
    };
    const Case cases[] = {
        {"infinite", std::numeric_limits<float>::infinity(), true, false},
        {"finite, handled", 10.0f, true, true},
        {"finite, no handler", 10.0f, false, true},
    };
    // Done once, before the loop: from here each Frame of 0.02 s is one fixed step.
    StartClock();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReceivedReports().clear();
        GameObject* go = NewObject("held", Vector3f(0, 0, 0));
        Rigidbody* body = Ball(*go);
        // Without gravity the constant force is the joint's only load, so 20 N against a limit of
        // 10 is a clear break.
        body->SetUseGravity(false);
        if (c.handler)
            AddRecorder(*go);
        auto* fixed = Add<FixedJoint>(*go);
        fixed->SetBreakForce(c.breakForce);
        fixed->AwakeFromLoad(kDefaultAwakeFromLoad);
        // A break destroys the component, and the pointer must not be used after that. The ID can
        // still be looked up and gives null once the component is gone.
        const int id = fixed->GetInstanceID();
        auto* force = Add<ConstantForce>(*go);
        force->SetForce(Vector3f(20, 0, 0));
        for (int i = 0; i < 2; ++i)
            Frame(kFixedStep);
        const bool gone = Object::IDToPointerNoThreadCheck(id) == nullptr;
        EXPECT_EQ(gone, c.breaks);
        const int breaks = static_cast<int>(ReceivedReports().size());
        // At most one report, although the force goes on pulling after the break.
        EXPECT_EQ(breaks, c.breaks && c.handler ? 1 : 0);
        if (breaks == 1)
        {
            EXPECT_EQ(ReceivedReports()[0].message, "OnJointBreak");
            EXPECT_GT(ReceivedReports()[0].impulse, 0.0f);
        }
        // Freed, the body speeds up at 20 N / 1 kg; held, it stays.
        const float v0 = body->GetVelocity().x;
        Frame(kFixedStep);
        const float dv = body->GetVelocity().x - v0;
        // One step of 20 N on 1 kg adds 20 * 0.02 = 0.4 to the speed. A held body gains nothing,
        // because the joint takes up the force.
        if (c.breaks)
            EXPECT_NEAR(dv, 20.0f * kFixedStep, 1e-3f);
        else
            EXPECT_NEAR(dv, 0.0f, 1e-3f);
        EXPECT_EQ(GetDynamicsScene()->getNbJoints(), c.breaks ? 0 : 1);
        DestroyObjectHighLevel(go);
    }
}
TEST_F(JointTest, CharacterJointLimitsAreClampedOrderedAndInRadians)
{
    GameObject* go = NewObject("limb", Vector3f(0, 0, 0));
    Ball(*go);
    auto* joint = Add<CharacterJoint>(*go);
    // The check clamps twist limits at -180 and swing limits at 0 from below, so -200 becomes -180
    // and -10 becomes 0.
    joint->SetLowTwistLimit(SoftJointLimit{-200.0f, 0, 0, 0});
    joint->SetSwing1Limit(SoftJointLimit{-10.0f, 0, 0, 0});
    EXPECT_EQ(joint->GetLowTwistLimit().limit, -200.0f) << "kept until the check";
    joint->CheckConsistency();
    EXPECT_EQ(joint->GetLowTwistLimit().limit, -180.0f);
    EXPECT_EQ(joint->GetSwing1Limit().limit, 0.0f);

    // Low is above high here, so the set-up exchanges the two records. The low side then gets -30
    // degrees with bounce 0.2 and damping 4, and the high side 30 degrees with spring 1.
    joint->SetLowTwistLimit(SoftJointLimit{30.0f, 0.1f, 1.0f, 2.0f});
    joint->SetHighTwistLimit(SoftJointLimit{-30.0f, 0.2f, 3.0f, 4.0f});
    joint->SetSwing1Limit(SoftJointLimit{45.0f, 0, 0, 0});
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    const NxD6JointDesc desc = Saved<NxD6JointDesc>(*joint);
    EXPECT_EQ(desc.xMotion, kNxD6MotionLocked);
    EXPECT_EQ(desc.twistMotion, kNxD6MotionLimited);
    EXPECT_EQ(desc.swing1Motion, kNxD6MotionLimited);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.value, -kPi / 6.0f);
    EXPECT_EQ(desc.twistLimit.low.restitution, 0.2f) << "the whole records are exchanged";
    EXPECT_EQ(desc.twistLimit.low.damping, 4.0f);
    EXPECT_FLOAT_EQ(desc.twistLimit.high.value, kPi / 6.0f);
    EXPECT_EQ(desc.twistLimit.high.spring, 1.0f);
    // A swing limit is a single angle, so it is only converted: 45 degrees is pi / 4.
    EXPECT_FLOAT_EQ(desc.swing1Limit.value, kPi / 4.0f);
    EXPECT_EQ(desc.swingDrive.driveType, 0u) << "the character joint drives nothing";

    // Changing the swing axis keeps the angular motions limited.
    joint->SetSwingAxis(Vector3f(0, 0, 1));
    // The new axis must reach the existing kit joint without another awake, and the rewritten
    // descriptor must not fall back to other motions.
    EXPECT_EQ(Saved<NxD6JointDesc>(*joint).twistMotion, kNxD6MotionLimited);
    EXPECT_FLOAT_EQ(Saved<NxD6JointDesc>(*joint).localNormal[0].z, 1.0f);
}

TEST_F(JointTest, ConfigurableJointSettingsReachTheKit)
{
    struct Case
    {
        const char* name;
        int rotationDriveMode;
        uint32_t flags;
    };
    // Any mode other than 0 in this table gives the slerp flag, and 2 is treated like 1. The same
    // joint serves all cases, so going from 0 to 1 also shows that an update changes the flags.
    const Case cases[] = {
        {"X and YZ drives", 0, 0u}, {"slerp", 1, kNxD6SlerpDrive}, {"mode 2 as 1", 2, kNxD6SlerpDrive}};
    GameObject* go = NewObject("config", Vector3f(0, 0, 0));
    Ball(*go);
    auto* joint = Add<ConfigurableJoint>(*go);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        joint->SetRotationDriveMode(c.rotationDriveMode);
        // The arguments are linear x, y, z, then angular x, y, z. In the kit, angular x is the
        // twist, angular y swing 1 and angular z swing 2; the mixed values would expose an
        // exchanged pair.
        joint->SetMotions(ConfigurableJoint::kLocked, ConfigurableJoint::kLimited, ConfigurableJoint::kFree,
                          ConfigurableJoint::kFree, ConfigurableJoint::kLimited, ConfigurableJoint::kLocked);
        joint->AwakeFromLoad(kDefaultAwakeFromLoad);
        const NxD6JointDesc desc = Saved<NxD6JointDesc>(*joint);
        EXPECT_EQ(desc.flags, c.flags);
        EXPECT_EQ(desc.xMotion, kNxD6MotionLocked);
        EXPECT_EQ(desc.yMotion, kNxD6MotionLimited);
        EXPECT_EQ(desc.swing1Motion, kNxD6MotionLimited) << "angular y";
        EXPECT_EQ(desc.swing2Motion, kNxD6MotionLocked) << "angular z";
        EXPECT_EQ(desc.twistMotion, kNxD6MotionFree) << "angular x";
        // 5 / 180 * pi is about 0.0873, so this angle is converted to radians as well.
        EXPECT_NEAR(desc.projectionAngle, 0.0873f, 1e-4f) << "5 degrees";
        EXPECT_EQ(desc.projectionDistance, 0.1f);
        EXPECT_EQ(desc.xDrive.forceLimit, 3.4028235e38f);
    }
}

TEST_F(JointTest, SwappedBodiesSwapActorsAndFrames)
{
    GameObject* go = NewObject("own", Vector3f(0, 0, 0));
    Rigidbody* own = Ball(*go);
    GameObject* other = NewObject("other", Vector3f(0, 3, 0));
    Rigidbody* connected = Ball(*other);
    auto* joint = Add<ConfigurableJoint>(*go);
    joint->SetConnectedBody(PPtr<Rigidbody>(connected));
    // The anchor is at (0, 1, 0) in the world, which is 1 - 3 = -2 in y as seen from the connected
    // body at height 3.
    joint->SetAnchor(Vector3f(0, 1, 0));
    joint->SetSwapBodies(true);
    // The joint made on adding has the unswapped frames, so it is released to let the awake build
    // a swapped one.
    joint->Cleanup();
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    NxD6JointDesc desc = Saved<NxD6JointDesc>(*joint);
    EXPECT_EQ(desc.actor[0], connected->GetActor());
    EXPECT_EQ(desc.actor[1], own->GetActor());
    EXPECT_FLOAT_EQ(desc.localAnchor[1].y, 1.0f) << "the own anchor on side 1";
    EXPECT_FLOAT_EQ(desc.localAnchor[0].y, -2.0f) << "the connected anchor on side 0";
    // Updated in place, the frames stay where they are.
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    desc = Saved<NxD6JointDesc>(*joint);
    EXPECT_FLOAT_EQ(desc.localAnchor[1].y, 1.0f);
    EXPECT_FLOAT_EQ(desc.localAnchor[0].y, -2.0f);
}

// A kit joint that broke while nothing took the break (no notify on the scene) stays with its
// component, broken; the next load replaces it by a new joint framed at the pose the bodies have
// then, not at a fresh descriptor's default frames.
TEST_F(JointTest, ABrokenConfigurableJointIsReplacedOnReload)
{
    GameObject* go = NewObject("held", Vector3f(3, 0, 0));
    Rigidbody* body = Ball(*go);
    body->SetUseGravity(false);
    auto* joint = Add<ConfigurableJoint>(*go);
    const int locked = ConfigurableJoint::kLocked;
    joint->SetMotions(locked, locked, locked, locked, locked, locked);
    joint->SetBreakForce(10.0f);
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    auto* force = Add<ConstantForce>(*go);
    force->SetForce(Vector3f(20, 0, 0));
    NxScene& scene = *GetDynamicsScene();
    NxUserNotify* notify = scene.getUserNotify();
    // With no notify on the scene the break is not passed on, so the component survives with a
    // broken kit joint. The old notify is kept and put back before the reload, because later code
    // relies on the same scene.
    scene.setUserNotify(nullptr);
    StartClock();
    // These frames give the force time to break the joint and carry the freed body away from x =
    // 3, so the old and new poses can be told apart.
    for (int i = 0; i < 3; ++i)
        Frame(kFixedStep);
    scene.setUserNotify(notify);
    ASSERT_NE(joint->GetKitJoint(), nullptr) << "nothing took the break";
    ASSERT_EQ(joint->GetKitJoint()->getState(), kNxJointBroken);
    const float x = go->GetTransformPtr()->GetPosition().x;
    EXPECT_GT(x, 3.0f) << "the freed body moved";

    // The pull is removed and the limit lifted, so the replacement is not broken again by the same
    // load.
    force->SetForce(Vector3f(0, 0, 0));
    joint->SetBreakForce(std::numeric_limits<float>::infinity());
    joint->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    EXPECT_EQ(joint->GetKitJoint()->getState(), kNxJointSimulating);
    // One joint in the scene means the replacement did not simply join the broken one.
    EXPECT_EQ(scene.getNbJoints(), 1) << "the broken joint was released";
    const NxD6JointDesc desc = Saved<NxD6JointDesc>(*joint);
    // Side 1 is the world, so its local anchor is a world position. It must match the body's
    // present x, not the 3.0 where the joint was first made.
    EXPECT_NEAR(desc.localAnchor[1].x, x, 1e-4f) << "the world anchor is where the body is now";
    // Held where it is: the body stops moving away.
    body->SetVelocity(Vector3f(0, 0, 0));
    for (int i = 0; i < 5; ++i)
        Frame(kFixedStep);
    EXPECT_NEAR(go->GetTransformPtr()->GetPosition().x, x, 1e-3f);
}

TEST_F(JointTest, ConfigurableMotionsHoldOrFreeTheBody)
{
    struct Case
    {
        const char* name;
        int motion;
        bool falls;
    };
    const Case cases[] = {{"all locked", ConfigurableJoint::kLocked, false},
                          {"all free", ConfigurableJoint::kFree, true}};
    StartClock();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* go = NewObject("body", Vector3f(0, 0, 0));
        Ball(*go);
        auto* joint = Add<ConfigurableJoint>(*go);
        joint->SetMotions(c.motion, c.motion, c.motion, c.motion, c.motion, c.motion);
        joint->AwakeFromLoad(kDefaultAwakeFromLoad);
        // 25 steps are 0.5 s, in which free fall covers about 9.81 * 0.5² / 2 = 1.2. That is well
        // past the 0.5 asked of the free body, while the locked one may drift by no more than
        // 0.001.
        for (int i = 0; i < 25; ++i)
            Frame(kFixedStep);
        const float y = go->GetTransformPtr()->GetPosition().y;
        if (c.falls)
            EXPECT_LT(y, -0.5f);
        else
            EXPECT_NEAR(y, 0.0f, 1e-3f);
        // The next case puts its body at the same origin, so this one and its joint must be gone
        // first.
        DestroyObjectHighLevel(go);
    }
}
} // namespace
