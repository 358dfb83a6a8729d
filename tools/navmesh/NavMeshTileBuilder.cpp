/*
 * Turns lists of vertices, polygons and off-mesh links into the byte layout that Detour reads, and
 * packs finished tiles into one set. BuildTileData does the main work: it fixes winding, finds
 * neighbours, adds links as extra polygons, builds the bounding tree and then writes the sections
 * in a fixed order. The BuildTileSet overloads give tiles their references and wrap them with a
 * header. The grid helpers at the end make simple inputs that go down the same path.
 */
#include "tools/navmesh/NavMeshTileBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/NavMesh/Detour/DetourCommon.h"

namespace navmesh
{
namespace
{
// Appends the value's raw bytes, padding included, so T must be trivially copyable and the reader
// must share this build's struct layout and byte order.
template <typename T> void put(std::vector<unsigned char>& out, const T& value)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Compares positions within a tolerance on each axis, not vertex indices, so polygons with their
// own copies of a corner still match.
bool samePoint(const float* a, const float* b)
{
    return std::fabs(a[0] - b[0]) < 1e-4f && std::fabs(a[1] - b[1]) < 1e-4f && std::fabs(a[2] - b[2]) < 1e-4f;
}

// A polygon's quantised box and its index, which has to travel along because sorting reorders the
// items.
struct BvItem
{
    unsigned short bmin[3];
    unsigned short bmax[3];
    int i;
};

// Writes the tree for items [imin, imax) depth first, each parent before its children. The range
// must hold at least one item. A leaf stores its polygon index; an inner node stores minus the
// size of its subtree, which lets a query skip it. Three items give five nodes: the root holds -5,
// its left child is a leaf and its right child holds -3.
void subdivide(std::vector<BvItem>& items, int imin, int imax, std::vector<dtBVNode>& nodes)
{
    const int inum = imax - imin;
    const int icur = static_cast<int>(nodes.size());
    // Reserves the parent's slot ahead of its children. The node is filled in a local and stored
    // by index at the end, because the recursion grows the vector and would invalidate a reference
    // into it.
    nodes.push_back(dtBVNode());
    dtBVNode node;
    if (inum == 1)
    {
        std::memcpy(node.bmin, items[imin].bmin, sizeof(node.bmin));
        std::memcpy(node.bmax, items[imin].bmax, sizeof(node.bmax));
        node.i = items[imin].i;
        nodes[icur] = node;
        return;
    }
    std::memcpy(node.bmin, items[imin].bmin, sizeof(node.bmin));
    std::memcpy(node.bmax, items[imin].bmax, sizeof(node.bmax));
    for (int i = imin + 1; i < imax; ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            node.bmin[k] = std::min(node.bmin[k], items[i].bmin[k]);
            node.bmax[k] = std::max(node.bmax[k], items[i].bmax[k]);
        }
    }
    // Splits along the box's longest axis; on a tie the lower axis wins.
    int axis = 0;
    int best = node.bmax[0] - node.bmin[0];
    for (int k = 1; k < 3; ++k)
    {
        if (node.bmax[k] - node.bmin[k] > best)
        {
            best = node.bmax[k] - node.bmin[k];
            axis = k;
        }
    }
    // Sorting by min plus max orders by the box centre without halving. The sum is done in int, so
    // two 16-bit values cannot overflow.
    std::sort(items.begin() + imin, items.begin() + imax, [axis](const BvItem& a, const BvItem& b) {
        return a.bmin[axis] + a.bmax[axis] < b.bmin[axis] + b.bmax[axis];
    });
    // With two or more items both halves are non-empty, so the recursion ends.
    const int isplit = imin + inum / 2;
    subdivide(items, imin, isplit, nodes);
    subdivide(items, isplit, imax, nodes);
    // Known only now, once both subtrees have been appended.
    node.i = -(static_cast<int>(nodes.size()) - icur);
    nodes[icur] = node;
}

// Minimums are rounded down and maximums up, so a quantised box does not shrink below the real
// one. The clamp comes before the cast because converting an out-of-range float is undefined.
unsigned short quantise(float v, float q, bool up)
{
    const float scaled = up ? std::ceil(v * q) : std::floor(v * q);
    return static_cast<unsigned short>(std::clamp(scaled, 0.0f, 65535.0f));
}
} // namespace

