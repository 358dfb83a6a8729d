/*
 * Keeps a mesh of small convex polygons over shared, grid-snapped vertices and cuts convex hulls
 * out of it. For each polygon a hull touches, ClipPolys finds the part inside the hull, fills the
 * rest with triangles, joins these into larger convex pieces and adds them in place of the
 * polygon. Vertices are found again through a hash of their snapped position, so pieces that meet
 * use the same indices. FindNeighbors relies on that to link polygons by shared edges, and it
 * belongs after the last cut, because cutting reorders the polygons.
 */
#include "Runtime/NavMesh/DynamicMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"

namespace
{
// Twice the signed x-z area of the triangle (p, o, r); positive for a convex turn.
float TurnArea(const Vector3f& p, const Vector3f& o, const Vector3f& r)
{
    // With (x, z) points p (0,0), o (0,1) and r (1,1) the result is 1, so polygons whose corners
    // turn in this direction count as convex here.
    return (o.z - p.z) * (r.x - p.x) - (o.x - p.x) * (r.z - p.z);
}

bool Degenerate(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    // Only an exact zero counts, so very thin triangles still pass.
    return SqrMagnitude(Cross(b - a, c - a)) == 0.0F;
}

int Wrap(int i, int n)
{
    // The remainder of a negative number is negative or zero in C++, hence the second step:
    // Wrap(-1, 5) gives 4.
    return (i % n + n) % n;
}
} // namespace

DynamicMesh::DynamicMesh(float quantum)
    : m_Polys(kMemTempAlloc), m_Verts(kMemTempAlloc), m_Data(kMemTempAlloc), m_Overflowed(false)
{
    // Makes the step a whole fraction of one unit: 0.3 becomes 1/3. The quantum must be above 0
    // and not above 1, or the integer would be 0 or negative.
    m_Quantum = 1.0F / static_cast<float>(static_cast<int>(1.0F / quantum));
    m_Buckets = nullptr;
    // One link for each possible 16-bit index, so the chain never has to grow with the vertices.
    // Filling with 0xFF bytes sets each entry to 0xFFFF, the end mark.
    m_Chain = static_cast<uint16_t*>(KESTO_MALLOC(kMemTempAlloc, sizeof(uint16_t) * 65536));
    std::memset(m_Chain, 0xFF, sizeof(uint16_t) * 65536);
    Rehash(kHashBuckets);
}

// Relinks each vertex from m_Verts alone, so it also serves, with an unchanged count, after the
// indices have moved. The count must be a power of two.
void DynamicMesh::Rehash(uint32_t bucketCount)
{
    if (m_Buckets == nullptr || bucketCount != m_BucketCount)
    {
        KESTO_FREE(kMemTempAlloc, m_Buckets);
        m_Buckets = static_cast<uint16_t*>(KESTO_MALLOC(kMemTempAlloc, sizeof(uint16_t) * bucketCount));
        m_BucketCount = bucketCount;
        // Ends as 32 minus the base-2 logarithm of the count, so Bucket keeps that many top bits
        // of the hash. For 1024 buckets the loop runs ten times and the shift is 22.
        m_BucketShift = 32;
        for (uint32_t n = bucketCount; n > 1; n >>= 1)
            --m_BucketShift;
    }
    std::memset(m_Buckets, 0xFF, sizeof(uint16_t) * m_BucketCount);
    for (size_t i = 0; i < m_Verts.size(); ++i)
    {
        const int bucket = Bucket(m_Verts[i]);
        m_Chain[i] = m_Buckets[bucket];
        m_Buckets[bucket] = static_cast<uint16_t>(i);
    }
}

// Keeps the chains short as the mesh grows: one vertex a bucket on average at most, so a checked
// add costs the same in a mesh of 60,000 vertices as in one of 1,000.
void DynamicMesh::GrowBucketsIfFull()
{
    if (m_Verts.size() >= m_BucketCount && m_BucketCount < kMaxHashBuckets)
        Rehash(std::min<uint32_t>(m_BucketCount * 4, kMaxHashBuckets));
}

