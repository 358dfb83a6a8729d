/*
 * Searches run in three stages: initSlicedFindPath seeds the open list with the start polygon,
 * updateSlicedFindPath is called repeatedly to expand nodes, and one of the finalisers copies the
 * corridor out and clears the search state. initPools must have succeeded with a non-zero node
 * count before that. All stages share m_query, the main node pool and the open list, so one object
 * carries a single search at a time, and starting another discards the first. The filter type
 * decides which polygons may be entered and what distance in them costs.
 */
#pragma once
// The query object: one caller's path searches (sliced A* over polygons and dynamic off-mesh links),
// spatial queries, straight paths, surface moves and raycasts over a tile mesh it only reads.
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"

struct dtNode;
class dtNodePool;
class dtNodeQueue;

// The 32 area costs and the include mask every query takes. A polygon passes when its flags and
// the include mask share a bit.
struct dtQueryFilter
{
    // Multiplies the distance travelled in each area, so 2 makes a metre count as two. The search
    // estimate is plain distance, so costs below 1 can make it exceed the true cost and the path
    // found need not be the cheapest.
    float m_areaCost[DT_MAX_AREAS];
    unsigned int m_includeFlags;

    // By default distance counts as it is, and a polygon is passable if it has any flag set.
    dtQueryFilter() : m_includeFlags(0xffffffff)
    {
        for (int i = 0; i < DT_MAX_AREAS; ++i)
            m_areaCost[i] = 1.0f;
    }
    // A polygon whose flags are all zero fails whatever the mask is, which is a way to switch it
    // off.
    bool passFilter(const dtPoly* poly) const { return (poly->flags & m_includeFlags) != 0; }
    // The index is not checked and must lie from 0 to DT_MAX_AREAS - 1.
    float getAreaCost(int area) const { return m_areaCost[area]; }
    void setAreaCost(int area, float cost) { m_areaCost[area] = cost; }
    unsigned int getIncludeFlags() const { return m_includeFlags; }
    void setIncludeFlags(unsigned int flags) { m_includeFlags = flags; }
};

// Straight-path vertex flags.
enum dtStraightPathFlags
{
    DT_STRAIGHTPATH_START = 0x01,
    DT_STRAIGHTPATH_END = 0x02,
    DT_STRAIGHTPATH_OFFMESH_CONNECTION = 0x04,
};

class dtNavMeshQuery
{
public:
    // Leaves the object without mesh or pools; initPools has to follow before it can search.
    dtNavMeshQuery();
    ~dtNavMeshQuery();
    // The object owns its pools through raw pointers, so a copy would free them a second time.
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    // Takes 0 to 65535 nodes. The mesh is not owned and must outlive the query.
    dtStatus initPools(const dtNavMesh* nav, int maxNodes);
    const dtNavMesh* getAttachedNavMesh() const { return m_nav; }
    // The height source for ground polygons (not owned); null uses the detail triangles.
    void setHeightQuery(const dtHeightQuery* heightQuery) { m_heightQuery = heightQuery; }
    const dtHeightQuery* getHeightQuery() const { return m_heightQuery; }

