/*
 * Turns the serialized size and centre into a box in the physics kit. Dimensions reach the kit
 * through GetGlobalExtents, so it sees world half sizes while m_Size stays in local units. Create
 * builds the shape; later size and scale changes are written into that shape instead of rebuilding
 * it.
 */
#include "Runtime/Dynamics/BoxCollider.h"

#include <cmath>

#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Transform/Transform.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS(BoxCollider)
IMPLEMENT_OBJECT_SERIALIZE(BoxCollider)

BoxCollider::BoxCollider(MemLabelId label, ObjectCreationMode mode)
    : CenteredCollider(label, mode), m_Size(0.0f, 0.0f, 0.0f)
{
}

void BoxCollider::Reset()
{
    Super::Reset();
    // Only the fields change here; SmartReset goes through SetSize and so also updates an existing
    // shape.
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void BoxCollider::SmartReset()
{
    Super::SmartReset();
    // Fitted to the game object's visible geometry when it has some.
    AABB bounds;
    if (CalculateLocalAABB(GetGameObject(), &bounds))
    {
        SetSize(bounds.GetExtent() * 2.0f);
        SetCenter(bounds.GetCenter());
        return;
    }
    SetSize(Vector3f(1.0f, 1.0f, 1.0f));
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

void BoxCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // Passing the field to its own setter pushes the loaded value into the shape that already
        // exists.
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

Vector3f BoxCollider::GetGlobalExtents() const
{
    const Vector3f s = GetGameObject().GetTransformPtr()->GetWorldScaleLossy();
    // The absolute value keeps mirrored scales valid: size 2 with scale -3 gives a half size of 3.
    return Vector3f(std::fabs(m_Size.x * s.x * 0.5f), std::fabs(m_Size.y * s.y * 0.5f),
                    std::fabs(m_Size.z * s.z * 0.5f));
}

void BoxCollider::Create(const Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    NxBoxShapeDesc desc;
    desc.dimensions = ToKit(GetGlobalExtents());
    FinalizeCreate(desc, true, ignore);
}

void BoxCollider::ScaleChanged()
{
    m_Shape->setDimensions(ToKit(GetGlobalExtents()));
    UpdateCCDSkeleton();
}

void BoxCollider::SetSize(const Vector3f& size)
{
    if (!(size == m_Size))
        m_Size = size;
    if (m_Shape == nullptr)
        return;
    // Also an unchanged size goes to the kit: the scale may have moved under it.
    m_Shape->setDimensions(ToKit(GetGlobalExtents()));
    RigidbodyMassDistributionChanged();
    UpdateCCDSkeleton();
}

NxCCDSkeleton* BoxCollider::CreateCCDSkeleton(float scale)
{
    const Vector3f h = GetGlobalExtents() * scale;
    float points[8 * 3];
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i pick the corner's signs, and the triangle table relies on this numbering:
        // corner 5 is (-x, -y, +z).
        points[i * 3 + 0] = (i & 4) ? -h.x : h.x;
        points[i * 3 + 1] = (i & 2) ? h.y : -h.y;
        points[i * 3 + 2] = (i & 1) ? h.z : -h.z;
    }
    static const uint32_t kTriangles[12 * 3] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                                4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return MakeSkeleton(points, 8, kTriangles, 12);
}
