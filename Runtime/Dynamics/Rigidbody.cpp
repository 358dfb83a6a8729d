/*
 * Keeps one kit actor in step with the component's fields, the transform and the physics manager.
 * The settings live in fields, so they hold while there is no actor, and Create builds an actor
 * from them or moves the body's state to another scene. Transform messages enter through
 * TransformChanged and root motion through ApplyRootMotionBuiltin. The sorted node and the
 * interpolation info depend on the actor, its scene and whether it sleeps, so code that changes
 * any of these has to update them too.
 */
#include "Runtime/Dynamics/Rigidbody.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Graphics/Transform/TransformPath.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/RootMotionData.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS_HAS_INIT(Rigidbody)
IMPLEMENT_OBJECT_SERIALIZE(Rigidbody)

namespace
{
// The wake-up counter the kit starts bodies with; waking a body gives it this long again.
constexpr float kWakeCounter = 0.39999998f;

// The receiver arrives untyped; the cast holds because InitializeClass registers both handlers
// under Rigidbody's own class id.
void OnTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<Rigidbody*>(receiver)->TransformChanged(data.GetData<int>());
}

void OnAnimatorMoveBuiltin(void* receiver, int, MessageData& data)
{
    if (RootMotionData* motion = data.GetData<RootMotionData*>())
        static_cast<Rigidbody*>(receiver)->ApplyRootMotionBuiltin(*motion);
}
} // namespace

Rigidbody::Rigidbody(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Actor(nullptr), m_Mass(1.0f), m_Drag(0.0f), m_AngularDrag(0.05f),
      m_ImplicitMassDistribution(true), m_UseGravity(true), m_IsKinematic(false), m_Constraints(0),
      m_CollisionDetection(0), m_AppliedCollisionDetection(0), m_Interpolate(kNoInterpolation), m_DrivenByTransform(0),
      m_Interpolation(nullptr), m_InMainScene(false), m_SortedNode(this)
{
}

Rigidbody::~Rigidbody()
{
    // The colliders forget their shapes but are not rebuilt, and the interpolation info is freed
    // along with the actor.
    CleanupInternal(false);
    m_SortedNode.RemoveFromList();
}

void Rigidbody::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(Rigidbody), kTransformChanged, &OnTransformChanged, ClassID_int);
    GameObject::RegisterMessageHandler(ClassID(Rigidbody), kAnimatorMoveBuiltin, &OnAnimatorMoveBuiltin,
                                       ClassID_AnimatorMotion);
}

// Only fields change here. A live actor keeps its old settings until AwakeFromLoad pushes the new
// ones.
void Rigidbody::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_Drag = 0.0f;
    m_AngularDrag = 0.05f;
    m_UseGravity = true;
    m_IsKinematic = false;
    m_Constraints = 0;
    m_CollisionDetection = 0;
    m_Interpolate = kNoInterpolation;
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // A mass of 0 or less becomes 1e-7, and constraint bits outside the mask are dropped: 127
    // becomes 126.
    m_Mass = std::max(m_Mass, kMinMass);
    m_Constraints &= kConstraintsMask;
}

bool Rigidbody::IsKinematicActor() const
{
    // Asks the actor rather than m_IsKinematic, so the answer is false while there is no actor,
    // even if the field is set.
    return m_Actor != nullptr && m_Actor->readBodyFlag(kNxBodyKinematic);
}

