/*
 * Keeps a rigid-body component and its Box2D body in step. The body lives from Create to Cleanup;
 * the setters store a value first and pass it on only if a body exists, so values set earlier are
 * picked up by Create. Transform messages arrive in TransformChanged, which moves the body and
 * rebuilds its joints, while animation root motion arrives in ApplyRootMotionBuiltin and steers a
 * dynamic body through velocities. Such a turn borrows the body's angular velocity and damping,
 * and RigidbodyMovementState2D remembers the velocity to give back. Cleanup releases colliders,
 * collisions and joints before the body goes.
 */
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/RootMotionData.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

IMPLEMENT_CLASS_HAS_INIT(Rigidbody2D)
IMPLEMENT_OBJECT_SERIALIZE(Rigidbody2D)

namespace
{
// Bits of the mask a transform message carries. They combine, so a mask of 3 reports a move and a
// rotation together.
constexpr int kPositionChanged = 1;
constexpr int kRotationChanged = 2;
constexpr int kScaleChanged = 8;
constexpr int kParentChanged = 32;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kTeleportThreshold = 0.0001f;

void OnTransformChanged(void* receiver, int, MessageData& data)
{
    // The cast relies on InitializeClass registering this handler for Rigidbody2D, and the int
    // read here has to match the payload type given there.
    static_cast<Rigidbody2D*>(receiver)->TransformChanged(data.GetData<int>());
}

void OnAnimatorMoveBuiltin(void* receiver, int, MessageData& data)
{
    // The message carries a pointer, so the didApply flag set by the callee is seen by whoever
    // sent the motion. A null pointer is ignored.
    if (RootMotionData* motion = data.GetData<RootMotionData*>())
        static_cast<Rigidbody2D*>(receiver)->ApplyRootMotionBuiltin(*motion);
}

Transform& TransformOf(const Component& component)
{
    return *component.GetGameObject().GetTransformPtr();
}

// Gathers colliders depth first. An inactive object ends the walk for its whole subtree; disabled
// colliders are still collected, and the caller filters them.
void CollectColliders(Transform& transform, std::vector<Collider2D*>& out)
{
    GameObject& go = transform.GetGameObject();
    if (!go.IsActive())
        return;
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(go.GetComponentClassIDAtIndex(i), ClassID(Collider2D)))
            out.push_back(static_cast<Collider2D*>(go.GetComponentPtrAtIndex(i)));
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
        CollectColliders(transform.GetChild(c), out);
}
} // namespace

// The rotation about z in radians, for a quaternion that turns about z alone: z = w = 0.7071 gives
// 2 × π/4 = π/2. The negated quaternion is the same rotation but gives -3π/2, so results can
// differ by a full turn and differences between them need wrapping.
float ZAngle(const Quaternionf& q)
{
    return 2.0f * std::atan2(q.z, q.w);
}

void RigidbodyMovementState2D::SetInterpolationState()
{
    // Saves the stepped pose so that a new one can be written over it. Once the flag is set,
    // TransformChanged applies its teleport threshold to bodies using kInterpolate2D.
    previous = stepped;
    interpolationValid = true;
}

// Turns the body towards an angle by giving it the velocity that covers the difference in one
// fixed step, rather than by placing it there.
void RigidbodyMovementState2D::SetAngularMoveState(float targetAngle)
{
    b2Body* body = rigidbody->GetBody();
    if (body == nullptr)
        return;
    float delta = targetAngle - body->GetAngle();
    // Wraps the difference into -π to π so the body takes the short way round. From 350 to 10
    // degrees the raw difference of -340 becomes +20, which at a fixed step of 0.02 s means 1000
    // degrees per second.
    delta = std::atan2(std::sin(delta), std::cos(delta));
    // Saved only when a move begins. On a repeated call the body already carries the steering
    // velocity, and saving that would lose the real one.
    if (!angularMoveActive)
        savedAngularVelocity = body->GetAngularVelocity();
    if (body->GetType() != b2_staticBody)
    {
        const float w = delta / GetTimeManager().GetFixedDeltaTime();
        body->SetAngularVelocity(w);
        if (w != 0.0f)
            body->SetAwake(true);
    }
    // Damping would slow the turn and leave the body short of the target angle.
    body->SetAngularDamping(0.0f);
    angularMoveActive = true;
}