    // Path search.
    dtStatus initSlicedFindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                                const dtQueryFilter* filter);
    dtStatus updateSlicedFindPath(int maxIter, int* doneIters);
    dtStatus finalizeSlicedFindPath(dtPolyRef* path, int* pathCount, int maxPath);
    // On a miss the search stays alive, so the caller can run more slices and try again.
    dtStatus finalizeSlicedFindPathPartial(const dtPolyRef* existing, int existingSize, dtPolyRef* path, int* pathCount,
                                           int maxPath);
    // Uses the mesh without checking it, so initPools must have set one.
    bool passRef(dtPolyRef ref, const dtQueryFilter* filter) const;
    dtStatus getPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right, unsigned char& fromType,
                             unsigned char& toType) const;
    // For callers that have resolved the references already. A null polygon marks that side as a
    // dynamic link, but fromTile is needed in either case.
    dtStatus getPortalPoints(dtPolyRef from, const dtPoly* fromPoly, const dtMeshTile* fromTile, dtPolyRef to,
                             const dtPoly* toPoly, const dtMeshTile* toTile, float* left, float* right) const;

    // Spatial queries.
    dtStatus findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                             dtPolyRef* nearestRef, float* nearestPt) const;
    dtStatus closestPointOnPoly(dtPolyRef ref, const float* pos, float* closest) const;
    void closestPointOnPolyInTile(const dtMeshTile* tile, const dtPoly* poly, dtPolyRef ref, const float* pos,
                                  float* closest) const;
    dtStatus closestPointOnPolyBoundary(dtPolyRef ref, const float* pos, float* closest) const;
    dtStatus getPolyHeight(dtPolyRef ref, const float* pos, float* height) const;
    dtStatus getPolyHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* height) const;
    dtStatus getDetailMeshPolyHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* height) const;
    dtStatus getNavMeshPolyHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* height) const;
    dtStatus findLocalNeighbourhood(dtPolyRef startRef, const float* centerPos, float radius,
                                    const dtQueryFilter* filter, dtPolyRef* resultRef, dtPolyRef* resultParent,
                                    int* resultCount, int maxResult) const;
    dtStatus getPolyWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segmentVerts,
                                 dtPolyRef* segmentRefs, int* segmentCount, int maxSegments) const;

    // Way-points of a corridor.
    dtStatus findStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathSize,
                              float* straightPath, unsigned char* straightPathFlags, dtPolyRef* straightPathRefs,
                              int* straightPathCount, int maxStraightPath) const;

    // Motion over the surface.
    dtStatus moveAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                              const dtQueryFilter* filter, float* resultPos, dtPolyRef* visited, int* visitedCount,
                              int maxVisitedSize) const;
    dtStatus raycast(dtPolyRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                     float* t, float* hitPos, float* hitNormal, dtPolyRef* path, int* pathCount, int maxPath) const;
    dtStatus simpleRaycast(dtPolyRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                           float* t, float* hitNormal, unsigned int* hitFlags, float* cost, float* hitHeight) const;

    // Null until initPools has built the main pool. The nodes hold the latest search and are
    // reused by the next one.
    const dtNodePool* getNodePool() const { return m_nodePool; }

private:
    // State of the search under way, plain data so that clearQuery can zero it in one step.
    struct dtQueryData
    {
        // Holds the progress state together with detail bits, which gather over the slices and are
        // returned by the finaliser.
        dtStatus status;
        dtNode* lastBestNode;
        // The estimate of lastBestNode alone, without the cost so far, since closeness to the goal
        // is what ranks partial results.
        float lastBestNodeCost;
        dtPolyRef startRef, endRef;
        float startPos[3], endPos[3];
        // Borrowed from the caller until the search is finished.
        const dtQueryFilter* filter;
    };

    void clearQuery();
    void destroyPools();
    float getCostModifier(dtPolyRef ref, const dtQueryFilter* filter) const;
    void updateNeighbourLink(dtPolyRef neighbourRef, dtPolyRef parentRef, dtPolyRef bestRef, dtNode* bestNode);
    int getPathToNode(dtNode* endNode, dtPolyRef* path, int maxPath, bool* cut) const;
    // The finalisers' common end: the corridor to endNode (null: the start polygon alone), then
    // the search state cleared and success with the detail bits.
    dtStatus finishSlicedPath(dtNode* endNode, dtPolyRef* path, int* pathCount, int maxPath);

    const dtNavMesh* m_nav;
    const dtHeightQuery* m_heightQuery;
    dtQueryData m_query;
    // A small fixed pool of 64 nodes, built even when maxNodes is 0 and separate from the nodes of
    // the sliced search.
    dtNodePool* m_tinyNodePool;
    dtNodePool* m_nodePool;
    // Holds pointers to nodes of m_nodePool ordered for expansion, so the two are cleared together
    // when a search starts.
    dtNodeQueue* m_openList;
};

dtNavMeshQuery* dtAllocNavMeshQuery(const dtNavMesh* nav, int maxNodes);
// Accepts null. Destroys the pools with the query, but not the mesh or the height source.
void dtFreeNavMeshQuery(dtNavMeshQuery* query);
