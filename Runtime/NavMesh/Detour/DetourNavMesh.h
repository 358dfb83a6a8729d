/*
 * Lays out a tile's memory and the mesh class that stores and links tiles and hands out references
 * into them. A tile's sections are reached through pointers in dtMeshTile, while links between
 * polygons are array indices that end at DT_NULL_LINK. A polygon reference packs salt, slot and
 * polygon index at bit widths held by the mesh, so it means something only to the mesh that made
 * it. Dynamic links keep their own pools in TileDynamicLinks, one entry per slot, and are walked
 * apart from the baked links.
 */
#pragma once
// The tile mesh: a grid of square tiles on the x-z plane, each a block of convex polygons with
// their links, detail triangles, bounding-volume tree and off-mesh connections, stored in salted
// slots and named by 32-bit polygon references. The engine's dynamic off-mesh links live beside
// the tile data in one table per slot, so the tile data itself holds only baked content.
#include <cstdint>

#include "Runtime/NavMesh/Detour/DetourStatus.h"

typedef uint32_t dtPolyRef;
typedef uint32_t dtTileRef;

static const int DT_VERTS_PER_POLYGON = 6;
static const int DT_NAVMESH_MAGIC = 0x444E4156;
static const int DT_NAVMESH_VERSION = 13;
static const int DT_NAVMESH_SET_MAGIC = 0x4D534554;
static const int DT_NAVMESH_SET_VERSION = 1;
// In Detour, a neis entry with this bit set marks an edge on the tile border, and its low bits
// give the side. Without the bit, the entry is a neighbour index plus one, with 0 for no
// neighbour.
static const unsigned short DT_EXT_LINK = 0x8000;
// All bits set, so it cannot clash with index 0. Converting an int -1 to unsigned gives this same
// value.
static const unsigned int DT_NULL_LINK = 0xffffffff;
static const unsigned int DT_OFFMESH_CON_BIDIR = 1;
static const int DT_MAX_AREAS = 32;
static const unsigned int DT_MESH_HEIGHT_MESH = 1; // header flags bit 0: detail triangles are a height mesh

enum dtTileFlags
{
    DT_TILE_FREE_DATA = 0x01,
};

enum dtPolyTypes
{
    DT_POLYTYPE_GROUND = 0,
    DT_POLYTYPE_OFFMESH_CONNECTION = 1,
};

struct dtPoly
{
    unsigned int firstLink;
    unsigned short verts[DT_VERTS_PER_POLYGON];
    unsigned short neis[DT_VERTS_PER_POLYGON];
    unsigned int flags;
    unsigned char vertCount;
    // Low six bits hold the area, top two the type. Area 5 with type 1 is stored as 5 | 64 = 69.
    unsigned char areaAndtype;
    unsigned char pad[2];

    // Keeps the type bits. The area is cut to six bits, so 70 would be stored as 6.
    void setArea(unsigned char a) { areaAndtype = (areaAndtype & 0xc0) | (a & 0x3f); }
    // Keeps the area bits. Only the low two bits of t survive the narrowing to a byte, so t must
    // be 0 to 3.
    void setType(unsigned char t) { areaAndtype = (areaAndtype & 0x3f) | (t << 6); }
    unsigned char getArea() const { return areaAndtype & 0x3f; }
    unsigned char getType() const { return areaAndtype >> 6; }
};

struct dtPolyDetail
{
    // The bases let the polygons of a tile share one detail vertex array and one detail triangle
    // array.
    unsigned int vertBase;
    unsigned int triBase;
    unsigned short vertCount;
    unsigned short triCount;
};

struct dtLink
{
    dtPolyRef ref;
    // Index of the next link in the same pool, not a pointer. In a dtFreeList the same field
    // chains released items, so read it before releasing the link.
    unsigned int next;
    unsigned char edge;
    unsigned char side;
    unsigned char bmin;
    unsigned char bmax;
};

struct dtBVNode
{
    unsigned short bmin[3];
    unsigned short bmax[3];
    // In Detour, zero or more is a leaf's polygon index, and a negative value is how far to skip
    // when the box misses: -5 at node 10 continues at node 15.
    int i;
};

struct dtOffMeshConnection
{
    // Two x, y, z points: the start in elements 0 to 2, the end in 3 to 5.
    float pos[6];
    float rad;
    float costOverride;
    unsigned short poly;
    unsigned char flags;
    unsigned char side;
    int instanceId;
};

