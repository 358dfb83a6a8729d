/*
 * Wraps a kit wheel shape that hangs on a rigidbody. The fields hold unscaled settings; Create
 * turns them into a descriptor, and afterwards each setter stores its value, pushes it to the live
 * shape and wakes the body. Without a shape the setters only store, and the next Create picks the
 * values up. Pose changes pass through TransformChanged, which places the wheel relative to its
 * body.
 */
#include "Runtime/Dynamics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS(WheelCollider)
IMPLEMENT_OBJECT_SERIALIZE(WheelCollider)

namespace
{
constexpr float kMinSize = 1e-5f;
// The inverse mass of a wheel without mass.
constexpr float kMasslessInverseMass = 100000.0f;
// The wake counter of a body that a wheel change wakes (the float 0x3ECCCCCC).
constexpr float kWakeCounter = 0.39999998f;
constexpr int kPositionAndRotationChanged = 3;
constexpr int kScaleChanged = 8;
// The scene's friction-free material: the tires give the wheel its friction.
constexpr uint16_t kFrictionFreeMaterial = 2;

NxTireFunctionDesc ToKit(const WheelFrictionCurve& curve)
{
    NxTireFunctionDesc f;
    f.extremumSlip = curve.extremumSlip;
    f.extremumValue = curve.extremumValue;
    f.asymptoteSlip = curve.asymptoteSlip;
    f.asymptoteValue = curve.asymptoteValue;
    f.stiffnessFactor = curve.stiffnessFactor;
    return f;
}

NxSpringDesc ToKit(const JointSpring& spring)
{
    return NxSpringDesc{spring.spring, spring.damper, spring.targetPosition};
}

// Mass 20 gives 0.05. The limit joins up with the constant, as 1 / 1e-5 is 100000, and a mass of 0
// causes no division by zero.
float InverseMass(float mass)
{
    return mass < kMinSize ? kMasslessInverseMass : 1.0f / mass;
}

const WheelFrictionCurve kResetCurve{1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f};
// What a wheel holds before it is reset or loaded.
const WheelFrictionCurve kConstructedCurve{1.0f, 0.02f, 2.0f, 0.01f, 1000000.0f};
} // namespace

WheelCollider::WheelCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(0.0f, 0.0f, 0.0f), m_ForwardFriction(kConstructedCurve),
      m_SidewaysFriction(kConstructedCurve), m_Radius(0.0f), m_SuspensionDistance(0.0f), m_Mass(0.0f)
{
}

void WheelCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_SuspensionSpring = JointSpring{1.0f, 0.0f, 0.0f};
    m_ForwardFriction = kResetCurve;
    m_SidewaysFriction = kResetCurve;
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_Mass = 1.0f;
}

void WheelCollider::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    if (CalculateLocalAABB(GetGameObject(), &bounds))
    {
        SetCenter(bounds.GetCenter());
        SetRadius(bounds.GetExtent().y);
        // The suspension gets a tenth of the fitted radius: a vertical extent of 0.4 gives radius
        // 0.4 and travel 0.04.
        SetSuspensionDistance(0.1f * bounds.GetExtent().y);
    }
    else
    {
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
        SetRadius(1.0f);
        SetSuspensionDistance(0.1f);
    }
    SetForwardFriction(kResetCurve);
    SetSidewaysFriction(kResetCurve);
}

// Loaded fields bypass the setters, so an existing shape is brought up to date here. This relies
// on the setters pushing values that equal the stored ones.
void WheelCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        SetMass(m_Mass);
    }
    Super::AwakeFromLoad(mode);
}

// Only the vertical scale counts, unlike a sphere collider's largest axis: radius 0.5 under a y
// scale of -2 gives 1. The minimum keeps the size above zero.
float WheelCollider::GetGlobalRadius() const
{
    const float y = GetGameObject().GetTransformPtr()->GetWorldScaleLossy().y;
    return std::max(std::fabs(m_Radius * y), kMinSize);
}

float WheelCollider::GetGlobalSuspensionDistance() const
{
    const float y = GetGameObject().GetTransformPtr()->GetWorldScaleLossy().y;
    return std::max(std::fabs(m_SuspensionDistance * y), kMinSize);
}