void RigidbodyMovementState2D::ResetAngularMoveState()
{
    if (!angularMoveActive)
        return;
    // Cleared before the body is looked at, so the move ends even when there is no body to
    // restore.
    angularMoveActive = false;
    b2Body* body = rigidbody->GetBody();
    if (body == nullptr)
        return;
    if (body->GetType() != b2_staticBody)
    {
        body->SetAngularVelocity(savedAngularVelocity);
        if (savedAngularVelocity != 0.0f)
            body->SetAwake(true);
    }
    // Reads the stored drag, so a value set during the move, which SetDrag keeps away from the
    // body, takes effect here.
    body->SetAngularDamping(rigidbody->GetAngularDrag());
}

Rigidbody2D::Rigidbody2D(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Body(nullptr), m_DepthNode(this), m_MovementState(this), m_Mass(1.0f), m_LinearDrag(0.0f),
      m_AngularDrag(0.05f), m_GravityScale(1.0f), m_FixedAngle(false), m_IsKinematic(false), m_Interpolate(0),
      m_SleepingMode(kStartAwake2D), m_CollisionDetection(0)
{
}

Rigidbody2D::~Rigidbody2D()
{
    // A rigid body destroyed without its deactivation still takes its body out of the world.
    if (m_Body != nullptr && GetPhysics2DWorld() != nullptr)
        Cleanup(kWillDestroySingleComponentDeactivate);
    // Unlinks both list nodes, since they are members and a list would otherwise point into freed
    // memory.
    m_DepthNode.RemoveFromList();
    m_MovementState.node.RemoveFromList();
}

void Rigidbody2D::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(Rigidbody2D), kTransformChanged, &OnTransformChanged, ClassID_int);
    GameObject::RegisterMessageHandler(ClassID(Rigidbody2D), kAnimatorMoveBuiltin, &OnAnimatorMoveBuiltin,
                                       ClassID_AnimatorMotion);
}

// Restores the stored settings only; a live body is left as it is until a setter or AwakeFromLoad
// passes them on.
void Rigidbody2D::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = 0;
    m_SleepingMode = kStartAwake2D;
    m_CollisionDetection = 0;
}

void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Numbers out of range move to the nearest limit, so a loaded mass of 0 becomes 0.0001 and can
    // be divided by. The mode values below fall back to a default instead: an interpolation mode
    // of 3 becomes 0.
    m_Mass = std::clamp(m_Mass, 0.0001f, 1000000.0f);
    m_LinearDrag = std::clamp(m_LinearDrag, 0.0f, 1000000.0f);
    m_AngularDrag = std::clamp(m_AngularDrag, 0.0f, 1000000.0f);
    m_GravityScale = std::clamp(m_GravityScale, -1000000.0f, 1000000.0f);
    if (m_Interpolate > 2)
        m_Interpolate = 0;
    if (m_SleepingMode > 2)
        m_SleepingMode = kStartAwake2D;
    if (m_CollisionDetection > 1)
        m_CollisionDetection = 0;
}

// Does nothing when a body already exists, so repeated calls are harmless. Box2D refuses to create
// bodies while the world is stepping, so this must not be reached from a contact callback.
void Rigidbody2D::Create()
{
    if (m_Body != nullptr || GetPhysics2DWorld() == nullptr)
        return;
    b2BodyDef def;
    def.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    def.fixedRotation = m_FixedAngle;
    def.allowSleep = m_SleepingMode != kNeverSleep2D;
    def.awake = m_SleepingMode != kStartAsleep2D;
    def.bullet = m_CollisionDetection == 1;
    def.enabled = true;
    // Lets code that holds only the Box2D body find its way back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActive())
    {
        Transform& transform = TransformOf(*this);
        const Vector3f p = transform.GetPosition();
        const Quaternionf q = transform.GetRotation();
        def.position.Set(p.x, p.y);
        def.angle = ZAngle(q);
        m_MovementState.current.position = p;
        m_MovementState.current.rotation = q;
        // The current and stepped poses start out equal; without an active object both keep their
        // values and the body starts at the origin with angle 0.
        m_MovementState.stepped = m_MovementState.current;
    }
    m_Body = GetPhysics2DWorld()->CreateBody(&def);
    UpdateMassData();
    m_MovementState.interpolationValid = false;
    GetPhysics2DManager().AddRigidbodyUpdates(this);
}

