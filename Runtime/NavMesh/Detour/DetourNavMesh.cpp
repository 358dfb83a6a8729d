// The tile mesh: slots, the position lookup, tile sets, adding, removing and restoring tiles,
// reference decoding and the box queries over tiles.
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <climits>
#include <cstring>
#include <new>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourQueryHelpers.h"

namespace
{
// Checks raw tile data, places it in a fixed array of slots and answers reference and box lookups
// over it. The set loader goes through init and then addTile, which lays pointers into the data,
// validates it, and links the tile with its neighbours. A slot's next field serves either the free
// list or a position bucket, so it must leave one before joining the other. References pack salt,
// slot and polygon index; removeTile changes the salt so that old references fail. Queries narrow
// a box to tiles, then to polygons handed over in batches.
const int kSetHeaderSize = 40;
const int kMaxNeighbours = 32;
const int kBatchSize = 32;

// Unsigned arithmetic makes wrapping and negative coordinates well defined. The mask is a power of
// two minus 1, so the result is a valid bucket; different positions can share one, and lookups
// must compare coordinates.
inline int computeTileHash(int x, int y, int mask)
{
    const unsigned int h1 = 0x8da6b343u;
    const unsigned int h2 = 0xd8163841u;
    const unsigned int n = h1 * static_cast<unsigned int>(x) + h2 * static_cast<unsigned int>(y);
    return static_cast<int>(n & static_cast<unsigned int>(mask));
}

// Copies the bytes because entries in a set need not be aligned for T.
template <typename T> T readValue(const unsigned char* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

// Bytes of a tile whose header gives these counts, or -1 when a count is negative.
long long tileByteSize(const dtMeshHeader& h)
{
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // Entry sizes in the order of counts above, the same figures layTileSections steps by; they
    // must change together. For instance, 4 vertices and 1 polygon add 48 + 36 = 84 bytes. The
    // 64-bit products cannot overflow.
    const long long sizes[] = {12, 36, 12, 12, 12, 8, 16, 40};
    long long total = sizeof(dtMeshHeader);
    for (int i = 0; i < 8; ++i)
    {
        if (counts[i] < 0)
            return -1;
        total += counts[i] * sizes[i];
    }
    return total;
}

// Every index the tile mesh and its queries follow stays inside the tile's own sections.
bool tileContentValid(const dtMeshTile& tile)
{
    const dtMeshHeader& h = *tile.header;
    // The subtraction form avoids overflow from adding the two counts. Connections must map to
    // polygons the tile has.
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount || h.offMeshConCount > h.polyCount - h.offMeshBase)
        return false;
    for (int i = 0; i < h.polyCount; ++i)
    {
        const dtPoly& p = tile.polys[i];
        if (p.getType() > DT_POLYTYPE_OFFMESH_CONNECTION || p.vertCount > DT_VERTS_PER_POLYGON ||
            p.getArea() >= DT_MAX_AREAS)
            return false;
        // An off-mesh polygon is read through vertices 0 and 1; a ground polygon needs at least
        // one triangle.
        if (p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION ? p.vertCount < 2 : p.vertCount < 3)
            return false;
        for (int j = 0; j < p.vertCount; ++j)
        {
            if (p.verts[j] >= h.vertCount)
                return false;
            // Internal neighbours are stored as index plus 1, with 0 for none. In a tile of 10
            // polygons, 10 is therefore valid and names polygon 9.
            if (p.neis[j] != 0 && !(p.neis[j] & DT_EXT_LINK) && p.neis[j] > h.polyCount)
                return false;
        }
        if (p.getType() == DT_POLYTYPE_GROUND)
        {
            // Ground polygon i takes its triangles from detail mesh i, so a mesh must exist at the
            // same index.
            if (i >= h.detailMeshCount)
                return false;
            const dtPolyDetail& pd = tile.detailMeshes[i];
            // Widening to 64 bits keeps a large base from wrapping round to a small sum that would
            // pass.
            if (static_cast<long long>(pd.vertBase) + pd.vertCount > h.detailVertCount ||
                static_cast<long long>(pd.triBase) + pd.triCount > h.detailTriCount)
                return false;
            for (int k = 0; k < pd.triCount; ++k)
            {
                const unsigned short* t = &tile.detailTris[(pd.triBase + k) * 4];
                // Detail indices count the polygon's own vertices first, then the extra ones: 4
                // and 2 allow 0 to 5. The fourth value of the group is not an index.
                for (int m = 0; m < 3; ++m)
                    if (t[m] >= p.vertCount + pd.vertCount)
                        return false;
            }
        }
    }
    for (int i = 0; i < h.bvNodeCount; ++i)
    {
        // A value of 0 or more is a leaf's polygon; a negative one tells the tree walk how many
        // nodes to skip.
        const int index = tile.bvTree[i].i;
        if (index >= h.polyCount || (index < 0 && index < -h.bvNodeCount))
            return false;
    }
    for (int i = 0; i < h.offMeshConCount; ++i)
    {
        const dtOffMeshConnection& con = tile.offMeshCons[i];
        if (con.poly >= h.polyCount || tile.polys[con.poly].getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
            return false;
    }
    return true;
}

// The header's measures: finite, agent sizes not negative, bounds in order, and a tree quantisation
// that maps the tile's extent into the 16 bits of a tree node (queries convert the quantised
// extent to int).
bool tileMeasuresValid(const dtMeshHeader& h)
{
    const float sizes[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
    for (float size : sizes)
        if (!std::isfinite(size) || size < 0.0f)
            return false;
    for (int k = 0; k < 3; ++k)
    {
        if (!std::isfinite(h.bmin[k]) || !std::isfinite(h.bmax[k]) || h.bmin[k] > h.bmax[k])
            return false;
        // Two finite bounds can still differ by more than a float holds, so the extent gets its
        // own check.
        const float extent = h.bmax[k] - h.bmin[k];
        if (!std::isfinite(extent) || h.bvQuantFactor * extent > 65535.0f)
            return false;
    }
    return true;
}

// Checks a tile's header and size and points `view`'s sections into the data.
dtStatus layTileSections(unsigned char* data, int dataSize, dtMeshTile* view)
{
    // The sections are read in place as floats and integers, hence the 4-byte alignment. The size
    // test comes first because the header is read next.
    if (data == nullptr || dataSize < static_cast<int>(sizeof(dtMeshHeader)) ||
        (reinterpret_cast<uintptr_t>(data) & 3) != 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    dtMeshHeader* header = reinterpret_cast<dtMeshHeader*>(data);
    if (header->magic != DT_NAVMESH_MAGIC)
        return DT_FAILURE | DT_WRONG_MAGIC;
    if (header->version != DT_NAVMESH_VERSION)
        return DT_FAILURE | DT_WRONG_VERSION;
    if (!tileMeasuresValid(*header))
        return DT_FAILURE | DT_INVALID_PARAM;
    const long long needed = tileByteSize(*header);
    // Extra bytes after the last section are accepted. This check also bounds the counts, so the
    // int steps below stay within dataSize.
    if (needed < 0 || needed > dataSize)
        return DT_FAILURE | DT_INVALID_PARAM;
    // The view borrows: its pointers lead into data, which must outlive it.
    std::memset(view, 0, sizeof(*view));
    unsigned char* d = data + sizeof(dtMeshHeader);
    view->header = header;
    view->verts = reinterpret_cast<float*>(d);
    d += 12 * header->vertCount;
    view->polys = reinterpret_cast<dtPoly*>(d);
    d += 36 * header->polyCount;
    view->links = reinterpret_cast<dtLink*>(d);
    d += 12 * header->maxLinkCount;
    view->detailMeshes = reinterpret_cast<dtPolyDetail*>(d);
    d += 12 * header->detailMeshCount;
    view->detailVerts = reinterpret_cast<float*>(d);
    d += 12 * header->detailVertCount;
    view->detailTris = reinterpret_cast<unsigned short*>(d);
    d += 8 * header->detailTriCount;
    // A null tree is the signal for queryPolygonsInTile to test the polygons one by one.
    view->bvTree = header->bvNodeCount != 0 ? reinterpret_cast<dtBVNode*>(d) : nullptr;
    d += 16 * header->bvNodeCount;
    view->offMeshCons = reinterpret_cast<dtOffMeshConnection*>(d);
    return DT_SUCCESS;
}

// Walks a stored tile set (header already checked) to entry `tileIndex`.
dtStatus walkSetToTile(const unsigned char* setData, int setSize, int tileIndex, const unsigned char** tile,
                       int* tileSize)
{
    long long offset = kSetHeaderSize;
    for (int i = 0;; ++i)
    {
        // An entry is a 4-byte reference, a 4-byte size and the tile's bytes. If the first tile
        // has 100 bytes, entry 0 starts at 40 and entry 1 at 148. Each step moves at least 8
        // bytes, so the walk ends.
        if (offset + 8 > setSize)
            return DT_FAILURE | DT_INVALID_PARAM;
        const dtTileRef tileRef = readValue<unsigned int>(setData + offset);
        const int size = readValue<int>(setData + offset + 4);
        if (size < 0 || offset + 8 + size > setSize)
            return DT_FAILURE | DT_INVALID_PARAM;
        if (i == tileIndex)
        {
            // An entry without a tile is well formed but has nothing to return, so it fails
            // without the invalid-parameter detail.
            if (tileRef == 0 || size == 0)
                return DT_FAILURE;
            *tile = setData + offset + 8;
            *tileSize = size;
            return DT_SUCCESS;
        }
        offset += 8 + size;
    }
}

} // namespace

// Builds the mesh in memory from dtAlloc, so it must be released through dtFreeNavMesh and not
// with delete.
dtNavMesh* dtAllocNavMesh()
{
    void* memory = dtAlloc(sizeof(dtNavMesh));
    if (memory == nullptr)
        return nullptr;
    return new (memory) dtNavMesh;
}

void dtFreeNavMesh(dtNavMesh* navmesh)
{
    if (navmesh == nullptr)
        return;
    navmesh->~dtNavMesh();
    dtFree(navmesh);
}

// The tile range starts inverted, lowest at the largest int and highest at the smallest. The first
// addTile sets both ends, and a query on an empty mesh loops over nothing.
dtNavMesh::dtNavMesh()
    : m_dynamicLinks(nullptr), m_params(), m_orig{0, 0, 0}, m_tileWidth(0), m_tileHeight(0), m_maxTiles(0),
      m_tileLutSize(0), m_tileLutMask(0), m_tileCount(0), m_posLookup(nullptr), m_nextFree(nullptr), m_tiles(nullptr),
      m_saltBits(0), m_tileBits(0), m_polyBits(0), m_modificationCounter(1), m_tileMinX(0x7fffffff),
      m_tileMinY(0x7fffffff), m_tileMaxX(-0x7fffffff - 1), m_tileMaxY(-0x7fffffff - 1)
{
}

dtNavMesh::~dtNavMesh()
{
    destroyTables();
}

// Releases all tables and leaves the mesh empty, so it can run again or be followed by init. The
// loops need m_maxTiles, so it is zeroed last.
void dtNavMesh::destroyTables()
{
    if (m_dynamicLinks != nullptr)
    {
        for (int i = 0; i < m_maxTiles; ++i)
        {
            dtFree(m_dynamicLinks[i].firstLinks);
            m_dynamicLinks[i].links.Destroy();
            m_dynamicLinks[i].records.Destroy();
        }
        dtFree(m_dynamicLinks);
        m_dynamicLinks = nullptr;
    }
    if (m_tiles != nullptr)
    {
        for (int i = 0; i < m_maxTiles; ++i)
        {
            // Data added without DT_TILE_FREE_DATA belongs to whoever passed it in and is left
            // alone.
            if (m_tiles[i].header != nullptr && (m_tiles[i].flags & DT_TILE_FREE_DATA))
                dtFree(m_tiles[i].data);
        }
    }
    dtFree(m_posLookup);
    dtFree(m_tiles);
    m_posLookup = nullptr;
    m_tiles = nullptr;
    m_nextFree = nullptr;
    m_maxTiles = 0;
    m_tileCount = 0;
}

// Replaces whatever the mesh held. The slot count comes from maxTiles, while the reference's bit
// widths come from params.
dtStatus dtNavMesh::init(const dtNavMeshParams* params, int maxTiles)
{
    destroyTables();
    if (maxTiles < 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    std::memcpy(&m_params, params, sizeof(dtNavMeshParams));
    dtVcopy(m_orig, params->orig);
    m_tileWidth = params->tileWidth;
    m_tileHeight = params->tileHeight;
    m_maxTiles = maxTiles;
    // About one bucket per four slots, as a power of two: 100 slots give 25, rounded up to 32,
    // with mask 31. Under 4 slots the quotient is 0, and the next step makes one bucket.
    m_tileLutSize = static_cast<int>(dtNextPow2(static_cast<unsigned int>(maxTiles / 4)));
    if (m_tileLutSize == 0)
        m_tileLutSize = 1;
    m_tileLutMask = m_tileLutSize - 1;

    m_dynamicLinks = static_cast<TileDynamicLinks*>(dtAlloc(sizeof(TileDynamicLinks) * (maxTiles > 0 ? maxTiles : 1)));
    m_tiles = static_cast<dtMeshTile*>(dtAlloc(sizeof(dtMeshTile) * (maxTiles > 0 ? maxTiles : 1)));
    m_posLookup = static_cast<dtMeshTile**>(dtAlloc(sizeof(dtMeshTile*) * m_tileLutSize));
    if (m_dynamicLinks == nullptr || m_tiles == nullptr || m_posLookup == nullptr)
    {
        // The tables are freed directly because their contents are not initialised yet;
        // destroyTables would follow stray pointers in them.
        dtFree(m_dynamicLinks);
        dtFree(m_tiles);
        dtFree(m_posLookup);
        m_dynamicLinks = nullptr;
        m_tiles = nullptr;
        m_posLookup = nullptr;
        m_maxTiles = 0;
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    for (int i = 0; i < maxTiles; ++i)
        new (&m_dynamicLinks[i]) TileDynamicLinks();
    std::memset(m_tiles, 0, sizeof(dtMeshTile) * maxTiles);
    std::memset(m_posLookup, 0, sizeof(dtMeshTile*) * m_tileLutSize);
    m_nextFree = nullptr;
    // Filling the free list backwards leaves slot 0 at its head, so tiles added without a
    // reference take slots 0, 1, 2 in order.
    for (int i = maxTiles - 1; i >= 0; --i)
    {
        m_tiles[i].salt = 1;
        m_tiles[i].next = m_nextFree;
        m_nextFree = &m_tiles[i];
    }

    const unsigned int tilePow = dtNextPow2(static_cast<unsigned int>(params->maxTiles));
    const unsigned int polyPow = dtNextPow2(static_cast<unsigned int>(params->maxPolys));
    m_tileBits = tilePow == 0 ? 0 : dtIlog2(tilePow);
    m_polyBits = polyPow == 0 ? 0 : dtIlog2(polyPow);
    // The salt gets what slots and polygons leave over. With 100 tiles (7 bits) and 1000 polygons
    // (10 bits), 15 remain. The cap of 31 keeps the shift in removeTile defined.
    const int saltBits = 32 - static_cast<int>(m_tileBits) - static_cast<int>(m_polyBits);
    m_saltBits = static_cast<unsigned int>(dtMin(31, saltBits));
    if (saltBits < 10)
        return DT_FAILURE | DT_INVALID_PARAM;
    return DT_SUCCESS;
}

dtStatus dtNavMesh::initTiles(const unsigned char* data, int dataSize)
{
    if (data == nullptr || dataSize < kSetHeaderSize)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (readValue<int>(data) != DT_NAVMESH_SET_MAGIC)
        return DT_FAILURE | DT_WRONG_MAGIC;
    if (readValue<int>(data + 4) != DT_NAVMESH_SET_VERSION)
        return DT_FAILURE | DT_WRONG_VERSION;
    const int tileCount = readValue<int>(data + 8);
    // The parameters occupy bytes 12 to 39, which completes the 40-byte set header.
    const dtNavMeshParams params = readValue<dtNavMeshParams>(data + 12);
    // An empty set is a valid result: the tables are gone, the parameters are kept, and lookups
    // find no tile.
    if (tileCount == 0)
    {
        destroyTables();
        std::memcpy(&m_params, &params, sizeof(params));
        m_tileCount = 0;
        return DT_SUCCESS;
    }
    // Every entry takes at least its 8 bytes of reference and size: a count the bytes cannot hold
    // is refused before any slot is made for it.
    if (tileCount < 0 || tileCount > (dataSize - kSetHeaderSize) / 8)
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtStatus status = init(&params, tileCount);
    if (dtStatusFailed(status))
        return status;

    long long offset = kSetHeaderSize;
    for (int i = 0; i < tileCount; ++i)
    {
        if (offset + 8 > dataSize)
            return DT_FAILURE | DT_INVALID_PARAM;
        const dtTileRef tileRef = readValue<unsigned int>(data + offset);
        const int size = readValue<int>(data + offset + 4);
        if (size < 0 || offset + 8 + size > dataSize)
            return DT_FAILURE | DT_INVALID_PARAM;
        if (tileRef != 0 && size != 0)
        {
            // The mesh writes links into tile data, so each tile gets its own copy, which the mesh
            // frees with the slot. The set's bytes stay unchanged.
            unsigned char* copy = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size)));
            if (copy == nullptr)
                return DT_FAILURE | DT_OUT_OF_MEMORY;
            std::memcpy(copy, data + offset + 8, static_cast<size_t>(size));
            // Passing the stored reference puts the tile back on its old slot with its old salt,
            // so polygon references saved alongside the set still resolve.
            const dtStatus added = addTile(copy, size, DT_TILE_FREE_DATA, tileRef, nullptr);
            if (dtStatusFailed(added))
            {
                // A failed addTile leaves the data with its caller, so the copy is freed here.
                // Tiles added before it stay in the mesh.
                dtFree(copy);
                return added;
            }
        }
        offset += 8 + size;
    }
    return DT_SUCCESS;
}

// Validates everything before touching a slot, then links the tile into its bucket, its neighbours
// and its dynamic table. With lastRef 0 a free slot is picked; otherwise the slot and salt named
// by lastRef are used. On failure the caller still owns data.
dtStatus dtNavMesh::addTile(unsigned char* data, int dataSize, int flags, dtTileRef lastRef, dtTileRef* result)
{
    dtMeshTile view;
    const dtStatus layout = layTileSections(data, dataSize, &view);
    if (dtStatusFailed(layout))
        return layout;
    const dtMeshHeader* header = view.header;
    if (m_tiles == nullptr)
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    // Polygon indices and the dynamic links above them must fit the reference's polygon bits.
    if (m_polyBits < 32 && static_cast<unsigned long long>(header->polyCount) > (1ull << m_polyBits))
        return DT_FAILURE | DT_INVALID_PARAM;
    // A position and layer can hold one tile; replacing it requires removeTile first.
    if (getTileAt(header->x, header->y, header->layer) != nullptr)
        return DT_FAILURE;
    if (!tileContentValid(view))
        return DT_FAILURE | DT_INVALID_PARAM;

    dtMeshTile* tile = nullptr;
    if (lastRef == 0)
    {
        if (m_nextFree == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        tile = m_nextFree;
        m_nextFree = tile->next;
        tile->next = nullptr;
    }
    else
    {
        const int tileIndex = static_cast<int>(decodePolyIdTile(lastRef));
        if (tileIndex >= m_maxTiles)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        dtMeshTile* target = &m_tiles[tileIndex];
        dtMeshTile* prev = nullptr;
        tile = m_nextFree;
        // The requested slot must be on the free list. Reaching the end means it is already in
        // use.
        while (tile != nullptr && tile != target)
        {
            prev = tile;
            tile = tile->next;
        }
        if (tile == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        if (prev == nullptr)
            m_nextFree = tile->next;
        else
            prev->next = tile->next;
        unsigned int salt, it, ip;
        decodePolyId(lastRef, salt, it, ip);
        tile->salt = salt;
    }

    const int h = computeTileHash(header->x, header->y, m_tileLutMask);
    tile->next = m_posLookup[h];
    m_posLookup[h] = tile;

    // Assigning the view overwrites the whole slot, so the salt and the bucket chain set just
    // above are carried across it.
    const unsigned int salt = tile->salt;
    dtMeshTile* saved = tile->next;
    *tile = view;
    tile->salt = salt;
    tile->next = saved;

    // The links stored in the data are discarded and chained as free entries. This must precede
    // the connect calls, which draw from the list.
    tile->linksFreeList = header->maxLinkCount > 0 ? 0 : DT_NULL_LINK;
    for (int i = 0; i < header->maxLinkCount; ++i)
        tile->links[i].next = i + 1 < header->maxLinkCount ? static_cast<unsigned int>(i + 1) : DT_NULL_LINK;

    tile->data = data;
    tile->dataSize = dataSize;
    tile->flags = flags;

    connectIntLinks(tile);
    connectIntOffMeshLinks(tile);

    dtMeshTile* neis[kMaxNeighbours];
    int nneis = getTilesAt(header->x, header->y, neis, kMaxNeighbours);
    for (int j = 0; j < nneis; ++j)
    {
        if (neis[j] == tile)
            continue;
        // Links are one-directional and held by the tile they leave, so each pair is connected
        // both ways. Side -1 marks another layer at the same position.
        connectExtLinks(tile, neis[j], -1);
        connectExtLinks(neis[j], tile, -1);
        connectExtOffMeshLinks(tile, neis[j], -1);
        connectExtOffMeshLinks(neis[j], tile, -1);
    }
    for (int i = 0; i < 8; ++i)
    {
        nneis = getNeighbourTilesAt(header->x, header->y, i, neis, kMaxNeighbours);
        for (int j = 0; j < nneis; ++j)
        {
            connectExtLinks(tile, neis[j], i);
            // What lies in direction i from the new tile sees it in the opposite direction.
            connectExtLinks(neis[j], tile, dtOppositeTile(i));
            connectExtOffMeshLinks(tile, neis[j], i);
            connectExtOffMeshLinks(neis[j], tile, dtOppositeTile(i));
        }
    }

    const unsigned int slot = static_cast<unsigned int>(tile - m_tiles);
    TileDynamicLinks& table = m_dynamicLinks[slot];
    dtFree(table.firstLinks);
    table.firstLinks = nullptr;
    table.polyCount = 0;
    if (header->polyCount > 0)
    {
        table.firstLinks = static_cast<unsigned int*>(dtAlloc(sizeof(unsigned int) * header->polyCount));
        if (table.firstLinks == nullptr)
        {
            // Without its first-link array the slot cannot answer for the tile's polygons: take the
            // tile back out (the caller keeps its data).
            const int hb = computeTileHash(header->x, header->y, m_tileLutMask);
            dtMeshTile* prev = nullptr;
            dtMeshTile* cur = m_posLookup[hb];
            while (cur != nullptr && cur != tile)
            {
                prev = cur;
                cur = cur->next;
            }
            if (prev == nullptr)
                m_posLookup[hb] = tile->next;
            else
                prev->next = tile->next;
            // The tile has already left its bucket, so this lookup cannot return it and no
            // self-check is needed.
            nneis = getTilesAt(header->x, header->y, neis, kMaxNeighbours);
            for (int j = 0; j < nneis; ++j)
                unconnectExtLinks(neis[j], tile);
            for (int i = 0; i < 8; ++i)
            {
                nneis = getNeighbourTilesAt(header->x, header->y, i, neis, kMaxNeighbours);
                for (int j = 0; j < nneis; ++j)
                    unconnectExtLinks(neis[j], tile);
            }
            // The salt is kept because no reference was handed out; clearing the rest, header
            // included, makes the slot read as empty.
            const unsigned int keptSalt = tile->salt;
            std::memset(tile, 0, sizeof(dtMeshTile));
            tile->salt = keptSalt;
            tile->next = m_nextFree;
            m_nextFree = tile;
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        }
        for (int i = 0; i < header->polyCount; ++i)
            table.firstLinks[i] = DT_NULL_LINK;
    }
    table.polyCount = static_cast<unsigned int>(header->polyCount);
    // The pools may still hold links of the tile that used this slot before. Reset rewires the
    // free lists, and the loop clears old firstLink values that a lookup by index would otherwise
    // follow.
    table.links.Reset();
    table.records.Reset();
    for (unsigned int r = 0; r < table.records.capacity; ++r)
        table.records.items[r].firstLink = DT_NULL_LINK;
    table.firstRecord = -1;

    if (result != nullptr)
        *result = getTileRef(tile);
    // The range only widens here and removeTile does not shrink it, so queries may visit empty
    // columns but miss no tile.
    m_tileCount++;
    m_tileMinX = dtMin(m_tileMinX, header->x);
    m_tileMinY = dtMin(m_tileMinY, header->y);
    m_tileMaxX = dtMax(m_tileMaxX, header->x);
    m_tileMaxY = dtMax(m_tileMaxY, header->y);
    return DT_SUCCESS;
}

// Detaches a tile and frees its data, or hands the data back when the mesh does not own it. A
// reference with an outdated salt is refused.
dtStatus dtNavMesh::removeTile(dtTileRef ref, unsigned char** data, int* dataSize)
{
    if (ref == 0 || m_tiles == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    const unsigned int tileIndex = decodePolyIdTile(ref);
    unsigned int salt, it, ip;
    decodePolyId(ref, salt, it, ip);
    if (static_cast<int>(tileIndex) >= m_maxTiles)
        return DT_FAILURE | DT_INVALID_PARAM;
    dtMeshTile* tile = &m_tiles[tileIndex];
    if (tile->salt != salt || tile->header == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;

    // Needs the header's coordinates to reach the neighbours, so it comes before anything is
    // cleared.
    ClearDynamicTile(tileIndex);

    const int h = computeTileHash(tile->header->x, tile->header->y, m_tileLutMask);
    dtMeshTile* prev = nullptr;
    dtMeshTile* cur = m_posLookup[h];
    while (cur != nullptr)
    {
        if (cur == tile)
        {
            if (prev == nullptr)
                m_posLookup[h] = cur->next;
            else
                prev->next = cur->next;
            break;
        }
        prev = cur;
        cur = cur->next;
    }

    // Neighbours drop their links while the tile's header is readable; the header sits in the data
    // that may be freed below.
    dtMeshTile* neis[kMaxNeighbours];
    int nneis = getTilesAt(tile->header->x, tile->header->y, neis, kMaxNeighbours);
    for (int j = 0; j < nneis; ++j)
    {
        if (neis[j] != tile)
            unconnectExtLinks(neis[j], tile);
    }
    for (int i = 0; i < 8; ++i)
    {
        nneis = getNeighbourTilesAt(tile->header->x, tile->header->y, i, neis, kMaxNeighbours);
        for (int j = 0; j < nneis; ++j)
            unconnectExtLinks(neis[j], tile);
    }

    if (tile->flags & DT_TILE_FREE_DATA)
    {
        dtFree(tile->data);
        if (data != nullptr)
            *data = nullptr;
        if (dataSize != nullptr)
            *dataSize = 0;
    }
    else
    {
        if (data != nullptr)
            *data = tile->data;
        if (dataSize != nullptr)
            *dataSize = tile->dataSize;
    }
    tile->data = nullptr;
    tile->dataSize = 0;
    tile->flags = 0;
    tile->linksFreeList = 0;
    // A null header is what marks a slot as empty for lookups.
    tile->header = nullptr;
    tile->polys = nullptr;
    tile->verts = nullptr;
    tile->links = nullptr;
    tile->detailMeshes = nullptr;
    tile->detailVerts = nullptr;
    tile->detailTris = nullptr;
    tile->bvTree = nullptr;
    tile->offMeshCons = nullptr;

    // A new salt makes references to the removed tile fail. With 15 salt bits, 32767 + 1 masks to
    // 0 and becomes 1; salt 0 in slot 0 would encode the reference 0, which means none.
    tile->salt = (tile->salt + 1) & ((1u << m_saltBits) - 1);
    if (tile->salt == 0)
        tile->salt = 1;
    tile->next = m_nextFree;
    m_nextFree = tile;
    m_tileCount--;
    return DT_SUCCESS;
}

// Replaces the tile in a slot with a fresh copy from the set, discarding run-time changes to its
// flags, costs and dynamic links.
dtStatus dtNavMesh::restoreTile(const unsigned char* setData, int setSize, int tileIndex)
{
    if (setData == nullptr || setSize < kSetHeaderSize)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (readValue<int>(setData) != DT_NAVMESH_SET_MAGIC)
        return DT_FAILURE | DT_WRONG_MAGIC;
    if (readValue<int>(setData + 4) != DT_NAVMESH_SET_VERSION)
        return DT_FAILURE | DT_WRONG_VERSION;
    const int tileCount = readValue<int>(setData + 8);
    if (tileIndex < 0 || tileIndex >= tileCount || tileIndex >= m_maxTiles)
        return DT_FAILURE;

    const dtMeshTile* current = &m_tiles[tileIndex];
    // The live tile must go first, since addTile refuses a second one at the same position and
    // layer.
    if (current->header != nullptr)
        removeTile(encodePolyId(current->salt, static_cast<unsigned int>(tileIndex), 0), nullptr, nullptr);

    const unsigned char* stored = nullptr;
    int size = 0;
    const dtStatus found = walkSetToTile(setData, setSize, tileIndex, &stored, &size);
    if (dtStatusFailed(found))
        return found;
    unsigned char* copy = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size)));
    if (copy == nullptr)
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    std::memcpy(copy, stored, static_cast<size_t>(size));
    // After a removal above, the slot heads the free list, so the copy lands there under the
    // raised salt. References from before the restore therefore no longer resolve.
    const dtStatus status = addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status))
        dtFree(copy);
    return status;
}

// Returns a pointer into setData, not a copy, or null for a bad header, a bad index or an empty
// entry. The size is written only on success.
const unsigned char* dtNavMesh::findSetTile(const unsigned char* setData, int setSize, int tileIndex, int* tileSize)
{
    if (setData == nullptr || setSize < kSetHeaderSize || readValue<int>(setData) != DT_NAVMESH_SET_MAGIC ||
        readValue<int>(setData + 4) != DT_NAVMESH_SET_VERSION || tileIndex < 0 ||
        tileIndex >= readValue<int>(setData + 8))
        return nullptr;
    const unsigned char* tile = nullptr;
    return dtStatusSucceed(walkSetToTile(setData, setSize, tileIndex, &tile, tileSize)) ? tile : nullptr;
}

// Lays out and validates a tile without adding it to a mesh. The view has no slot, so no reference
// can be formed from it.
dtStatus dtNavMesh::viewTileData(unsigned char* data, int dataSize, dtMeshTile* view)
{
    const dtStatus layout = layTileSections(data, dataSize, view);
    if (dtStatusFailed(layout))
        return layout;
    return tileContentValid(*view) ? DT_SUCCESS : DT_FAILURE | DT_INVALID_PARAM;
}

void dtNavMesh::calcTileLoc(const float* pos, int* tx, int* ty) const
{
    // A position that is not a number (a damaged tile's vertex) lands on the lowest column, where
    // no tile lies, instead of an undefined conversion.
    const float limit = 16777216.0f;
    // Floor, not truncation, keeps columns even across the origin: with width 48, position 100
    // falls in column 2 and -1 in column -1, where truncation would give 0.
    auto column = [limit](float cells) {
        return cells >= -limit ? static_cast<int>(std::floor(std::min(cells, limit))) : static_cast<int>(-limit);
    };
    *tx = column((pos[0] - m_orig[0]) / m_tileWidth);
    *ty = column((pos[2] - m_orig[2]) / m_tileHeight);
}

dtMeshTile* dtNavMesh::getTileAt(int x, int y, int layer) const
{
    if (m_posLookup == nullptr)
        return nullptr;
    dtMeshTile* tile = m_posLookup[computeTileHash(x, y, m_tileLutMask)];
    while (tile != nullptr)
    {
        // A bucket can hold tiles of other positions, so all three coordinates are compared.
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && tile->header->layer == layer)
            return tile;
        tile = tile->next;
    }
    return nullptr;
}

