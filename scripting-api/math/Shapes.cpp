/*
 * Holds the out-of-line half of the script shape types: box queries, text output and class
 * registration. The three Bounds queries pass their work to engine routines through call slots and
 * cast the script structs straight to engine types, so the two layouts must agree. The text
 * methods share one formatter, and Bounds and Ray turn their vectors into strings before using it.
 * The Register methods give a class builder the managed names and member pointers of the fields.
 */
#include "scripting-api/math/Shapes.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Vector3.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingFormat.h"

namespace KestoEngine
{
bool Bounds::Contains(Vector3 point) const
{
    // The slot is a function-local static, so it is constructed on the first call and reused
    // afterwards. The string spells the managed signature, with & marking by-reference parameters.
    static ICallSlot<bool (*)(const AABB*, const Vector3f*)> slot{
        nullptr, "KestoEngine.Bounds::INTERNAL_CALL_Internal_Contains(KestoEngine.Bounds&,KestoEngine.Vector3&)"};
    // The engine gets the address of a local copy, not of this object. The cast reads that copy as
    // an AABB, so reordering or adding fields in Bounds would break the box queries.
    const Bounds copy = *this;
    return slot.Get()(reinterpret_cast<const AABB*>(&copy), reinterpret_cast<const Vector3f*>(&point));
}

float Bounds::SqrDistance(Vector3 point) const
{
    static ICallSlot<float (*)(const AABB*, const Vector3f*)> slot{
        nullptr, "KestoEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(KestoEngine.Bounds&,KestoEngine.Vector3&)"};
    const Bounds copy = *this;
    return slot.Get()(reinterpret_cast<const AABB*>(&copy), reinterpret_cast<const Vector3f*>(&point));
}

bool Bounds::IntersectRay(Ray ray, float& distance) const
{
    // ::Ray is the engine's ray, while plain Ray inside this namespace means the script struct.
    // The ray comes before the box in this signature, and distance is passed by address, so a
    // result lands directly in the caller's variable.
    static ICallSlot<bool (*)(const ::Ray*, const AABB*, float*)> slot{
        nullptr,
        "KestoEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(KestoEngine.Ray&,KestoEngine.Bounds&,single&)"};
    const Bounds copy = *this;
    return slot.Get()(reinterpret_cast<const ::Ray*>(&ray), reinterpret_cast<const AABB*>(&copy), &distance);
}

std::string Rect::ToString() const
{
    return FormatValues("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", m_XMin, m_YMin, m_Width, m_Height);
}

std::string Bounds::ToString() const
{
    // The formatter is given views, so both strings are kept in locals that outlive the call.
    const std::string c = m_Center.ToString(), e = m_Extents.ToString();
    return FormatValues("Center: {0}, Extents: {1}", std::string_view(c), std::string_view(e));
}

std::string Bounds::ToString(std::string_view format) const
{
    const std::string c = m_Center.ToString(format), e = m_Extents.ToString(format);
    return FormatValues("Center: {0}, Extents: {1}", std::string_view(c), std::string_view(e));
}

std::string Ray::ToString() const
{
    const std::string o = m_Origin.ToString(), d = m_Direction.ToString();
    return FormatValues("Origin: {0}, Dir: {1}", std::string_view(o), std::string_view(d));
}

std::string Color::ToString() const
{
    // Three decimals per channel: Color(1, 0.5f, 0, 1) prints as RGBA(1.000, 0.500, 0.000, 1.000).
    return FormatValues("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", r, g, b, a);
}

std::string Color32::ToString() const
{
    return FormatValues("RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}

// Each string is a managed field name paired with the C++ member that stores it, so renaming the
// member alone leaves the managed name as it was.
void Rect::Register(brask::ClassBuilder<Rect>& c)
{
    c.Name("KestoEngine", "Rect", brask::kEngineImage)
        .Field("m_XMin", &Rect::m_XMin, BRASK_FIELD_PRIVATE)
        .Field("m_YMin", &Rect::m_YMin, BRASK_FIELD_PRIVATE)
        .Field("m_Width", &Rect::m_Width, BRASK_FIELD_PRIVATE)
        .Field("m_Height", &Rect::m_Height, BRASK_FIELD_PRIVATE);
}
void Bounds::Register(brask::ClassBuilder<Bounds>& c)
{
    c.Name("KestoEngine", "Bounds", brask::kEngineImage)
        .Field("m_Center", &Bounds::m_Center, BRASK_FIELD_PRIVATE)
        .Field("m_Extents", &Bounds::m_Extents, BRASK_FIELD_PRIVATE);
}
void Ray::Register(brask::ClassBuilder<Ray>& c)
{
    c.Name("KestoEngine", "Ray", brask::kEngineImage)
        .Field("m_Origin", &Ray::m_Origin, BRASK_FIELD_PRIVATE)
        .Field("m_Direction", &Ray::m_Direction, BRASK_FIELD_PRIVATE);
}
void Plane::Register(brask::ClassBuilder<Plane>& c)
{
    c.Name("KestoEngine", "Plane", brask::kEngineImage)
        .Field("m_Normal", &Plane::m_Normal, BRASK_FIELD_PRIVATE)
        .Field("m_Distance", &Plane::m_Distance, BRASK_FIELD_PRIVATE);
}
// The channels carry no private flag, unlike the m_ fields of the shapes above.
void Color::Register(brask::ClassBuilder<Color>& c)
{
    c.Name("KestoEngine", "Color", brask::kEngineImage)
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a);
}
void Color32::Register(brask::ClassBuilder<Color32>& c)
{
    c.Name("KestoEngine", "Color32", brask::kEngineImage)
        .Field("r", &Color32::r)
        .Field("g", &Color32::g)
        .Field("b", &Color32::b)
        .Field("a", &Color32::a);
}
} // namespace KestoEngine