DynamicMesh::~DynamicMesh()
{
    KESTO_FREE(kMemTempAlloc, m_Buckets);
    KESTO_FREE(kMemTempAlloc, m_Chain);
}

void DynamicMesh::Reserve(size_t vertexCount, size_t polygonCount)
{
    m_Verts.reserve(vertexCount);
    // Goes straight to the final bucket count, so that the vertices are rehashed once and not at
    // every growth step.
    uint32_t buckets = m_BucketCount;
    while (buckets < vertexCount && buckets < kMaxHashBuckets)
        buckets *= 4;
    if (buckets != m_BucketCount)
        Rehash(std::min<uint32_t>(buckets, kMaxHashBuckets));
    m_Polys.reserve(polygonCount);
    m_Data.reserve(polygonCount);
}

// Rounds to the nearest multiple of the quantum. With 0.25, the value 0.3 gives floor(1.7) = 1 and
// so 0.25, and -0.3 gives floor(-0.7) = -1 and so -0.25.
Vector3f DynamicMesh::Snap(const Vector3f& v) const
{
    const float q = m_Quantum;
    return Vector3f(q * std::floor(v.x / q + 0.5F), q * std::floor(v.y / q + 0.5F), q * std::floor(v.z / q + 0.5F));
}

// Expects a position that went through Snap. Adding 0.5 before floor recovers the grid number even
// if the division lands just below it.
int DynamicMesh::Bucket(const Vector3f& snapped) const
{
    const float q = m_Quantum;
    // The cast goes through a signed integer because converting a negative float directly to an
    // unsigned type is undefined.
    const uint32_t ix = static_cast<uint32_t>(static_cast<int32_t>(std::floor(snapped.x / q + 0.5F)));
    const uint32_t iy = static_cast<uint32_t>(static_cast<int32_t>(std::floor(snapped.y / q + 0.5F)));
    const uint32_t iz = static_cast<uint32_t>(static_cast<int32_t>(std::floor(snapped.z / q + 0.5F)));
    const uint32_t h = (0x8da6b343U * ix + 0xd8163841U * iy + 0xcb1ab31fU * iz) * 0x9e3779b1U;
    return static_cast<int>(h >> m_BucketShift);
}

// The bucket must come from Bucket(snapped) with the present table, as the new vertex becomes the
// head of that chain. When the limit is reached nothing is stored, the overflow flag is set and
// kNoIndex is returned.
uint16_t DynamicMesh::Append(const Vector3f& snapped, int bucket)
{
    // Index 0xFFFF is reserved; a cut needing more vertices is abandoned instead of wrapping.
    if (m_Verts.size() >= kMaxVertices)
    {
        m_Overflowed = true;
        return kNoIndex;
    }
    const uint16_t index = static_cast<uint16_t>(m_Verts.size());
    m_Verts.push_back(snapped);
    m_Chain[index] = m_Buckets[bucket];
    m_Buckets[bucket] = index;
    return index;
}

// Does not look for an existing vertex: two adds at one position give two indices, and edges built
// on them are not recognised as shared.
uint16_t DynamicMesh::AddVertex(const Vector3f& v)
{
    // Growing comes before Bucket, since a rehash changes the shift and would make a bucket number
    // computed earlier wrong.
    GrowBucketsIfFull();
    const Vector3f s = Snap(v);
    return Append(s, Bucket(s));
}

uint16_t DynamicMesh::AddVertexChecked(const Vector3f& v)
{
    GrowBucketsIfFull();
    const Vector3f s = Snap(v);
    const int bucket = Bucket(s);
    for (uint16_t i = m_Buckets[bucket]; i != kNoIndex; i = m_Chain[i])
    {
        const Vector3f& o = m_Verts[i];
        // Exact comparison is enough, because Snap produces equal values for positions that round
        // to the same grid point.
        if (o.x == s.x && o.y == s.y && o.z == s.z)
            return i;
    }
    return Append(s, bucket);
}