void Rigidbody::Create(bool inMainScene)
{
    // Already in the wanted scene: repeated calls keep the actor, its shapes and its motion.
    if (m_Actor != nullptr && m_InMainScene == inMainScene)
        return;
    NxScene* scene = inMainScene ? GetDynamicsScene() : GetInactiveDynamicsScene();
    if (scene == nullptr)
        return; // no kit: the body stays without an actor
    NxBodyDesc body;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    body.solverIterationCount = manager != nullptr ? manager->GetSolverIterationCount() : 6;
    if (m_Actor != nullptr)
    {
        // Moving between scenes keeps the body's state.
        m_Actor->saveBodyToDesc(body);
        // The state has to be saved before this call, which releases the actor and leaves m_Actor
        // null for the creation below.
        CleanupInternal(true);
    }
    else
    {
        // The description carries no shapes to derive an inertia from, so a unit tensor is given,
        // the same one UpdateMassDistribution uses for a body without shapes.
        body.massSpaceInertia = NxVec3{1.0f, 1.0f, 1.0f};
        body.mass = std::max(m_Mass, kMinMass);
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        if (!m_UseGravity)
            body.flags |= kNxBodyDisableGravity;
        if (m_IsKinematic)
            body.flags |= kNxBodyKinematic;
        // Constraint bits are the kit's own flags and need no translation: 10 freezes position x
        // (2) and z (8).
        body.flags |= static_cast<uint32_t>(m_Constraints & kConstraintsMask);
    }
    NxActorDesc actor;
    actor.body = &body;
    actor.userData = this;
    m_Actor = scene->createActor(actor);
    // On failure m_InMainScene is still false, from the constructor or CleanupInternal, so it is
    // true only while an actor exists.
    if (m_Actor == nullptr)
        return;
    m_InMainScene = inMainScene;
    if (inMainScene)
    {
        // The contact group belongs to the actor, so a new one has to be given it from the
        // object's current messages.
        if (GameObject* go = GetGameObjectPtr())
            SupportedMessagesDidChange(go->GetSupportedMessages());
    }
    // A scene move has freed the interpolation info in CleanupInternal; this creates it again if
    // the body is now in the main scene.
    UpdateInterpolationNode();
}

void Rigidbody::CleanupInternal(bool recreateColliders)
{
    if (m_Actor != nullptr)
    {
        // The colliders' shapes go with the actor; they forget them, and with
        // `recreateColliders` build them again on the next body up or on static actors.
        std::vector<Collider*> colliders;
        // Collected up front, because the shape list is gone once the actor is released.
        for (int i = 0; i < m_Actor->getNbShapes(); ++i)
            if (auto* collider = static_cast<Collider*>(m_Actor->getShapes()[i]->userData))
                colliders.push_back(collider);
        m_Actor->getScene().releaseActor(*m_Actor);
        m_Actor = nullptr;
        for (Collider* collider : colliders)
        {
            collider->ForgetShape();
            if (recreateColliders)
                collider->RecreateCollider(this);
        }
        m_InMainScene = false;
        // With m_Actor null this takes the branch that deletes the interpolation info.
        UpdateInterpolationNode();
        m_AppliedCollisionDetection = m_CollisionDetection;
    }
    m_SortedNode.RemoveFromList();
}

void Rigidbody::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const bool active = IsActive();
    // The actor has to exist before the setters below, which otherwise change only the fields.
    Create(active);
    // After a load from disk the fields are not pushed, as Create builds a new actor from them. In
    // other modes Create may have kept an existing actor, which still has the old values.
    if ((mode & kDidLoadFromDisk) == 0)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationNode();
    // Comes after SetIsKinematic, which clears m_DrivenByTransform; for a kinematic actor the
    // fetch sets it again.
    if (active)
        FetchPoseFromTransform();
    if (m_Actor != nullptr && !IsKinematicActor())
        m_DrivenByTransform = 0;
    if ((mode & kActivateAwakeFromLoad) != 0)
    {
        // The colliders below attach again to this body's actor.
        if (Transform* transform = GetGameObject().GetTransformPtr())
        {
            MessageData none;
            transform->BroadcastMessageAny(kForceRecreateCollider, none);
        }
    }
    UpdateSortedBody();
}

void Rigidbody::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Moving to the inactive scene keeps the velocities and other body state for a later
    // activation. An object about to be destroyed skips the move, and the destructor releases the
    // actor.
    if (operation != kWillDestroyGameObjectDeactivate)
        Create(false);
    // Needed for the destroy path, where Create has not run and the node may still be in the
    // manager's list.
    m_SortedNode.RemoveFromList();
}

void Rigidbody::SupportedMessagesDidChange(int mask)
{
    if (m_Actor == nullptr)
        return;
    m_Actor->setGroup(ContactReportGroup(mask));
}

