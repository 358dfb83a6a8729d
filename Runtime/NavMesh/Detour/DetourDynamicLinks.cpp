// Dynamic off-mesh links (made and removed at run time, kept beside the tile data in one table per
// slot) and the changeable state of baked off-mesh connections.
#include <cstring>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"

// Grows and recycles index-linked pools, and uses them to join polygons through links that come
// and go while the mesh is live. AddDynamicOffMeshLink finds a polygon near each end, takes a
// record from the start tile's table and threads links between record and polygons; removal
// follows the same links to undo them. A dynamic link's reference carries an index above the
// tile's own polygons, which is how lookups tell it from a baked connection. Entries are named by
// index because growth may move a pool. ClearDynamicTile must run while the tile's header is still
// set.
template <typename T> bool dtFreeList<T>::Grow(unsigned int n)
{
    if (capacity >= n)
        return true;
    T* grown = static_cast<T*>(dtRealloc(items, sizeof(T) * n));
    // On failure items and capacity stay as they were; Alloc then finds the list still empty and
    // returns DT_NULL_LINK.
    if (grown == nullptr)
        return false;
    items = grown;
    for (unsigned int i = capacity; i < n; ++i)
    {
        std::memset(&items[i], 0xff, sizeof(T)); // a fresh record has no link list
        items[i].next = i + 1 < n ? i + 1 : DT_NULL_LINK;
    }
    // Growing from 4 to 8 chains 4, 5, 6, 7 and makes 4 the head. The old head is overwritten, so
    // Grow may run only on an empty free list, as Alloc ensures.
    head = capacity;
    capacity = n;
    return true;
}

// Pops the head of the free list, enlarging the pool first when the list is empty (0 to 4, then
// doubling). Growth may move the items, so no pointer into this pool may be held across a call.
template <typename T> unsigned int dtFreeList<T>::Alloc()
{
    if (head == DT_NULL_LINK)
        Grow(capacity == 0 ? 4 : capacity * 2);
    if (head == DT_NULL_LINK)
        return DT_NULL_LINK;
    const unsigned int index = head;
    head = items[index].next;
    // Index 0 is a real entry, not an end mark, so the caller must set next before the entry is
    // walked as part of a list.
    items[index].next = 0;
    return index;
}

// Puts every entry back on the free list and keeps the memory. Only next is rewritten; other
// fields keep old values, which is why callers clear firstLink in the records afterwards.
template <typename T> void dtFreeList<T>::Reset()
{
    if (capacity == 0)
        return;
    for (unsigned int i = 0; i < capacity; ++i)
        items[i].next = i + 1 < capacity ? i + 1 : DT_NULL_LINK;
    head = 0;
}

template <typename T> void dtFreeList<T>::Destroy()
{
    dtFree(items);
    items = nullptr;
    capacity = 0;
    head = DT_NULL_LINK;
}

// The member bodies live in this source file, so these two instantiations are what lets other
// sources link against Reset and Destroy.
template struct dtFreeList<dtLink>;
template struct dtFreeList<dtDynamicOffMeshLinkData>;

namespace
{
// Pushes a link on the list whose head is `first`; false when the pool has no entry.
bool pushDynamicLink(dtFreeList<dtLink>& pool, unsigned int& first, dtPolyRef ref, unsigned char edge,
                     unsigned char side)
{
    const unsigned int index = pool.Alloc();
    if (index == DT_NULL_LINK)
        return false;
    dtLink& link = pool.items[index];
    link.ref = ref;
    link.edge = edge;
    link.side = side;
    link.bmin = 0;
    link.bmax = 0;
    link.next = first;
    first = index;
    return true;
}

// Returns to the pool every link of the list whose reference (or side) matches.
template <typename Match> void removeLinksWhere(dtFreeList<dtLink>& pool, unsigned int& first, Match match)
{
    unsigned int prev = DT_NULL_LINK;
    unsigned int j = first;
    while (j != DT_NULL_LINK)
    {
        // Next is read before the release, because the free list chains through the same field.
        const unsigned int next = pool.items[j].next;
        if (match(pool.items[j]))
        {
            if (prev == DT_NULL_LINK)
                first = next;
            else
                pool.items[prev].next = next;
            pool.Release(j);
        }
        else
        {
            // prev advances only past kept links, so a run of matches is unhooked from the same
            // predecessor.
            prev = j;
        }
        j = next;
    }
}
} // namespace