// Clearing the whole record sets the neighbours to 0, which means none. Vertices beyond kNumVerts
// are ignored. m_Polys and m_Data grow together, so one index serves both.
void DynamicMesh::AddPolygon(const uint16_t* vertexIDs, int count, int data)
{
    Poly p;
    std::memset(&p, 0, sizeof(p));
    for (int i = 0; i < count && i < kNumVerts; ++i)
        p.m_VertexIDs[i] = vertexIDs[i];
    p.m_VertexCount = static_cast<uint8_t>(count < kNumVerts ? count : kNumVerts);
    m_Polys.push_back(p);
    m_Data.push_back(data);
}

void DynamicMesh::AddPolygon(const Polygon& positions, int data, uint8_t status)
{
    uint16_t ids[kNumVerts] = {};
    const int count = static_cast<int>(std::min<size_t>(positions.size(), kNumVerts));
    for (int i = 0; i < count; ++i)
        ids[i] = AddVertexChecked(positions[i]);
    AddPolygon(ids, count, data);
    m_Polys.back().m_Status = status;
}

void DynamicMesh::FromPoly(Polygon& out, const Poly& poly) const
{
    out.resize_uninitialized(poly.m_VertexCount);
    for (int i = 0; i < poly.m_VertexCount; ++i)
        out[i] = m_Verts[poly.m_VertexIDs[i]];
}

// Keeps the part of the polygon at distance zero or below. Each tag describes the edge that ends
// at its vertex: either the number of a source edge, or the high bit with the number of the plane
// that made the edge. The tags are swapped only at the end because the loop still reads the old
// ones.
void DynamicMesh::SplitPolyInternal(int count, const float* dist, Polygon& out, const Polygon& poly,
                                    dynamic_array<uint8_t>& tags, int planeIndex) const
{
    dynamic_array<uint8_t> newTags(kMemTempAlloc);
    newTags.reserve(count + 1);
    out.clear();
    const uint8_t cutTag = static_cast<uint8_t>(planeIndex | 0x80);
    for (int c = 0, p = count - 1; c < count; p = c++)
    {
        const float dp = dist[p];
        const float dc = dist[c];
        if (dc < 0.0F && dp > 0.0F)
        {
            // t is the weight of the outside vertex in both branches. With dp 3 and dc -1 it is
            // 0.25, and 0.25 * 3 - 0.75 * 1 is 0, on the plane. Since both branches combine the
            // two ends in the same way, neighbours that walk a shared edge in opposite directions
            // get the same point.
            const float t = -dc / (dp - dc);
            out.push_back(poly[p] * t + poly[c] * (1.0F - t));
            newTags.push_back(cutTag);
        }
        else if (dc > 0.0F && dp < 0.0F)
        {
            const float t = -dp / (dc - dp);
            out.push_back(poly[c] * t + poly[p] * (1.0F - t));
            // This point ends a shortened source edge, so it takes that edge's tag. The edge along
            // the plane begins here and is tagged at the vertex where the polygon comes back in.
            newTags.push_back(tags[c]);
        }
        if (dc <= 0.0F)
        {
            out.push_back(poly[c]);
            // A vertex exactly on the plane, reached from outside, closes the edge along the plane
            // and so gets the cut tag.
            newTags.push_back(dp > 0.0F && dc == 0.0F ? cutTag : tags[c]);
        }
    }
    tags.swap(newTags);
}