// Builds one tile without changing `in`. Polygon vertex indices must lie within `in.verts`, and a
// polygon may have no more corners than dtPoly can hold.
std::vector<unsigned char> BuildTileData(const dtNavMeshParams& params, const TileInput& in)
{
    const int groundCount = static_cast<int>(in.polys.size());
    const int offCount = static_cast<int>(in.offMesh.size());
    const int vertCount = static_cast<int>(in.verts.size() / 3);

    dtMeshHeader h;
    // Fields not assigned below stay zero.
    std::memset(&h, 0, sizeof(h));
    h.magic = DT_NAVMESH_MAGIC;
    h.version = in.version;
    h.x = in.x;
    h.y = in.y;
    h.layer = in.layer;
    // An off-mesh link counts as a polygon with two vertices of its own, placed after the ground
    // ones: two links add two polygons and four vertices.
    h.polyCount = groundCount + offCount;
    h.vertCount = vertCount + offCount * 2;
    h.offMeshConCount = offCount;
    h.offMeshBase = groundCount;
    h.flags = in.heightMesh ? DT_MESH_HEIGHT_MESH : 0;
    h.walkableHeight = in.walkableHeight;
    h.walkableRadius = in.walkableRadius;
    h.walkableClimb = in.walkableClimb;
    // On x and z the bounds come from the tile's place in the grid, not from its geometry. With
    // the origin at 0, tile 1 of width 10 spans 10 to 20. The border test below compares edges
    // with these values.
    h.bmin[0] = params.orig[0] + in.x * params.tileWidth;
    h.bmin[2] = params.orig[2] + in.y * params.tileHeight;
    h.bmax[0] = h.bmin[0] + params.tileWidth;
    h.bmax[2] = h.bmin[2] + params.tileHeight;
    // Height does come from the geometry, starting at the first vertex and widened by the detail
    // vertices too.
    h.bmin[1] = vertCount > 0 ? in.verts[1] : 0.0f;
    h.bmax[1] = h.bmin[1];
    for (int i = 0; i < vertCount; ++i)
    {
        h.bmin[1] = std::min(h.bmin[1], in.verts[i * 3 + 1]);
        h.bmax[1] = std::max(h.bmax[1], in.verts[i * 3 + 1]);
    }
    for (const TilePolygon& p : in.polys)
    {
        for (size_t i = 1; i < p.detailVerts.size(); i += 3)
        {
            h.bmin[1] = std::min(h.bmin[1], p.detailVerts[i]);
            h.bmax[1] = std::max(h.bmax[1], p.detailVerts[i]);
        }
    }
    // The smallest extent of 0.001 prevents a division by zero. The factor maps the longest side
    // to 65000, within 16 bits: a side of 20 gets 3250 steps per unit.
    const float extent = std::max({h.bmax[0] - h.bmin[0], h.bmax[1] - h.bmin[1], h.bmax[2] - h.bmin[2], 1e-3f});
    h.bvQuantFactor = in.quantFactor > 0.0f ? in.quantFactor : 65000.0f / extent;

    // Polygons in the mesh's winding (negative shoelace area on x-z), detail indices following.
    std::vector<dtPoly> polys(h.polyCount);
    std::vector<std::vector<unsigned short>> detailTris(groundCount);
    std::memset(polys.data(), 0, sizeof(dtPoly) * polys.size());
    for (int i = 0; i < groundCount; ++i)
    {
        const TilePolygon& src = in.polys[i];
        const int n = static_cast<int>(src.verts.size());
        // Sums twice the signed area. The corners (0,0), (0,1), (1,1), (1,0) on x-z give -2 and
        // keep their order; a positive sum has its corners reversed.
        float area = 0.0f;
        for (int a = 0; a < n; ++a)
        {
            const float* va = &in.verts[src.verts[a] * 3];
            const float* vb = &in.verts[src.verts[(a + 1) % n] * 3];
            area += va[0] * vb[2] - vb[0] * va[2];
        }
        const bool reverse = area > 0.0f;
        dtPoly& p = polys[i];
        p.firstLink = DT_NULL_LINK;
        p.vertCount = static_cast<unsigned char>(n);
        for (int a = 0; a < n; ++a)
            p.verts[a] = src.verts[reverse ? n - 1 - a : a];
        p.flags = src.flags;
        p.setArea(src.area);
        p.setType(DT_POLYTYPE_GROUND);
        detailTris[i] = src.detailTris;
        if (reverse)
        {
            // Detail indices below n name polygon corners and must follow the reversal: with four
            // corners 0 becomes 3 and 1 becomes 2. Higher ones name detail vertices, which have
            // not moved.
            for (unsigned short& idx : detailTris[i])
                if (idx < n)
                    idx = static_cast<unsigned short>(n - 1 - idx);
        }
        // Without detail triangles the polygon is fanned from its first corner, in the final
        // order: four corners give 0, 1, 2 and 0, 2, 3.
        if (detailTris[i].empty())
        {
            for (int a = 1; a + 1 < n; ++a)
            {
                detailTris[i].push_back(0);
                detailTris[i].push_back(static_cast<unsigned short>(a));
                detailTris[i].push_back(static_cast<unsigned short>(a + 1));
            }
        }
    }

    // Neighbour codes: a shared edge inside the tile, or the tile border facing a direction.
    int internalEdges = 0, borderEdges = 0;
    const float eps = 1e-4f;
    // Needs the winding settled for all polygons, since neighbours run along a shared edge in
    // opposite directions. Every edge is compared with the other polygons' edges until one
    // matches, so the time grows with the square of the polygon count.
    for (int i = 0; i < groundCount; ++i)
    {
        dtPoly& p = polys[i];
        for (int j = 0; j < p.vertCount; ++j)
        {
            const float* va = &in.verts[p.verts[j] * 3];
            const float* vb = &in.verts[p.verts[(j + 1) % p.vertCount] * 3];
            unsigned short code = 0;
            for (int k = 0; k < groundCount && code == 0; ++k)
            {
                if (k == i)
                    continue;
                const dtPoly& q = polys[k];
                for (int m = 0; m < q.vertCount; ++m)
                {
                    const float* qa = &in.verts[q.verts[m] * 3];
                    const float* qb = &in.verts[q.verts[(m + 1) % q.vertCount] * 3];
                    if (samePoint(va, qb) && samePoint(vb, qa))
                    {
                        // Stored one higher than the index, because 0 means no neighbour.
                        code = static_cast<unsigned short>(k + 1);
                        break;
                    }
                }
            }
            if (code != 0)
            {
                internalEdges++;
            }
            else
            {
                // Both ends must lie on the same side of the tile: 0 is +x, 2 is +z, 4 is -x and 6
                // is -z. An edge on none of them keeps code 0 and is a wall.
                int dir = -1;
                if (std::fabs(va[0] - h.bmax[0]) < eps && std::fabs(vb[0] - h.bmax[0]) < eps)
                    dir = 0;
                else if (std::fabs(va[2] - h.bmax[2]) < eps && std::fabs(vb[2] - h.bmax[2]) < eps)
                    dir = 2;
                else if (std::fabs(va[0] - h.bmin[0]) < eps && std::fabs(vb[0] - h.bmin[0]) < eps)
                    dir = 4;
                else if (std::fabs(va[2] - h.bmin[2]) < eps && std::fabs(vb[2] - h.bmin[2]) < eps)
                    dir = 6;
                if (dir >= 0)
                {
                    code = static_cast<unsigned short>(DT_EXT_LINK | dir);
                    borderEdges++;
                }
            }
            p.neis[j] = code;
        }
    }

    // A copy, so link ends can be added after the ground vertices. They are appended in pairs to
    // match the indices: with 100 ground vertices, link 1 uses 102 and 103.
    std::vector<float> verts(in.verts);
    std::vector<dtOffMeshConnection> cons(offCount);
    for (int i = 0; i < offCount; ++i)
    {
        const TileOffMesh& src = in.offMesh[i];
        dtPoly& p = polys[groundCount + i];
        p.firstLink = DT_NULL_LINK;
        p.vertCount = 2;
        p.verts[0] = static_cast<unsigned short>(vertCount + i * 2);
        p.verts[1] = static_cast<unsigned short>(vertCount + i * 2 + 1);
        p.flags = src.flags;
        p.setArea(src.area);
        p.setType(DT_POLYTYPE_OFFMESH_CONNECTION);
        verts.insert(verts.end(), src.start, src.start + 3);
        verts.insert(verts.end(), src.end, src.end + 3);
        dtOffMeshConnection& c = cons[i];
        std::memcpy(&c.pos[0], src.start, sizeof(float) * 3);
        std::memcpy(&c.pos[3], src.end, sizeof(float) * 3);
        c.rad = src.radius;
        c.costOverride = src.costOverride;
        c.poly = static_cast<unsigned short>(groundCount + i);
        c.flags = src.bidirectional ? DT_OFFMESH_CON_BIDIR : 0;
        // Classifies the end point against the tile's bounds, which therefore have to be final
        // here.
        c.side = classifyPoint(&c.pos[3], h.bmin, h.bmax);
        c.instanceId = 0;
    }

    // A negative capacity means estimate it. A shared edge is counted from both its polygons, as
    // both need a link. A lone tile of 2 by 2 squares has 8 such edges and 8 on the border, so 8 +
    // 8 * 4 = 40.
    h.maxLinkCount = in.linkCapacity >= 0 ? in.linkCapacity : internalEdges + borderEdges * 4 + offCount * 4;
    std::vector<dtPolyDetail> details(groundCount);
    std::vector<float> detailVerts;
    std::vector<unsigned short> tris;
    for (int i = 0; i < groundCount; ++i)
    {
        dtPolyDetail& d = details[i];
        // The bases are taken before this polygon's data is appended, so they point at its first
        // entry. Detail triangles take four values apiece, hence the division by 4.
        d.vertBase = static_cast<unsigned int>(detailVerts.size() / 3);
        d.triBase = static_cast<unsigned int>(tris.size() / 4);
        d.vertCount = static_cast<unsigned short>(in.polys[i].detailVerts.size() / 3);
        d.triCount = static_cast<unsigned short>(detailTris[i].size() / 3);
        detailVerts.insert(detailVerts.end(), in.polys[i].detailVerts.begin(), in.polys[i].detailVerts.end());
        for (size_t t = 0; t + 2 < detailTris[i].size(); t += 3)
        {
            tris.insert(tris.end(), detailTris[i].begin() + t, detailTris[i].begin() + t + 3);
            // The fourth value holds the triangle's edge flags, left at zero.
            tris.push_back(0);
        }
    }
    h.detailMeshCount = groundCount;
    h.detailVertCount = static_cast<int>(detailVerts.size() / 3);
    h.detailTriCount = static_cast<int>(tris.size() / 4);

    std::vector<dtBVNode> nodes;
    // The tree needs at least one polygon; otherwise the node list stays empty and the header says
    // 0. Off-mesh links are not put in it.
    if (in.buildTree && groundCount > 0)
    {
        std::vector<BvItem> items(groundCount);
        for (int i = 0; i < groundCount; ++i)
        {
            float bmin[3], bmax[3];
            const dtPoly& p = polys[i];
            dtVcopy(bmin, &in.verts[p.verts[0] * 3]);
            dtVcopy(bmax, bmin);
            for (int j = 1; j < p.vertCount; ++j)
            {
                for (int k = 0; k < 3; ++k)
                {
                    bmin[k] = std::min(bmin[k], in.verts[p.verts[j] * 3 + k]);
                    bmax[k] = std::max(bmax[k], in.verts[p.verts[j] * 3 + k]);
                }
            }
            for (int k = 0; k < 3; ++k)
            {
                // Measured from the tile's lower corner, so values start near 0 wherever the tile
                // lies.
                items[i].bmin[k] = quantise(bmin[k] - h.bmin[k], h.bvQuantFactor, false);
                items[i].bmax[k] = quantise(bmax[k] - h.bmin[k], h.bvQuantFactor, true);
            }
            items[i].i = i;
        }
        subdivide(items, 0, groundCount, nodes);
    }
    h.bvNodeCount = static_cast<int>(nodes.size());

    // The reader finds the sections by the header's counts and this order alone, so a count that
    // disagrees or a swapped section shifts everything after it.
    std::vector<unsigned char> out;
    put(out, h);
    for (float v : verts)
        put(out, v);
    for (const dtPoly& p : polys)
        put(out, p);
    // Just reserves zeroed room for the links; Detour connects them when the tile is added.
    out.resize(out.size() + sizeof(dtLink) * h.maxLinkCount, 0);
    for (const dtPolyDetail& d : details)
        put(out, d);
    for (float v : detailVerts)
        put(out, v);
    for (unsigned short t : tris)
        put(out, t);
    for (const dtBVNode& n : nodes)
        put(out, n);
    for (const dtOffMeshConnection& c : cons)
        put(out, c);
    return out;
}