// The counter skips 0 when it wraps and goes to 1, the value the constructor starts with, so 0
// never stands for a state of the mesh.
void dtNavMesh::bumpModificationCounter()
{
    m_modificationCounter++;
    if (m_modificationCounter == 0)
        m_modificationCounter = 1;
}

// Returns the new link's reference, or 0 when an end has no polygon close enough or a pool is
// exhausted. Both ends are looked up in layer 0 tiles, and the end must lie in the start tile or
// one of its eight neighbours.
dtPolyRef dtNavMesh::AddDynamicOffMeshLink(const float* start, const float* end, int instanceId, bool bidirectional,
                                           unsigned char area)
{
    if (m_tileCount == 0 || m_dynamicLinks == nullptr)
        return 0;
    int tx, ty;
    calcTileLoc(start, &tx, &ty);
    dtMeshTile* startTile = getTileAt(tx, ty, 0);
    if (startTile == nullptr)
        return 0;
    const unsigned char side = classifyPoint(end, startTile->header->bmin, startTile->header->bmax);
    dtMeshTile* endTile = startTile;
    // Side 0xff means the end lies within the start tile's bounds; other values name the direction
    // of the neighbour to search.
    if (side != 0xff)
    {
        dtMeshTile* neis[32];
        endTile = nullptr;
        const int n = getNeighbourTilesAt(tx, ty, side, neis, 32);
        for (int i = 0; i < n; ++i)
        {
            if (neis[i]->header->layer == 0)
            {
                endTile = neis[i];
                break;
            }
        }
        if (endTile == nullptr)
            return 0;
    }
    const float radius = startTile->header->walkableRadius;
    const float climb = startTile->header->walkableClimb;
    const float ext[3] = {radius, climb, radius};
    float startLanding[3], endLanding[3];
    const dtPolyRef startPoly = findNearestPolyInTile(startTile, start, ext, startLanding);
    const dtPolyRef endPoly = findNearestPolyInTile(endTile, end, ext, endLanding);
    if (startPoly == 0 || endPoly == 0)
        return 0;
    const float* points[2] = {start, end};
    const float* landings[2] = {startLanding, endLanding};
    for (int i = 0; i < 2; ++i)
    {
        // The search uses a box, so its corners reach further than the radius. With radius 0.6, a
        // landing off by 0.5 on both x and z is inside the box, but 0.25 + 0.25 = 0.5 exceeds 0.36
        // and is refused.
        if (dtVdist2DSqr(points[i], landings[i]) > radius * radius)
            return 0;
        if (std::fabs(points[i][1] - landings[i][1]) > climb)
            return 0;
    }

    const unsigned int startSlot = static_cast<unsigned int>(startTile - m_tiles);
    const unsigned int endSlot = static_cast<unsigned int>(endTile - m_tiles);
    TileDynamicLinks& table = m_dynamicLinks[startSlot];
    TileDynamicLinks& endTable = m_dynamicLinks[endSlot];
    const unsigned int recordIndex = table.records.Alloc();
    if (recordIndex == DT_NULL_LINK)
        return 0;
    // This reference stays valid through the pushes below, since they allocate from link pools and
    // not from the record pool.
    dtDynamicOffMeshLinkData& record = table.records.items[recordIndex];
    dtVcopy(&record.pos[0], start);
    dtVcopy(&record.pos[3], end);
    record.rad = radius;
    record.costOverride = -1.0f;
    record.poly = 0;
    record.flags = bidirectional ? 1 : 0;
    record.side = side;
    record.instanceId = instanceId;
    record.firstLink = DT_NULL_LINK;
    dtVcopy(record.startLanding, startLanding);
    dtVcopy(record.endLanding, endLanding);
    record.unused = 0;
    // The mask keeps the shift below 32: area 33 sets bit 1. The unmasked area is stored
    // separately.
    record.polyFlags = 1u << (area & 31);
    record.area = area;

    // Records are numbered after the tile's polygons: with 100 polygons, record 3 gets index 103,
    // and the lookups subtract 100 again.
    const dtPolyRef ref = getPolyRefBase(startTile) | (static_cast<dtPolyRef>(table.polyCount) + recordIndex);
    const unsigned int startIp = decodePolyIdPoly(startPoly);
    const unsigned int endIp = decodePolyIdPoly(endPoly);
    // Seen from the end tile, the start tile lies on the opposite side. A link towards side 0 is
    // marked 4 there, so RemoveExtDynamicLinks can find it when the start tile goes.
    const unsigned char backSide = side == 0xff ? 0xff : static_cast<unsigned char>(dtOppositeTile(side));
    // Links are taken one by one; when a pool runs dry everything taken so far goes back.
    bool made = pushDynamicLink(table.links, record.firstLink, startPoly, 0, 0xff) &&
                pushDynamicLink(table.links, record.firstLink, endPoly, 1, 0xff) &&
                pushDynamicLink(table.links, table.firstLinks[startIp], ref, 0, 0xff);
    // A one-way link gets no entry on the end polygon, so a search standing there is not offered
    // the link.
    if (made && bidirectional)
        made = pushDynamicLink(endTable.links, endTable.firstLinks[endIp], ref, 1, backSide);
    if (!made)
    {
        // If a push failed, the end polygon has no link yet, as its push comes last; clearing the
        // start polygon and the record is enough.
        removeLinksWhere(table.links, table.firstLinks[startIp], [&](const dtLink& l) { return l.ref == ref; });
        removeLinksWhere(table.links, table.records.items[recordIndex].firstLink, [](const dtLink&) { return true; });
        table.records.Release(recordIndex);
        return 0;
    }
    // Only now does the record join the in-use list (the pools may have moved it meanwhile).
    table.records.items[recordIndex].next = static_cast<unsigned int>(table.firstRecord);
    table.firstRecord = static_cast<int>(recordIndex);
    bumpModificationCounter();
    return ref;
}