// Returns -1 when the polygon lies wholly inside the plane, 1 when wholly outside, and 0 when out
// holds the clipped polygon. Only the last case writes out and tags.
int DynamicMesh::SplitPoly(Polygon& out, const Polygon& poly, const Plane& plane, dynamic_array<uint8_t>& tags,
                           int planeIndex) const
{
    const int count = static_cast<int>(poly.size());
    float dist[64];
    float lo = 0.0F;
    float hi = 0.0F;
    for (int i = 0; i < count; ++i)
    {
        float d = plane.GetDistanceToPoint(poly[i]);
        // Distances below one quantum count as on the plane, which avoids cuts that would leave
        // slivers thinner than the vertex grid.
        if (std::fabs(d) < m_Quantum)
            d = 0.0F;
        dist[i] = d;
        lo = i == 0 || d < lo ? d : lo;
        hi = i == 0 || d > hi ? d : hi;
    }
    if (hi < 0.0F)
        return -1;
    // A polygon that touches the plane from outside has lo equal to 0 and is not rejected here. It
    // is cut down to the vertices on the plane, so one or two vertices can remain.
    if (lo > 0.0F)
        return 1;
    // A single point left by an earlier plane is kept as it is.
    if (count == 1)
        return -1;
    SplitPolyInternal(count, dist, out, poly, tags, planeIndex);
    return 0;
}

void DynamicMesh::Intersection(Polygon& poly, const Hull& hull, Polygon& temp, dynamic_array<uint8_t>& tags) const
{
    // At the start each vertex is tagged with its own index, standing for the source edge that
    // ends there. From then on poly and tags keep the same length.
    tags.resize_uninitialized(poly.size());
    for (size_t i = 0; i < poly.size(); ++i)
        tags[i] = static_cast<uint8_t>(i);
    for (size_t i = 0; i < hull.size(); ++i)
    {
        // A polygon being clipped holds at most 32 vertices: 6 source ones plus one per plane.
        if (poly.size() >= 32)
            break;
        const int side = SplitPoly(temp, poly, hull[i], tags, static_cast<int>(i));
        if (side == 1)
        {
            // Being outside one plane is enough to be outside the hull. The caller reads an empty
            // polygon as no contact.
            poly.clear();
            return;
        }
        if (side == 0)
            poly.swap(temp);
    }
}

// Inner vertices come from interpolation and are snapped here, while outer ones come from m_Verts
// and already are. The area is tested again after snapping, because rounding can pull a thin
// triangle onto a line. False tells the fans in Subtract to stop.
bool DynamicMesh::EmitTriangle(PolygonContainer& pieces, Polygon& tri, const Vector3f& a, const Vector3f& b,
                               const Vector3f& c, bool aInner, bool bInner) const
{
    if (Degenerate(a, b, c))
        return false;
    const Vector3f sa = aInner ? Snap(a) : a;
    const Vector3f sb = bInner ? Snap(b) : b;
    if (Degenerate(sa, sb, c))
        return false;
    tri.resize_uninitialized(3);
    tri[0] = sa;
    tri[1] = sb;
    tri[2] = c;
    pieces.push_back(tri);
    return true;
}