// Replaces any old shape first, so a wheel that no longer finds a rigidbody is left with none.
void WheelCollider::Create(const Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    NxWheelShapeDesc desc;
    desc.radius = GetGlobalRadius();
    desc.suspensionTravel = GetGlobalSuspensionDistance();
    desc.suspension = ToKit(m_SuspensionSpring);
    desc.longitudalTireForceFunction = ToKit(m_ForwardFriction);
    desc.lateralTireForceFunction = ToKit(m_SidewaysFriction);
    desc.inverseWheelMass = InverseMass(m_Mass);
    // The tire curves are fed with slip velocities, so their slip values have to be chosen in that
    // unit.
    desc.wheelFlags = kNxWheelInputLateralSlipVelocity | kNxWheelInputLongitudalSlipVelocity;
    desc.materialIndex = kFrictionFreeMaterial;
    // A wheel is never a trigger; a flag set earlier is overwritten here.
    m_IsTrigger = false;
    // Checked before FinalizeCreate so that no wheel shape is made without a body to carry it.
    if (FindNewAttachedRigidbody(ignore) == nullptr)
    {
        DebugStringToFile("WheelCollider requires an attached Rigidbody to function.", 0, "", __LINE__, kError,
                          GetInstanceID());
        return;
    }
    FinalizeCreate(desc, false, ignore);
}

// A sleeping body would not react to a changed wheel until something else woke it. Does nothing
// without a shape or on an actor that is not dynamic.
void WheelCollider::WakeUp()
{
    if (m_Shape != nullptr && m_Shape->getActor().isDynamic())
        m_Shape->getActor().wakeUp(kWakeCounter);
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    if (!(center == m_Center))
        m_Center = center;
    if (m_Shape == nullptr)
        return;
    // The mask holds no scale bit (3 & 8 is 0), so only the pose is refreshed, not the radius or
    // the suspension travel.
    TransformChanged(kPositionAndRotationChanged);
}

void WheelCollider::SetRadius(float radius)
{
    if (radius != m_Radius)
        m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    // Sends the scaled radius, not the argument; the field stays unscaled so that later scale
    // changes start from the original value.
    m_Shape->setRadius(GetGlobalRadius());
    WakeUp();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    if (distance != m_SuspensionDistance)
        m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->setSuspensionTravel(GetGlobalSuspensionDistance());
    WakeUp();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    m_Shape->setSuspension(ToKit(spring));
    WakeUp();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    if (curve != m_ForwardFriction)
        m_ForwardFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->setLongitudalTireForceFunction(ToKit(curve));
    WakeUp();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (curve != m_SidewaysFriction)
        m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->setLateralTireForceFunction(ToKit(curve));
    WakeUp();
}

void WheelCollider::SetMass(float mass)
{
    // The stored mass is raised to the minimum, so a 0 passed in reads back as 1e-5.
    m_Mass = std::max(mass, kMinSize);
    if (m_Shape == nullptr)
        return;
    m_Shape->setInverseWheelMass(InverseMass(m_Mass));
    WakeUp();
}

bool WheelCollider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& out)
{
    return GetRelativeToParentPositionAndRotationUtility(transform, parent, m_Center, out);
}

void WheelCollider::FetchPoseFromTransform()
{
    FetchPoseFromTransformUtility(m_Center);
}

// The shape's pose is local to the rigidbody's transform, which may belong to another game object.
// Without a body, or when the relative pose cannot be determined, the old pose stays.
void WheelCollider::TransformChanged(int mask)
{
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetRigidbody())
    {
        Matrix4x4f m;
        if (GetRelativeToParentPositionAndRotation(*GetGameObject().GetTransformPtr(),
                                                   *body->GetGameObject().GetTransformPtr(), m))
            m_Shape->setLocalPose(ToKitPose(m));
    }
    // Radius and travel depend on the scale alone, so they are recomputed only when its bit is
    // set.
    if ((mask & kScaleChanged) != 0)
        ScaleChanged();
    WakeUp();
}

// Needs an existing shape; TransformChanged has tested for one before it gets here.
void WheelCollider::ScaleChanged()
{
    m_Shape->setRadius(GetGlobalRadius());
    m_Shape->setSuspensionTravel(GetGlobalSuspensionDistance());
    WakeUp();
}