// Drops the links from one polygon to one dynamic link. The counter is left alone;
// RemoveDynamicOffMeshLink moves it once for the whole removal.
void dtNavMesh::RemoveDynamicPolyLink(dtPolyRef polyRef, dtPolyRef dynRef)
{
    const unsigned int slot = decodePolyIdTile(polyRef);
    const unsigned int ip = decodePolyIdPoly(polyRef);
    if (m_dynamicLinks == nullptr || static_cast<int>(slot) >= m_maxTiles)
        return;
    TileDynamicLinks& table = m_dynamicLinks[slot];
    if (ip >= table.polyCount)
        return;
    removeLinksWhere(table.links, table.firstLinks[ip], [&](const dtLink& l) { return l.ref == dynRef; });
}

void dtNavMesh::RemoveDynamicOffMeshLink(dtPolyRef ref)
{
    const dtMeshTile* tile = getTileByRef(ref);
    if (tile == nullptr)
        return;
    const unsigned int slot = decodePolyIdTile(ref);
    TileDynamicLinks& table = m_dynamicLinks[slot];
    const unsigned int ip = decodePolyIdPoly(ref);
    if (ip >= table.polyCount)
    {
        const unsigned int index = ip - table.polyCount;
        int prev = -1;
        int cur = table.firstRecord;
        // Walking the in-use list proves the record is live, so a reference to one already removed
        // finds nothing and is not released twice.
        while (cur != -1 && static_cast<unsigned int>(cur) != index)
        {
            prev = cur;
            cur = static_cast<int>(table.records.items[cur].next);
        }
        if (cur != -1)
        {
            dtDynamicOffMeshLinkData& record = table.records.items[index];
            // The polygons' links are removed while the record's own list is being walked. The
            // record's entries are released only after the loop, so the chain under j stays whole.
            for (unsigned int j = record.firstLink; j != DT_NULL_LINK; j = table.links.items[j].next)
                RemoveDynamicPolyLink(table.links.items[j].ref, ref);
            removeLinksWhere(table.links, record.firstLink, [](const dtLink&) { return true; });
            // Lookups accept any index below the pool's capacity, free records included; a null
            // firstLink makes those answer with no links.
            record.firstLink = DT_NULL_LINK;
            // The list ends at -1 in the int firstRecord, stored as 0xffffffff in the unsigned
            // next; the casts carry it back and forth.
            const int next = static_cast<int>(record.next);
            if (prev == -1)
                table.firstRecord = next;
            else
                table.records.items[prev].next = static_cast<unsigned int>(next);
            table.records.Release(index);
        }
    }
    bumpModificationCounter();
}

