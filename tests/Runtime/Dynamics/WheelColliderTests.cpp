// The wheel collider: kit sizes under scale, inverse mass, waking on change, the need of a rigid
// body, the kit's validity test, the tire curve, and a car settling on its springs.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <cmath>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/LogCapture.h"

namespace
{
// The helpers hand back the wheel itself, since the tests set it up through its setters and then
// read the physics shape those calls leave behind.
class WheelColliderTest : public PhysicsTest
{
protected:
    WheelCollider* AddWheel(GameObject& go)
    {
        return static_cast<WheelCollider*>(AddComponent(go, ClassID(WheelCollider)));
    }
    // A wheel on a body of its own object.
    WheelCollider* WheelOnBody(const Vector3f& scale = Vector3f(1, 1, 1))
    {
        // The scale is set before the body and the wheel are added, so the first shape is already
        // built with it.
        GameObject* go = NewObject("car", Vector3f(0, 5, 0));
        go->GetTransformPtr()->SetLocalScale(scale);
        AddBody(*go);
        return AddWheel(*go);
    }
};

TEST_F(WheelColliderTest, OnlyTheYScaleSizesTheWheel)
{
    // X and Z differ from Y so that a wrong axis shows: radius 0.4 gives 0.8 with the Y scale of
    // 2, but would give 1.2 with 3. Travel follows the same rule, 0.25 * 2 = 0.5.
    WheelCollider* wheel = WheelOnBody(Vector3f(3, 2, 3));
    wheel->SetRadius(0.4f);
    wheel->SetSuspensionDistance(0.25f);
    ASSERT_NE(wheel->GetShape(), nullptr);
    const NxWheelShapeDesc* desc = wheel->GetShape()->getWheelDesc();
    EXPECT_FLOAT_EQ(desc->radius, 0.8f);
    EXPECT_FLOAT_EQ(desc->suspensionTravel, 0.5f);
    wheel->GetGameObject().GetTransformPtr()->SetLocalScale(Vector3f(1, 3, 1));
    // With Y now 3, the live wheel must follow without any setter call: 0.4 * 3 = 1.2 and 0.25 * 3
    // = 0.75. The shape is fetched again instead of reusing desc, so the check also holds if the
    // wheel has replaced its shape.
    EXPECT_FLOAT_EQ(wheel->GetShape()->getWheelDesc()->radius, 1.2f);
    EXPECT_FLOAT_EQ(wheel->GetShape()->getWheelDesc()->suspensionTravel, 0.75f);
    EXPECT_EQ(wheel->GetShape()->getMaterial(), 2) << "the friction-free material";
    EXPECT_FALSE(wheel->GetIsTrigger());
}

TEST_F(WheelColliderTest, AMasslessWheelHasTheLargestInverseMass)
{
    GameObject* go = NewObject("car", Vector3f(0, 5, 0));
    AddBody(*go);
    // Built by hand instead of through AddWheel, because the mass must be zero before the wheel is
    // attached and its shape created. SetMass follows Reset so that zero is the last value
    // written.
    auto* wheel = static_cast<WheelCollider*>(Object::Produce(ClassID(WheelCollider)));
    wheel->Reset();
    wheel->SetMass(0.0f);
    go->AddComponentInternal(wheel);
    ASSERT_NE(wheel->GetShape(), nullptr);
    EXPECT_FLOAT_EQ(wheel->GetShape()->getWheelDesc()->inverseWheelMass, 100000.0f);
    // An ordinary mass is simply inverted, 1 / 4 = 0.25; zero has no finite inverse and takes the
    // fixed 100000 instead.
    wheel->SetMass(4.0f);
    EXPECT_FLOAT_EQ(wheel->GetShape()->getWheelDesc()->inverseWheelMass, 0.25f);
    wheel->SetMass(0.0f);
    EXPECT_FLOAT_EQ(wheel->GetShape()->getWheelDesc()->inverseWheelMass, 100000.0f) << "also on a live shape";
}

TEST_F(WheelColliderTest, EveryChangeWakesTheBody)
{
    WheelCollider* wheel = WheelOnBody();
    NxActor& actor = wheel->GetShape()->getActor();
    // One row for each setter. The lambdas capture nothing, so they convert to plain function
    // pointers, and the name tells which setter failed.
    const struct
    {
        const char* name;
        void (*change)(WheelCollider&);
    } changes[] = {
        {"centre", [](WheelCollider& w) { w.SetCenter(Vector3f(0, 0.1f, 0)); }},
        {"radius", [](WheelCollider& w) { w.SetRadius(0.5f); }},
        {"suspension distance", [](WheelCollider& w) { w.SetSuspensionDistance(0.3f); }},
        {"spring",
         [](WheelCollider& w) {
             w.SetSuspensionSpring(JointSpring{100, 10, 0.5f});
         }},
        {"forward friction", [](WheelCollider& w) { w.SetForwardFriction(WheelFrictionCurve{}); }},
        {"sideways friction", [](WheelCollider& w) { w.SetSidewaysFriction(WheelFrictionCurve{}); }},
        {"mass", [](WheelCollider& w) { w.SetMass(20); }},
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.name);
        // The change in the previous row woke the body, so it is put to sleep again each time;
        // otherwise the check after the change would pass without proving anything.
        actor.putToSleep();
        ASSERT_TRUE(actor.isSleeping());
        // Only the change itself is recorded, so a wakeUp found below must come from it and not
        // from an earlier row.
        physicskit::ClearRecording();
        physicskit::StartRecording();
        c.change(*wheel);
        physicskit::StopRecording();
        EXPECT_FALSE(actor.isSleeping());
        bool woken = false;
        // The argument is compared exactly: 0.39999998f is the float just below 0.4f, so a wake-up
        // with 0.4f would not count.
        for (const physicskit::Call& call : physicskit::RecordedCalls())
            if (std::string(call.op) == "NxActor::wakeUp" && call.values[0] == 0.39999998f)
                woken = true;
        EXPECT_TRUE(woken);
    }
    // The spring row set this target; the friction and mass changes after it must leave it alone.
    EXPECT_FLOAT_EQ(wheel->GetShape()->getWheelDesc()->suspension.targetValue, 0.5f);
}