// Fills the area between outer and inner with triangles. Each inner edge made by a plane gets a
// triangle to an outer vertex beyond that plane, and fans around the inner vertices then cover the
// outer edges that remain. For a square cut through the middle by one plane, that is one triangle
// on the cut and one fan triangle, together the outer half.
void DynamicMesh::Subtract(PolygonContainer& pieces, const Polygon& outer, const Polygon& inner, Polygon& tri,
                           const dynamic_array<uint8_t>& tags, const Hull& hull) const
{
    const int no = static_cast<int>(outer.size());
    const int ni = static_cast<int>(inner.size());
    bool used[64] = {};
    // Inner edges that still lie on an outer edge leave no gap there, so that outer edge is marked
    // as done. In the fans below, used[x] stands for the outer edge that ends at vertex x.
    for (int i = 0; i < ni; ++i)
        if ((tags[i] & 0x80) == 0 && tags[i] < no)
            used[tags[i]] = true;

    if (ni == 1)
    {
        for (int k = 0; k < no; ++k)
            if (!used[k])
                EmitTriangle(pieces, tri, inner[0], outer[k], outer[Wrap(k + 1, no)], true, false);
        return;
    }

    int a[64];
    int b[64];
    for (int i = 0; i < ni; ++i)
        a[i] = b[i] = -1;
    for (int i = 0; i < ni; ++i)
    {
        if ((tags[i] & 0x80) == 0)
            continue;
        const Plane& plane = hull[tags[i] & 0x7F];
        int best = -1;
        float bestDist = 0.0F;
        // Takes the outer vertex farthest outside the plane. On a tie the first one stays, as the
        // comparison is strict.
        for (int k = 0; k < no; ++k)
        {
            const float d = plane.GetDistanceToPoint(outer[k]);
            if (d > bestDist)
            {
                bestDist = d;
                best = k;
            }
        }
        if (best < 0)
            continue;
        const int prev = Wrap(i - 1, ni);
        // a[i] is the apex of the cut edge that ends at inner vertex i, and b[prev] the apex of
        // the one that starts at prev. -1 means that the edge on that side was not cut.
        a[i] = best;
        b[prev] = best;
        EmitTriangle(pieces, tri, inner[i], inner[prev], outer[best], true, true);
    }

    for (int j = 0; j < ni; ++j)
    {
        // Both fans run over at most every outer edge once: the used flags end them.
        if (a[j] != -1 && a[j] != b[j])
        {
            // Walks forward over the outer edges from the apex before this vertex to the one after
            // it. If there is no apex after it, the walk ends at the first edge already used.
            int k = a[j];
            int next;
            do
            {
                next = Wrap(k + 1, no);
                if (used[next])
                    break;
                if (!EmitTriangle(pieces, tri, inner[j], outer[k], outer[next], true, false))
                    break;
                used[next] = true;
                k = next;
            } while (next != b[j]);
        }
        if (b[j] != -1 && b[j] != a[j])
        {
            // The same gap from the other end, walking backwards. It does the work when only b[j]
            // is set, and stops at once where the forward fan has covered the edge.
            int k = b[j];
            int prev;
            do
            {
                if (used[k])
                    break;
                prev = Wrap(k - 1, no);
                if (!EmitTriangle(pieces, tri, inner[j], outer[prev], outer[k], true, false))
                    break;
                used[k] = true;
                k = prev;
            } while (prev != a[j]);
        }
    }
}

// Joins two polygons along a common edge if the result is convex and fits in kNumVerts vertices.
// The edge's two ends are counted twice, hence the minus 2: two triangles give four vertices. On
// failure out is left alone.
bool DynamicMesh::MergePolygons(Polygon& out, const Polygon& a, const Polygon& b)
{
    const int na = static_cast<int>(a.size());
    const int nb = static_cast<int>(b.size());
    if (na < 3 || nb < 3 || na + nb - 2 > kNumVerts)
        return false;
    int ea = -1;
    int eb = -1;
    for (int i = 0; i < na && ea < 0; ++i)
    {
        const Vector3f& a0 = a[i];
        const Vector3f& a1 = a[Wrap(i + 1, na)];
        for (int j = 0; j < nb; ++j)
        {
            const Vector3f& b0 = b[j];
            const Vector3f& b1 = b[Wrap(j + 1, nb)];
            // Both polygons wind the same way, so a shared edge runs in opposite directions in
            // them.
            if (a0.x == b1.x && a0.y == b1.y && a0.z == b1.z && a1.x == b0.x && a1.y == b0.y && a1.z == b0.z)
            {
                ea = i;
                eb = j;
                break;
            }
        }
    }
    if (ea < 0)
        return false;
    // Only the two corners where the polygons join can become concave, so they are tested first,
    // before anything is allocated.
    if (!(TurnArea(a[Wrap(ea - 1, na)], a[ea], b[Wrap(eb + 2, nb)]) > 0.0F))
        return false;
    if (!(TurnArea(a[Wrap(ea + 1, na)], a[Wrap(ea + 2, na)], b[Wrap(eb - 1, nb)]) > 0.0F))
        return false;

    Polygon merged(kMemTempAlloc);
    merged.reserve(na + nb - 2);
    // Starts after the shared edge's first vertex in a and leaves that vertex out, since b
    // supplies it. The loop over b leaves out the other end in the same way.
    for (int k = 1; k < na; ++k)
        merged.push_back(a[Wrap(ea + k, na)]);
    for (int k = 1; k < nb; ++k)
        merged.push_back(b[Wrap(eb + k, nb)]);
    const int n = static_cast<int>(merged.size());
    // The limit of 0.01, not 0, also turns down joins that leave a nearly straight corner.
    for (int k = 0; k < n; ++k)
        if (!(TurnArea(merged[Wrap(k - 1, n)], merged[k], merged[Wrap(k + 1, n)]) > 0.01F))
            return false;
    out.swap(merged);
    return true;
}