struct dtMeshHeader
{
    int magic;
    int version;
    int x;
    int y;
    int layer;
    unsigned int userId;
    int polyCount;
    int vertCount;
    int maxLinkCount;
    int detailMeshCount;
    int detailVertCount;
    int detailTriCount;
    int bvNodeCount;
    int offMeshConCount;
    // In Detour, the index of the first off-mesh polygon. With a base of 40, polygon 43 belongs to
    // connection 3.
    int offMeshBase;
    unsigned int flags;
    float walkableHeight;
    float walkableRadius;
    float walkableClimb;
    float bmin[3];
    float bmax[3];
    float bvQuantFactor;
};

struct dtMeshTile
{
    unsigned int salt;
    unsigned int linksFreeList;
    dtMeshHeader* header;
    dtPoly* polys;
    float* verts;
    dtLink* links;
    dtPolyDetail* detailMeshes;
    float* detailVerts;
    unsigned short* detailTris;
    dtBVNode* bvTree;
    dtOffMeshConnection* offMeshCons;
    // The block the section pointers lead into, so it must outlive them. With DT_TILE_FREE_DATA in
    // flags, the mesh is responsible for freeing it.
    unsigned char* data;
    int dataSize;
    int flags;
    dtMeshTile* next;
};

struct dtNavMeshParams
{
    float orig[3];
    float tileWidth;
    float tileHeight;
    int maxTiles;
    int maxPolys;
};

// The run-time record of one dynamic off-mesh link; its first fields have the layout of
// dtOffMeshConnection.
struct dtDynamicOffMeshLinkData
{
    // Fields from here to instanceId must match dtOffMeshConnection in type and order. Add new
    // fields after instanceId, or the shared offsets break.
    float pos[6];
    float rad;
    float costOverride;
    unsigned short poly;
    unsigned char flags;
    unsigned char side;
    int instanceId;
    unsigned int firstLink;
    float startLanding[3];
    float endLanding[3];
    unsigned short unused;
    unsigned int polyFlags;
    unsigned char area;
    // Release overwrites this field, so unhook a record from its tile's chain before releasing it.
    unsigned int next;
};

// A growable pool of items addressed by index, chained through their `next` fields.
template <typename T> struct dtFreeList
{
    unsigned int head = DT_NULL_LINK;
    unsigned int capacity = 0;
    T* items = nullptr;

    // Index of a fresh item, or -1 (as unsigned) when memory runs out.
    unsigned int Alloc();
    // Pushes the item on the front of the free chain: with head 3, releasing 7 sets items[7].next
    // to 3 and head to 7. The index must be below capacity and not already free, since releasing 7
    // again would make it point to itself and lose the rest of the chain.
    void Release(unsigned int index)
    {
        items[index].next = head;
        head = index;
    }
    bool Grow(unsigned int n);
    void Reset();
    // The struct has no destructor, so the items array is not freed by the struct going out of
    // scope.
    void Destroy();
};

struct TileDynamicLinks
{
    unsigned int polyCount = 0;
    unsigned int* firstLinks = nullptr;
    dtFreeList<dtLink> links;
    dtFreeList<dtDynamicOffMeshLinkData> records;
    // -1 means no record, matching DT_NULL_LINK once converted to unsigned.
    int firstRecord = -1;
};

// Receives the polygons of a box query, in batches of up to 32 of one tile.
class dtQueryCallback
{
public:
    virtual ~dtQueryCallback() {}
    // A query may call this several times, so an implementation has to gather results across
    // calls. refs and polys run in parallel, count entries each.
    virtual void processPolygons(const dtMeshTile* tile, const dtPolyRef* refs, const dtPoly* const* polys,
                                 int count) = 0;
};

// A height source the query object consults for ground polygons.
class dtHeightQuery
{
public:
    virtual ~dtHeightQuery() {}
    virtual dtStatus getHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* height) const = 0;
};

class dtNavMesh
{
public:
    dtNavMesh();
    ~dtNavMesh();
    // A member-wise copy would leave two meshes holding the same raw table pointers.
    dtNavMesh(const dtNavMesh&) = delete;
    dtNavMesh& operator=(const dtNavMesh&) = delete;

    dtStatus init(const dtNavMeshParams* params, int maxTiles);
    dtStatus initTiles(const unsigned char* data, int dataSize);
    const dtNavMeshParams* getParams() const { return &m_params; }

