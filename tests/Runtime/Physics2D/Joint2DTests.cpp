// The 2D joints: their Box2D definitions, their life cycle and closed-form motion.
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Support/LogCapture.h"

namespace
{
constexpr double kPi = 3.14159265358979;

// The fixture adds joints, bodies and a period meter to the world that Physics2DTest builds. The
// tests configure a joint, call ReCreate and then either read the Box2D joint back or step the
// clock and measure the motion.
class Joint2DTest : public Physics2DTest
{
protected:
    // The cast is unchecked. It holds because T's own class ID is what AddComponent is asked for.
    template <class T> T* Add(GameObject& go) { return static_cast<T*>(AddComponent(go, T::kClassID)); }
    // A body of mass 1 on a circle of radius 0.1 (inertia 0.005), without drag.
    Rigidbody2D* Ball(GameObject& go)
    {
        // A solid disc has inertia m r² / 2, here 0.5 × 1 × 0.01 = 0.005. The pendulum test puts
        // that number in its formula, so a change of radius or mass here must be carried over
        // there.
        AddCircle(go, 0.1f);
        Rigidbody2D* body = AddBody(go);
        body->SetMass(1.0f);
        body->SetDrag(0.0f, 0.0f);
        return body;
    }
    // The times of the downward zero crossings of `value` over `steps` fixed steps.
    template <class F> std::vector<double> Crossings(int steps, F value)
    {
        std::vector<double> times;
        // Read before the first step, so time zero is the state at the call and a crossing within
        // the first step is found too.
        float last = value();
        for (int i = 1; i <= steps; ++i)
        {
            Steps(1);
            const float v = value();
            // A sample of exactly zero counts once: it ends one crossing, and as the next `last`
            // it is no longer above zero. The condition also keeps last - v positive for the
            // division. The crossing is placed by a straight line between two samples: with i = 5,
            // last = 0.03 and v = -0.01 it lies at 4 + 0.75 steps, which is 0.095 s.
            if (last > 0.0f && v <= 0.0f)
                times.push_back((i - 1 + last / (last - v)) * kFixedStep);
            last = v;
        }
        return times;
    }
};

TEST_F(Joint2DTest, AHingePendulumSwingsWithItsClosedFormPeriod)
{
    const float start = static_cast<float>(5.0 / 180.0 * kPi);
    // The pivot is (0, 1) and the bob hangs one unit from it, turned 5 degrees to the right: about
    // (0.0872, 0.0038).
    GameObject* go = NewObject("bob", Vector3f(std::sin(start), 1.0f - std::cos(start), 0.0f));
    Ball(*go);
    auto* hinge = Add<HingeJoint2D>(*go);
    // In body space this anchor leads from the bob back to the pivot: 0.0872 - 0.0872 = 0 and
    // 0.0038 + 0.9962 = 1. Both anchors meet at the start, so the solver has no position error to
    // correct that would disturb the swing.
    hinge->SetAnchor(Vector2f(-std::sin(start), std::cos(start)));
    hinge->SetConnectedAnchor(Vector2f(0.0f, 1.0f));
    hinge->ReCreate(true);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    StartClock();
    // 1200 steps are 24 s. The first downward crossing comes after a quarter period, near 0.5 s,
    // and the others about 2.012 s apart, which gives twelve where eleven are needed.
    const std::vector<double> times = Crossings(1200, [&] { return go->GetTransformPtr()->GetPosition().x; });
    ASSERT_GE(times.size(), 11u);
    // Eleven crossings enclose ten periods. Taking the difference removes the starting phase, and
    // dividing by ten spreads the error of a single crossing.
    const double period = (times[10] - times[0]) / 10.0;
    // The period of a body swinging about a pivot: m L² plus the disc's inertia, over m g L, with
    // m and L both 1. The last factor is the first correction for a finite amplitude, about 1.0005
    // at 5 degrees.
    const double expected = 2.0 * kPi * std::sqrt((1.0 + 0.005) / 9.81) * (1.0 + start * start / 16.0);
    // Checks the formula itself against a worked number before the simulation is held to it.
    EXPECT_NEAR(expected, 2.0121, 1e-3);
    EXPECT_NEAR(period, expected, 0.005 * expected);
}

TEST_F(Joint2DTest, ASpringJointOfOneHertzSwingsOncePerSecond)
{
    // Without gravity, stretched 0.1 beyond its rest length of 1 from a world anchor.
    GameObject* go = NewObject("spring", Vector3f(1.1f, 0, 0));
    // Without gravity the motion stays on the x axis, so x alone gives the stretch.
    Ball(*go)->SetGravityScale(0.0f);
    auto* spring = Add<SpringJoint2D>(*go);
    spring->SetFrequency(1.0f);
    spring->SetDampingRatio(0.0f);
    spring->SetDistance(1.0f);
    spring->ReCreate(true);
    ASSERT_NE(spring->GetJoint(), nullptr);
    StartClock();
    // Subtracting the rest length puts the zero crossing where the spring is slack. In 6 s the
    // crossings fall near 0.25, 1.25 and so on to 5.25 s, one more than the five required.
    const std::vector<double> times = Crossings(300, [&] { return go->GetTransformPtr()->GetPosition().x - 1.0f; });
    ASSERT_GE(times.size(), 5u);
    const double period = (times[4] - times[0]) / 4.0;
    EXPECT_NEAR(period, 1.0, 0.01);
}

TEST_F(Joint2DTest, ARopeLetsTheBodiesComeCloserButNeverFarther)
{
    // Starts well inside the limit of 2, so the rope is slack and gravity acts alone at first. The
    // rope tightens after a fall of about 1.94, roughly 0.63 s, and the 200 steps last 4 s.
    GameObject* go = NewObject("weight", Vector3f(0.5f, 0, 0));
    Ball(*go);
    auto* rope = Add<DistanceJoint2D>(*go);
    rope->SetDistance(2.0f);
    rope->SetMaxDistanceOnly(true);
    rope->ReCreate(true);
    ASSERT_NE(rope->GetJoint(), nullptr);
    StartClock();
    float farthest = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        Steps(1);
        const Vector3f p = go->GetTransformPtr()->GetPosition();
        farthest = std::max(farthest, std::sqrt(p.x * p.x + p.y * p.y));
    }
    EXPECT_LE(farthest, 2.01f);
    // Without this lower bound a weight that never moved, or was held at its starting distance,
    // would pass the check above.
    EXPECT_GT(farthest, 1.9f) << "the weight fell until the rope held it";
}