// Collects the layers stacked at one position and returns how many were written; any beyond
// maxTiles are left out.
int dtNavMesh::getTilesAt(int x, int y, dtMeshTile** tiles, int maxTiles) const
{
    if (m_posLookup == nullptr)
        return 0;
    int n = 0;
    dtMeshTile* tile = m_posLookup[computeTileHash(x, y, m_tileLutMask)];
    while (tile != nullptr)
    {
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y)
        {
            if (n < maxTiles)
                tiles[n++] = tile;
        }
        tile = tile->next;
    }
    return n;
}

int dtNavMesh::getTilesAt(int x, int y, const dtMeshTile** tiles, int maxTiles) const
{
    return getTilesAt(x, y, const_cast<dtMeshTile**>(tiles), maxTiles);
}

int dtNavMesh::getNeighbourTilesAt(int x, int y, int side, dtMeshTile** tiles, int maxTiles) const
{
    // Sides go round in steps of 45 degrees, so opposite sides differ by 4: side 1 steps (1, 1)
    // and side 5 steps (-1, -1). A value outside 0 to 7 stays on the same tile.
    static const int kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int kStepY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    // Wider integers let the step go past the int range without overflow, so the check below can
    // catch it.
    long long nx = x, ny = y;
    if (side >= 0 && side < 8)
    {
        nx += kStepX[side];
        ny += kStepY[side];
    }
    // No tile lies beyond the range of tile coordinates (a header may claim its very edge).
    if (nx < INT_MIN || nx > INT_MAX || ny < INT_MIN || ny > INT_MAX)
        return 0;
    return getTilesAt(static_cast<int>(nx), static_cast<int>(ny), tiles, maxTiles);
}