void Rigidbody::UpdateSortedBody()
{
    // Removing first makes the call repeatable: the node is never listed twice, and it is filed
    // again under the transform's current depth.
    m_SortedNode.RemoveFromList();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
    if (!m_InMainScene || m_Actor == nullptr || manager == nullptr || transform == nullptr)
        return;
    manager->AddBody(GetTransformDepth(*transform), m_SortedNode);
}

void Rigidbody::UpdateInterpolationNode()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // The info exists only while interpolation is on and the actor is in the main scene; losing
    // either condition frees it.
    if (m_Interpolate == kNoInterpolation || !m_InMainScene || m_Actor == nullptr || manager == nullptr)
    {
        if (m_Interpolation != nullptr)
            KESTO_DELETE(m_Interpolation, kMemPhysics);
        m_Interpolation = nullptr;
        return;
    }
    // An existing info is kept, so switching between interpolate and extrapolate does not start it
    // afresh.
    if (m_Interpolation != nullptr)
        return;
    m_Interpolation = KESTO_NEW(InterpolationInfo, kMemPhysics)();
    m_Interpolation->body = this;
    manager->GetInterpolationList().push_back(m_Interpolation->node);
}

void Rigidbody::SetInterpolation(int interpolation)
{
    m_Interpolate = static_cast<uint8_t>(interpolation);
    UpdateInterpolationNode();
}

void Rigidbody::SetMass(float mass)
{
    m_Mass = std::max(mass, kMinMass);
    if (m_Actor == nullptr)
        return;
    if (m_ImplicitMassDistribution)
        UpdateMassDistribution();
    else
        m_Actor->setMass(m_Mass);
}

float Rigidbody::GetMass() const
{
    return m_Actor != nullptr ? m_Actor->getMass() : m_Mass;
}

void Rigidbody::UpdateMassDistribution()
{
    if (m_Actor == nullptr || !m_ImplicitMassDistribution)
        return;
    // With shapes that take part in collisions the kit spreads the mass over them; a body
    // without such shapes is a point mass at its origin.
    if (m_Actor->getNbShapes() > 0)
    {
        // The first argument is a density; with zero there, the total mass in the second one
        // decides.
        m_Actor->updateMassFromShapes(0.0f, m_Mass);
        return;
    }
    m_Actor->setMass(m_Mass);
    // An earlier call with shapes may have moved the centre of mass and changed the inertia, so
    // both are reset along with the mass.
    m_Actor->setCMassOffsetLocalPosition(NxVec3{0.0f, 0.0f, 0.0f});
    m_Actor->setMassSpaceInertiaTensor(NxVec3{1.0f, 1.0f, 1.0f});
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->raiseBodyFlag(kNxBodyKinematic);
        else
            m_Actor->clearBodyFlag(kNxBodyKinematic);
    }
    m_IsKinematic = kinematic;
    UpdateInterpolationNode();
    m_DrivenByTransform = 0;
}

void Rigidbody::SetUseGravity(bool use)
{
    if (m_Actor != nullptr)
    {
        if (use)
        {
            m_Actor->clearBodyFlag(kNxBodyDisableGravity);
            // A sleeping body would stay where it hangs when gravity returns, so it is woken.
            // Turning gravity off needs no such push.
            m_Actor->wakeUp(kWakeCounter);
        }
        else
            m_Actor->raiseBodyFlag(kNxBodyDisableGravity);
    }
    m_UseGravity = use;
}