// Gives the body exactly m_Mass, while its centre and inertia follow the shapes. Each shape is
// measured at density 1, so its mass equals its area, and the result is scaled afterwards. With no
// area, as with edges alone, the centre stays at the origin and the inertia is 1.
void Rigidbody2D::UpdateMassData()
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    // Unit-density mass, centroid and inertia of the non-trigger fixtures.
    float area = 0.0f;
    b2Vec2 centroid(0.0f, 0.0f);
    float inertiaAtOrigin = 0.0f;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        if (fixture->IsSensor())
            continue;
        b2MassData data;
        fixture->GetShape()->ComputeMass(&data, 1.0f);
        area += data.mass;
        centroid += data.mass * data.center;
        inertiaAtOrigin += data.I;
    }
    b2MassData mass;
    mass.mass = m_Mass;
    mass.center.SetZero();
    mass.I = 1.0f;
    if (area > 0.0f)
    {
        centroid *= 1.0f / area;
        mass.center = centroid;
        // Moves the inertia from the origin to the centroid, scales it by mass over area, then
        // moves it back below. A 2 × 2 box centred at (3,0) has area 4 and inertia 38.67 about the
        // origin, so 2.67 about its centre; with mass 6 that becomes 4, and 4 + 6 × 9 = 58 is what
        // Box2D gets.
        const float inertiaAtCentroid = inertiaAtOrigin - area * b2Dot(centroid, centroid);
        if (inertiaAtCentroid > 0.0f)
            mass.I = m_Mass * inertiaAtCentroid / area;
    }
    // Box2D takes the inertia about the body origin.
    mass.I += m_Mass * b2Dot(mass.center, mass.center);
    // Has to follow the shift to the origin, which would make the inertia non-zero again for an
    // off-centre body.
    if (m_FixedAngle)
        mass.I = 0.0f;
    m_Body->SetMassData(&mass);
}

void Rigidbody2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActive() && m_Body == nullptr)
        Create();
    // Outside loading and creation from code, the fields may have changed under a live body, so
    // they are limited and passed on again.
    if (m_Body != nullptr && (mode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad)) == 0)
    {
        m_Mass = std::clamp(m_Mass, 0.0001f, 1000000.0f);
        m_LinearDrag = std::clamp(m_LinearDrag, 0.0f, 1000000.0f);
        m_AngularDrag = std::clamp(m_AngularDrag, 0.0f, 1000000.0f);
        m_Body->SetLinearDamping(m_LinearDrag);
        // While an angular move runs, damping must stay at 0; ResetAngularMoveState applies the
        // stored drag when it ends.
        if (!m_MovementState.angularMoveActive)
            m_Body->SetAngularDamping(m_AngularDrag);
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        m_Body->SetFixedRotation(m_FixedAngle);
        // SetFixedRotation makes Box2D recompute the mass from fixture densities when the flag
        // changes, so our own mass data has to be written after it.
        UpdateMassData();
        m_MovementState.interpolationValid = false;
        m_Body->SetBullet(m_CollisionDetection == 1);
        SetSleepMode(static_cast<RigidbodySleepMode2D>(m_SleepingMode));
    }
    if ((mode & kInstantiateOrCreateFromCodeAwakeFromLoad) != 0)
        InformCollidersOfNewBody();
}

