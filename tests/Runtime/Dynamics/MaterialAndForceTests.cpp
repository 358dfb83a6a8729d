// Physic materials in the kit and constant forces in the fixed step.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Fixture for the kit material tests. Tests set values on a PhysicMaterial first and wake it with
// AwakeFromLoad; only after that do they read the kit side, because waking is the step that
// carries the values over.
class MaterialTest : public PhysicsTest
{
protected:
    PhysicMaterial* NewMaterial()
    {
        // Reset runs here, before a test calls any setter, so it cannot overwrite a value that the
        // test chose.
        auto* material = static_cast<PhysicMaterial*>(Object::Produce(ClassID(PhysicMaterial)));
        material->Reset();
        return material;
    }
    // Reads the kit's state back into a descriptor returned by value. The result is a snapshot:
    // after another load the test has to call this again to see the new values.
    NxMaterialDesc Saved(const NxMaterial& material)
    {
        NxMaterialDesc desc;
        material.saveToDesc(desc);
        return desc;
    }
};

// The table holds raw input beside the state expected in the kit. A direction is normalised on the
// way: (3, 0, 4) has length 5 and arrives as (0.6, 0, 0.8). The vector of length 0.05 counts as no
// direction, so the anisotropic flag stays off and the kit direction is zero.
TEST_F(MaterialTest, BouncinessIsClampedAndTheSecondDirectionNeedsALength)
{
    const struct
    {
        const char* name;
        float bounciness;
        Vector3f direction;
        float restitution;
        bool anisotropic;
        NxVec3 kitDirection;
    } cases[] = {
        {"above one", 1.5f, Vector3f(0, 0.05f, 0), 1.0f, false, {0, 0, 0}},
        {"below zero", -0.2f, Vector3f(0, 2, 0), 0.0f, true, {0, 1, 0}},
        {"in range", 0.3f, Vector3f(3, 0, 4), 0.3f, true, {0.6f, 0, 0.8f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PhysicMaterial* material = NewMaterial();
        material->SetBounciness(c.bounciness);
        material->SetFrictionDirection2(c.direction);
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
        ASSERT_NE(material->GetKitMaterial(), nullptr);
        const NxMaterialDesc desc = Saved(*material->GetKitMaterial());
        // Compared exactly, since a clamped value lands on 0 or 1 and a value in range passes
        // through unchanged.
        EXPECT_EQ(desc.restitution, c.restitution);
        EXPECT_EQ((desc.flags & kNxMaterialAnisotropic) != 0, c.anisotropic);
        EXPECT_FLOAT_EQ(desc.dirOfAnisotropy.x, c.kitDirection.x);
        EXPECT_FLOAT_EQ(desc.dirOfAnisotropy.y, c.kitDirection.y);
        EXPECT_FLOAT_EQ(desc.dirOfAnisotropy.z, c.kitDirection.z);
        EXPECT_GT(material->GetMaterialIndex(), 2) << "after the default and the two extra materials";
    }
}

// Kit material 0 mirrors whichever PhysicMaterial is the default. Waking the default must refresh
// it, while waking another material must leave it alone.
TEST_F(MaterialTest, OnlyTheDefaultMaterialTouchesKitMaterialZero)
{
    PhysicMaterial* ice = NewMaterial();
    ice->SetDynamicFriction(0.05f);
    PhysicMaterial* rubber = NewMaterial();
    rubber->SetDynamicFriction(0.9f);
    m_Manager->SetDefaultMaterial(PPtr<PhysicMaterial>(rubber));
    // The manager writes the default into material 0 when it wakes, so this happens before
    // recording starts and stays out of the count below.
    m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);

    physicskit::StartRecording();
    ice->AwakeFromLoad(kDefaultAwakeFromLoad);
    rubber->AwakeFromLoad(kDefaultAwakeFromLoad);
    physicskit::StopRecording();
    NxMaterial* zero = GetDynamicsScene()->getMaterialFromIndex(0);
    // Counts loads by target object, not just by operation name, as ice may load a kit material of
    // its own within the same recording.
    int loadsIntoZero = 0;
    for (const physicskit::Call& call : physicskit::RecordedCalls())
        if (std::string(call.op) == "NxMaterial::loadFromDesc" && call.object == zero)
            ++loadsIntoZero;
    EXPECT_EQ(loadsIntoZero, 1) << "the default material's load, not the other's";
    EXPECT_FLOAT_EQ(Saved(*zero).dynamicFriction, 0.9f);

    // An empty reference means no default. The kit object behind zero stays the same and only its
    // contents change, so the pointer fetched earlier can still be read.
    m_Manager->SetDefaultMaterial(PPtr<PhysicMaterial>());
    m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FLOAT_EQ(Saved(*zero).dynamicFriction, 0.6f) << "no default: the built-in values";
}

// The two materials ask for different combine modes, and the stronger one decides for the pair.
// Averaging 0.2 and 0.6 would give 0.4, so a result of 0.6 shows that the maximum was taken.
TEST_F(MaterialTest, TwoMaterialsCombineByTheLargerMode)
{
    PhysicMaterial* average = NewMaterial();
    average->SetDynamicFriction(0.2f);
    PhysicMaterial* maximum = NewMaterial();
    maximum->SetDynamicFriction(0.6f);
    maximum->SetFrictionCombine(kNxCombineMax);
    average->AwakeFromLoad(kDefaultAwakeFromLoad);
    maximum->AwakeFromLoad(kDefaultAwakeFromLoad);
    const NxCombinedMaterial combined =
        NxCombineMaterials(Saved(*average->GetKitMaterial()), Saved(*maximum->GetKitMaterial()));
    EXPECT_FLOAT_EQ(combined.dynamicFriction, 0.6f);
}

TEST_F(MaterialTest, DestroyingAMaterialGivesItsKitMaterialBack)
{
    PhysicMaterial* material = NewMaterial();
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The index and the count are read before the destruction, because the material cannot be
    // asked afterwards.
    const int index = material->GetMaterialIndex();
    const int before = GetDynamicsScene()->getNbMaterials();
    DestroySingleObject(material);
    EXPECT_EQ(GetDynamicsScene()->getNbMaterials(), before - 1);
    // The freed index answers null, so no other material has moved into the slot.
    EXPECT_EQ(GetDynamicsScene()->getMaterialFromIndex(index), nullptr);
}

class ConstantForceTest : public PhysicsTest
{
protected:
    // Tests that need a Rigidbody add it before calling this, which gives them a pointer to the
    // body they configure.
    ConstantForce* AddForce(GameObject& go)
    {
        return static_cast<ConstantForce*>(AddComponent(go, ClassID(ConstantForce)));
    }
};

// No force or torque is set, yet each of the four kit calls is expected once per fixed step: zero
// vectors are passed on, not skipped.
TEST_F(ConstantForceTest, PushesEveryFixedStepEvenWithZeroVectors)
{
    GameObject* go = NewObject("rocket", Vector3f(0, 0, 0));
    AddBody(*go);
    AddForce(*go);
    StartClock();
    // Recording begins after StartClock, so only calls made in the frame below are counted.
    physicskit::StartRecording();
    Frame(0.04); // two fixed steps
    for (const char* op :
         {"NxActor::addForce", "NxActor::addLocalForce", "NxActor::addTorque", "NxActor::addLocalTorque"})
    {
        SCOPED_TRACE(op);
        EXPECT_EQ(physicskit::CountCalls(op), 2);
    }
}

TEST_F(ConstantForceTest, AcceleratesItsBodyBeforeTheStep)
{
    // Without gravity the constant force is the only thing that accelerates the body.
    m_Manager->SetGravity(Vector3f(0, 0, 0));
    GameObject* go = NewObject("rocket", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    body->SetMass(2.0f);
    AddForce(*go)->SetForce(Vector3f(4, 0, 0));
    // One frame of no length still runs one fixed step. Had the force been added after that step,
    // the velocity would still be zero here.
    Frame(0.0);
    // Force over mass times one step: 4 / 2 = 2, which is 0.04 for a step of 0.02.
    EXPECT_NEAR(body->GetVelocity().x, 4.0f / 2.0f * kFixedStep, 1e-6f);
}

TEST_F(ConstantForceTest, KinematicBodiesIgnoreItQuietly)
{
    // Capturing starts before the objects are built, so a message from the setup would fail the
    // test as well.
    LogCapture log;
    GameObject* go = NewObject("platform", Vector3f(0, 0, 0));
    AddBody(*go)->SetIsKinematic(true);
    AddForce(*go)->SetForce(Vector3f(100, 0, 0));
    physicskit::StartRecording();
    Frame(0.0);
    Frame(0.02);
    EXPECT_EQ(physicskit::CountCalls("NxActor::addForce"), 0);
    EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();
}

TEST_F(ConstantForceTest, WithoutARigidbodyEveryFixedStepReportsIt)
{
    LogCapture log;
    // Loaded data can hold one without its body; adding one from code would add the body too.
    GameObject* go = NewObject("lonely", Vector3f(0, 0, 0));
    // The component is built by hand in the order produce, reset, attach, wake. It already has its
    // GameObject when it wakes, but no Rigidbody.
    auto* force = static_cast<ConstantForce*>(Object::Produce(ClassID(ConstantForce)));
    force->Reset();
    GameObject::AddComponentInternal(*go, *force);
    force->AwakeFromLoad(kDefaultAwakeFromLoad);
    StartClock();
    Frame(0.04);
    // The total covers everything since the capture began, StartClock included, and not just the
    // steps of the last frame.
    EXPECT_EQ(LogCapture::Count("ConstantForce requires a Rigidbody component, but non is present."), 4);
    force->SetEnabled(false);
    Frame(0.02);
    // The total is unchanged after another frame, so a disabled component no longer reports. The
    // shorter text matches the same four messages.
    EXPECT_EQ(LogCapture::Count("ConstantForce requires a Rigidbody component"), 4);
}
} // namespace