// Empties every slot's table but keeps the pools' memory and the per-polygon arrays, so links can
// be added again without another addTile.
void dtNavMesh::ClearDynamicOffMeshLinks()
{
    if (m_dynamicLinks == nullptr)
        return;
    for (int i = 0; i < m_maxTiles; ++i)
    {
        TileDynamicLinks& table = m_dynamicLinks[i];
        table.links.Reset();
        table.records.Reset();
        for (unsigned int r = 0; r < table.records.capacity; ++r)
            table.records.items[r].firstLink = DT_NULL_LINK;
        table.firstRecord = -1;
        for (unsigned int p = 0; p < table.polyCount; ++p)
            table.firstLinks[p] = DT_NULL_LINK;
    }
}

// Drops links towards a neighbour by side. Links within a tile carry 0xff and so never match the
// directions 0 to 7.
void dtNavMesh::RemoveExtDynamicLinks(unsigned int slot, int side)
{
    if (m_dynamicLinks == nullptr || static_cast<int>(slot) >= m_maxTiles)
        return;
    TileDynamicLinks& table = m_dynamicLinks[slot];
    for (unsigned int p = 0; p < table.polyCount; ++p)
        removeLinksWhere(table.links, table.firstLinks[p], [&](const dtLink& l) { return l.side == side; });
}

// Neighbours are cleaned first, through the tile's coordinates, so removeTile calls this before it
// clears the header. The pools keep their entries until addTile resets them for the slot's next
// tile.
void dtNavMesh::ClearDynamicTile(unsigned int slot)
{
    if (m_dynamicLinks == nullptr || static_cast<int>(slot) >= m_maxTiles)
        return;
    const dtMeshTile* tile = &m_tiles[slot];
    if (tile->header != nullptr)
    {
        dtMeshTile* neis[32];
        for (int d = 0; d < 8; ++d)
        {
            const int n = getNeighbourTilesAt(tile->header->x, tile->header->y, d, neis, 32);
            for (int i = 0; i < n; ++i)
                RemoveExtDynamicLinks(static_cast<unsigned int>(neis[i] - m_tiles), dtOppositeTile(d));
        }
    }
    TileDynamicLinks& table = m_dynamicLinks[slot];
    table.polyCount = 0;
    dtFree(table.firstLinks);
    table.firstLinks = nullptr;
    table.firstRecord = -1;
}

// Tells dynamic references from polygon references by index range: with 100 polygons and room for
// 4 records, 100 to 103 are records. Outputs are written on success only, and either may be null.
bool dtNavMesh::GetDynamicOffMeshLinkTileAndIndex(dtPolyRef ref, unsigned int* slot, unsigned int* index) const
{
    if (m_dynamicLinks == nullptr)
        return false;
    const unsigned int it = decodePolyIdTile(ref);
    const unsigned int ip = decodePolyIdPoly(ref);
    if (static_cast<int>(it) >= m_maxTiles || m_tiles[it].header == nullptr)
        return false;
    const unsigned int polyCount = static_cast<unsigned int>(m_tiles[it].header->polyCount);
    if (ip < polyCount)
        return false;
    const unsigned int i = ip - polyCount;
    if (i >= m_dynamicLinks[it].records.capacity)
        return false;
    if (slot != nullptr)
        *slot = it;
    if (index != nullptr)
        *index = i;
    return true;
}

// Returns null for a reference that is not dynamic, which callers use to fall back to baked
// connections. The pointer leads into the pool, so adding another link may invalidate it.
const dtDynamicOffMeshLinkData* dtNavMesh::GetDynamicOffMeshLinkData(dtPolyRef ref) const
{
    unsigned int slot, index;
    if (!GetDynamicOffMeshLinkTileAndIndex(ref, &slot, &index))
        return nullptr;
    return &m_dynamicLinks[slot].records.items[index];
}

dtDynamicOffMeshLinkData* dtNavMesh::GetDynamicOffMeshLinkData(dtPolyRef ref)
{
    return const_cast<dtDynamicOffMeshLinkData*>(static_cast<const dtNavMesh*>(this)->GetDynamicOffMeshLinkData(ref));
}

// The cast relies on the record's leading fields being laid out like dtOffMeshConnection; the two
// types must change together.
const dtOffMeshConnection* dtNavMesh::GetDynamicOffMeshLink(dtPolyRef ref) const
{
    return reinterpret_cast<const dtOffMeshConnection*>(GetDynamicOffMeshLinkData(ref));
}