void Rigidbody2D::SetMass(float mass)
{
    m_Mass = std::clamp(mass, 0.0001f, 1000000.0f);
    // The inertia scales with the mass, so both are written again together.
    UpdateMassData();
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = std::clamp(scale, -1000000.0f, 1000000.0f);
    if (m_Body == nullptr)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    // Box2D does not apply gravity to a sleeping body, so without waking it a new scale would show
    // no effect.
    if (m_GravityScale != 0.0f)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Changing the type makes Box2D recompute the mass from fixture densities, so this has to come
    // after SetType. For a kinematic body the call returns at once.
    UpdateMassData();
    m_Body->SetAwake(true);
    if (!kinematic)
        return;
    if (m_MovementState.angularMoveActive)
        m_MovementState.savedAngularVelocity = 0.0f;
    else
    {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
}

void Rigidbody2D::SetFixedAngle(bool fixed)
{
    m_FixedAngle = fixed;
    if (m_Body == nullptr)
        return;
    m_Body->SetFixedRotation(fixed);
    UpdateMassData();
}

// The two start modes differ only in Create, through the awake flag of the definition. On a live
// body both simply allow sleep, and choosing kStartAsleep2D does not put it to sleep.
void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode)
{
    m_SleepingMode = static_cast<uint8_t>(mode);
    if (m_Body == nullptr)
        return;
    m_Body->SetSleepingAllowed(mode != kNeverSleep2D);
    if (mode == kNeverSleep2D)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetInterpolation(RigidbodyInterpolation2D mode)
{
    m_Interpolate = static_cast<uint8_t>(mode);
    if (m_Body != nullptr)
        GetPhysics2DManager().AddRigidbodyUpdates(this);
}

void Rigidbody2D::SetDrag(float linear, float angular)
{
    m_LinearDrag = std::clamp(linear, 0.0f, 1000000.0f);
    m_AngularDrag = std::clamp(angular, 0.0f, 1000000.0f);
    if (m_Body == nullptr)
        return;
    m_Body->SetLinearDamping(m_LinearDrag);
    if (!m_MovementState.angularMoveActive)
        m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::SetCollisionDetection(int mode)
{
    // Values other than 1 are stored as 0.
    m_CollisionDetection = static_cast<uint8_t>(mode == 1 ? 1 : 0);
    if (m_Body != nullptr)
        m_Body->SetBullet(m_CollisionDetection == 1);
}

// Mode 0 adds a force that acts over the next step; any other mode is an impulse that changes the
// velocity at once by impulse over mass. An impulse of (10,0) on mass 2 adds 5 to the x velocity,
// whereas the same force over a 0.02 s step adds 0.1.
void Rigidbody2D::AddForce(const Vector2f& force, int mode)
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    m_Body->SetAwake(true);
    if (mode == 0)
        m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else
    {
        const float inverseMass = m_Body->GetMass() > 0.0f ? 1.0f / m_Body->GetMass() : 0.0f;
        m_Body->SetLinearVelocity(m_Body->GetLinearVelocity() + inverseMass * b2Vec2(force.x, force.y));
    }
}

Vector2f Rigidbody2D::GetVelocity() const
{
    if (m_Body == nullptr)
        return Vector2f(0.0f, 0.0f);
    const b2Vec2 v = m_Body->GetLinearVelocity();
    return Vector2f(v.x, v.y);
}

void Rigidbody2D::SetVelocity(const Vector2f& velocity)
{
    if (m_Body == nullptr)
        return;
    m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    if (velocity.x != 0.0f || velocity.y != 0.0f)
        m_Body->SetAwake(true);
}

float Rigidbody2D::GetAngularVelocity() const
{
    if (m_Body == nullptr)
        return 0.0f;
    // During an angular move the body turns at the steering velocity, so the saved one is reported
    // instead, in degrees per second.
    if (m_MovementState.angularMoveActive)
        return m_MovementState.savedAngularVelocity * kRadiansToDegrees;
    return m_Body->GetAngularVelocity() * kRadiansToDegrees;
}

bool Rigidbody2D::IsSleeping() const
{
    return m_Body != nullptr && !m_Body->IsAwake();
}

bool Rigidbody2D::GetSimulated() const
{
    return m_Body != nullptr && m_Body->IsEnabled();
}

// Walks from the object itself up to the root and returns the nearest match. Bodies on inactive
// objects and the ignored one are passed over, and the search goes on above them; a null object
// gives null.
Rigidbody2D* Rigidbody2D::FindRigidbody(GameObject* gameObject, const Rigidbody2D* ignore)
{
    for (Transform* t = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr; t != nullptr;
         t = t->GetParent())
    {
        GameObject& go = t->GetGameObject();
        Rigidbody2D* body = go.QueryComponent<Rigidbody2D>();
        if (body != nullptr && body != ignore && go.IsActive())
            return body;
    }
    return nullptr;
}

void Rigidbody2D::TransformChanged(int flags)
{
    if (m_Body == nullptr)
        return;
    Physics2DManager& manager = GetPhysics2DManager();
    const bool managerWriting = !manager.GetTransformMessageEnabled();
    // While the manager has transform messages switched off, changes come from its own writing of
    // poses. An awake dynamic body must not be teleported to a pose that came from it, so the
    // message is dropped; kinematic and sleeping bodies still follow, unless they are the one
    // being written.
    if (managerWriting &&
        (m_MovementState.writingTransform || (m_Body->GetType() == b2_dynamicBody && m_Body->IsAwake())))
        return;
    if ((flags & kParentChanged) != 0)
        manager.AddRigidbodyUpdates(this);
    Transform& transform = TransformOf(*this);
    const Vector3f position = transform.GetPosition();
    const Quaternionf rotation = transform.GetRotation();
    bool moved = false;
    if ((flags & kPositionChanged) != 0)
    {
        // With interpolation the transform is compared with the last known pose, and only a
        // difference of 0.0001 or more on one axis is a move. From x = 2, a message with 2.00005
        // is ignored and one with 2.001 teleports the body.
        if (m_Interpolate == kInterpolate2D && m_MovementState.interpolationValid)
            moved = std::fabs(position.x - m_MovementState.current.position.x) >= kTeleportThreshold ||
                    std::fabs(position.y - m_MovementState.current.position.y) >= kTeleportThreshold;
        else
            moved = true;
    }
    if ((flags & (kPositionChanged | kRotationChanged)) != 0)
    {
        m_MovementState.current.position = position;
        m_MovementState.current.rotation = rotation;
        // The half that did not change comes from the body, not the transform, so a pure rotation
        // does not drag the body to a slightly different transform position.
        const b2Vec2 target = (flags & kPositionChanged) != 0 ? b2Vec2(position.x, position.y) : m_Body->GetPosition();
        const float angle = (flags & kRotationChanged) != 0 ? ZAngle(rotation) : m_Body->GetAngle();
        if ((flags & kRotationChanged) != 0 || moved)
        {
            m_Body->SetTransform(target, angle);
            m_Body->SetAwake(true);
            // The stepped pose follows the teleport, so the next interpolation does not start from
            // the old place.
            m_MovementState.stepped.position = position;
            m_MovementState.stepped.rotation = rotation;
        }
        if (!managerWriting)
        {
            // Stops interpolation from blending across the jump between the old and new positions.
            if (moved)
                m_MovementState.interpolationValid = false;
            // A rotation set from outside replaces an angular move still in progress, so the saved
            // velocity and the drag come back.
            if ((flags & kRotationChanged) != 0)
                m_MovementState.ResetAngularMoveState();
        }
        RecreateJoints();
        // Returning here rebuilds the joints once even when the mask also has the scale bit.
        return;
    }
    if ((flags & kScaleChanged) != 0)
        RecreateJoints();
}

void Rigidbody2D::ApplyRootMotionBuiltin(RootMotionData& data)
{
    // The flag keeps one motion from being applied twice when several receivers get the same data.
    if (m_Body == nullptr || data.didApply)
        return;
    const float targetAngle = 2.0f * std::atan2(data.targetRotation.z, data.targetRotation.w);
    if (m_Body->GetType() == b2_kinematicBody)
    {
        const b2Vec2 p = m_Body->GetPosition();
        // A kinematic body is placed directly at the new pose; the other branch works through
        // velocities, so contacts can still hold the body back.
        m_Body->SetTransform(b2Vec2(p.x + data.deltaPosition.x, p.y + data.deltaPosition.y), targetAngle);
    }
    else
    {
        const Quaternionf R = TransformOf(*this).GetRotation();
        const Quaternionf inverse = Inverse(R);
        const b2Vec2 bv = m_Body->GetLinearVelocity();
        const Vector3f v(bv.x, bv.y, 0.0f);
        // Turns the frame's displacement into a velocity: 0.05 units at 60 frames per second is 3
        // units per second.
        const Vector3f r = data.deltaPosition * GetTimeManager().GetInvDeltaTime();
        const float w = data.gravityWeight;
        if (m_GravityScale > 0.0f)
        {
            const Physics2DSettings* settings = GetPhysics2DSettings();
            const Vector2f g = settings != nullptr ? settings->GetGravity() : Vector2f(0.0f, -9.81f);
            // Cancels the share of gravity that the animation takes over. With weight 0, scale 1,
            // mass 2 and gravity -9.81, k is -2 and the force is +19.62, exactly the body's
            // weight; with weight 1 no force remains.
            const float k = m_GravityScale * m_Mass * (w - 1.0f);
            m_Body->ApplyForceToCenter(b2Vec2(g.x * k, g.y * k), true);
        }
        if (m_Body->GetType() != b2_staticBody)
        {
            Vector3f local = RotateVectorByQuat(inverse, r);
            // The blend happens in the object's own axes, so its vertical follows a tilted object.
            // With weight 0.25, a body velocity of -4 and an animation velocity of 2 give -1 + 1.5
            // = 0.5; sideways motion comes from the animation alone.
            local.y = w * RotateVectorByQuat(inverse, v).y + (1.0f - w) * local.y;
            const Vector3f velocity = RotateVectorByQuat(R, local);
            m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
            if (velocity.x != 0.0f || velocity.y != 0.0f)
                m_Body->SetAwake(true);
        }
        m_MovementState.SetAngularMoveState(targetAngle);
    }
    m_Body->SetAwake(true);
    data.didApply = true;
}

void Rigidbody2D::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup(operation);
}

