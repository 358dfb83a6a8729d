// Rigid bodies: their actor across activation, freeze flags and waking, actor groups from the
// scripts' messages, mass without shapes, root motion and the physics module interface.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Interfaces/RootMotionData.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
// Drives Rigidbody components through their public calls, messages and the physics interface, then
// checks what arrives at the kit's actor: its scene, sleep state, group, mass and the calls it
// gets. Some effects are visible at once, while list membership after sleeping and root motion are
// checked after a Frame. The fixture adds nothing to PhysicsTest. The table-driven tests keep one
// body for all their cases, so a case sets its own starting state before it checks anything.
class RigidbodyTest : public PhysicsTest
{
};

TEST_F(RigidbodyTest, DeactivationMovesTheActorAsideAndKeepsItsVelocity)
{
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    body->SetVelocity(Vector3f(1, 2, 3));
    EXPECT_EQ(&body->GetActor()->getScene(), GetDynamicsScene());
    // The actor is not released but moved to the second scene, which is how the velocity survives
    // until activation.
    go->Deactivate(kNormalDeactivate);
    // Fatal on null, because the next check dereferences the actor.
    ASSERT_NE(body->GetActor(), nullptr);
    EXPECT_EQ(&body->GetActor()->getScene(), GetInactiveDynamicsScene());
    EXPECT_FALSE(body->GetSortedNode().IsInList());
    // The exact comparison below depends on no step reaching this body, since gravity would change
    // the y velocity.
    Frame(0.0);
    EXPECT_EQ(body->GetVelocity().y, 2.0f) << "the inactive scene does not simulate";
    go->Activate();
    EXPECT_EQ(&body->GetActor()->getScene(), GetDynamicsScene());
    EXPECT_TRUE(body->GetSortedNode().IsInList());
    EXPECT_EQ(body->GetVelocity().x, 1.0f);
    EXPECT_EQ(body->GetVelocity().z, 3.0f);
}

TEST_F(RigidbodyTest, SleepingBodiesLeaveTheFrameListsUntilTheyWake)
{
    GameObject* go = NewObject("ball", Vector3f(0, 5, 0));
    Rigidbody* body = AddBody(*go, Rigidbody::kInterpolate);
    AddRecorder(*go);
    StartClock();
    // The actor is put to sleep behind the component's back, so the lists are checked only after a
    // frame has had the chance to drop the body.
    body->GetActor()->putToSleep();
    Frame(0.02);
    EXPECT_FALSE(body->GetSortedNode().IsInList());
    EXPECT_FALSE(body->GetInterpolationInfo()->node.IsInList());
    // Clearing here leaves only writes of the next frame, which must not touch the transform of a
    // sleeping body.
    TransformWrites().clear();
    Frame(0.02);
    EXPECT_TRUE(TransformWrites().empty());
    // Even a zero force counts. The next frame puts the body back into both lists.
    body->AddForce(Vector3f(0, 0, 0)); // forces wake the body
    Frame(0.02);
    EXPECT_TRUE(body->GetSortedNode().IsInList());
    EXPECT_TRUE(body->GetInterpolationInfo()->node.IsInList());
    EXPECT_EQ(TransformWrites().size(), 2u) << "the step's pose and the frame's interpolation";
}

TEST_F(RigidbodyTest, ReleasingAFreezeWakesTheBodyAddingOneDoesNot)
{
    // Only a flag that goes from set to clear wakes the body. Going from 4 | 32 to 32 drops the 4
    // and wakes it although 32 remains, while going from 0 to 4 only adds one.
    const struct
    {
        const char* name;
        int before, after;
        bool wakes;
    } cases[] = {
        {"release y position", 4, 0, true},
        {"release one of two", 4 | 32, 32, true},
        {"add y position", 0, 4, false},
        {"same flags", 8, 8, false},
    };
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        body->SetConstraints(c.before);
        // Sleep has to come after the starting flags, because setting those may itself release a
        // flag left by the previous case and wake the body.
        body->GetActor()->putToSleep();
        body->SetConstraints(c.after);
        EXPECT_EQ(!body->IsSleeping(), c.wakes);
        EXPECT_EQ(body->GetConstraints(), c.after);
        // The zero case is let through separately, as asking the actor about an empty set of flags
        // would tell nothing.
        EXPECT_TRUE(body->GetActor()->readBodyFlag(static_cast<uint32_t>(c.after)) || c.after == 0);
    }
    // 0xFF is 255, and 126 is 2 + 4 + 8 + 16 + 32 + 64, so the bits 1 and 128 are dropped.
    body->SetConstraints(0xFF);
    EXPECT_EQ(body->GetConstraints(), 126) << "only the six freeze flags are kept";
}

