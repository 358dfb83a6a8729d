/*
 * Places new particles on a sphere, hemisphere, cone, box or mesh and gives their velocity the
 * direction that the shape implies. AwakeFromLoad links the mesh, builds its tables through
 * DidModifyMeshData and seeds the generator. Start then takes mesh particles one at a time from
 * those tables, and the other shapes in batches, where DrawPoints makes all random draws and Place
 * writes the particles. Place builds on the position and velocity already in the arrays, so these
 * must be filled before Start runs. CalculateProceduralBounds works from the same settings without
 * any particles.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/ShapeModule.h"

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/TriangleStrips.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/ComputionalGeometry.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemGradients.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"

#include <cmath>   // std::sin, std::cos, std::sqrt, std::pow, std::fabs
#include <numeric> // std::iota
#include <vector>

namespace
{
constexpr float kTwoPi = 6.2831855f;

// The comparison is exact on purpose of its use: Place skips the matrix products when this holds,
// which is only right if they would change nothing. A NaN element compares unequal and so gives
// false.
bool ExactlyIdentity(const Matrix4x4f& m)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (m.Get(row, column) != (row == column ? 1.0f : 0.0f))
                return false;
    return true;
}

[[gnu::always_inline]] inline Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = std::sqrt(SqrMagnitude(v));
    // Very short vectors become zero instead of being divided by a length near 0. A direction from
    // the centre of a sphere or a missing normal ends here.
    return length > 0.00001f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// The cone's half-angle as sine and cosine.
void ConeAngle(float angle, float& s, float& c)
{
    // The angle is in degrees: 30 gives a sine of 0.5 and a cosine of about 0.866.
    const float radians = angle / 360.0f * 2.0f * 3.14159265f;
    s = std::sin(radians);
    c = std::cos(radians);
}
} // namespace

ShapeModule::ShapeModule()
    : ParticleSystemModule(true), m_Vertices(kMemParticles), m_Triangles(kMemParticles), m_AreaSums(kMemParticles),
      m_Random(0)
{
}

// The tables and the total are emptied together, since StartMesh draws an area up to the total and
// looks it up in the sums.
void ShapeModule::ClearTables()
{
    m_Vertices.clear();
    m_Triangles.clear();
    m_AreaSums.clear();
    m_TotalArea = 0.0f;
}

void ShapeModule::AwakeFromLoad(ParticleSystem* owner, const ParticleSystemReadOnlyState& roState)
{
    // The node may still hang in the list of an earlier mesh, so it is unlinked before it is given
    // its owner and joined to the current one.
    m_MeshNode.RemoveFromList();
    m_Owner = owner;
    m_MeshNode.SetData(owner);
    m_CachedMesh = m_Mesh;
    if (m_CachedMesh != nullptr && owner != nullptr)
        m_CachedMesh->AddObjectUser(m_MeshNode);
    // Needs m_CachedMesh, so it follows the assignment above; without a mesh it just leaves the
    // tables empty.
    DidModifyMeshData();
    ResetSeed(roState);
}

void ShapeModule::DidDeleteMesh(ParticleSystem*)
{
    // Drops the pointer to the mesh being deleted. Start and the bounds both test it for null, so
    // a mesh shape then places nothing and has an empty box.
    m_CachedMesh = nullptr;
    m_MeshNode.RemoveFromList();
}

void ShapeModule::DidModifyMeshData()
{
    // Emptied first, so that each early return below leaves tables for which Start places nothing,
    // never those of the former mesh.
    ClearTables();
    if (m_CachedMesh == nullptr)
        return;
    const Mesh& mesh = *m_CachedMesh;
    if (mesh.GetSubMeshCount() == 0)
        return;
    const SubMesh& sub = mesh.GetSubMesh(0);
    // Lines, points and the like have no area to emit from. Forgetting the mesh also makes the
    // bounds collapse to a point.
    if (sub.topology != kPrimitiveTriangles && sub.topology != kPrimitiveTriangleStrip)
    {
        m_CachedMesh = nullptr;
        return;
    }
    const uint16_t* indices = mesh.GetSubMeshBuffer16(0);
    if (indices == nullptr)
        return;
    // Never read past the index buffer, whatever the sub-mesh claims.
    const uint32_t available = mesh.GetTotalndexCount() - uint32_t(indices - mesh.GetIndexBuffer16());
    const uint32_t indexCount = std::min(sub.indexCount, available);
    std::vector<uint16_t> unrolled;
    uint32_t triangleCount = indexCount / 3;
    if (sub.topology == kPrimitiveTriangleStrip)
    {
        // A strip is unrolled to three indices per triangle, so the loop below reads both
        // topologies alike. The vector must outlive that loop, because indices points into it from
        // here on.
        const int n = CountTrianglesInStrip(indices, indexCount);
        unrolled.resize(size_t(std::max(n, 0)) * 3);
        if (n > 0)
            Destripify(indices, indexCount, unrolled.data(), uint32_t(unrolled.size()));
        indices = unrolled.data();
        triangleCount = uint32_t(std::max(n, 0));
    }

    const int vertexCount = mesh.GetVertexCount();
    StrideIterator<const Vector3f> positions = mesh.GetVertexBegin();
    StrideIterator<const Vector3f> normals = mesh.GetNormalBegin();
    StrideIterator<const ColorRGBA32> colors = mesh.GetColorBegin();
    if (vertexCount <= 0 || positions.GetBytes() == nullptr)
        return;
    // The new elements hold no defined values until the loop writes all three fields of each.
    m_Vertices.resize_uninitialized(size_t(vertexCount));
    for (int v = 0; v < vertexCount; ++v)
    {
        ParticleSystemEmitterMeshVertex& out = m_Vertices[size_t(v)];
        out.position = *(positions + size_t(v));
        // Without normals the direction is zero, and Place then gives the particle zero velocity
        // unless directions are randomised. Missing colours become white, which leaves the
        // particle's colour unchanged.
        out.normal = normals.GetBytes() != nullptr ? *(normals + size_t(v)) : Vector3f(0.0f, 0.0f, 0.0f);
        out.color = colors.GetBytes() != nullptr ? *(colors + size_t(v)) : ColorRGBA32(255, 255, 255, 255);
    }

    m_Triangles.reserve(triangleCount);
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const uint16_t* tri = indices + size_t(t) * 3;
        // A triangle naming a vertex the mesh does not have cannot be placed on.
        if (tri[0] >= vertexCount || tri[1] >= vertexCount || tri[2] >= vertexCount)
            continue;
        MeshTriangleData data;
        data.area =
            TriangleArea3D(m_Vertices[tri[0]].position, m_Vertices[tri[1]].position, m_Vertices[tri[2]].position);
        data.indices[0] = tri[0];
        data.indices[1] = tri[1];
        data.indices[2] = tri[2];
        m_Triangles.push_back(data);
    }
    // Largest first; equal areas keep the order of the mesh, so the same draws find the same
    // triangles after a rebuild.
    std::stable_sort(m_Triangles.begin(), m_Triangles.end(),
                     [](const MeshTriangleData& a, const MeshTriangleData& b) { return a.area > b.area; });
    m_AreaSums.resize_uninitialized(m_Triangles.size());
    float sum = 0.0f;
    for (size_t t = 0; t < m_Triangles.size(); ++t)
    {
        sum += m_Triangles[t].area;
        // Areas 3, 2 and 1 give the sums 3, 5 and 6. A drawn area of 4 then finds the second
        // triangle, and each is hit in proportion to its area. Triangles without area sort last
        // and repeat the sum before them, so the search stops ahead of them.
        m_AreaSums[t] = sum;
    }
    m_TotalArea = sum;
}

Vector3f ShapeModule::Direction(Rand& random, Vector3f dir, bool randomize)
{
    if (randomize)
    {
        // An even z together with an even angle spreads directions evenly over the sphere. A draw
        // of 0.5 gives z = 0 and q = 1, a point on the equator. The incoming direction is ignored,
        // and the draws are taken only when randomising, so the flag shifts all later draws of the
        // stream.
        const float z = 1.0f - 2.0f * random.GetFloat();
        const float phi = Ranged(random, 0.0f, kTwoPi);
        // Rounding could leave 1 - z * z slightly below 0, whose root would be NaN.
        const float q = std::sqrt(std::max(1.0f - z * z, 0.0f));
        dir = Vector3f(q * std::cos(phi), q * std::sin(phi), z);
    }
    return dir;
}

void ShapeModule::Store(ParticleSystemParticles& ps, size_t i, const Matrix4x4f& m, const Vector3f& scale, Vector3f p,
                        Vector3f dir, bool randomize, bool identity)
{
    // The direction is drawn here, after the draws that chose the point; Place itself draws
    // nothing.
    Place(ps, i, m, scale, p, Direction(m_Random, dir, randomize), identity);
}

void ShapeModule::Place(ParticleSystemParticles& ps, size_t i, const Matrix4x4f& m, const Vector3f& scale, Vector3f p,
                        Vector3f dir, bool identity)
{
    dir = NormalizedOrZero(dir);
    p = Scale(p, scale);
    // A local-space system places by the identity: the products would only copy.
    const Vector3f o = identity ? p : m.MultiplyPoint3(p) - m.GetPosition();
    ps.position[i] += o;
    // Only the length of the present velocity survives, as the speed along the new direction. A
    // zero direction therefore stops the particle.
    const float speed = std::sqrt(SqrMagnitude(ps.velocity[i]));
    ps.velocity[i] = identity ? dir * speed : m.MultiplyVector3(dir * speed);
    if (ps.usesAxisOfRotation)
    {
        const Vector3f up(0.0f, 0.0f, 1.0f);
        // The axis stands at right angles to z and the direction of flight. When those are nearly
        // parallel, within about 6 degrees, the cross product is too short to normalise well; the
        // offset from the emitter is tried next, and the y axis is the last resort. The negated
        // tests also send a NaN on to the next choice.
        Vector3f axis = Cross(up, dir);
        if (!(SqrMagnitude(axis) > 0.01f))
            axis = Cross(up, o);
        if (!(SqrMagnitude(axis) > 0.01f))
            axis = Vector3f(0.0f, 1.0f, 0.0f);
        ps.axisOfRotation[i] = Normalize(axis);
    }
}

void ShapeModule::StartMesh(ParticleSystemParticles& ps, size_t i, const Matrix4x4f& m, const Vector3f& scale,
                            bool identity)
{
    if (placementMode == kPlacementVertex)
    {
        // The remainder needs at least one vertex, which Start has checked. Every vertex of the
        // mesh can be picked, whether or not a triangle uses it.
        const ParticleSystemEmitterMeshVertex& v = m_Vertices[m_Random.Get() % m_Vertices.size()];
        Store(ps, i, m, scale, v.position, v.normal, randomDirection, identity);
        ps.color[i] = MultiplyColor(ps.color[i], v.color);
        return;
    }
    const float area = Ranged(0.0f, m_TotalArea);
    // The first triangle whose running sum reaches the drawn area; the first one past the end.
    const float* found = std::lower_bound(m_AreaSums.begin(), m_AreaSums.end(), area);
    const MeshTriangleData& tri = m_Triangles[found != m_AreaSums.end() ? size_t(found - m_AreaSums.begin()) : 0];
    float b0 = m_Random.GetFloat();
    float b1 = m_Random.GetFloat();
    // Two draws cover a square, and the half outside the triangle is folded back in: 0.8 and 0.6
    // become 0.2 and 0.4, leaving 0.4 for b2. Without the fold b2 would be negative and the point
    // outside.
    if (b0 + b1 > 1.0f)
    {
        b0 = 1.0f - b0;
        b1 = 1.0f - b1;
    }
    float b2 = 1.0f - b0 - b1;
    if (placementMode == kPlacementEdge)
    {
        // The weight of one corner is shared equally between the other two, which moves the point
        // onto the opposite edge and keeps the sum at 1: weights 0.2, 0.4, 0.4 become 0, 0.5, 0.5.
        // The triangle was still chosen by area, not by edge length.
        switch (m_Random.Get() % 3)
        {
            case 0: // between corners 2 and 3
                b1 += b0 * 0.5f;
                b2 += b0 * 0.5f;
                b0 = 0.0f;
                break;
            case 1: // between corners 1 and 3
                b0 += b1 * 0.5f;
                b2 += b1 * 0.5f;
                b1 = 0.0f;
                break;
            default: // between corners 1 and 2
                b0 += b2 * 0.5f;
                b1 += b2 * 0.5f;
                b2 = 0.0f;
                break;
        }
    }
    const ParticleSystemEmitterMeshVertex& v0 = m_Vertices[tri.indices[0]];
    const ParticleSystemEmitterMeshVertex& v1 = m_Vertices[tri.indices[1]];
    const ParticleSystemEmitterMeshVertex& v2 = m_Vertices[tri.indices[2]];
    const Vector3f p = v0.position * b0 + v1.position * b1 + v2.position * b2;
    const Vector3f n = v0.normal * b0 + v1.normal * b1 + v2.normal * b2;
    // The colours are blended as floats and converted back once, so the three parts are not
    // rounded separately.
    const ColorRGBAf c0 = v0.color, c1 = v1.color, c2 = v2.color;
    ColorRGBA32 color;
    color.Set(c0 * b0 + c1 * b1 + c2 * b2);
    Store(ps, i, m, scale, p, n, randomDirection, identity);
    ps.color[i] = MultiplyColor(ps.color[i], color);
}

void ShapeModule::Start(const ParticleSystemReadOnlyState&, const ParticleSystemState& state,
                        ParticleSystemParticles& ps, const Matrix4x4f& m, size_t fromIndex, float)
{
    const Vector3f& scale = state.emitterScale;
    const size_t count = ps.array_size();
    const bool identity = ExactlyIdentity(m);
    if (type == kShapeMesh)
    {
        // The new particles then keep the position and velocity they came with.
        if (m_CachedMesh == nullptr || m_Vertices.empty() || m_Triangles.empty())
            return;
        for (size_t i = fromIndex; i < count; ++i)
            StartMesh(ps, i, m, scale, identity);
        return;
    }
    float s = 0.0f, c = 1.0f;
    ConeAngle(angle, s, c);
    // The draws of a batch of particles first, then their placing: the placing's square roots
    // and divisions of one particle wait on its draws, and apart from them the processor works
    // on many particles at once.
    constexpr size_t kBatch = 64;
    Vector3f points[kBatch], directions[kBatch];
    for (size_t batch = fromIndex; batch < count; batch += kBatch)
    {
        const size_t end = std::min(count, batch + kBatch);
        // The draws are made in particle order and Place makes none, so the batch size does not
        // affect the result. 150 particles run as 64, 64 and 22.
        DrawPoints(s, c, m_Random, points, directions, end - batch);
        for (size_t i = batch; i < end; ++i)
            Place(ps, i, m, scale, points[i - batch], directions[i - batch], identity);
    }
}

void ShapeModule::DrawPoints(float s, float c, Rand& stream, Vector3f* points, Vector3f* directions, size_t count) const
{
    // The stream is drawn from a copy: its state then stays in registers through the loop.
    Rand random = stream;
    for (size_t n = 0; n < count; ++n)
    {
        Vector3f p, dir;
        bool randomize = randomDirection;
        switch (type)
        {
            case kShapeSphere:
            case kShapeSphereShell:
            case kShapeHemiSphere:
            case kShapeHemiSphereShell:
            {
                const float z = 1.0f - 2.0f * random.GetFloat();
                const float phi = Ranged(random, 0.0f, kTwoPi);
                const bool shell = type == kShapeSphereShell || type == kShapeHemiSphereShell;
                // Volume grows with the cube of the radius, so the cube root fills the ball
                // evenly: a draw of 0.125 gives 0.5, and an eighth of the points lie within half
                // the radius. Shells skip this draw and so use the stream differently.
                const float k = shell ? 1.0f : std::pow(random.GetFloat(), 0.33333334f);
                const float q = std::sqrt(std::max(1.0f - z * z, 0.0f));
                p = Vector3f(q * std::cos(phi) * k, q * std::sin(phi) * k, z * k) * radius;
                if (type == kShapeHemiSphere || type == kShapeHemiSphereShell)
                    p.z = std::fabs(p.z);
                dir = p;
                break;
            }
            case kShapeCone:
            case kShapeConeVolume:
            case kShapeConeShell:
            case kShapeConeVolumeShell:
            {
                // The base disc's point, or the rim's for the shells.
                Vector2f xy;
                if (type == kShapeCone || type == kShapeConeVolume)
                    xy = DiscPoint(random);
                else
                {
                    const float phi = Ranged(random, 0.0f, kTwoPi);
                    const Vector3f rim = NormalizedOrZero(Vector3f(std::cos(phi), std::sin(phi), 0.0f));
                    xy = Vector2f(rim.x, rim.y);
                }
                p = Vector3f(radius * xy.x, radius * xy.y, 0.0f);
                // The lean grows with the distance from the axis: the centre flies straight along
                // z, the rim at the full angle. At 30 degrees the rim point (1, 0) gives (0.5, 0,
                // 0.866).
                dir = Vector3f(s * xy.x, s * xy.y, c);
                if (type == kShapeConeVolume || type == kShapeConeVolumeShell)
                    p += NormalizedOrZero(dir) * (length * random.GetFloat());
                else
                {
                    // A random direction of the base shapes stays inside the cone.
                    if (randomDirection)
                    {
                        const Vector2f other = DiscPoint(random);
                        dir = Vector3f(s * other.x, s * other.y, c);
                    }
                    // Direction would otherwise replace this with one from the whole sphere. The
                    // volume shapes leave the flag alone and do get the whole sphere.
                    randomize = false;
                }
                break;
            }
            default: // box
            {
                // Centred on the emitter: a boxX of 4 gives -2 to 2.
                const float bx = Ranged(random, -boxX * 0.5f, boxX * 0.5f);
                const float by = Ranged(random, -boxY * 0.5f, boxY * 0.5f);
                const float bz = Ranged(random, -boxZ * 0.5f, boxZ * 0.5f);
                p = Vector3f(bx, by, bz);
                dir = Vector3f(0.0f, 0.0f, 1.0f);
                break;
            }
        }
        points[n] = p;
        directions[n] = Direction(random, dir, randomize);
    }
    // Writes the advanced state back; without it the next batch would repeat these points.
    stream = random;
}

void ShapeModule::CalculateProceduralBounds(MinMaxAABB& box, const Vector3f& emitterScale, Vector2f travel) const
{
    float s = 0.0f, c = 1.0f;
    ConeAngle(angle, s, c);
    Vector3f lo, hi;
    switch (type)
    {
        case kShapeSphere:
        case kShapeSphereShell:
            lo = Vector3f(-radius, -radius, -radius);
            hi = Vector3f(radius, radius, radius);
            break;
        case kShapeHemiSphere:
        case kShapeHemiSphereShell:
            lo = Vector3f(-radius, -radius, 0.0f);
            hi = Vector3f(radius, radius, radius);
            break;
        case kShapeCone:
        case kShapeConeShell:
            lo = Vector3f(-radius, -radius, 0.0f);
            hi = Vector3f(radius, radius, 0.0f);
            break;
        case kShapeBox:
            hi = Vector3f(boxX, boxY, boxZ) * 0.5f;
            lo = -hi;
            break;
        case kShapeMesh:
            lo = hi = Vector3f(0.0f, 0.0f, 0.0f);
            if (m_CachedMesh != nullptr && m_CachedMesh->GetSubMeshCount() > 0)
            {
                // Sub-mesh 0 is the one the tables are built from, so its box covers the points
                // that can be placed.
                const AABB& bounds = m_CachedMesh->GetSubMesh(0).localAABB;
                lo = bounds.GetMin();
                hi = bounds.GetMax();
            }
            break;
        default: // the cone volumes
        {
            const float e = radius + length * s;
            lo = Vector3f(-e, -e, 0.0f);
            hi = Vector3f(e, e, length * c);
            break;
        }
    }
    // Scaled before travel is added, as Place scales the point but not the direction.
    lo = Scale(lo, emitterScale);
    hi = Scale(hi, emitterScale);

    // The volume cones are left out because with random directions they fly over the whole sphere,
    // as in DrawPoints, while the base cones stay within their angle.
    const bool cone = type == kShapeCone || type == kShapeConeShell;
    Vector3f dirLo(-1.0f, -1.0f, -1.0f), dirHi(1.0f, 1.0f, 1.0f);
    if (randomDirection)
    {
        if (cone)
        {
            dirLo = Vector3f(-s, -s, 0.0f);
            dirHi = Vector3f(s, s, 1.0f);
        }
        else
            travel = Vector2f(std::fabs(travel.x), std::fabs(travel.y));
    }
    else if (type == kShapeHemiSphere || type == kShapeHemiSphereShell)
        dirLo.z = 0.0f;
    else if (type == kShapeBox)
    {
        dirLo = Vector3f(0.0f, 0.0f, 0.0f);
        dirHi = Vector3f(0.0f, 0.0f, 1.0f);
    }
    else if (cone || type == kShapeConeVolume || type == kShapeConeVolumeShell)
    {
        dirLo = Vector3f(-s, -s, 0.0f);
        dirHi = Vector3f(s, s, 1.0f);
    }
    const float a = travel.x, b = travel.y;
    Vector3f outLo, outHi;
    for (int k = 0; k < 3; ++k)
    {
        // A box with boxZ 2, scale 1 and travel 0 to 5 flies along z only: z runs from -1 to 1 + 5
        // = 6, while x and y keep the extent of the shape.
        outLo[k] = std::min(std::min(lo[k], lo[k] + b * dirLo[k]), std::min(a * dirLo[k], a * dirHi[k]));
        outHi[k] = std::max(std::max(hi[k], hi[k] + b * dirHi[k]), std::max(a * dirLo[k], a * dirHi[k]));
    }
    box = MinMaxAABB(outLo, outHi);
}