// The slot comes from pointer distance, so tile must point into m_tiles. The polygon part is 0.
dtTileRef dtNavMesh::getTileRef(const dtMeshTile* tile) const
{
    if (tile == nullptr)
        return 0;
    return encodePolyId(tile->salt, static_cast<unsigned int>(tile - m_tiles), 0);
}

// The low polygon bits are clear, so callers can OR a polygon index straight in.
dtPolyRef dtNavMesh::getPolyRefBase(const dtMeshTile* tile) const
{
    return getTileRef(tile);
}

const dtMeshTile* dtNavMesh::getTileByRef(dtTileRef ref) const
{
    if (ref == 0 || m_tiles == nullptr)
        return nullptr;
    unsigned int salt, it, ip;
    decodePolyId(ref, salt, it, ip);
    if (static_cast<int>(it) >= m_maxTiles)
        return nullptr;
    // The salt comparison rejects a reference to a tile that has since been removed, even if its
    // slot is in use again.
    if (m_tiles[it].salt != salt || m_tiles[it].header == nullptr)
        return nullptr;
    return &m_tiles[it];
}

dtMeshTile* dtNavMesh::getTileByRef(dtTileRef ref)
{
    return const_cast<dtMeshTile*>(static_cast<const dtNavMesh*>(this)->getTileByRef(ref));
}

