/*
 * Turns joint components into joints of the physics kit and keeps the two in step. Each Create
 * follows one path: check for an own body, copy a live kit joint into a descriptor, overwrite the
 * settings, let FinalizeCreateImpl fill in actors and frames, then load the descriptor into the
 * kit joint or create a new one. Setters for axes and anchors take a shorter way through
 * ChangeKitJoint. The shared state is m_Joint, the scene that made it, and m_DidSetupAxes, which
 * tells whether frames have been computed before.
 */
#include "Runtime/Dynamics/Joint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_ABSTRACT_CLASS(Joint)
IMPLEMENT_CLASS(FixedJoint)
IMPLEMENT_CLASS(SpringJoint)
IMPLEMENT_CLASS(HingeJoint)
IMPLEMENT_OBJECT_SERIALIZE(FixedJoint)
IMPLEMENT_OBJECT_SERIALIZE(SpringJoint)
IMPLEMENT_OBJECT_SERIALIZE(HingeJoint)

namespace
{
constexpr float kKitMaximum = 3.4028235e38f;
constexpr float kPi = 3.1415927f;

// Degrees to radians: 90 gives 90 / 360 * 2 * pi, about 1.5708.
float Radians(float degrees)
{
    return degrees / 360.0f * 2.0f * kPi;
}
// Positive infinity, the default break force and torque, becomes the largest finite float; other
// values pass unchanged. The overload further down converts whole soft limits.
float KitLimit(float value)
{
    return std::isinf(value) && value > 0.0f ? kKitMaximum : value;
}
// Two limit records in order: exchanged, bounces and all, when the low one lies above the high.
template <class Limit> void OrderLimits(Limit& low, Limit& high)
{
    // The records are exchanged whole, so each bounce stays with its own angle: a low of 90
    // degrees and a high of -45 become a low of -45 with the bounce that came with it.
    if (low.value > high.value)
        std::swap(low, high);
}
} // namespace

Joint::Joint(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Anchor(0.0f, 0.0f, 0.0f), m_ConnectedAnchor(0.0f, 0.0f, 0.0f), m_Axis(1.0f, 0.0f, 0.0f),
      m_BreakForce(std::numeric_limits<float>::infinity()), m_BreakTorque(std::numeric_limits<float>::infinity())
{
}

Joint::~Joint()
{
    Cleanup();
}

// Also runs for a component that has its kit joint already; Create then updates that joint in
// place where it can.
void Joint::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (IsActiveJoint())
        Create();
    else
        Cleanup();
}

// m_DidSetupAxes stays set, but the emptied m_Joint is enough to make the next Create compute the
// frames anew.
void Joint::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

void Joint::Cleanup()
{
    if (m_Joint == nullptr)
        return;
    // A scene released first (at shutdown) took its joints with it.
    NxScene* scene = GetDynamicsScene();
    // Only the scene that made the joint may release it. If another scene, or none, is current,
    // the pointer is just dropped.
    if (scene != nullptr && scene == m_JointScene)
        scene->releaseJoint(*m_Joint);
    m_Joint = nullptr;
    m_JointScene = nullptr;
}

// A joint cannot tie a body to itself: a connection to the own game object's body is cleared,
// which leaves the joint attached to the world.
void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* go = GetGameObjectPtr();
    Rigidbody* connected = m_ConnectedBody;
    if (go != nullptr && connected != nullptr && connected == go->QueryComponent<Rigidbody>())
        m_ConnectedBody = PPtr<Rigidbody>();
}

// The anchor goes to the top of the object's bounds.
void Joint::Reset()
{
    Super::Reset();
    m_Anchor = Vector3f(0.0f, 0.0f, 0.0f);
    AABB bounds;
    // Bounds centred at y 0.5 with extent 1 put the anchor at (0, 1.5, 0). Without a game object
    // or bounds it stays at the origin.
    if (GetGameObjectPtr() != nullptr && CalculateLocalAABB(GetGameObject(), &bounds))
        m_Anchor = Vector3f(0.0f, bounds.GetCenter().y + bounds.GetExtent().y, 0.0f);
    m_ConnectedAnchor = Vector3f(0.0f, 0.0f, 0.0f);
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
}