    // In Detour, a nonzero lastRef asks for the slot and salt the tile had before, which keeps
    // older references to it valid.
    dtStatus addTile(unsigned char* data, int dataSize, int flags, dtTileRef lastRef, dtTileRef* result);
    dtStatus removeTile(dtTileRef ref, unsigned char** data, int* dataSize);
    dtStatus restoreTile(const unsigned char* setData, int setSize, int tileIndex);
    // The bytes of tile `tileIndex` of a stored tile set (in place, with their size), or null when the
    // set holds no such tile.
    static const unsigned char* findSetTile(const unsigned char* setData, int setSize, int tileIndex, int* tileSize);
    // Points a tile's sections into tile data laid out as addTile expects, for reading it without
    // adding it to a mesh (the view has no salt, links or lookup); fails as addTile does on bytes
    // that are no whole, consistent tile.
    static dtStatus viewTileData(unsigned char* data, int dataSize, dtMeshTile* view);

    void calcTileLoc(const float* pos, int* tx, int* ty) const;
    dtMeshTile* getTileAt(int x, int y, int layer) const;
    int getTilesAt(int x, int y, dtMeshTile** tiles, int maxTiles) const;
    int getTilesAt(int x, int y, const dtMeshTile** tiles, int maxTiles) const;
    int getNeighbourTilesAt(int x, int y, int side, dtMeshTile** tiles, int maxTiles) const;