// Picks the list of a polygon or of a dynamic record by the index in ref. Tile must be the one ref
// belongs to, as ref's own slot is not consulted.
const dtLink* dtNavMesh::GetFirstDynamicLink(const dtMeshTile* tile, dtPolyRef ref) const
{
    if (m_dynamicLinks == nullptr || tile == nullptr || tile->header == nullptr)
        return nullptr;
    const TileDynamicLinks& table = m_dynamicLinks[tile - m_tiles];
    const unsigned int p = decodePolyIdPoly(ref);
    const unsigned int polyCount = static_cast<unsigned int>(tile->header->polyCount);
    unsigned int first = DT_NULL_LINK;
    if (p < polyCount)
    {
        if (p < table.polyCount)
            first = table.firstLinks[p];
    }
    else if (p - polyCount < table.records.capacity)
    {
        first = table.records.items[p - polyCount].firstLink;
    }
    if (first == DT_NULL_LINK || first >= table.links.capacity)
        return nullptr;
    return &table.links.items[first];
}

// The next index counts within the tile's own pool, so link must have come from the same tile.
const dtLink* dtNavMesh::GetNextDynamicLink(const dtMeshTile* tile, const dtLink* link) const
{
    if (link == nullptr || m_dynamicLinks == nullptr || tile == nullptr || link->next == DT_NULL_LINK)
        return nullptr;
    const TileDynamicLinks& table = m_dynamicLinks[tile - m_tiles];
    if (link->next >= table.links.capacity)
        return nullptr;
    return &table.links.items[link->next];
}

// The test concerns a step from a polygon onto a dynamic link; for other pairs it answers true.
// For a one-way link the end polygon gives false, because it holds no link to it.
bool dtNavMesh::IsPolyConnectedToDynamicOffMeshLink(dtPolyRef polyRef, dtPolyRef dynRef) const
{
    if (GetDynamicOffMeshLinkData(dynRef) == nullptr || GetDynamicOffMeshLinkData(polyRef) != nullptr)
        return true;
    const unsigned int slot = decodePolyIdTile(polyRef);
    const unsigned int ip = decodePolyIdPoly(polyRef);
    if (static_cast<int>(slot) >= m_maxTiles)
        return false;
    const TileDynamicLinks& table = m_dynamicLinks[slot];
    if (ip >= table.polyCount)
        return false;
    for (unsigned int j = table.firstLinks[ip]; j != DT_NULL_LINK; j = table.links.items[j].next)
    {
        if (table.links.items[j].ref == dynRef)
            return true;
    }
    return false;
}

dtStatus dtNavMesh::GetDynamicOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, const dtDynamicOffMeshLinkData* record,
                                                             unsigned int slot, float* startPos, float* endPos) const
{
    if (record == nullptr || record->firstLink == DT_NULL_LINK)
        return DT_FAILURE;
    const TileDynamicLinks& table = m_dynamicLinks[slot];
    for (unsigned int j = record->firstLink; j != DT_NULL_LINK; j = table.links.items[j].next)
    {
        const dtLink& link = table.links.items[j];
        if (link.ref != prevRef)
            continue;
        // Edge 0 marks the start polygon and edge 1 the end polygon, so arriving from the end
        // returns the landings in reverse.
        if (link.edge == 0)
        {
            dtVcopy(startPos, record->startLanding);
            dtVcopy(endPos, record->endLanding);
            return DT_SUCCESS;
        }
        if (link.edge == 1)
        {
            dtVcopy(startPos, record->endLanding);
            dtVcopy(endPos, record->startLanding);
            return DT_SUCCESS;
        }
        return DT_FAILURE;
    }
    return DT_FAILURE;
}

dtStatus dtNavMesh::getOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, dtPolyRef polyRef, float* startPos,
                                                      float* endPos) const
{
    unsigned int slot, index;
    // Dynamic references are tried first because getTileAndPolyByRef rejects an index at or above
    // the polygon count.
    if (GetDynamicOffMeshLinkTileAndIndex(polyRef, &slot, &index))
        return GetDynamicOffMeshConnectionPolyEndPoints(prevRef, &m_dynamicLinks[slot].records.items[index], slot,
                                                        startPos, endPos);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(getTileAndPolyByRef(polyRef, &tile, &poly)))
        return DT_FAILURE;
    if (poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return DT_FAILURE;
    int idx0 = 0, idx1 = 1;
    for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
    {
        if (tile->links[i].edge == 0)
        {
            // The edge 0 link leads to the polygon at the first vertex. If the traveller did not
            // come from there, the two ends are swapped.
            if (tile->links[i].ref != prevRef)
            {
                idx0 = 1;
                idx1 = 0;
            }
            break;
        }
    }
    dtVcopy(startPos, &tile->verts[poly->verts[idx0] * 3]);
    dtVcopy(endPos, &tile->verts[poly->verts[idx1] * 3]);
    return DT_SUCCESS;
}