void Rigidbody::SetConstraints(int constraints)
{
    const int masked = constraints & kConstraintsMask;
    if (m_Actor != nullptr)
    {
        // Releasing a freeze may set the body moving again; adding one cannot.
        if ((m_Constraints & ~masked) != 0)
            m_Actor->wakeUp(kWakeCounter);
        // Raising a flag only adds bits, so all the freeze bits are cleared first; otherwise
        // released axes would stay frozen.
        m_Actor->clearBodyFlag(kNxBodyFrozen);
        m_Actor->raiseBodyFlag(static_cast<uint32_t>(masked));
    }
    m_Constraints = masked;
}

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    // Compares with the applied mode, not the stored one, which loading overwrites. If a load
    // writes 1 while 0 is applied, AwakeFromLoad passes 1 here and the colliders are still
    // rebuilt.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    // The attached colliders re-create their shapes for the new mode (with or without their
    // continuous-collision skeletons); re-creating changes the actor's shape list, so collect first.
    std::vector<Collider*> colliders;
    for (int i = 0; i < m_Actor->getNbShapes(); ++i)
        if (auto* collider = static_cast<Collider*>(m_Actor->getShapes()[i]->userData))
            colliders.push_back(collider);
    for (Collider* collider : colliders)
        collider->ReCreate();
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicActor())
    {
        // The kinematic body is placed at once, and its move target is set to the same spot so
        // that an earlier target cannot pull it away.
        m_Actor->setGlobalPosition(ToKit(position));
        m_Actor->moveGlobalPosition(ToKit(position));
        m_DrivenByTransform = 0;
        return;
    }
    // A jump is not motion to be smoothed, so the interpolation info is marked disabled.
    if (m_Interpolation != nullptr)
        m_Interpolation->disabled = 1;
    m_Actor->setGlobalPosition(ToKit(position));
}

// Without an actor the position and both velocities read as zero, and the rotation as identity.
Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getGlobalPosition()) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicActor())
    {
        m_Actor->setGlobalOrientationQuat(ToKit(rotation));
        m_Actor->moveGlobalOrientationQuat(ToKit(rotation));
        m_DrivenByTransform = 0;
        return;
    }
    if (m_Interpolation != nullptr)
        m_Interpolation->disabled = 1;
    m_Actor->setGlobalOrientationQuat(ToKit(rotation));
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getGlobalOrientationQuat()) : Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
}

// Gentler than SetRotation: a kinematic body only gets a target to turn to during the step, and a
// dynamic one is turned at once but keeps its interpolation enabled.
void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicActor())
    {
        m_Actor->moveGlobalOrientationQuat(ToKit(rotation));
        m_DrivenByTransform = 0;
        return;
    }
    m_Actor->setGlobalOrientationQuat(ToKit(rotation));
}

// Velocities have no field behind them, so a value set while there is no actor is lost.
void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setLinearVelocity(ToKit(velocity));
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getLinearVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setAngularVelocity(ToKit(velocity));
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getAngularVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

bool Rigidbody::IsSleeping() const
{
    return m_Actor != nullptr && m_Actor->isSleeping();
}

// Kinematic bodies do not respond to forces, so the call is dropped for them. The final true lets
// the force wake a sleeping body; the three methods below follow the same pattern.
void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !IsKinematicActor())
        m_Actor->addForce(ToKit(force), mode, true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !IsKinematicActor())
        m_Actor->addLocalForce(ToKit(force), mode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !IsKinematicActor())
        m_Actor->addTorque(ToKit(torque), mode, true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !IsKinematicActor())
        m_Actor->addLocalTorque(ToKit(torque), mode, true);
}