    int getMaxTiles() const { return m_maxTiles; }
    int getTileCount() const { return m_tileCount; }
    // No range check: i must be from 0 to getMaxTiles() - 1. The result is a slot, which may hold
    // no tile.
    dtMeshTile* getTile(int i) { return &m_tiles[i]; }
    const dtMeshTile* getTile(int i) const { return &m_tiles[i]; }
    dtTileRef getTileRef(const dtMeshTile* tile) const;
    dtPolyRef getPolyRefBase(const dtMeshTile* tile) const;
    const dtMeshTile* getTileByRef(dtTileRef ref) const;
    dtMeshTile* getTileByRef(dtTileRef ref);
    dtStatus getTileAndPolyByRef(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const;
    dtStatus getTileAndPolyByRef(dtPolyRef ref, dtMeshTile** tile, dtPoly** poly);
    // Returns no status, so the caller must already know that ref is valid.
    void getTileAndPolyByRefUnsafe(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const;
    bool isValidPolyRef(dtPolyRef ref) const;

    // With 10 polygon bits and 8 tile bits, salt 3, slot 5 and polygon 7 give 786432 + 5120 + 7 =
    // 791559. Nothing is masked: a polygon index of 1024 would spill into the slot bits.
    dtPolyRef encodePolyId(unsigned int salt, unsigned int it, unsigned int ip) const
    {
        return (salt << (m_polyBits + m_tileBits)) | (it << m_polyBits) | ip;
    }
    // Undoes encodePolyId: 791559 gives back 3, 5 and 7 with the same widths. Each width, and the
    // sum of the polygon and tile bits, must stay below 32, as a wider shift is undefined.
    void decodePolyId(dtPolyRef ref, unsigned int& salt, unsigned int& it, unsigned int& ip) const
    {
        const unsigned int saltMask = (1u << m_saltBits) - 1;
        const unsigned int tileMask = (1u << m_tileBits) - 1;
        const unsigned int polyMask = (1u << m_polyBits) - 1;
        salt = (ref >> (m_polyBits + m_tileBits)) & saltMask;
        it = (ref >> m_polyBits) & tileMask;
        ip = ref & polyMask;
    }
    // Ignores the salt, so the slot returned may since have been given to another tile.
    unsigned int decodePolyIdTile(dtPolyRef ref) const { return (ref >> m_polyBits) & ((1u << m_tileBits) - 1); }
    unsigned int decodePolyIdPoly(dtPolyRef ref) const { return ref & ((1u << m_polyBits) - 1); }

    dtStatus queryPolygons(const float* center, const float* extents, dtQueryCallback* callback) const;
    void queryPolygonsInTile(const dtMeshTile* tile, const float* center, const float* extents,
                             dtQueryCallback* callback) const;
    dtPolyRef findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                    float* nearest) const;
    void closestPointOnPolyInTile(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* closest) const;

    // Linking, run by addTile and removeTile.
    void connectIntLinks(dtMeshTile* tile);
    void connectIntOffMeshLinks(dtMeshTile* tile);
    void connectExtLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    void connectExtOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    // Returns the number of matches. In Detour, con needs room for maxcon entries and conarea for
    // twice that, a minimum and a maximum for each match.
    int findConnectingPolys(const float* va, const float* vb, const dtMeshTile* tile, int side, dtPolyRef* con,
                            float* conarea, int maxcon) const;
    void unconnectExtLinks(dtMeshTile* tile, dtMeshTile* target);

    // Dynamic off-mesh links.
    dtPolyRef AddDynamicOffMeshLink(const float* start, const float* end, int instanceId, bool bidirectional,
                                    unsigned char area);
    void RemoveDynamicOffMeshLink(dtPolyRef ref);
    void ClearDynamicOffMeshLinks();
    void ClearDynamicTile(unsigned int slot);
    void RemoveDynamicPolyLink(dtPolyRef polyRef, dtPolyRef dynRef);
    void RemoveExtDynamicLinks(unsigned int slot, int side);
    bool GetDynamicOffMeshLinkTileAndIndex(dtPolyRef ref, unsigned int* slot, unsigned int* index) const;
    const dtDynamicOffMeshLinkData* GetDynamicOffMeshLinkData(dtPolyRef ref) const;
    dtDynamicOffMeshLinkData* GetDynamicOffMeshLinkData(dtPolyRef ref);
    const dtOffMeshConnection* GetDynamicOffMeshLink(dtPolyRef ref) const;
    // Start here, then pass each result to GetNextDynamicLink with the same tile. A link stores
    // only an index, so the tile is needed to find the pool it refers to.
    const dtLink* GetFirstDynamicLink(const dtMeshTile* tile, dtPolyRef ref) const;
    const dtLink* GetNextDynamicLink(const dtMeshTile* tile, const dtLink* link) const;
    bool IsPolyConnectedToDynamicOffMeshLink(dtPolyRef polyRef, dtPolyRef dynRef) const;

    // prevRef is the polygon the path comes from. It decides which end is the start, so a link
    // crossed backwards yields swapped points.
    dtStatus getOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, dtPolyRef polyRef, float* startPos,
                                               float* endPos) const;
    dtStatus GetDynamicOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, const dtDynamicOffMeshLinkData* record,
                                                      unsigned int slot, float* startPos, float* endPos) const;
    dtStatus setOffMeshPolyCostOverride(dtPolyRef ref, float cost);
    dtStatus getOffMeshLinkInstanceIDByRef(dtPolyRef ref, int* instanceId) const;
    bool getOffMeshConnectionAndPoly(dtPolyRef ref, const dtOffMeshConnection** con, const dtPoly** poly) const;
    bool getOffMeshConnectionAndPoly(dtPolyRef ref, dtOffMeshConnection** con, dtPoly** poly);
    dtStatus setOffMeshPolyInstanceID(dtPolyRef ref, int instanceId);
    dtStatus setOffMeshPolyAccess(dtPolyRef ref, bool open);
    int GetStaticOffMeshLinkIndexFromPolyRef(dtPolyRef ref) const;
    dtPolyRef GetPolyRefFromStaticOffMeshLinkIndex(unsigned int slot, int index) const;

    unsigned int getModificationCounter() const { return m_modificationCounter; }
    // Null until the table exists. The slot itself is not checked against m_maxTiles.
    const TileDynamicLinks* getDynamicLinks(unsigned int slot) const
    {
        return m_dynamicLinks ? &m_dynamicLinks[slot] : nullptr;
    }
    void getTileBounds(int* minX, int* minY, int* maxX, int* maxY) const
    {
        *minX = m_tileMinX;
        *minY = m_tileMinY;
        *maxX = m_tileMaxX;
        *maxY = m_tileMaxY;
    }

private:
    void bumpModificationCounter();
    void destroyTables();

    TileDynamicLinks* m_dynamicLinks;
    dtNavMeshParams m_params;
    float m_orig[3];
    float m_tileWidth;
    float m_tileHeight;
    int m_maxTiles;
    int m_tileLutSize;
    // In Detour, the lookup size is a power of two and this is size - 1, so a hash is reduced with
    // a bitwise and. Tiles in one bucket chain through dtMeshTile::next.
    int m_tileLutMask;
    int m_tileCount;
    dtMeshTile** m_posLookup;
    dtMeshTile* m_nextFree;
    dtMeshTile* m_tiles;
    unsigned int m_saltBits;
    unsigned int m_tileBits;
    unsigned int m_polyBits;
    // Unsigned, so it wraps to 0. Compare saved values for equality, not order.
    unsigned int m_modificationCounter;
    int m_tileMinX;
    int m_tileMinY;
    int m_tileMaxX;
    int m_tileMaxY;
};

dtNavMesh* dtAllocNavMesh();
// Takes back a mesh made by dtAllocNavMesh. In Detour, that memory comes from the library's own
// allocator, so plain delete does not fit it.
void dtFreeNavMesh(dtNavMesh* navmesh);