// Layout: magic, version, tile count and parameters, then for each tile its reference, byte size
// and data. An empty list still gives a valid header with a count of 0.
std::vector<unsigned char> BuildTileSet(const dtNavMeshParams& params, const std::vector<TileSetEntry>& entries)
{
    std::vector<unsigned char> out;
    put(out, DT_NAVMESH_SET_MAGIC);
    put(out, DT_NAVMESH_SET_VERSION);
    put(out, static_cast<int>(entries.size()));
    put(out, params);
    for (const TileSetEntry& e : entries)
    {
        put(out, e.ref);
        put(out, static_cast<int>(e.data.size()));
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return out;
}

// Packs salt, slot and polygon bits from high to low, leaving the polygon part 0. With 4 tiles and
// 16 polygons there are 2 and 4 bits, so slot 3 with salt 1 is 64 + 48 = 112. The slot must be
// below maxTiles or it would run into the salt.
dtTileRef TileRefFor(const dtNavMeshParams& params, unsigned int slot, unsigned int salt)
{
    const unsigned int tilePow = dtNextPow2(static_cast<unsigned int>(params.maxTiles));
    const unsigned int polyPow = dtNextPow2(static_cast<unsigned int>(params.maxPolys));
    const unsigned int tileBits = tilePow == 0 ? 0 : dtIlog2(tilePow);
    const unsigned int polyBits = polyPow == 0 ? 0 : dtIlog2(polyPow);
    return (salt << (polyBits + tileBits)) | (slot << polyBits);
}

// A tile's slot is its position in the list, so reordering the list changes the references.
std::vector<unsigned char> BuildTileSet(const dtNavMeshParams& params, const std::vector<TileInput>& tiles)
{
    std::vector<TileSetEntry> entries;
    for (size_t i = 0; i < tiles.size(); ++i)
        entries.push_back({TileRefFor(params, static_cast<unsigned int>(i)), BuildTileData(params, tiles[i])});
    return BuildTileSet(params, entries);
}

// Appends a flat grid of squares to whatever the tile already holds. `base` offsets the new
// indices, so it can be called repeatedly. Indices are 16-bit, which limits the vertices per tile.
void AddGrid(TileInput& tile, float x0, float z0, float y, float cell, int columns, int rows)
{
    const int base = static_cast<int>(tile.verts.size() / 3);
    for (int r = 0; r <= rows; ++r)
    {
        for (int c = 0; c <= columns; ++c)
        {
            tile.verts.push_back(x0 + c * cell);
            tile.verts.push_back(y);
            tile.verts.push_back(z0 + r * cell);
        }
    }
    auto at = [&](int c, int r) { return static_cast<unsigned short>(base + r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            TilePolygon p;
            // This corner order already has the negative area that BuildTileData wants.
            p.verts = {at(c, r), at(c, r + 1), at(c + 1, r + 1), at(c + 1, r)};
            tile.polys.push_back(p);
        }
    }
}

// `cells` must be above zero, as it divides the tile size. Tiles are laid out row by row from the
// origin and touch, so their outer edges become border edges. `params` is an optional output and
// may be null.
std::vector<unsigned char> BuildOpenField(int tilesX, int tilesZ, float tileSize, int cells, float y,
                                          dtNavMeshParams* params)
{
    dtNavMeshParams p{};
    p.tileWidth = tileSize;
    p.tileHeight = tileSize;
    p.maxTiles = tilesX * tilesZ;
    p.maxPolys = cells * cells;
    std::vector<TileInput> tiles;
    const float cell = tileSize / static_cast<float>(cells);
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
        {
            TileInput t;
            t.x = tx;
            t.y = tz;
            AddGrid(t, tx * tileSize, tz * tileSize, y, cell, cells, cells);
            tiles.push_back(std::move(t));
        }
    if (params != nullptr)
        *params = p;
    return BuildTileSet(p, tiles);
}

// The islands cover x from 0 to 8 and from 12 to 20, leaving a gap of 4. The edges facing it are
// not on the tile's border and stay walls, so the link, half a unit inside each island, is the one
// way across.
std::vector<unsigned char> BuildTwoIslands(bool bakedLink)
{
    TileInput tile;
    AddGrid(tile, 0.0f, 0.0f, 0.0f, 1.0f, 8, 20);
    AddGrid(tile, 12.0f, 0.0f, 0.0f, 1.0f, 8, 20);
    if (bakedLink)
    {
        TileOffMesh link;
        const float start[3] = {7.5f, 0.0f, 10.0f};
        const float end[3] = {12.5f, 0.0f, 10.0f};
        std::copy(start, start + 3, link.start);
        std::copy(end, end + 3, link.end);
        tile.offMesh.push_back(link);
    }
    // The tile's 20 by 20 matches the islands' outer edges. They make 320 polygons, 321 with the
    // link, within the 1024 allowed.
    dtNavMeshParams p{};
    p.tileWidth = 20.0f;
    p.tileHeight = 20.0f;
    p.maxTiles = 1;
    p.maxPolys = 1024;
    return BuildTileSet(p, std::vector<TileInput>{tile});
}
} // namespace navmesh
