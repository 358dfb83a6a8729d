/*
 * Keeps a kit capsule in step with a centre, a length and the object's transform. Create builds
 * the shape, after which the setters and TransformChanged update its height and pose in place. The
 * pose is derived from both fields, and is written relative to the rigid body if there is one and
 * in world space otherwise.
 */
#include "Runtime/Dynamics/RaycastCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Transform/Transform.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS(RaycastCollider)
IMPLEMENT_OBJECT_SERIALIZE(RaycastCollider)

namespace
{
constexpr float kMinLength = 1e-5f;
constexpr float kLineRadius = 1e-5f;
constexpr float kTriggerRadius = 0.05f;
constexpr int kPositionAndRotationChanged = 3;
constexpr int kScaleChanged = 8;
// The half turn about x: the capsule's +Y axis points down the object's y axis.
const Quaternionf kHalfTurnX(1.0f, 0.0f, 0.0f, -4.371139e-8f);
} // namespace

RaycastCollider::RaycastCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(0.0f, 0.0f, 0.0f), m_Length(1.0f)
{
}

void RaycastCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Length = 1.0f;
}

void RaycastCollider::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    if (CalculateLocalAABB(GetGameObject(), &bounds))
    {
        // Length goes before centre, because SetCenter recomputes a live shape's pose and the
        // capsule's middle depends on the length.
        SetLength(bounds.GetExtent().y);
        SetCenter(bounds.GetCenter());
        return;
    }
    SetLength(1.0f);
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

void RaycastCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, so an existing shape still has the old height and pose
    // until both are set again.
    if (m_Shape != nullptr)
    {
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

float RaycastCollider::GetGlobalLength() const
{
    const Vector3f s = GetGameObject().GetTransformPtr()->GetWorldScaleLossy();
    // A length of 2 under a y scale of -3 gives 6; a y scale of 0 gives 1e-5, so the capsule's
    // height never reaches zero.
    return std::max(std::fabs(m_Length * s.y), kMinLength);
}

Matrix4x4f RaycastCollider::CalculateTransform() const
{
    const Transform& transform = *GetGameObject().GetTransformPtr();
    // The offset is applied before scaling: centre 0, length 2 and y scale 3 put the middle 3
    // units below the object, half of the global length of 6.
    const Vector3f position = transform.TransformPoint(m_Center + Vector3f(0.0f, -m_Length * 0.5f, 0.0f));
    Matrix4x4f m;
    m.SetTR(position, transform.GetRotation() * kHalfTurnX);
    return m;
}

void RaycastCollider::Create(const Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    NxCapsuleShapeDesc desc;
    desc.radius = m_IsTrigger ? kTriggerRadius : kLineRadius;
    desc.height = GetGlobalLength();
    desc.flags = kNxSweptShape;
    FinalizeCreate(desc, true, ignore);
}

void RaycastCollider::SetLength(float length)
{
    m_Length = length;
    if (m_Shape != nullptr)
        m_Shape->setHeight(GetGlobalLength());
}

// Needs a live shape; TransformChanged has checked for one before it calls this.
void RaycastCollider::ScaleChanged()
{
    m_Shape->setHeight(GetGlobalLength());
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The mask 3 does not contain the scale bit 8, so only the pose is refreshed and the height is
    // left alone.
    if (m_Shape != nullptr)
        TransformChanged(kPositionAndRotationChanged);
}

bool RaycastCollider::GetRelativeToParentPositionAndRotation(Transform&, Transform& parent, Matrix4x4f& out)
{
    const Matrix4x4f pose = CalculateTransform();
    // The parent's scale is left out because the height and the middle already include the world
    // scale.
    const Matrix4x4f toParent = parent.GetWorldToLocalMatrixNoScale();
    MultiplyMatrices4x4(&toParent, &pose, &out);
    return CheckFinitePose(out);
}

void RaycastCollider::FetchPoseFromTransform()
{
    m_Shape->setGlobalPose(ToKitPose(CalculateTransform()));
}

void RaycastCollider::TransformChanged(int mask)
{
    if (m_Shape == nullptr)
        return;
    // A failed finite check leaves the shape's previous local pose in place.
    if (Rigidbody* body = GetRigidbody())
    {
        Matrix4x4f m;
        if (GetRelativeToParentPositionAndRotation(*GetGameObject().GetTransformPtr(),
                                                   *body->GetGameObject().GetTransformPtr(), m))
            m_Shape->setLocalPose(ToKitPose(m));
    }
    else
        FetchPoseFromTransform();
    if ((mask & kScaleChanged) != 0)
        ScaleChanged();
}