bool dtNavMesh::getOffMeshConnectionAndPoly(dtPolyRef ref, const dtOffMeshConnection** con, const dtPoly** poly) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* p = nullptr;
    if (dtStatusFailed(getTileAndPolyByRef(ref, &tile, &p)))
        return false;
    if (p->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return false;
    // Baked connections occupy a run of polygons starting at offMeshBase: with base 90, polygon 92
    // is connection 2.
    const int index = static_cast<int>(decodePolyIdPoly(ref)) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshConCount)
        return false;
    if (con != nullptr)
        *con = &tile->offMeshCons[index];
    if (poly != nullptr)
        *poly = p;
    return true;
}

bool dtNavMesh::getOffMeshConnectionAndPoly(dtPolyRef ref, dtOffMeshConnection** con, dtPoly** poly)
{
    return static_cast<const dtNavMesh*>(this)->getOffMeshConnectionAndPoly(
        ref, const_cast<const dtOffMeshConnection**>(con), const_cast<const dtPoly**>(poly));
}

dtStatus dtNavMesh::setOffMeshPolyInstanceID(dtPolyRef ref, int instanceId)
{
    dtOffMeshConnection* con = nullptr;
    dtPoly* poly = nullptr;
    if (!getOffMeshConnectionAndPoly(ref, &con, &poly))
        return DT_FAILURE;
    con->instanceId = instanceId;
    return DT_SUCCESS;
}

// Opening sets the one bit of the polygon's area (area 3 gives 8); closing leaves no bit for a
// filter to match. The change lives in the mesh's tile data, so restoreTile undoes it.
dtStatus dtNavMesh::setOffMeshPolyAccess(dtPolyRef ref, bool open)
{
    dtOffMeshConnection* con = nullptr;
    dtPoly* poly = nullptr;
    if (!getOffMeshConnectionAndPoly(ref, &con, &poly))
        return DT_FAILURE;
    poly->flags = open ? 1u << poly->getArea() : 0u;
    bumpModificationCounter();
    return DT_SUCCESS;
}

dtStatus dtNavMesh::setOffMeshPolyCostOverride(dtPolyRef ref, float cost)
{
    // Negative costs and NaN both fail the comparison and become -1, the value new links start
    // with; a cost of 0 is kept.
    const float stored = cost >= 0.0f ? cost : -1.0f;
    dtDynamicOffMeshLinkData* record = GetDynamicOffMeshLinkData(ref);
    if (record != nullptr)
    {
        record->costOverride = stored;
        bumpModificationCounter();
        return DT_SUCCESS;
    }
    dtOffMeshConnection* con = nullptr;
    dtPoly* poly = nullptr;
    if (!getOffMeshConnectionAndPoly(ref, &con, &poly))
        return DT_FAILURE;
    con->costOverride = stored;
    bumpModificationCounter();
    return DT_SUCCESS;
}

dtStatus dtNavMesh::getOffMeshLinkInstanceIDByRef(dtPolyRef ref, int* instanceId) const
{
    const dtDynamicOffMeshLinkData* record = GetDynamicOffMeshLinkData(ref);
    if (record != nullptr)
    {
        *instanceId = record->instanceId;
        return DT_SUCCESS;
    }
    const dtOffMeshConnection* con = nullptr;
    const dtPoly* poly = nullptr;
    if (!getOffMeshConnectionAndPoly(ref, &con, &poly))
        return DT_FAILURE;
    *instanceId = con->instanceId;
    return DT_SUCCESS;
}

int dtNavMesh::GetStaticOffMeshLinkIndexFromPolyRef(dtPolyRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(getTileAndPolyByRef(ref, &tile, &poly)) || poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return -1;
    const int index = static_cast<int>(decodePolyIdPoly(ref)) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshConCount)
        return -1;
    return index;
}

// Inverse of GetStaticOffMeshLinkIndexFromPolyRef. Nothing is checked here: slot must hold a tile
// and index must lie within its connections.
dtPolyRef dtNavMesh::GetPolyRefFromStaticOffMeshLinkIndex(unsigned int slot, int index) const
{
    return encodePolyId(m_tiles[slot].salt, slot, static_cast<unsigned int>(m_tiles[slot].header->offMeshBase + index));
}
