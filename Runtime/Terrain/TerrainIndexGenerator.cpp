/*
 * Produces the triangle indices of a terrain patch of 17 by 17 vertices for each combination of
 * stitched edges. A clear bit in the mask marks an edge as stitched: its odd vertices are left
 * out, so it meets a neighbour with half the vertex density without cracks. GetIndexBuffer fills
 * the stitched borders with sliver and corner triangles and the rest with plain quads.
 * GetOptimizedIndexStrip turns that list into a strip once per mask and keeps it in a table of 16
 * entries until DestroyCachedStrip.
 */
#include "Runtime/Terrain/TerrainIndexGenerator.h"

#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Mesh/TriangleStrips.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
constexpr int kSide = 17;

uint32_t Vertex(int x, int z)
{
    // Vertices run along z first, so one step in x adds 17. The last one, (16, 16), is 288.
    return static_cast<uint32_t>(kSide * x + z);
}

// Appends the triangle, wound clockwise seen from above (x to the right, z up the screen), as the
// interior quads are.
unsigned AddTriangle(uint32_t* out, unsigned at, int ax, int az, int bx, int bz, int cx, int cz)
{
    // A positive cross product means a, b, c run counter-clockwise, so b and c are swapped. For
    // (0,0), (1,0), (0,1) it is 1, and the indices come out as 0, 1, 17. Callers can thus use the
    // same point order for mirrored edges and corners.
    const int cross = (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
    out[at++] = Vertex(ax, az);
    if (cross > 0)
    {
        out[at++] = Vertex(cx, cz);
        out[at++] = Vertex(bx, bz);
    }
    else
    {
        out[at++] = Vertex(bx, bz);
        out[at++] = Vertex(cx, cz);
    }
    return at;
}

// A point given along an edge (t, 0 at the edge's start) and inwards (d, 0 on the edge).
struct EdgeFrame
{
    int edge;
    void At(int t, int d, int& x, int& z) const
    {
        switch (edge)
        {
            case TerrainIndexGenerator::kEdgeLeft: x = d, z = t; break;
            case TerrainIndexGenerator::kEdgeRight: x = 16 - d, z = t; break;
            case TerrainIndexGenerator::kEdgeTop: x = t, z = 16 - d; break;
            default: x = t, z = d; break; // bottom
        }
    }
};

struct CachedStrip
{
    unsigned count = 0;
    uint16_t* indices = nullptr;
};
CachedStrip* gStrips = nullptr;

// Ties the strip table to runtime start and shutdown; GetOptimizedIndexStrip also makes the table
// itself if it is asked first.
RegisterRuntimeInitializeAndCleanup sStripCallbacks(&InitializeCachedStrip, &DestroyCachedStrip);
} // namespace

unsigned TerrainIndexGenerator::AddQuad(uint32_t* out, unsigned at, int x, int z)
{
    const uint32_t v = Vertex(x, z);
    // Both triangles share the diagonal from (x, z) to (x + 1, z + 1). The quad at (0, 0) gives 0,
    // 1, 18 and 0, 18, 17. x and z must stay within 0 to 15.
    const uint32_t triangles[6] = {v, v + 1, v + 18, v, v + 18, v + 17};
    for (uint32_t index : triangles)
        out[at++] = index;
    return at;
}

unsigned TerrainIndexGenerator::AddSliverTriangles(uint32_t* out, unsigned at, int edge)
{
    const EdgeFrame frame{edge};
    // Each step covers two cells of the border with three triangles that skip the edge vertex at t
    // + 1. On the left edge, t = 2 gives 19, 2, 20, then 2, 4, 20, then 4, 21, 20, leaving out
    // vertex 3. The steps span 2 to 14, because AddSliverCorner fills the two cells at either end.
    for (int t = 2; t <= 12; t += 2)
    {
        int ix0, iz0, ex0, ez0, ix1, iz1, ex2, ez2, ix2, iz2;
        frame.At(t, 1, ix0, iz0);
        frame.At(t, 0, ex0, ez0);
        frame.At(t + 1, 1, ix1, iz1);
        frame.At(t + 2, 0, ex2, ez2);
        frame.At(t + 2, 1, ix2, iz2);
        at = AddTriangle(out, at, ix0, iz0, ex0, ez0, ix1, iz1);
        at = AddTriangle(out, at, ex0, ez0, ex2, ez2, ix1, iz1);
        at = AddTriangle(out, at, ex2, ez2, ix2, iz2, ix1, iz1);
    }
    return at;
}

