/*
 * Keeps a kit sphere in step with an unscaled radius and the transform's scale. Create, SetRadius
 * and ScaleChanged all take the size from GetScaledRadius, so the shape, the bounds and the
 * continuous collision skeleton agree on it.
 */
#include "Runtime/Dynamics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Transform/Transform.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS(SphereCollider)
IMPLEMENT_OBJECT_SERIALIZE(SphereCollider)

namespace
{
// The kit refuses a sphere without size.
constexpr float kMinRadius = 1e-5f;
} // namespace

SphereCollider::SphereCollider(MemLabelId label, ObjectCreationMode mode)
    : CenteredCollider(label, mode), m_Radius(0.0f)
{
}

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void SphereCollider::SmartReset()
{
    Super::SmartReset();
    // Fitted to the game object's visible geometry when it has some.
    AABB bounds;
    if (CalculateLocalAABB(GetGameObject(), &bounds))
    {
        const Vector3f& e = bounds.GetExtent();
        // The largest extent reaches the box's farthest faces but not its corners: extents 1, 2,
        // 0.5 give radius 2.
        SetRadius(std::max(e.x, std::max(e.y, e.z)));
        SetCenter(bounds.GetCenter());
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

void SphereCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading changes the fields behind the shape's back; the setters push them again, which works
    // because SetRadius does not skip an unchanged value.
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

// Radius 0.5 under scale (1, -3, 2) gives 1.5. The minimum applies after scaling, so a zero scale
// still yields a valid sphere.
float SphereCollider::GetScaledRadius() const
{
    const Vector3f s = GetGameObject().GetTransformPtr()->GetWorldScaleLossy();
    const float largest = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
    return std::max(std::fabs(m_Radius * largest), kMinRadius);
}

Vector3f SphereCollider::GetGlobalCenter() const
{
    return GetGameObject().GetTransformPtr()->TransformPoint(m_Center);
}

AABB SphereCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const float r = GetScaledRadius();
    return AABB(GetGlobalCenter(), Vector3f(r, r, r));
}

void SphereCollider::Create(const Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    NxSphereShapeDesc desc;
    desc.radius = GetScaledRadius();
    FinalizeCreate(desc, true, ignore);
}

// Needs an existing shape.
void SphereCollider::ScaleChanged()
{
    m_Shape->setRadius(GetScaledRadius());
    UpdateCCDSkeleton();
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(GetScaledRadius());
    RigidbodyMassDistributionChanged();
    UpdateCCDSkeleton();
}

// Approximates the sphere by an octahedron: six points at distance q on the axes and eight
// triangles, wound so that their normals face outwards. A scale below 1 keeps it inside the
// sphere.
NxCCDSkeleton* SphereCollider::CreateCCDSkeleton(float scale)
{
    const float q = scale * GetScaledRadius();
    const float points[6 * 3] = {0, -q, 0, -q, 0, 0, 0, 0, -q, q, 0, 0, 0, 0, q, 0, q, 0};
    static const uint32_t kTriangles[8 * 3] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return MakeSkeleton(points, 6, kTriangles, 8);
}