bool Joint::IsActiveJoint() const
{
    return GetGameObjectPtr() != nullptr && GetGameObject().IsActive();
}

// A joint whose game object has no rigid body (scene data may hold one) makes no kit joint.
bool Joint::HasOwnBody()
{
    // Every Create asks this first. When the body has gone since the last Create, the kit joint
    // left from then is released here.
    if (GetGameObject().QueryComponent<Rigidbody>() != nullptr)
        return true;
    Cleanup();
    return false;
}

// Null stands for the world. An inactive connected body still gives its transform here; SetupAxes
// tests for activity itself.
Transform* Joint::ConnectedTransform() const
{
    Rigidbody* body = m_ConnectedBody;
    if (body == nullptr || body->GetGameObjectPtr() == nullptr)
        return nullptr;
    return body->GetGameObject().GetTransformPtr();
}

// The flags say what is rewritten in the kit joint: 1 the axes and normals, 2 the anchors, 3 both.
// The member is stored in any case, so without a kit joint the value waits for the next Create.
void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    ApplySetupAxesToDesc(1);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    ApplySetupAxesToDesc(2);
}

void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    m_ConnectedAnchor = anchor;
    ApplySetupAxesToDesc(2);
}

// Switching this on for an active joint with a kit joint also overwrites m_ConnectedAnchor,
// because the refresh derives it from the bodies' present poses.
void Joint::SetAutoConfigureConnectedAnchor(bool value)
{
    m_AutoConfigureConnectedAnchor = value;
    ApplySetupAxesToDesc(3);
}

namespace
{
constexpr uint32_t WithCollision(uint32_t flags, bool value)
{
    return value ? (flags | kNxJointCollisionEnabled) : (flags & ~static_cast<uint32_t>(kNxJointCollisionEnabled));
}
// Exchanges the two sides' frames.
void SwapSides(NxJointDesc& desc)
{
    std::swap(desc.localNormal[0], desc.localNormal[1]);
    std::swap(desc.localAxis[0], desc.localAxis[1]);
    std::swap(desc.localAnchor[0], desc.localAnchor[1]);
}
} // namespace

// Edits a live kit joint by saving it to a descriptor, changing that and loading it back. The
// descriptor has to be of the kit joint's own type, so the generic lambda is instantiated once per
// type; fixed, character and configurable joints are D6 and take the default case.
template <class Change> void Joint::ChangeKitJoint(Change change)
{
    if (m_Joint == nullptr)
        return;
    auto apply = [&](auto desc) {
        m_Joint->saveToDesc(desc);
        // Runs between save and change, so a joint class can put back settings that have to hold
        // whatever was saved.
        RestoreSavedDesc(desc);
        change(static_cast<NxJointDesc&>(desc));
        m_Joint->loadFromDesc(desc);
    };
    switch (m_Joint->getType())
    {
        case kNxJointRevolute: apply(NxRevoluteJointDesc()); break;
        case kNxJointDistance: apply(NxDistanceJointDesc()); break;
        default: apply(NxD6JointDesc()); break;
    }
}

void Joint::SetEnableCollision(bool value)
{
    // Only the collision bit changes; the other joint flags keep their saved values. Without a kit
    // joint this does nothing, and FinalizeCreateImpl applies the member later.
    ChangeKitJoint([value](NxJointDesc& desc) { desc.jointFlags = WithCollision(desc.jointFlags, value); });
    m_EnableCollision = value;
}

