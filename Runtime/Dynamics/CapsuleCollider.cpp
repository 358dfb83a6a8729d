/*
 * Turns a radius, a full height and an axis into a capsule in the physics kit. GetGlobalExtents
 * converts the sizes, and CalculateTransform supplies the world position and the turn of the kit's
 * Y axis onto the chosen one. The size setters store the field first and then update the shape if
 * there is one, so they also work before Create. The matrix carries no scale, because the extents
 * already include it.
 */
#include "Runtime/Dynamics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Transform/Transform.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS(CapsuleCollider)
IMPLEMENT_OBJECT_SERIALIZE(CapsuleCollider)

namespace
{
// The kit refuses a capsule without radius or height.
constexpr float kMinSize = 1e-5f;
enum Direction
{
    kDirectionX = 0,
    kDirectionY = 1,
    kDirectionZ = 2,
};
} // namespace

CapsuleCollider::CapsuleCollider(MemLabelId label, ObjectCreationMode mode)
    : CenteredCollider(label, mode), m_Radius(0.0f), m_Height(0.0f), m_Direction(kDirectionY)
{
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = kDirectionY;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void CapsuleCollider::SmartReset()
{
    Super::SmartReset();
    // Fitted to the game object's visible geometry when it has some; the axis stays.
    AABB bounds;
    if (CalculateLocalAABB(GetGameObject(), &bounds))
    {
        const Vector3f& e = bounds.GetExtent();
        // Extents are half sizes, so the wider horizontal one is the radius directly while the
        // height needs doubling.
        SetRadius(std::max(e.x, e.z));
        SetHeight(2.0f * e.y);
        SetCenter(bounds.GetCenter());
        return;
    }
    SetRadius(0.5f);
    SetHeight(1.0f);
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

void CapsuleCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        // A direction changed by loading takes effect through the re-pose.
        TransformChanged(kOwnOffsetChanged);
    }
    Super::AwakeFromLoad(mode);
}

Vector2f CapsuleCollider::GetGlobalExtents() const
{
    // The same for every direction: the length follows the Y scale, the radius the larger of X, Z.
    const Vector3f s = GetGameObject().GetTransformPtr()->GetWorldScaleLossy();
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    const float length = std::max(std::fabs(m_Height * s.y), kMinSize);
    // The caps take one radius off each end: radius 0.5 and height 2 under scale (1, 2, 3) give r
    // 1.5, length 4 and a kit height of 1. A capsule no longer than its two caps falls to kMinSize
    // and is nearly a sphere.
    const float height = std::max(length - 2.0f * r, kMinSize);
    return Vector2f(std::max(r, kMinSize), height);
}

Quaternionf CapsuleCollider::AxisTurn() const
{
    const float c = std::cos(0.25f * 3.14159265358979f); // a quarter turn: w = cos 45 degrees
    // The X case turns about Z and takes Y to -X, which is the same capsule as along +X; the Z
    // case turns about X and takes Y to Z. Other values behave as Y.
    switch (m_Direction)
    {
        case kDirectionX: return Quaternionf(0.0f, 0.0f, c, c);
        case kDirectionZ: return Quaternionf(c, 0.0f, 0.0f, c);
        default: return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

Matrix4x4f CapsuleCollider::CalculateTransform() const
{
    const Transform& transform = *GetGameObject().GetTransformPtr();
    Matrix4x4f m;
    m.SetTR(transform.TransformPoint(m_Center), transform.GetRotation() * AxisTurn());
    return m;
}

AABB CapsuleCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const Vector2f e = GetGlobalExtents();
    const Matrix4x4f m = CalculateTransform();
    // The cap centres are taken to world space and the box around them is grown by the radius on
    // each axis: an upright capsule with extents (0.5, 1) spans 1 in x and z and 2 in y.
    const Vector3f a = m.MultiplyPoint3(Vector3f(0.0f, -e.y * 0.5f, 0.0f));
    const Vector3f b = m.MultiplyPoint3(Vector3f(0.0f, e.y * 0.5f, 0.0f));
    const Vector3f mn(std::min(a.x, b.x) - e.x, std::min(a.y, b.y) - e.x, std::min(a.z, b.z) - e.x);
    const Vector3f mx(std::max(a.x, b.x) + e.x, std::max(a.y, b.y) + e.x, std::max(a.z, b.z) + e.x);
    return AABB((mn + mx) * 0.5f, (mx - mn) * 0.5f);
}

void CapsuleCollider::Create(const Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    NxCapsuleShapeDesc desc;
    const Vector2f e = GetGlobalExtents();
    desc.radius = e.x;
    desc.height = e.y;
    FinalizeCreate(desc, true, ignore);
}

void CapsuleCollider::ScaleChanged()
{
    const Vector2f e = GetGlobalExtents();
    m_Shape->setRadius(e.x);
    m_Shape->setHeight(e.y);
    UpdateCCDSkeleton();
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    // The kit's height depends on the radius too.
    const Vector2f e = GetGlobalExtents();
    // Going from radius 0.5 to 0.75 at height 2 and scale 1 shrinks the kit's height from 1 to
    // 0.5, which keeps the full length.
    m_Shape->setRadius(e.x);
    m_Shape->setHeight(e.y);
    RigidbodyMassDistributionChanged();
    UpdateCCDSkeleton();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    // The radius does not depend on the height, so only the height is sent.
    m_Shape->setHeight(GetGlobalExtents().y);
    RigidbodyMassDistributionChanged();
    UpdateCCDSkeleton();
}

bool CapsuleCollider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& out)
{
    const Matrix4x4f toParent = parent.GetWorldToLocalMatrixNoScale();
    const Matrix4x4f frame = CalculateTransform();
    MultiplyMatrices4x4(&toParent, &frame, &out);
    return CheckFinitePose(out);
}

void CapsuleCollider::FetchPoseFromTransform()
{
    // The static actor moves; the shape keeps its identity local pose.
    const Transform& transform = *GetGameObject().GetTransformPtr();
    NxActor& actor = m_Shape->getActor();
    // Must give the same pose as CalculateTransform, or the shape and GetBounds would disagree.
    actor.setGlobalPosition(ToKit(transform.TransformPoint(m_Center)));
    actor.setGlobalOrientationQuat(ToKit(transform.GetRotation() * AxisTurn()));
}

NxCCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float scale)
{
    const Vector2f e = GetGlobalExtents();
    const float r = scale * e.x, h = scale * e.y;
    // Point 0 is the lower tip, 1 to 4 and 5 to 8 the lower and upper rings, 9 the upper tip; the
    // triangles are four at each tip and eight between the rings.
    const float points[10 * 3] = {0,  -r - h, 0, -r, -h, 0,  0, -h, -r, r, -h, 0, 0, -h,    r,
                                  -r, h,      0, 0,  h,  -r, r, h,  0,  0, h,  r, 0, r + h, 0};
    static const uint32_t kTriangles[16 * 3] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                                                3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return MakeSkeleton(points, 10, kTriangles, 16);
}