// Resolves a reference fully checked; the outputs are left alone on failure. References to dynamic
// links fail, since their index is not below the polygon count.
dtStatus dtNavMesh::getTileAndPolyByRef(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const
{
    if (ref == 0)
        return DT_FAILURE;
    if (m_tiles == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    unsigned int salt, it, ip;
    decodePolyId(ref, salt, it, ip);
    if (static_cast<int>(it) >= m_maxTiles)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (m_tiles[it].salt != salt || m_tiles[it].header == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (static_cast<int>(ip) >= m_tiles[it].header->polyCount)
        return DT_FAILURE | DT_INVALID_PARAM;
    *tile = &m_tiles[it];
    *poly = &m_tiles[it].polys[ip];
    return DT_SUCCESS;
}

dtStatus dtNavMesh::getTileAndPolyByRef(dtPolyRef ref, dtMeshTile** tile, dtPoly** poly)
{
    return static_cast<const dtNavMesh*>(this)->getTileAndPolyByRef(ref, const_cast<const dtMeshTile**>(tile),
                                                                    const_cast<const dtPoly**>(poly));
}

// Does no checking, so ref must already be known to name a polygon of a present tile; a dynamic
// link's reference would index past the polygons.
void dtNavMesh::getTileAndPolyByRefUnsafe(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const
{
    unsigned int salt, it, ip;
    decodePolyId(ref, salt, it, ip);
    *tile = &m_tiles[it];
    *poly = &m_tiles[it].polys[ip];
}

bool dtNavMesh::isValidPolyRef(dtPolyRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    return ref != 0 && dtStatusSucceed(getTileAndPolyByRef(ref, &tile, &poly));
}

void dtNavMesh::queryPolygonsInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                    dtQueryCallback* callback) const
{
    dtPolyRef refs[kBatchSize];
    const dtPoly* polys[kBatchSize];
    int n = 0;
    const dtPolyRef base = getPolyRefBase(tile);
    float qmin[3], qmax[3];
    dtVsub(qmin, center, extents);
    dtVadd(qmax, center, extents);
    auto add = [&](int index) {
        // The batch is handed over when one more match arrives: 70 matches go out as 32, 32 and,
        // after the search, 6. The arrays are then reused, so a callback must copy what it keeps.
        if (n == kBatchSize)
        {
            callback->processPolygons(tile, refs, polys, n);
            n = 0;
        }
        refs[n] = base | static_cast<dtPolyRef>(index);
        polys[n] = &tile->polys[index];
        n++;
    };

    if (tile->bvTree != nullptr)
    {
        const dtBVNode* node = tile->bvTree;
        const dtBVNode* end = tile->bvTree + tile->header->bvNodeCount;
        const float* tbmin = tile->header->bmin;
        const float* tbmax = tile->header->bmax;
        const float qfac = tile->header->bvQuantFactor;
        // The header's measures keep a quantised box within 16 bits; a box corner that is not a
        // number (from a damaged tile's vertex) quantises to 0 instead of an undefined conversion.
        auto quantise = [](float v) { return v > 0.0f ? static_cast<int>(std::min(v, 65535.0f)) : 0; };
        unsigned short bmin[3], bmax[3];
        for (int k = 0; k < 3; ++k)
        {
            const float lo = dtClamp(qmin[k], tbmin[k], tbmax[k]) - tbmin[k];
            const float hi = dtClamp(qmax[k], tbmin[k], tbmax[k]) - tbmin[k];
            // The lower corner rounds down to an even value and the upper one up to an odd value,
            // so the box can only grow. With factor 10, 1.37 becomes 13 and then 12, while 2.0
            // becomes 21.
            bmin[k] = static_cast<unsigned short>(quantise(qfac * lo) & 0xfffe);
            bmax[k] = static_cast<unsigned short>(quantise(qfac * hi + 1) | 1);
        }
        while (node < end)
        {
            const bool overlap = bmin[0] <= node->bmax[0] && bmax[0] >= node->bmin[0] && bmin[1] <= node->bmax[1] &&
                                 bmax[1] >= node->bmin[1] && bmin[2] <= node->bmax[2] && bmax[2] >= node->bmin[2];
            const bool isLeaf = node->i >= 0;
            if (isLeaf && overlap)
                add(node->i);
            // Nodes are stored depth first, so the next one is the first child or the following
            // branch. A missed inner node with value -7 is passed by jumping 7 nodes, its whole
            // subtree.
            if (overlap || isLeaf)
                node++;
            else
                node += -node->i;
        }
    }
    else
    {
        for (int i = 0; i < tile->header->polyCount; ++i)
        {
            const dtPoly* p = &tile->polys[i];
            // Off-mesh polygons are left out because they have no surface to test.
            if (p->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            float bmin[3], bmax[3];
            dtVcopy(bmin, &tile->verts[p->verts[0] * 3]);
            dtVcopy(bmax, bmin);
            for (int j = 1; j < p->vertCount; ++j)
            {
                const float* v = &tile->verts[p->verts[j] * 3];
                for (int k = 0; k < 3; ++k)
                {
                    bmin[k] = dtMin(bmin[k], v[k]);
                    bmax[k] = dtMax(bmax[k], v[k]);
                }
            }
            if (qmin[0] <= bmax[0] && qmax[0] >= bmin[0] && qmin[1] <= bmax[1] && qmax[1] >= bmin[1] &&
                qmin[2] <= bmax[2] && qmax[2] >= bmin[2])
                add(i);
        }
    }
    if (n > 0)
        callback->processPolygons(tile, refs, polys, n);
}

// Visits every tile the box touches and runs the callback on each layer; the status reports
// success even when nothing matched.
dtStatus dtNavMesh::queryPolygons(const float* center, const float* extents, dtQueryCallback* callback) const
{
    float bmin[3], bmax[3];
    dtVsub(bmin, center, extents);
    dtVadd(bmax, center, extents);
    int minx, miny, maxx, maxy;
    calcTileLoc(bmin, &minx, &miny);
    calcTileLoc(bmax, &maxx, &maxy);
    // Clamping to the range of tiles ever added bounds the loops for a huge box; an inverted range
    // runs none.
    minx = dtMax(minx, m_tileMinX);
    miny = dtMax(miny, m_tileMinY);
    maxx = dtMin(maxx, m_tileMaxX);
    maxy = dtMin(maxy, m_tileMaxY);
    const dtMeshTile* tiles[kMaxNeighbours];
    for (int y = miny; y <= maxy; ++y)
    {
        for (int x = minx; x <= maxx; ++x)
        {
            const int n = getTilesAt(x, y, tiles, kMaxNeighbours);
            for (int i = 0; i < n; ++i)
                queryPolygonsInTile(tiles[i], center, extents, callback);
        }
    }
    return DT_SUCCESS;
}

// Returns 0 when the box holds no polygon, so callers must test the reference before using
// nearest.
dtPolyRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                           float* nearest) const
{
    dtNearestPolyQuery query(
        center, [this](const dtMeshTile* t, const dtPoly* poly, dtPolyRef, const float* pos, float* closest) {
            // The position itself is the starting answer, since closestPointOnPolyInTile leaves
            // closest untouched for an off-mesh polygon or an empty detail mesh.
            dtVcopy(closest, pos);
            closestPointOnPolyInTile(t, poly, pos, closest);
            return true;
        });
    queryPolygonsInTile(tile, center, extents, &query);
    if (nearest != nullptr)
        dtVcopy(nearest, query.m_nearestPoint);
    return query.m_nearestRef;
}

void dtNavMesh::closestPointOnPolyInTile(const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                         float* closest) const
{
    if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
        return;
    if (tile->header->flags & DT_MESH_HEIGHT_MESH)
    {
        float best[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
        float bestDistance = FLT_MAX;
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        // With this flag the polygon itself is measured as a fan from vertex 0, not the detail
        // mesh: four vertices give triangles 0-1-2 and 0-2-3.
        for (int i = 1; i + 1 < poly->vertCount; ++i)
        {
            float pt[3];
            dtClosestPtPointTriangle(pt, pos, v0, &tile->verts[poly->verts[i] * 3],
                                     &tile->verts[poly->verts[i + 1] * 3]);
            const float d = dtVdistSqr(pos, pt);
            if (d < bestDistance)
            {
                dtVcopy(best, pt);
                bestDistance = d;
            }
        }
        dtVcopy(closest, best);
        return;
    }
    // Polygons and detail meshes share their index, so poly must point into this tile's own array.
    const unsigned int ip = static_cast<unsigned int>(poly - tile->polys);
    const dtPolyDetail* pd = &tile->detailMeshes[ip];
    float bestDistance = FLT_MAX;
    for (int j = 0; j < pd->triCount; ++j)
    {
        const float* v[3];
        dtDetailTriVerts(tile, poly, pd, j, v);
        float pt[3];
        dtClosestPtPointTriangle(pt, pos, v[0], v[1], v[2]);
        const float d = dtVdistSqr(pos, pt);
        // The strict comparison keeps the first of equally near triangles, so the result does not
        // depend on later ties.
        if (d < bestDistance)
        {
            dtVcopy(closest, pt);
            bestDistance = d;
        }
    }
}