// The order matters: colliders, collisions and joints let go while the body still exists, and only
// then is it destroyed. With no body it returns at once, so the destructor may call it after a
// deactivation.
void Rigidbody2D::Cleanup(DeactivateOperation operation)
{
    if (m_Body == nullptr)
        return;
    if (m_Body->GetFixtureList() != nullptr)
    {
        // Collected first, because rebuilding a collider changes the fixture list being walked. A
        // polygon collider can own several fixtures on one body, hence the check for duplicates.
        std::vector<Collider2D*> colliders;
        for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        {
            auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
            if (collider != nullptr && std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
                colliders.push_back(collider);
        }
        // If the object and this component stay active, the colliders are rebuilt without this
        // body; otherwise they are only cleaned up.
        const bool active = GetGameObjectPtr() != nullptr && GetGameObject().IsActive() && IsActive();
        for (Collider2D* collider : colliders)
        {
            if (active)
                collider->RecreateCollider(false, this);
            else
                collider->Cleanup(false);
        }
    }
    Physics2DManager& manager = GetPhysics2DManager();
    manager.DestroyRigidbodyCollisions(this);
    // Box2D would take the body's joints with it: their components let go of them first.
    const bool destroying =
        operation == kWillDestroySingleComponentDeactivate || operation == kWillDestroyGameObjectDeactivate;
    for (Joint2D* joint : AttachedJoints())
        joint->Cleanup(destroying);
    GetPhysics2DWorld()->DestroyBody(m_Body);
    // Cleared so that later calls find no body instead of a dangling pointer.
    m_Body = nullptr;
    manager.RemoveRigidbodyUpdates(this);
}

void Rigidbody2D::InformCollidersOfNewBody()
{
    if (GetGameObjectPtr() == nullptr)
        return;
    std::vector<Collider2D*> colliders;
    CollectColliders(TransformOf(*this), colliders);
    for (Collider2D* collider : colliders)
        if (collider->GetEnabled())
            collider->RecreateCollider(false, nullptr);
}

// Returns a copy of the list, because callers clean up or rebuild the joints while iterating,
// which changes the body's own joint edges. Joints with no component attached are left out.
std::vector<Joint2D*> Rigidbody2D::AttachedJoints() const
{
    std::vector<Joint2D*> joints;
    if (m_Body == nullptr)
        return joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
    {
        auto* joint = reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer);
        if (joint != nullptr && std::find(joints.begin(), joints.end(), joint) == joints.end())
            joints.push_back(joint);
    }
    return joints;
}

void Rigidbody2D::RecreateJoints()
{
    // Rebuilt while playing, a joint keeps what it remembers (a hinge's zero angle).
    const bool forgetState = !IsWorldPlaying();
    for (Joint2D* joint : AttachedJoints())
        joint->ReCreate(forgetState);
}

void Rigidbody2D::CorrectBodyState()
{
    if (m_Body == nullptr)
        return;
    // Puts the body at the origin, at rest. Neither the transform nor the movement state is
    // written here, and the joints are rebuilt last so that they see the new pose.
    m_Body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
    RecreateJoints();
}
