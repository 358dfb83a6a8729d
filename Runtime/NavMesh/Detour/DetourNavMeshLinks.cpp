// Tile linking: links between the polygons of a tile, across tile borders and to the ground
// polygons where off-mesh connections start and land.
#include <cfloat>
#include <utility>

#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"

namespace
{
// Takes the head of the tile's free list, a chain threaded through the next fields of unused
// links. It returns an index rather than a pointer, or DT_NULL_LINK when the list is empty.
inline unsigned int allocLink(dtMeshTile* tile)
{
    if (tile->linksFreeList == DT_NULL_LINK)
        return DT_NULL_LINK;
    const unsigned int link = tile->linksFreeList;
    // The next field still holds the free chain here, so it must be read before the caller reuses
    // it for a polygon's list.
    tile->linksFreeList = tile->links[link].next;
    return link;
}

// Puts the link back at the head of the free list by overwriting its next field. A caller walking
// a polygon's list must save next first, and must have unhooked the link from that list.
inline void freeLink(dtMeshTile* tile, unsigned int link)
{
    tile->links[link].next = tile->linksFreeList;
    tile->linksFreeList = link;
}

// Pushes a link at the head of the polygon's list; nothing when the tile has no free link.
void pushLink(dtMeshTile* tile, dtPoly* poly, dtPolyRef ref, unsigned char edge, unsigned char side, unsigned char bmin,
              unsigned char bmax)
{
    const unsigned int idx = allocLink(tile);
    if (idx == DT_NULL_LINK)
        return;
    dtLink* link = &tile->links[idx];
    link->ref = ref;
    link->edge = edge;
    link->side = side;
    link->bmin = bmin;
    link->bmax = bmax;
    // Hooking at the head makes insertion constant time and needs firstLink to be valid already,
    // which connectIntLinks sets up.
    link->next = poly->firstLink;
    poly->firstLink = idx;
}

void calcSlabEndPoints(const float* va, const float* vb, float* bmin, float* bmax, int side)
{
    // A slab runs along z for the x-facing sides (0, 4) and along x for the z-facing ones (2, 6).
    int axis = -1;
    if (side == 0 || side == 4)
        axis = 2;
    else if (side == 2 || side == 6)
        axis = 0;
    if (axis < 0)
    {
        bmin[0] = bmin[1] = bmax[0] = bmax[1] = 0.0f;
        return;
    }
    // Edges may run either way along the axis, so the ends are sorted. Index 0 of each result is
    // the position along the border and index 1 the height there.
    const float* lo = va[axis] < vb[axis] ? va : vb;
    const float* hi = va[axis] < vb[axis] ? vb : va;
    bmin[0] = lo[axis];
    bmin[1] = lo[1];
    bmax[0] = hi[axis];
    bmax[1] = hi[1];
}

// The coordinate across the border, constant along an edge that lies on it. Two edges can only
// face each other when these values nearly agree.
float getSlabCoord(const float* va, int side)
{
    if (side == 0 || side == 4)
        return va[0];
    if (side == 2 || side == 6)
        return va[2];
    return 0.0f;
}

float slabHeightAt(const float* amin, const float* amax, float x)
{
    const float d = amax[0] - amin[0];
    // A slab of zero length has no slope, so its start height stands for it and the division by
    // zero is avoided.
    if (d == 0.0f)
        return amin[1];
    return amin[1] + (amax[1] - amin[1]) * ((x - amin[0]) / d);
}

// Whether the slab of the tile's edge (amin-amax) meets the other slab (bmin-bmax).
bool overlapSlabs(const float* amin, const float* amax, const float* bmin, const float* bmax, float px, float py)
{
    // Both ends are pulled in by px, so slabs that merely touch do not count. With px 0.01, the
    // ranges 0 to 4 and 4 to 8 give minx 4.01 and maxx 3.99, hence no overlap.
    const float minx = dtMax(amin[0] + px, bmin[0] + px);
    const float maxx = dtMin(amax[0] - px, bmax[0] - px);
    if (minx > maxx)
        return false;
    const float dmin = slabHeightAt(bmin, bmax, minx) - slabHeightAt(amin, amax, minx);
    const float dmax = slabHeightAt(bmin, bmax, maxx) - slabHeightAt(amin, amax, maxx);
    // The height difference changes sign between the two ends of the shared range, so the edges
    // cross and their gap needs no check.
    if (dmin * dmax < 0.0f)
        return true;
    // Without a crossing, one end within twice py is enough. A py of 0.4 accepts a height gap of
    // up to 0.8; squaring both sides spares taking absolute values.
    const float thr = dtSqr(py * 2.0f);
    return dmin * dmin <= thr || dmax * dmax <= thr;
}

unsigned char portalLimit(float t)
{
    if (t < 0.0f)
        return 0;
    if (t > 1.0f)
        return 255;
    return static_cast<unsigned char>(t * 255.0f);
}
} // namespace