TEST_F(Joint2DTest, DefinitionsCarryTheSettingsInBox2DUnits)
{
    GameObject* go = NewObject("a", Vector3f(0, 0, 0));
    Ball(*go);
    auto* hinge = Add<HingeJoint2D>(*go);
    hinge->SetUseLimits(true);
    // Limits are given in degrees and come out in radians: 30 degrees is 0.5236. The lower limit
    // read back must be the negative one.
    hinge->SetLimits(JointAngleLimits2D{30.0f, -30.0f});
    JointMotor2D motor;
    // Degrees per second: 180 becomes 3.1416 radians per second with its sign kept. The torque is
    // not converted, hence the exact comparison below.
    motor.m_MotorSpeed = 180.0f;
    motor.m_MaximumMotorForce = 7.0f;
    hinge->SetMotor(motor);
    hinge->SetUseMotor(true);
    hinge->ReCreate(true);
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(revolute, nullptr);
    EXPECT_NEAR(revolute->GetLowerLimit(), -0.5236f, 1e-4f);
    EXPECT_NEAR(revolute->GetUpperLimit(), 0.5236f, 1e-4f);
    EXPECT_NEAR(revolute->GetMotorSpeed(), 3.1416f, 1e-4f);
    EXPECT_EQ(revolute->GetMaxMotorTorque(), 7.0f);
    // With no connected body the ground body takes the place of body B, and the joint's own object
    // supplies body A.
    EXPECT_EQ(revolute->GetBodyB(), GetPhysicsGroundBody2D());
    // The user data leads from a Box2D joint back to its component.
    EXPECT_EQ(reinterpret_cast<Joint2D*>(revolute->GetUserData().pointer), hinge);
}