// Fills the gap between the slivers and the quads at one corner, which depends on which of its two
// edges are stitched. With both stitched the gap is an L of three cells; with one it is two cells
// along that edge. The vertex one step from the corner is skipped on a stitched edge but must be
// used on an unstitched one, where the neighbour has it too.
unsigned TerrainIndexGenerator::AddSliverCorner(uint32_t* out, unsigned at, int cornerEdges, int mask)
{
    // The side edge (left or right) and the end edge (top or bottom) meeting at the corner.
    const int side = cornerEdges & (kEdgeLeft | kEdgeRight);
    const int end = cornerEdges & (kEdgeTop | kEdgeBottom);
    const bool sideStitched = (mask & side) == 0;
    const bool endStitched = (mask & end) == 0;
    if (!sideStitched && !endStitched)
        return at;
    // Steps from the corner: sx along x inwards, sz along z inwards.
    const int kx = side == kEdgeLeft ? 0 : 16;
    const int kz = end == kEdgeTop ? 16 : 0;
    const int sx = side == kEdgeLeft ? 1 : -1;
    const int sz = end == kEdgeTop ? -1 : 1;
    auto p = [&](int alongX, int alongZ, int& x, int& z) {
        x = kx + sx * alongX;
        z = kz + sz * alongZ;
    };
    int Kx, Kz, Cx, Cz, M1x, M1z, Ax, Az, IAx, IAz, M2x, M2z, Bx, Bz, IBx, IBz;
    p(0, 0, Kx, Kz);
    p(1, 1, Cx, Cz);
    p(0, 1, M1x, M1z); // along the side edge
    p(0, 2, Ax, Az);
    p(1, 2, IAx, IAz);
    p(1, 0, M2x, M2z); // along the end edge
    p(2, 0, Bx, Bz);
    p(2, 1, IBx, IBz);
    if (sideStitched && endStitched)
    {
        at = AddTriangle(out, at, Cx, Cz, Ax, Az, IAx, IAz);
        at = AddTriangle(out, at, Cx, Cz, Bx, Bz, IBx, IBz);
        at = AddTriangle(out, at, Cx, Cz, Kx, Kz, Ax, Az);
        at = AddTriangle(out, at, Cx, Cz, Bx, Bz, Kx, Kz);
    }
    else if (endStitched)
    {
        at = AddTriangle(out, at, Cx, Cz, Kx, Kz, M1x, M1z);
        at = AddTriangle(out, at, Cx, Cz, Bx, Bz, IBx, IBz);
        at = AddTriangle(out, at, Cx, Cz, Bx, Bz, Kx, Kz);
    }
    else
    {
        at = AddTriangle(out, at, Cx, Cz, IAx, IAz, Ax, Az);
        at = AddTriangle(out, at, Cx, Cz, Kx, Kz, Ax, Az);
        at = AddTriangle(out, at, Cx, Cz, Kx, Kz, M2x, M2z);
    }
    return at;
}

// The caller owns the returned array and must release it with delete[].
uint32_t* TerrainIndexGenerator::GetIndexBuffer(int mask, unsigned& count)
{
    mask &= 15;
    // This is the size of the unstitched patch, 256 quads or 1536 indices. Each stitched edge
    // drops eight vertices and with them 24 indices, so no mask needs more; with all four stitched
    // the count is 1440.
    uint32_t* out = new uint32_t[16 * 16 * 6];
    unsigned at = 0;
    for (int edge : {kEdgeLeft, kEdgeRight, kEdgeTop, kEdgeBottom})
        if ((mask & edge) == 0)
            at = AddSliverTriangles(out, at, edge);
    for (int corner : {kEdgeLeft | kEdgeTop, kEdgeRight | kEdgeTop, kEdgeLeft | kEdgeBottom, kEdgeRight | kEdgeBottom})
        if ((mask & corner) != corner)
            at = AddSliverCorner(out, at, corner, mask);
    // The quads stop one cell short of a stitched edge, where the slivers and corners already
    // cover the ground.
    const int x0 = (mask & kEdgeLeft) == 0 ? 1 : 0;
    const int x1 = (mask & kEdgeRight) == 0 ? 15 : 16;
    const int z0 = (mask & kEdgeBottom) == 0 ? 1 : 0;
    const int z1 = (mask & kEdgeTop) == 0 ? 15 : 16;
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x)
            at = AddQuad(out, at, x, z);
    count = at;
    return out;
}

const uint16_t* TerrainIndexGenerator::GetOptimizedIndexStrip(int mask, unsigned& count)
{
    if (gStrips == nullptr)
        InitializeCachedStrip();
    CachedStrip& entry = gStrips[mask & 15];
    // A non-null pointer marks the entry as built, which is why at least one element is allocated
    // below even for an empty strip.
    if (entry.indices == nullptr)
    {
        unsigned listCount = 0;
        uint32_t* list = GetIndexBuffer(mask, listCount);
        std::vector<uint32_t> strip;
        Stripify(list, listCount, strip);
        delete[] list;
        entry.indices =
            static_cast<uint16_t*>(KESTO_MALLOC(kMemVertexData, sizeof(uint16_t) * (strip.empty() ? 1 : strip.size())));
        for (size_t i = 0; i < strip.size(); ++i)
            entry.indices[i] = static_cast<uint16_t>(strip[i]);
        entry.count = static_cast<unsigned>(strip.size());
    }
    count = entry.count;
    // The strip still belongs to the table: callers must not free it, and it is valid only until
    // DestroyCachedStrip.
    return entry.indices;
}

void InitializeCachedStrip()
{
    // The test keeps a table that first use already made, together with its strips, when the
    // start-up callback runs later.
    if (gStrips == nullptr)
        gStrips = new CachedStrip[16];
}

void DestroyCachedStrip()
{
    if (gStrips == nullptr)
        return;
    for (int i = 0; i < 16; ++i)
        if (gStrips[i].indices != nullptr)
            KESTO_FREE(kMemVertexData, gStrips[i].indices);
    delete[] gStrips;
    // Resetting the pointer lets a later request build a new table.
    gStrips = nullptr;
}