// Must run before the other link builders on this tile. It resets the list head of each polygon
// without freeing anything, so links pushed earlier would be lost from the lists.
void dtNavMesh::connectIntLinks(dtMeshTile* tile)
{
    if (tile == nullptr)
        return;
    const dtPolyRef base = getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPoly* poly = &tile->polys[i];
        poly->firstLink = DT_NULL_LINK;
        if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
            continue;
        for (int j = poly->vertCount - 1; j >= 0; --j)
        {
            // A neighbour code is zero for no neighbour, a polygon index plus one inside the tile,
            // or DT_EXT_LINK with a side for a tile border. Code 5 therefore links to polygon 4.
            const unsigned short code = poly->neis[j];
            if (code == 0 || (code & DT_EXT_LINK))
                continue;
            pushLink(tile, poly, base | static_cast<dtPolyRef>(code - 1), static_cast<unsigned char>(j), 0xff, 0, 0);
        }
    }
}

// Ties connection ends to ground polygons of the same tile. End 0 is always looked up here; end 1
// only when the connection's side is 0xff, since other sides are handled by
// connectExtOffMeshLinks.
void dtNavMesh::connectIntOffMeshLinks(dtMeshTile* tile)
{
    if (tile == nullptr)
        return;
    const dtPolyRef base = getPolyRefBase(tile);
    for (int i = 0; i < tile->header->offMeshConCount; ++i)
    {
        dtOffMeshConnection* con = &tile->offMeshCons[i];
        dtPoly* poly = &tile->polys[con->poly];
        const float ext[3] = {con->rad, tile->header->walkableClimb, con->rad};
        for (int j = 0; j < 2; ++j)
        {
            const unsigned char side = j == 0 ? 0xff : con->side;
            if (side != 0xff)
                continue;
            const float* p = &con->pos[j * 3];
            float nearest[3];
            const dtPolyRef ref = findNearestPolyInTile(tile, p, ext, nearest);
            if (ref == 0)
                continue;
            // The search extents form a box, but the landing must lie within a circle. With radius
            // 1, an offset of 0.8 on both axes fits the box yet gives 1.28 against 1 and is
            // refused.
            if (dtSqr(nearest[0] - p[0]) + dtSqr(nearest[2] - p[2]) > dtSqr(con->rad))
                continue;
            // The connection's vertex moves to the point found on the ground, and path portals
            // read it from there. con->pos keeps the authored position, so a later relink searches
            // from the same place.
            dtVcopy(&tile->verts[poly->verts[j] * 3], nearest);
            pushLink(tile, poly, ref, static_cast<unsigned char>(j), 0xff, 0, 0);
            // The ground polygon at the start needs a link in, or the connection could not be
            // entered. At the far end that link would allow travel backwards, so it needs the
            // bidirectional flag.
            if (j == 0 || (con->flags & DT_OFFMESH_CON_BIDIR))
            {
                dtPoly* landPoly = &tile->polys[decodePolyIdPoly(ref)];
                // Edge 0xff means that no polygon edge is crossed. getPortalPoints therefore takes
                // the position from the connection's own link, whose edge is the end number 0 or
                // 1.
                pushLink(tile, landPoly, base | con->poly, 0xff, 0xff, 0, 0);
            }
        }
    }
}

// Collects polygons of the tile whose border edges on the given side face the edge va-vb. For each
// it writes the reference and the shared range along the border, at most maxcon of them; later
// matches are dropped.
int dtNavMesh::findConnectingPolys(const float* va, const float* vb, const dtMeshTile* tile, int side, dtPolyRef* con,
                                   float* conarea, int maxcon) const
{
    if (tile == nullptr)
        return 0;
    float amin[2], amax[2];
    calcSlabEndPoints(va, vb, amin, amax, side);
    const float apos = getSlabCoord(va, side);
    const unsigned short m = DT_EXT_LINK | static_cast<unsigned short>(side);
    int n = 0;
    const dtPolyRef base = getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        const dtPoly* poly = &tile->polys[i];
        const int nv = poly->vertCount;
        for (int j = 0; j < nv; ++j)
        {
            if (poly->neis[j] != m)
                continue;
            const float* vc = &tile->verts[poly->verts[j] * 3];
            const float* vd = &tile->verts[poly->verts[(j + 1) % nv] * 3];
            const float bpos = getSlabCoord(vc, side);
            // Border edges of two tiles may differ slightly through rounding, so a small tolerance
            // replaces an exact comparison.
            if (std::fabs(apos - bpos) > 0.01f)
                continue;
            float bmin[2], bmax[2];
            calcSlabEndPoints(vc, vd, bmin, bmax, side);
            if (!overlapSlabs(bmin, bmax, amin, amax, 0.01f, tile->header->walkableClimb))
                continue;
            if (n < maxcon)
            {
                conarea[n * 2 + 0] = dtMax(amin[0], bmin[0]);
                conarea[n * 2 + 1] = dtMin(amax[0], bmax[0]);
                con[n] = base | static_cast<dtPolyRef>(i);
                n++;
            }
            // One matching edge is enough, so a polygon is reported at most once per query edge.
            break;
        }
    }
    return n;
}

