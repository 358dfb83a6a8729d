#pragma once
// An agent's corridor: the polygons from the one under its position to the one under its target,
// with both positions. It answers the next corners of the straight path through the polygons,
// takes visible shortcuts and stays consistent while position and target slide over the surface.
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"

class dtPathCorridor
{
public:
    enum Flags
    {
        kPathValid = 1,
        kPathPartial = 2,
    };

    dtPathCorridor();
    ~dtPathCorridor();
    dtPathCorridor(const dtPathCorridor&) = delete;
    dtPathCorridor& operator=(const dtPathCorridor&) = delete;

    bool init(const dtNavMesh* mesh, int maxPath);
    void freePath();
    void reset(dtPolyRef ref, const float* pos);
    void setToEnd();
    dtStatus setCorridor(const float* target, const dtNavMeshQuery* query, const dtPolyRef* path, int count,
                         bool partial);

    dtStatus findCorners(float* cornerVerts, unsigned char* cornerFlags, dtPolyRef* cornerPolys, int* cornerCount,
                         int maxCorners, const dtNavMeshQuery* query) const;
    void optimizePathVisibilitySimple(const float* next, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool optimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter* filter);
    void movePosition(const float* newPos, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    void moveTargetPosition(const float* newTarget, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool moveOverOffmeshConnection(dtPolyRef linkRef, float* startPos, float* endPos, const dtNavMeshQuery* query);

    void SetPathValid(bool valid) { SetFlag(kPathValid, valid); }
    void SetPathPartial(bool partial) { SetFlag(kPathPartial, partial); }
    bool isPathValid() const { return (m_flags & kPathValid) != 0; }
    bool isPathPartial() const { return (m_flags & kPathPartial) != 0; }
    bool isPathStale() const;
    void SetPathStale(bool stale);
    unsigned int getMeshStamp() const { return m_stamp; }
    void setMeshStamp(unsigned int stamp) { m_stamp = stamp; }

    const float* getPos() const { return m_pos; }
    const float* getTarget() const { return m_target; }
    dtPolyRef getFirstPoly() const { return m_npath ? m_path[0] : 0; }
    dtPolyRef getLastPoly() const { return m_npath ? m_path[m_npath - 1] : 0; }
    const dtPolyRef* getPath() const { return m_path; }
    int getPathCount() const { return m_npath; }
    int getMaxPath() const { return m_maxPath; }
    const dtNavMesh* getNavMesh() const { return m_mesh; }

private:
    // Slides the position (atStart) or the target over the surface to `to`, splicing the walked
    // polygons into that end of the path; a failed move clears the valid flag.
    void MoveEnd(bool atStart, const float* to, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    void SetFlag(unsigned char bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

    float m_pos[3];
    float m_target[3];
    const dtNavMesh* m_mesh;
    dtPolyRef* m_path;
    int m_npath;
    int m_maxPath;
    unsigned char m_flags;
    unsigned int m_stamp;
};

// Each splices a second list of polygons into a corridor of `npath` entries (capacity `maxPath`)
// and returns the new count.
int dtMergeCorridorStartMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited);
int dtMergeCorridorEndMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited);
int dtMergeCorridorStartShortcut(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* shortcut, int nshortcut);