TEST_F(Joint2DTest, ConsistencyLimitsOutOfRangeValues)
{
    GameObject* go = NewObject("a", Vector3f(0, 0, 0));
    Ball(*go);
    auto* distance = Add<DistanceJoint2D>(*go);
    distance->SetDistance(0.0f);
    distance->CheckConsistency();
    // The value is read after CheckConsistency: a distance of 0 is raised to 0.005, while below a
    // damping ratio of 2 falls to 1 and negative values rise to 0.
    EXPECT_EQ(distance->GetDistance(), 0.005f);
    auto* spring = Add<SpringJoint2D>(*go);
    spring->SetDampingRatio(2.0f);
    spring->SetFrequency(-1.0f);
    spring->CheckConsistency();
    EXPECT_EQ(spring->GetDampingRatio(), 1.0f);
    EXPECT_EQ(spring->GetFrequency(), 0.0f);
    auto* wheel = Add<WheelJoint2D>(*go);
    JointSuspension2D suspension;
    suspension.m_DampingRatio = -1.0f;
    wheel->SetSuspension(suspension);
    wheel->CheckConsistency();
    EXPECT_EQ(wheel->GetSuspension().m_DampingRatio, 0.0f);
}

TEST_F(Joint2DTest, AnchorsAreScaledIntoBodySpace)
{
    GameObject* go = NewObject("a", Vector3f(0, 0, 0));
    go->GetTransformPtr()->SetLocalScale(Vector3f(2, 3, 1));
    Ball(*go);
    GameObject* other = NewObject("b", Vector3f(4, 0, 0));
    other->GetTransformPtr()->SetLocalScale(Vector3f(-1, 1, 1));
    Rigidbody2D* otherBody = Ball(*other);
    auto* hinge = Add<HingeJoint2D>(*go);
    // Each anchor is scaled by its own object: (1, 1) becomes (2, 3) on body A and (-1, 1) on body
    // B. Mixing up the two scales would change three of the four numbers.
    hinge->SetConnectedRigidBody(PPtr<Rigidbody2D>(otherBody));
    hinge->SetAnchor(Vector2f(1, 1));
    hinge->SetConnectedAnchor(Vector2f(1, 1));
    hinge->ReCreate(true);
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(revolute, nullptr);
    EXPECT_FLOAT_EQ(revolute->GetLocalAnchorA().x, 2.0f);
    EXPECT_FLOAT_EQ(revolute->GetLocalAnchorA().y, 3.0f);
    EXPECT_FLOAT_EQ(revolute->GetLocalAnchorB().x, -1.0f) << "mirrored";
    EXPECT_FLOAT_EQ(revolute->GetLocalAnchorB().y, 1.0f);
}