void Rigidbody::FetchPoseFromTransform()
{
    Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
    if (m_Actor == nullptr || transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    m_Actor->setGlobalPose(ToKit(position), ToKit(rotation));
    if (IsKinematicActor())
    {
        // The move target has to match the new pose, or the kinematic body would head for its old
        // target in the next step.
        m_Actor->moveGlobalPose(ToKit(position), ToKit(rotation));
        m_DrivenByTransform = 1;
    }
}

void Rigidbody::TransformChanged(int changeMask)
{
    if (m_Actor == nullptr)
        return;
    const bool kinematic = IsKinematicActor();
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // The manager writing the simulated pose back: an awake dynamic body already is there.
    if (manager != nullptr && !manager->IsTransformMessageEnabled() && !kinematic && !m_Actor->isSleeping())
        return;
    Transform& transform = *GetGameObject().GetTransformPtr();
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    const bool positionChanged = (changeMask & TransformChangeFlags::Position) != 0;
    const bool rotationChanged = (changeMask & TransformChangeFlags::Rotation) != 0;
    // A scale change counts as a whole-pose change even when neither of the other two bits is set.
    // With the rotation bit alone, only the orientation is written and the actor's position stays
    // as it is.
    const bool wholePose = (positionChanged && rotationChanged) || (changeMask & TransformChangeFlags::Scale) != 0;
    // A mask with none of the three bits, such as AnimatePhysics alone, changes nothing here.
    if (!wholePose && !positionChanged && !rotationChanged)
        return;
    if (kinematic)
    {
        // Animated changes skip the teleport and only set the target below, so the kit carries the
        // body there during the step and it can push what it meets.
        if ((changeMask & TransformChangeFlags::AnimatePhysics) == 0)
        {
            if (wholePose)
                m_Actor->setGlobalPose(ToKit(position), ToKit(rotation));
            else if (rotationChanged)
                m_Actor->setGlobalOrientationQuat(ToKit(rotation));
            else
                m_Actor->setGlobalPosition(ToKit(position));
        }
        if (wholePose)
            m_Actor->moveGlobalPose(ToKit(position), ToKit(rotation));
        else if (rotationChanged)
            m_Actor->moveGlobalOrientationQuat(ToKit(rotation));
        else
            m_Actor->moveGlobalPosition(ToKit(position));
        m_DrivenByTransform = 1;
        return;
    }
    if (wholePose)
        m_Actor->setGlobalPose(ToKit(position), ToKit(rotation));
    else if (rotationChanged)
        m_Actor->setGlobalOrientationQuat(ToKit(rotation));
    else
        m_Actor->setGlobalPosition(ToKit(position));
    if (m_Interpolation != nullptr)
        m_Interpolation->disabled = 1;
}

void Rigidbody::ApplyRootMotionBuiltin(RootMotionData& motion)
{
    // The same motion data is applied once; later calls with it do nothing.
    if (m_Actor == nullptr || motion.didApply)
        return;
    if (IsKinematicActor())
    {
        // The delta is added to the actor's position, not the transform's.
        SetPosition(GetPosition() + motion.deltaPosition);
        SetRotation(motion.targetRotation);
    }
    else
    {
        const float weight = motion.gravityWeight;
        const PhysicsManager* manager = GetPhysicsManagerPtr();
        if (!m_Actor->readBodyFlag(kNxBodyDisableGravity) && manager != nullptr)
            AddForce(-(1.0f - weight) * manager->GetGravity(), kNxForce);
        const float delta = GetTimeManager().GetDeltaTime();
        // Turns the frame's movement into a speed: 0.1 units in 0.02 seconds gives 5 units per
        // second. A zero delta time gives zero velocity instead of a division by zero.
        const Vector3f rootVelocity = delta > 0.0f ? motion.deltaPosition * (1.0f / delta) : Vector3f(0, 0, 0);
        const Quaternionf orientation = GetRotation();
        const Quaternionf inverse = Inverse(orientation);
        // Both velocities are turned into the body's own frame, so the blend below acts on its up
        // axis rather than the world's.
        const Vector3f localRoot = RotateVectorByQuat(inverse, rootVelocity);
        const Vector3f localVelocity = RotateVectorByQuat(inverse, GetVelocity());
        // x and z come from the animation alone, while y is mixed by the weight: with weight 0.25,
        // a body speed of -4 and a root speed of 2, y is -1 + 1.5 = 0.5.
        const Vector3f local(localRoot.x, weight * localVelocity.y + (1.0f - weight) * localRoot.y, localRoot.z);
        // A dynamic body gets a velocity instead of a new position, so the step moves it and
        // collisions can still stop it.
        SetVelocity(RotateVectorByQuat(orientation, local));
        MoveRotation(motion.targetRotation);
    }
    motion.didApply = true;
}

void Rigidbody::DidFallAsleep()
{
    m_SortedNode.RemoveFromList();
    // Only the list entry goes; the info itself stays allocated so that DidWakeUp can put it back.
    if (m_Interpolation != nullptr)
        m_Interpolation->node.RemoveFromList();
}

void Rigidbody::DidWakeUp()
{
    UpdateSortedBody();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // The node may already be listed, for example when the info was created after the body fell
    // asleep, so it is added only if absent.
    if (m_Interpolation != nullptr && !m_Interpolation->node.IsInList() && manager != nullptr)
        manager->GetInterpolationList().push_back(m_Interpolation->node);
}