void Joint::ApplySetupAxesToDesc(int flags)
{
    if (!IsActiveJoint())
        return;
    ChangeKitJoint([&](NxJointDesc& desc) {
        // SetupAxes writes the own frames to index 0. When the kit joint holds them on side 1, the
        // sides are exchanged before and back afterwards. The first exchange matters for a partial
        // update: with flags 1 the anchors are not rewritten and would otherwise end up on the
        // wrong sides.
        if (OwnFramesOnSide1())
            SwapSides(desc);
        SetupAxes(desc, flags);
        if (OwnFramesOnSide1())
            SwapSides(desc);
    });
}

Vector3f Joint::LocalAxis() const
{
    // An axis too short to give a direction falls back to x. The test is on the squared length:
    // (0.001, 0, 0) has 1e-6 and is replaced, (0.01, 0, 0) has 1e-4 and is kept.
    return SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
}

// Gives the joint's anchor, axis and normal in world space. With inWorldSpace the axis and normal
// are taken as world directions already, while the anchor still goes through the transform. Both
// directions are parameters or locals, so the component's own axis stays as the user set it.
void Joint::GlobalHingeSpace(Vector3f localNormal, bool inWorldSpace, Vector3f& anchor, Vector3f& axis,
                             Vector3f& normal) const
{
    Vector3f localAxis = LocalAxis();
    OrthoNormalize(&localAxis, &localNormal);
    const Transform& transform = *GetGameObject().GetTransformPtr();
    anchor = transform.TransformPoint(m_Anchor);
    axis = inWorldSpace ? localAxis : transform.TransformDirection(localAxis);
    normal = inWorldSpace ? localNormal : transform.TransformDirection(localNormal);
}

void Joint::CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    // The normal is derived from the anchor: axis (1, 0, 0) and anchor (0, 1.5, 0) give (0, 0,
    // 1.5), perpendicular to the axis before it is normalized. The character and configurable
    // joints supply a second axis instead.
    GlobalHingeSpace(Cross(LocalAxis(), m_Anchor), false, anchor, axis, normal);
}