TEST_F(WheelColliderTest, AWheelNeedsARigidBodyAndValidParameters)
{
    LogCapture log;
    GameObject* car = NewObject("car", Vector3f(0, 5, 0));
    GameObject* hub = NewObject("hub", Vector3f(1, 5, 0), car);
    // The hub has no body on itself or on its parent yet, so the wheel stays without a shape and
    // says why in the log. Adding a body to the parent afterwards is enough to build it.
    WheelCollider* wheel = AddWheel(*hub);
    EXPECT_EQ(wheel->GetShape(), nullptr);
    EXPECT_GE(LogCapture::Count("WheelCollider requires an attached Rigidbody to function."), 1);
    Rigidbody* body = AddBody(*car);
    ASSERT_NE(wheel->GetShape(), nullptr) << "a rigid body above builds the wheel";
    EXPECT_EQ(wheel->GetRigidbody(), body);

    // Each bad row alters one field of the first, valid row, so a rejection can be laid to that
    // field. In the second, the extremum slip 3 lies past the asymptote slip 2.
    const struct
    {
        const char* name;
        WheelFrictionCurve forward;
        bool valid;
    } curves[] = {
        {"reset values", WheelFrictionCurve{1, 20000, 2, 10000, 1}, true},
        {"extremum beyond the asymptote", WheelFrictionCurve{3, 20000, 2, 10000, 1}, false},
        {"no extremum value", WheelFrictionCurve{1, 0, 2, 10000, 1}, false},
        {"negative stiffness", WheelFrictionCurve{1, 20000, 2, 10000, -1}, false},
    };
    for (const auto& c : curves)
    {
        SCOPED_TRACE(c.name);
        LogCapture inner;
        wheel->SetForwardFriction(c.forward);
        wheel->ReCreate();
        // An invalid curve leaves the wheel with no shape. Creation is then asked for directly, so
        // that the outcome checked below belongs to an attempt made with this row's curve.
        if (wheel->GetShape() == nullptr)
            wheel->CreateWithoutIgnoreAttach();
        EXPECT_EQ(wheel->GetShape() != nullptr, c.valid);
        EXPECT_EQ(LogCapture::Contains("This collider has some illegal parameters."), !c.valid);
    }
}

TEST_F(WheelColliderTest, TheTireCurveRisesToItsExtremumAndFlattensAtItsAsymptote)
{
    NxTireFunctionDesc curve;
    curve.extremumSlip = 1;
    curve.extremumValue = 20000;
    curve.asymptoteSlip = 2;
    curve.asymptoteValue = 10000;
    curve.stiffnessFactor = 0.5f;
    // Stiffness 0.5 halves both values, giving a peak of 10000 at slip 1 and a plateau of 5000
    // from slip 2 on. Slip 1.5 lies midway, (10000 + 5000) / 2 = 7500, and slip -1 gives the same
    // positive force as slip 1.
    const struct
    {
        float slip, force;
    } points[] = {{0, 0}, {0.5f, 5000}, {1, 10000}, {-1, 10000}, {1.5f, 7500}, {2, 5000}, {10, 5000}};
    for (const auto& p : points)
        EXPECT_FLOAT_EQ(curve.hermiteEval(p.slip), p.force) << p.slip;
}

TEST_F(WheelColliderTest, ACarSettlesOnItsSprings)
{
    // The box is 1 thick and centred at -0.5, which puts its top at y = 0; the expected height
    // below is measured from there.
    GameObject* ground = NewObject("ground", Vector3f(0, -0.5f, 0));
    static_cast<BoxCollider*>(AddComponent(*ground, ClassID(BoxCollider)))->SetSize(Vector3f(20, 1, 20));
    GameObject* car = NewObject("car", Vector3f(0, 1, 0));
    static_cast<BoxCollider*>(AddComponent(*car, ClassID(BoxCollider)))->SetSize(Vector3f(1, 0.2f, 2));
    Rigidbody* body = AddBody(*car);
    body->SetMass(400);
    std::vector<GameObject*> mounts;
    for (int i = 0; i < 4; ++i)
    {
        // The two low bits of i pick the corner: bit 0 the side, bit 1 the end. For i = 2 that is
        // x = -0.8, z = 1.2.
        GameObject* mount = NewObject("wheel", Vector3f(i & 1 ? 0.8f : -0.8f, 0.9f, i & 2 ? 1.2f : -1.2f), car);
        WheelCollider* wheel = AddWheel(*mount);
        wheel->SetRadius(0.3f);
        wheel->SetSuspensionDistance(0.2f);
        wheel->SetSuspensionSpring(JointSpring{20000, 2000, 0});

        mounts.push_back(mount);
    }
    StartClock();
    // Within 2 s.
    for (int i = 0; i < 100; ++i)
        Frame(kFixedStep);
    // At rest each wheel bears a quarter of the weight, which presses its spring in by 3924 /
    // 80000 = 0.049. The mount then stands at radius plus travel less that, about 0.451.
    const float expected = 0.3f + 0.2f - 400 * 9.81f / (4 * 20000);
    for (GameObject* mount : mounts)
        EXPECT_NEAR(mount->GetTransformPtr()->GetPosition().y, expected, 1e-3f);
}
} // namespace