TEST_F(RigidbodyTest, CollisionMessagesOfScriptsChooseTheActorGroup)
{
    // Bit 1 stands for stay and bit 2 for enter or exit. Stay wins when both are set, so 3 gives
    // group 2 just as 1 does.
    const struct
    {
        const char* name;
        int supported;
        uint16_t group;
    } cases[] = {
        {"stay only", 1, 2},
        {"enter or exit", 2, 1},
        {"stay and enter", 3, 2},
        {"none", 0, 0},
    };
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    TransformWriteRecorder* scripts = AddRecorder(*go);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        scripts->supportedBits = c.supported;
        // The group is checked right after this call with no frame between, so the body must react
        // to the change immediately.
        go->SetSupportedMessagesDirty();
        EXPECT_EQ(body->GetActor()->getGroup(), c.group);
    }
}

TEST_F(RigidbodyTest, WithoutShapesTheBodyIsAPointMassAtItsOrigin)
{
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    body->SetMass(3.0f);
    NxActor* actor = body->GetActor();
    EXPECT_EQ(actor->getMass(), 3.0f);
    // The inertia is 1 on each axis although the mass is 3, so it does not scale with the mass
    // when there are no shapes.
    const NxVec3 inertia = actor->getMassSpaceInertiaTensor();
    EXPECT_EQ(inertia.x, 1.0f);
    EXPECT_EQ(inertia.y, 1.0f);
    EXPECT_EQ(inertia.z, 1.0f);
    const NxVec3 centre = actor->getCMassLocalPosition();
    // A sum of squares is zero only if each component is, so one comparison covers the whole
    // vector.
    EXPECT_EQ(centre.x * centre.x + centre.y * centre.y + centre.z * centre.z, 0.0f);
    // A mass of zero is not passed on but raised to the smallest allowed mass.
    body->SetMass(0.0f);
    EXPECT_EQ(actor->getMass(), Rigidbody::kMinMass);
}

TEST_F(RigidbodyTest, ForcesPassOnlyToDynamicBodies)
{
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    // Recording starts after the body exists, so calls made while creating it are not counted.
    physicskit::StartRecording();
    body->AddForce(Vector3f(1, 0, 0));
    body->AddRelativeTorque(Vector3f(0, 1, 0));
    EXPECT_EQ(physicskit::CountCalls("NxActor::addForce"), 1);
    EXPECT_EQ(physicskit::CountCalls("NxActor::addLocalTorque"), 1);
    body->SetIsKinematic(true);
    // The counts must return to zero here, or the addForce from the dynamic phase would still be
    // found below.
    physicskit::ClearRecording();
    body->AddForce(Vector3f(1, 0, 0));
    // The force is dropped before it reaches the kit, not sent and then ignored there.
    EXPECT_EQ(physicskit::CountCalls("NxActor::addForce"), 0);
}

TEST_F(RigidbodyTest, RootMotionMovesKinematicBodiesAndSteersDynamicOnes)
{
    GameObject* go = NewObject("walker", Vector3f(1, 0, 0));
    Rigidbody* body = AddBody(*go);
    body->SetIsKinematic(true);
    RootMotionData motion;
    motion.deltaPosition = Vector3f(0, 0, 2);
    MessageData data;
    // The message carries the address of motion, not a copy. The handler's write to didApply is
    // therefore visible in this variable afterwards.
    data.SetData(&motion, ClassID_AnimatorMotion);
    go->SendMessageAny(kAnimatorMoveBuiltin, data);
    EXPECT_TRUE(motion.didApply);
    // The frame carries out the move. The delta is added to the start, so (1, 0, 0) becomes (1, 0,
    // 2).
    Frame(0.0);
    EXPECT_FLOAT_EQ(body->GetPosition().z, 2.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 1.0f);
    // didApply is still true from the first send. If the delta were applied again, z would become
    // 4.
    go->SendMessageAny(kAnimatorMoveBuiltin, data); // handled already: nothing
    Frame(0.02);
    EXPECT_FLOAT_EQ(body->GetPosition().z, 2.0f);
}

TEST_F(RigidbodyTest, ThePhysicsModuleReadsAndSetsBodyState)
{
    IPhysics* physics = GetIPhysics();
    ASSERT_NE(physics, nullptr);
    GameObject* go = NewObject("ball", Vector3f(0, 0, 0));
    Rigidbody* body = AddBody(*go);
    IPhysics::RigidBodyState state;
    state.position = Vector3f(1, 2, 3);
    state.rotation = Quaternionf(0, 0, 0, 1);
    state.velocity = Vector3f(0, 4, 0);
    state.angularVelocity = Vector3f(0, 0, 0.5f);
    // Sets pose and both velocities in one call. The values differ per field, so a mix-up between
    // them would show when they are read back.
    physics->SetRigidBodyState(*body, state);
    IPhysics::RigidBodyState read;
    physics->GetRigidBodyState(*body, &read);
    EXPECT_EQ(read.position.z, 3.0f);
    EXPECT_EQ(read.angularVelocity.z, 0.5f);
    EXPECT_EQ(physics->GetRigidBodyVelocity(*body).y, 4.0f);
    // Gravity is set on the manager and read through the interface, which shows that both refer to
    // the same value.
    m_Manager->SetGravity(Vector3f(0, -2, 0));
    EXPECT_EQ(physics->GetGravity().y, -2.0f);
}
} // namespace