TEST_F(Joint2DTest, CreationIsRefusedWithoutItsBodies)
{
    struct Case
    {
        const char* name;
        int kind; // 0: connected to itself, 1: inactive connected object, 2: wheel without body
        int warnings;
    };
    // Connecting a joint to its own body is the one case that warns; the other two give no joint
    // without this message.
    const Case cases[] = {{"itself", 0, 1}, {"inactive connected", 1, 0}, {"wheel alone", 2, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* go = NewObject("self", Vector3f(0, 0, 0));
        Rigidbody2D* body = Ball(*go);
        GameObject* other = NewObject("other", Vector3f(1, 0, 0));
        Rigidbody2D* otherBody = Ball(*other);
        LogCapture log;
        Joint2D* joint = nullptr;
        if (c.kind == 2)
            joint = Add<WheelJoint2D>(*go);
        else
        {
            joint = Add<HingeJoint2D>(*go);
            // Deactivated before it is connected, so ReCreate meets a connected object that is
            // already inactive.
            if (c.kind == 1)
                other->Deactivate(kNormalDeactivate);
            joint->SetConnectedRigidBody(PPtr<Rigidbody2D>(c.kind == 0 ? body : otherBody));
        }
        joint->ReCreate(true);
        EXPECT_EQ(joint->GetJoint(), nullptr);
        // The text holds the object's name, so it must match the name given to NewObject above.
        EXPECT_EQ(LogCapture::Count("Cannot create 2D joint on 'self' as it connects to itself."), c.warnings);
        DestroyObjectHighLevel(go);
        DestroyObjectHighLevel(other);
    }
}

TEST_F(Joint2DTest, AHingeKeepsItsReferenceAngleUntilDestroyed)
{
    GameObject* go = NewObject("a", Vector3f(0, 0, 0));
    Ball(*go)->SetGravityScale(0.0f);
    GameObject* other = NewObject("b", Vector3f(1, 0, 0));
    // Turned before Ball adds the body. The reference angle is body B's angle minus body A's, here
    // 90 degrees minus 0.
    other->GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), static_cast<float>(kPi / 2)));
    Rigidbody2D* otherBody = Ball(*other);
    otherBody->SetGravityScale(0.0f);
    auto* hinge = Add<HingeJoint2D>(*go);
    hinge->SetConnectedRigidBody(PPtr<Rigidbody2D>(otherBody));
    hinge->ReCreate(true);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), kPi / 2, 1e-5);

    // Turned further, disabled and enabled: the zero stays.
    otherBody->GetBody()->SetTransform(otherBody->GetBody()->GetPosition(), 0.0f);
    hinge->SetEnabled(false);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    hinge->SetEnabled(true);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), kPi / 2, 1e-5);
    // Forgotten, it is measured anew.
    hinge->ReCreate(true);
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), 0.0, 1e-5);
}

TEST_F(Joint2DTest, ASliderAtNinetyDegreesMovesAlongBodyAsY)
{
    GameObject* go = NewObject("slider", Vector3f(0, 0, 0));
    Rigidbody2D* body = Ball(*go);
    body->SetGravityScale(0.0f);
    auto* slider = Add<SliderJoint2D>(*go);
    slider->SetAngle(90.0f);
    slider->ReCreate(true);
    ASSERT_NE(slider->GetJoint(), nullptr);
    // The joint has to take away the x part and leave the y part. StartClock runs one step and
    // Steps ten more, so at speed 1 the body travels about 0.22 along y.
    body->GetBody()->SetLinearVelocity(b2Vec2(1.0f, 1.0f));
    StartClock();
    Steps(10);
    const Vector3f p = go->GetTransformPtr()->GetPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_GT(p.y, 0.1f);
}

TEST_F(Joint2DTest, CreatingWakesBothBodiesAndDestroyingTheBodyReleasesTheJoint)
{
    GameObject* go = NewObject("a", Vector3f(0, 0, 0));
    Rigidbody2D* body = Ball(*go);
    GameObject* other = NewObject("b", Vector3f(1, 0, 0));
    Rigidbody2D* otherBody = Ball(*other);
    // Put to sleep by hand, and no step runs before the checks, so the bodies can only be awake
    // because the joint was made.
    body->GetBody()->SetAwake(false);
    otherBody->GetBody()->SetAwake(false);
    auto* distance = Add<DistanceJoint2D>(*go);
    distance->SetConnectedRigidBody(PPtr<Rigidbody2D>(otherBody));
    distance->SetDistance(1.0f);
    distance->ReCreate(true);
    ASSERT_NE(distance->GetJoint(), nullptr);
    EXPECT_TRUE(body->GetBody()->IsAwake());
    EXPECT_TRUE(otherBody->GetBody()->IsAwake());
    EXPECT_EQ(GetPhysics2DWorld()->GetJointCount(), 1);
    DestroyObjectHighLevel(other);
    // Box2D destroys the joints attached to a body together with that body. The component on the
    // surviving object must then hold null, or its pointer would dangle.
    EXPECT_EQ(distance->GetJoint(), nullptr);
    EXPECT_EQ(GetPhysics2DWorld()->GetJointCount(), 0);
}
} // namespace