void DynamicMesh::MergePolygons(PolygonContainer& pieces)
{
    Polygon merged(kMemTempAlloc);
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        Polygon current = pieces[i];
        // Going from the back means that an erase moves only pieces already tried. The current
        // piece grows with each join and is offered to the remaining ones in its new shape.
        for (size_t j = pieces.size() - 1; j > i; --j)
        {
            if (MergePolygons(merged, current, pieces[j]))
            {
                current.swap(merged);
                pieces.erase(pieces.begin() + j);
            }
        }
        pieces[i].swap(current);
    }
}

bool DynamicMesh::ClipPolys(const HullContainer& hulls)
{
    bool any = false;
    Polygon outer(kMemTempAlloc);
    Polygon inner(kMemTempAlloc);
    Polygon temp(kMemTempAlloc);
    Polygon tri(kMemTempAlloc);
    PolygonContainer pieces(kMemTempAlloc);
    dynamic_array<uint8_t> tags(kMemTempAlloc);
    outer.reserve(kNumVerts);
    inner.reserve(32);
    temp.reserve(32);
    pieces.reserve(12);
    for (size_t h = 0; h < hulls.size(); ++h)
    {
        const Hull& hull = hulls[h];
        // The count is fixed before pieces are appended, so a hull does not cut its own pieces
        // again, while the next hull does see them.
        const size_t n = m_Polys.size();
        size_t removed = 0;
        for (size_t k = 0; k < n; ++k)
        {
            FromPoly(outer, m_Polys[k]);
            inner = outer;
            Intersection(inner, hull, temp, tags);
            if (inner.empty())
                continue;
            pieces.clear();
            // A polygon entirely within the hull has all its edges marked as used, yields no
            // pieces and simply disappears.
            Subtract(pieces, outer, inner, tri, tags, hull);
            MergePolygons(pieces);
            // Read before the slot is overwritten below, because the pieces inherit it.
            const int data = m_Data[k];
            if (removed != k)
            {
                // The cut polygon's slot takes an untouched one from the front, so that all
                // removals can be erased in one block. With five polygons and cuts at 1 and 3,
                // polygon 0 moves to slot 1 and then to slot 3, and the first two slots are
                // erased. The order of the polygons is therefore not kept.
                m_Polys[k] = m_Polys[removed];
                m_Data[k] = m_Data[removed];
            }
            ++removed;
            for (size_t p = 0; p < pieces.size(); ++p)
                AddPolygon(pieces[p], data, 1);
            any = true;
        }
        m_Polys.erase(m_Polys.begin(), m_Polys.begin() + removed);
        m_Data.erase(m_Data.begin(), m_Data.begin() + removed);
    }
    return any;
}