// Returns the world point where the other side is held. Automatic mode also writes
// m_ConnectedAnchor: an own anchor at world (2, 3, 0) and an unrotated, unscaled connected body at
// (2, 0, 0) store (0, 3, 0) and return (2, 3, 0). Otherwise the stored anchor is read in the
// connected body's space, or as a world point without one.
Vector3f Joint::CalculateGlobalConnectedAnchor(bool autoConfigure)
{
    const Transform* connected = ConnectedTransform();
    if (autoConfigure)
    {
        const Vector3f point = GetGameObject().GetTransformPtr()->TransformPoint(m_Anchor);
        if (connected == nullptr)
            return m_ConnectedAnchor = point;
        m_ConnectedAnchor = connected->InverseTransformPoint(point);
        return connected->TransformPoint(m_ConnectedAnchor);
    }
    return connected != nullptr ? connected->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

// Fills the descriptor's frames from the present transforms, own side at index 0 and the other at
// index 1, whatever the body order; callers with swapped bodies exchange them. Parts not named in
// the flags keep the descriptor's values.
void Joint::SetupAxes(NxJointDesc& desc, int flags)
{
    Vector3f anchor, axis, normal;
    CalculateGlobalHingeSpace(anchor, axis, normal);
    const Vector3f connectedAnchor = CalculateGlobalConnectedAnchor(m_AutoConfigureConnectedAnchor);
    const Transform& own = *GetGameObject().GetTransformPtr();
    // The world offset is rotated back but not unscaled, since kit actors carry no scale: on an
    // object scaled by 2, m_Anchor (0, 1, 0) becomes a kit anchor of (0, 2, 0).
    if ((flags & 2) != 0)
        desc.localAnchor[0] = ToKit(own.InverseTransformDirection(anchor - own.GetPosition()));
    if ((flags & 1) != 0)
    {
        desc.localNormal[0] = ToKit(own.InverseTransformDirection(normal));
        desc.localAxis[0] = ToKit(own.InverseTransformDirection(axis));
    }
    // Side 1 in the connected body's frame only while that body takes part; an inactive one
    // leaves the world in its slot, so its frames are world frames.
    const Transform* connected = ConnectedTransform();
    Rigidbody* body = m_ConnectedBody;
    // Has to agree with FinalizeCreateImpl, which leaves the actor slot empty for the same
    // inactive body. If the two differed, the kit would read body-space frames as world frames.
    if (connected != nullptr && !body->GetGameObject().IsActive())
        connected = nullptr;
    if (connected != nullptr)
    {
        if ((flags & 2) != 0)
            desc.localAnchor[1] =
                ToKit(connected->InverseTransformDirection(connectedAnchor - connected->GetPosition()));
        if ((flags & 1) != 0)
        {
            desc.localAxis[1] = ToKit(connected->InverseTransformDirection(axis));
            desc.localNormal[1] = ToKit(connected->InverseTransformDirection(normal));
        }
    }
    else
    {
        if ((flags & 2) != 0)
            desc.localAnchor[1] = ToKit(connectedAnchor);
        if ((flags & 1) != 0)
        {
            desc.localAxis[1] = ToKit(axis);
            desc.localNormal[1] = ToKit(normal);
        }
    }
}

// The common last step before LoadOrCreate. It sets limits, owner and actors, releases a kit joint
// that no longer fits, and computes frames where none can be carried over. It may therefore leave
// m_Joint null, and callers have to test it again afterwards.
void Joint::FinalizeCreateImpl(NxJointDesc& desc, bool swapBodies)
{
    desc.maxForce = KitLimit(m_BreakForce);
    desc.maxTorque = KitLimit(m_BreakTorque);
    // Lets code that gets a kit joint find its component again.
    desc.userData = this;
    desc.jointFlags = WithCollision(desc.jointFlags, m_EnableCollision);
    const int own = swapBodies ? 1 : 0;
    const int other = 1 - own;
    bool changed = false;
    Rigidbody* body = GetGameObject().QueryComponent<Rigidbody>();
    NxActor* ownActor = nullptr;
    if (body != nullptr)
    {
        // The actor is fetched after the body's Create and pose fetch, so that it exists and
        // stands where the transform is; the frames below are computed from the transforms.
        body->Create(true);
        body->FetchPoseFromTransform();
        ownActor = body->GetActor();
    }
    // The descriptor holds the live joint's actors if it was saved, so this compares the old
    // attachment with the new one.
    changed |= desc.actor[own] != ownActor;
    desc.actor[own] = ownActor;
    NxActor* otherActor = nullptr;
    Rigidbody* connected = m_ConnectedBody;
    if (connected != nullptr && connected->GetGameObjectPtr() != nullptr && connected->GetGameObject().IsActive())
    {
        connected->Create(true);
        connected->FetchPoseFromTransform();
        otherActor = connected->GetActor();
    }
    changed |= desc.actor[other] != otherActor;
    desc.actor[other] = otherActor;
    // A different actor on either side calls for a new kit joint. The release empties m_Joint,
    // which makes the test below compute fresh frames and LoadOrCreate create instead of load.
    if (changed)
        Cleanup();
    // A live joint keeps its saved frames. Computing them again would make the present pose the
    // new rest pose: a hinge turned by 30 degrees would count that position as zero after any
    // Create.
    if (!m_DidSetupAxes || m_Joint == nullptr)
    {
        SetupAxes(desc, 3);
        m_DidSetupAxes = true;
    }
}

// Carries actors, frames and flags of a working kit joint over into the descriptor. Without a
// joint, or with one that is not simulating, the descriptor keeps its defaults.
template <class Desc> void Joint::SaveIfSimulating(Desc& desc) const
{
    if (m_Joint != nullptr && m_Joint->getState() == kNxJointSimulating)
        m_Joint->saveToDesc(desc);
}

template <class Desc> void Joint::LoadOrCreate(const Desc& desc)
{
    // By now m_Joint is set only if FinalizeCreateImpl found the same actors, so loading in place
    // is enough.
    if (m_Joint != nullptr)
    {
        m_Joint->loadFromDesc(desc);
        return;
    }
    // A joint whose own object has no body makes nothing; a refused descriptor is tried again
    // at the next Create.
    if (desc.actor[0] == nullptr && desc.actor[1] == nullptr)
        return;
    if (NxScene* scene = GetDynamicsScene())
    {
        // The scene is remembered together with the joint, because Cleanup compares it before
        // releasing.
        m_Joint = scene->createJoint(desc);
        m_JointScene = m_Joint != nullptr ? scene : nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Fixed joint: a D6 joint with its six motions locked.

template <class TransferFunction> void FixedJoint::Transfer(TransferFunction& transfer)
{
    // Transfers the connected body itself, where the other joints go through JointTransferPre.
    Component::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody");
    JointTransferPost(transfer);
}

void FixedJoint::Create()
{
    if (!HasOwnBody())
        return;
    NxD6JointDesc desc;
    // The save comes before the settings. In the other order the kit joint's old values would
    // overwrite the component's new ones.
    SaveIfSimulating(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = kNxD6MotionLocked;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kNxD6MotionLocked;
    FinalizeCreateImpl(desc, false);
    LoadOrCreate(desc);
}

// ---------------------------------------------------------------------------------------------
// Spring joint: a distance joint with both ends of its range and the spring on.

template <class TransferFunction> void SpringJoint::Transfer(TransferFunction& transfer)
{
    JointTransferPre(transfer, false);
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_Damper, "m_Damper");
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    JointTransferPost(transfer);
}

void SpringJoint::Reset()
{
    Super::Reset();
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

void SpringJoint::Create()
{
    if (!HasOwnBody())
        return;
    NxDistanceJointDesc desc;
    SaveIfSimulating(desc);
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    // The range is put in order in the descriptor only: a minimum of 3 and a maximum of 1 give the
    // kit 1 to 3, while the component keeps its values.
    desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
    desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
    // Added to the flags rather than assigned, so other saved bits stay.
    desc.flags |= kNxDistanceMaxEnabled | kNxDistanceMinEnabled | kNxDistanceSpringEnabled;
    FinalizeCreateImpl(desc, false);
    LoadOrCreate(desc);
}

// ---------------------------------------------------------------------------------------------
// Hinge joint: a revolute joint.

template <class TransferFunction> void HingeJoint::Transfer(TransferFunction& transfer)
{
    JointTransferPre(transfer);
    // The single-byte bool is followed by an Align so that the next value starts on an aligned
    // position. Order and alignment make up the serialized layout.
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    JointTransferPost(transfer);
}

namespace
{
constexpr const char* kHingeLimitsOutOfBounds =
    "Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.";

// The limit clamped into [-360, 360] degrees, each clamp reported.
float ClampHingeLimit(float degrees, int instanceID)
{
    // 400 gives 360 and -500 gives -360. A value that is not a number fails both comparisons and
    // passes through unreported.
    if (degrees < -360.0f || degrees > 360.0f)
    {
        DebugStringToFile(kHingeLimitsOutOfBounds, 0, __FILE__, __LINE__, kError, instanceID);
        return degrees < -360.0f ? -360.0f : 360.0f;
    }
    return degrees;
}
} // namespace

void HingeJoint::Create()
{
    if (!HasOwnBody())
        return;
    NxRevoluteJointDesc desc;
    SaveIfSimulating(desc);
    desc.motor.velTarget = Radians(m_Motor.targetVelocity);
    desc.motor.maxForce = m_Motor.force;
    desc.motor.freeSpin = m_Motor.freeSpin != 0;
    // Clamping affects the descriptor only, so an out-of-range member is reported again at each
    // Create, whether or not m_UseLimits is on.
    const float low = Radians(ClampHingeLimit(m_Limits.min, GetInstanceID()));
    const float high = Radians(ClampHingeLimit(m_Limits.max, GetInstanceID()));
    desc.limit.low = NxJointLimitDesc{low, m_Limits.minBounce, m_Limits.minHardness};
    desc.limit.high = NxJointLimitDesc{high, m_Limits.maxBounce, m_Limits.maxHardness};
    // Done after both records are complete, so bounce and hardness move along with their angle.
    OrderLimits(desc.limit.low, desc.limit.high);
    desc.spring.spring = m_Spring.spring;
    desc.spring.damper = m_Spring.damper;
    desc.spring.targetValue = Radians(m_Spring.targetPosition);
    // Assigned, not added: a limit, motor or spring switched off since the last Create has to lose
    // the bit saved from the live joint.
    desc.flags = (m_UseLimits ? kNxRevoluteLimitEnabled : 0u) | (m_UseMotor ? kNxRevoluteMotorEnabled : 0u) |
                 (m_UseSpring ? kNxRevoluteSpringEnabled : 0u);
    desc.projectionMode = 0;
    desc.projectionDistance = 1.0f;
    desc.projectionAngle = 0.0872f;
    FinalizeCreateImpl(desc, false);
    LoadOrCreate(desc);
}

// ---------------------------------------------------------------------------------------------
// Limits and drives on the D6 descriptor.

namespace
{
// Only the limit itself is converted, and only for angles: 90 becomes about 1.5708, while a linear
// limit of 90 stays 90.
NxJointLimitSoftDesc KitLimit(const SoftJointLimit& limit, bool angle)
{
    return NxJointLimitSoftDesc{angle ? Radians(limit.limit) : limit.limit, limit.bounciness, limit.spring,
                                limit.damper};
}
NxJointDriveDesc KitDrive(const JointDrive& drive)
{
    return NxJointDriveDesc{static_cast<uint32_t>(drive.mode), drive.positionSpring, drive.positionDamper,
                            drive.maximumForce};
}
// The twist range, its two records exchanged when the low end lies above the high one.
void SetTwist(NxD6JointDesc& desc, const SoftJointLimit& low, const SoftJointLimit& high)
{
    // The default character range of -20 to 70 degrees becomes about -0.349 to 1.222. The exchange
    // happens in the descriptor and leaves the component's two limits as they are.
    desc.twistLimit.low = KitLimit(low, true);
    desc.twistLimit.high = KitLimit(high, true);
    OrderLimits(desc.twistLimit.low, desc.twistLimit.high);
}
// The rotation of the frame whose rows are the axis, the normal and their cross product.
Quaternionf FrameRotation(const Vector3f& axis, const Vector3f& normal)
{
    // The rows form a rotation only if axis and normal are perpendicular unit vectors, as
    // GlobalHingeSpace leaves them. Axis x and normal y give z as the third row, thus the
    // identity.
    const Vector3f third = Cross(axis, normal);
    const Matrix3x3f m(axis.x, axis.y, axis.z, normal.x, normal.y, normal.z, third.x, third.y, third.z);
    Quaternionf q;
    MatrixToQuaternion(m, q);
    return q;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Character joint

IMPLEMENT_CLASS(CharacterJoint)
IMPLEMENT_OBJECT_SERIALIZE(CharacterJoint)

template <class TransferFunction> void CharacterJoint::Transfer(TransferFunction& transfer)
{
    JointTransferPre(transfer);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis");
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    JointTransferPost(transfer);
}

void CharacterJoint::Reset()
{
    Super::Reset();
    m_RotationDriveSpring = 50.0f;
    m_RotationDriveDamper = 5.0f;
    m_RotationDriveMaximumForce = 20.0f;
    m_LowTwistLimit = SoftJointLimit{-20.0f, 0.0f, 0.0f, 0.0f};
    m_HighTwistLimit = SoftJointLimit{70.0f, 0.0f, 0.0f, 0.0f};
    m_Swing1Limit = SoftJointLimit{40.0f, 0.0f, 0.0f, 0.0f};
    m_Swing2Limit = SoftJointLimit{0.0f, 0.0f, 0.0f, 0.0f};
}

// Twist has a signed range, each swing a single non-negative angle: a twist of 200 becomes 180, a
// swing of -30 becomes 0. The order of the two twist ends is left to SetTwist.
void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    GlobalHingeSpace(m_SwingAxis, false, anchor, axis, normal);
    // Kept as a side result for Create, which needs it for the drive target. It changes only when
    // frames are computed, so it goes on matching the frames of a kit joint that keeps its old
    // ones.
    m_JointFrameRotation = FrameRotation(axis, normal) * Inverse(GetGameObject().GetTransformPtr()->GetRotation());
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    m_SwingAxis = axis;
    ApplySetupAxesToDesc(1);
}

// The angular motions are limited again after the kit joint saved itself.
void CharacterJoint::RestoreSavedDesc(NxJointDesc& desc)
{
    // The cast holds because a character joint's kit joint is created from a D6 descriptor.
    auto& d6 = static_cast<NxD6JointDesc&>(desc);
    d6.swing1Motion = d6.swing2Motion = d6.twistMotion = kNxD6MotionLimited;
}

void CharacterJoint::Create()
{
    if (!HasOwnBody())
        return;
    NxD6JointDesc desc;
    SaveIfSimulating(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = kNxD6MotionLocked;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kNxD6MotionLimited;
    SetTwist(desc, m_LowTwistLimit, m_HighTwistLimit);
    desc.swing1Limit = KitLimit(m_Swing1Limit, true);
    desc.swing2Limit = KitLimit(m_Swing2Limit, true);
    const NxJointDriveDesc drive{m_RotationDriveMode, m_RotationDriveSpring, m_RotationDriveDamper,
                                 m_RotationDriveMaximumForce};
    // One drive fills all three slots, and the slerp flag set next selects the slerp drive.
    desc.swingDrive = desc.twistDrive = desc.slerpDrive = drive;
    desc.flags |= kNxD6SlerpDrive;
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
    FinalizeCreateImpl(desc, false);
    LoadOrCreate(desc);
    // Creation can fail or be skipped, and the drive target below needs a kit joint.
    if (m_Joint == nullptr)
        return;
    // The drive holds the pose the body has now.
    const Quaternionf rotation = GetGameObject().GetTransformPtr()->GetRotation();
    // A quaternion of nearly zero length cannot be normalized, so the identity takes its place.
    m_TargetRotation = Magnitude(rotation) < 1e-5f ? Quaternionf::identity() : Normalize(rotation);
    const Quaternionf& frame = m_JointFrameRotation;
    // The inverse target is expressed in the joint's frame by multiplying with the frame rotation
    // and its inverse. It is set on the finished joint rather than in the descriptor because
    // m_JointFrameRotation may have been computed only during FinalizeCreateImpl.
    m_Joint->setDriveOrientation(ToKit(frame * Inverse(m_TargetRotation) * Inverse(frame)));
}

// ---------------------------------------------------------------------------------------------
// Configurable joint

IMPLEMENT_CLASS(ConfigurableJoint)
IMPLEMENT_OBJECT_SERIALIZE(ConfigurableJoint)

template <class TransferFunction> void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    JointTransferPre(transfer);
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis");
    transfer.Transfer(m_XMotion, "m_XMotion");
    transfer.Transfer(m_YMotion, "m_YMotion");
    transfer.Transfer(m_ZMotion, "m_ZMotion");
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
    transfer.Transfer(m_LinearLimit, "m_LinearLimit");
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
    transfer.Transfer(m_TargetPosition, "m_TargetPosition");
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity");
    transfer.Transfer(m_XDrive, "m_XDrive");
    transfer.Transfer(m_YDrive, "m_YDrive");
    transfer.Transfer(m_ZDrive, "m_ZDrive");
    transfer.Transfer(m_TargetRotation, "m_TargetRotation");
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    transfer.Align();
    JointTransferPost(transfer);
}

void ConfigurableJoint::Reset()
{
    Super::Reset();
    // With all six motions free, a reset joint holds nothing until a motion is restricted.
    SetMotions(kFree, kFree, kFree, kFree, kFree, kFree);
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = SoftJointLimit();
    m_XDrive = m_YDrive = m_ZDrive = m_AngularYZDrive = m_AngularXDrive = m_SlerpDrive = JointDrive();
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    m_TargetRotation = Quaternionf::identity();
    // Perpendicular to the x axis that the base's Reset chose, so the two span a proper frame.
    m_SecondaryAxis = Vector3f(0.0f, 1.0f, 0.0f);
}

void ConfigurableJoint::CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    GlobalHingeSpace(m_SecondaryAxis, m_ConfiguredInWorldSpace, anchor, axis, normal);
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    ApplySetupAxesToDesc(1);
}

// Overwrites the descriptor's motions, limits, drives, projection and targets, so that after
// SaveIfSimulating mainly the actors, frames and joint flags survive from the live joint.
void ConfigurableJoint::SetupD6Desc(NxD6JointDesc& desc) const
{
    desc.xMotion = m_XMotion;
    desc.yMotion = m_YMotion;
    desc.zMotion = m_ZMotion;
    // The joint's x axis is the kit's twist axis, so angular y and z become swing 1 and swing 2.
    desc.swing1Motion = m_AngularYMotion;
    desc.swing2Motion = m_AngularZMotion;
    desc.twistMotion = m_AngularXMotion;
    desc.linearLimit = KitLimit(m_LinearLimit, false);
    desc.swing1Limit = KitLimit(m_AngularYLimit, true);
    desc.swing2Limit = KitLimit(m_AngularZLimit, true);
    SetTwist(desc, m_LowAngularXLimit, m_HighAngularXLimit);
    desc.xDrive = KitDrive(m_XDrive);
    desc.yDrive = KitDrive(m_YDrive);
    desc.zDrive = KitDrive(m_ZDrive);
    desc.swingDrive = KitDrive(m_AngularYZDrive);
    desc.twistDrive = KitDrive(m_AngularXDrive);
    desc.slerpDrive = KitDrive(m_SlerpDrive);
    desc.projectionMode = m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    desc.projectionAngle = Radians(m_ProjectionAngle);
    // Assigned so that a saved slerp bit disappears when the mode goes back to 0. The collision
    // bit lives in jointFlags and is not affected.
    desc.flags = m_RotationDriveMode != 0 ? kNxD6SlerpDrive : 0u;
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
    desc.driveOrientation = ToKit(m_TargetRotation);
    desc.driveLinearVelocity = ToKit(m_TargetVelocity);
    desc.drivePosition = ToKit(m_TargetPosition);
}

void ConfigurableJoint::FinalizeCreateD6(NxD6JointDesc& desc)
{
    // A broken kit joint is replaced: released first, so that the new one gets the frames of the
    // pose the bodies have now rather than the unsaved descriptor's defaults.
    if (m_Joint != nullptr && m_Joint->getState() == kNxJointBroken)
        Cleanup();
    // Frames saved from a live joint are exchanged already; only new ones are.
    const bool hadFrames = m_DidSetupAxes;
    // This call sets m_DidSetupAxes and may release m_Joint. The flag's earlier value therefore
    // had to be read before it, while m_Joint has to be tested after it.
    FinalizeCreateImpl(desc, m_SwapBodies);
    // True exactly when FinalizeCreateImpl has just computed frames, own side at index 0. With
    // swapped bodies the own actor sits in slot 1, so the frames have to follow it before the
    // descriptor is loaded. Exchanging saved frames again would undo the earlier swap.
    if (m_SwapBodies && (!hadFrames || m_Joint == nullptr))
        SwapSides(desc);
    LoadOrCreate(desc);
}

void ConfigurableJoint::Create()
{
    if (!HasOwnBody())
        return;
    NxD6JointDesc desc;
    // Reads the live joint before FinalizeCreateD6 can release it.
    SaveIfSimulating(desc);
    SetupD6Desc(desc);
    FinalizeCreateD6(desc);
}