// Links the border edges of tile to polygons of target, in that direction only; the way back takes
// a call with the tiles swapped. A side of -1 accepts border edges of any direction.
void dtNavMesh::connectExtLinks(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (tile == nullptr)
        return;
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPoly* poly = &tile->polys[i];
        const int nv = poly->vertCount;
        for (int j = 0; j < nv; ++j)
        {
            if ((poly->neis[j] & DT_EXT_LINK) == 0)
                continue;
            const int dir = static_cast<int>(poly->neis[j] & 0xff);
            if (side != -1 && dir != side)
                continue;
            const float* va = &tile->verts[poly->verts[j] * 3];
            const float* vb = &tile->verts[poly->verts[(j + 1) % nv] * 3];
            dtPolyRef nei[4];
            float neia[4 * 2];
            // The neighbour's edges are tagged with the side they face, which is the opposite of
            // this edge's direction.
            const int nnei = findConnectingPolys(va, vb, target, dtOppositeTile(dir), nei, neia, 4);
            for (int k = 0; k < nnei; ++k)
            {
                unsigned char bmin = 0, bmax = 0;
                if (dir == 0 || dir == 4)
                {
                    float tmin = (neia[k * 2 + 0] - va[2]) / (vb[2] - va[2]);
                    float tmax = (neia[k * 2 + 1] - va[2]) / (vb[2] - va[2]);
                    // An edge running towards lower coordinates yields the limits reversed. From z
                    // 8 to 0 with a shared range of 2 to 6, they are 0.75 and 0.25, swapped and
                    // stored as 63 and 191.
                    if (tmin > tmax)
                        std::swap(tmin, tmax);
                    bmin = portalLimit(tmin);
                    bmax = portalLimit(tmax);
                }
                else if (dir == 2 || dir == 6)
                {
                    float tmin = (neia[k * 2 + 0] - va[0]) / (vb[0] - va[0]);
                    float tmax = (neia[k * 2 + 1] - va[0]) / (vb[0] - va[0]);
                    if (tmin > tmax)
                        std::swap(tmin, tmax);
                    bmin = portalLimit(tmin);
                    bmax = portalLimit(tmax);
                }
                pushLink(tile, poly, nei[k], static_cast<unsigned char>(j), static_cast<unsigned char>(dir), bmin,
                         bmax);
            }
        }
    }
}

// Here target owns the connections and tile receives their far ends. Only connections whose side
// points from target towards tile are taken.
void dtNavMesh::connectExtOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (tile == nullptr || target == nullptr)
        return;
    const unsigned char oppositeSide = side == -1 ? 0xff : static_cast<unsigned char>(dtOppositeTile(side));
    const dtPolyRef targetBase = getPolyRefBase(target);
    for (int i = 0; i < target->header->offMeshConCount; ++i)
    {
        dtOffMeshConnection* con = &target->offMeshCons[i];
        if (con->side != oppositeSide)
            continue;
        dtPoly* targetPoly = &target->polys[con->poly];
        const float ext[3] = {con->rad, target->header->walkableClimb, con->rad};
        const float* p = &con->pos[3];
        float nearest[3];
        const dtPolyRef ref = findNearestPolyInTile(tile, p, ext, nearest);
        if (ref == 0)
            continue;
        if (dtSqr(nearest[0] - p[0]) + dtSqr(nearest[2] - p[2]) > dtSqr(con->rad))
            continue;
        dtVcopy(&target->verts[targetPoly->verts[1] * 3], nearest);
        pushLink(target, targetPoly, ref, 1, oppositeSide, 0, 0);
        if (con->flags & DT_OFFMESH_CON_BIDIR)
        {
            dtPoly* landPoly = &tile->polys[decodePolyIdPoly(ref)];
            // The return link lives in the landing tile and records the side seen from there; a
            // side of -1 casts to 0xff, the mark for a link inside a tile.
            pushLink(tile, landPoly, targetBase | con->poly, 0xff, static_cast<unsigned char>(side), 0, 0);
        }
    }
}

// Removes the links that lead from tile into target; those stored in target are untouched. Links
// with side 0xff are kept, as they do not cross a border.
void dtNavMesh::unconnectExtLinks(dtMeshTile* tile, dtMeshTile* target)
{
    if (tile == nullptr || target == nullptr)
        return;
    const unsigned int targetNum = decodePolyIdTile(getTileRef(target));
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPoly* poly = &tile->polys[i];
        unsigned int j = poly->firstLink;
        unsigned int pj = DT_NULL_LINK;
        while (j != DT_NULL_LINK)
        {
            // freeLink overwrites the next field, so the successor is read before the link may be
            // released.
            const unsigned int next = tile->links[j].next;
            if (tile->links[j].side != 0xff && decodePolyIdTile(tile->links[j].ref) == targetNum)
            {
                if (pj == DT_NULL_LINK)
                    poly->firstLink = next;
                else
                    tile->links[pj].next = next;
                freeLink(tile, j);
            }
            else
            {
                // The predecessor advances only past links that stay, so a run of removed links is
                // still bridged correctly.
                pj = j;
            }
            j = next;
        }
    }
}