// Renumbers vertices in the order in which polygons first use them: ids 5, 2, 9 become 0, 1, 2.
// Vertices that no polygon names are not copied.
void DynamicMesh::RemoveUnusedVertices()
{
    dynamic_array<uint16_t> remap(m_Verts.size(), static_cast<uint16_t>(kNoIndex), kMemTempAlloc);
    dynamic_array<Vector3f> verts(kMemTempAlloc);
    verts.reserve(m_Verts.size());
    for (size_t i = 0; i < m_Polys.size(); ++i)
    {
        Poly& p = m_Polys[i];
        for (int v = 0; v < p.m_VertexCount; ++v)
        {
            uint16_t& id = p.m_VertexIDs[v];
            if (remap[id] == kNoIndex)
            {
                remap[id] = static_cast<uint16_t>(verts.size());
                verts.push_back(m_Verts[id]);
            }
            id = remap[id];
        }
    }
    m_Verts.swap(verts);
    // Indices moved: the buckets would name vertices that are gone or elsewhere.
    Rehash(m_BucketCount);
}

// Pairs up polygon edges in two passes. The first records the edges that run from a lower to a
// higher index, chained by the lower one, and the second looks up each opposite edge. For {0,1,2}
// and {2,1,3}, edge 1-2 is recorded from the first triangle and completed by the second. A
// recorded edge without a partner keeps kNoIndex as its second polygon.
void DynamicMesh::BuildEdgeConnections(dynamic_array<Edge>& edges) const
{
    dynamic_array<uint16_t> first(m_Verts.size(), static_cast<uint16_t>(kNoIndex), kMemTempAlloc);
    dynamic_array<uint16_t> next(kMemTempAlloc);
    edges.clear();
    for (size_t i = 0; i < m_Polys.size(); ++i)
    {
        const Poly& p = m_Polys[i];
        for (int e = 0; e < p.m_VertexCount; ++e)
        {
            const uint16_t v0 = p.m_VertexIDs[e];
            const uint16_t v1 = p.m_VertexIDs[Wrap(e + 1, p.m_VertexCount)];
            if (v0 >= v1)
                continue;
            Edge edge = {{v0, v1}, {static_cast<uint16_t>(i), kNoIndex}, {static_cast<uint16_t>(e), kNoIndex}};
            next.push_back(first[v0]);
            first[v0] = static_cast<uint16_t>(edges.size());
            edges.push_back(edge);
        }
    }
    for (size_t i = 0; i < m_Polys.size(); ++i)
    {
        const Poly& p = m_Polys[i];
        for (int e = 0; e < p.m_VertexCount; ++e)
        {
            const uint16_t v0 = p.m_VertexIDs[e];
            const uint16_t v1 = p.m_VertexIDs[Wrap(e + 1, p.m_VertexCount)];
            if (v0 <= v1)
                continue;
            for (uint16_t k = first[v1]; k != kNoIndex; k = next[k])
            {
                Edge& edge = edges[k];
                if (edge.m_Vert[1] == v0)
                {
                    edge.m_Poly[1] = static_cast<uint16_t>(i);
                    edge.m_PolyEdge[1] = static_cast<uint16_t>(e);
                    break;
                }
            }
        }
    }
}

void DynamicMesh::ConnectPolygons()
{
    dynamic_array<Edge> edges(kMemTempAlloc);
    BuildEdgeConnections(edges);
    for (size_t i = 0; i < edges.size(); ++i)
    {
        const Edge& e = edges[i];
        if (e.m_Poly[1] == kNoIndex)
            continue;
        // Neighbours are stored as index plus one, so that 0 can mean an edge without a neighbour.
        m_Polys[e.m_Poly[0]].m_Neighbours[e.m_PolyEdge[0]] = static_cast<uint16_t>(e.m_Poly[1] + 1);
        m_Polys[e.m_Poly[1]].m_Neighbours[e.m_PolyEdge[1]] = static_cast<uint16_t>(e.m_Poly[0] + 1);
    }
}

void DynamicMesh::FindNeighbors()
{
    // Compacting first means the edge tables are sized for the vertices still in use.
    RemoveUnusedVertices();
    ConnectPolygons();
}
