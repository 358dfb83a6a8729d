#pragma once
// Up to eight pending path searches, advanced a bounded number of search iterations per update so
// that a burst of destinations never costs more than the budget in one frame.
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"

typedef unsigned int dtPathQueueRef;
static const dtPathQueueRef DT_PATHQ_INVALID = 0;

class dtPathQueue
{
public:
    static const int kMaxQueue = 8;
    static const int kMaxKeepAlive = 2; // updates a finished, uncollected result survives

    dtPathQueue();
    ~dtPathQueue();
    dtPathQueue(const dtPathQueue&) = delete;
    dtPathQueue& operator=(const dtPathQueue&) = delete;

    bool init(int maxPathSize, int maxSearchNodeCount, const dtNavMesh* nav);
    void purge();
    void update(int maxIters);
    dtPathQueueRef request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                           const dtQueryFilter* filter);
    dtStatus getRequestStatus(dtPathQueueRef ref) const;
    void setStaleInProgress(dtPathQueueRef ref);
    dtStatus getPathResult(dtPathQueueRef ref, dtPolyRef* path, int* pathSize, unsigned int* meshStamp, int maxPath);

    // Search iterations spent by the last update.
    int getLastUpdateIterations() const { return m_lastIterations; }
    dtNavMeshQuery* getNavQuery() { return m_navquery; }
    const dtNavMeshQuery* getNavQuery() const { return m_navquery; }

private:
    struct PathQuery
    {
        dtPathQueueRef ref;
        float startPos[3], endPos[3];
        dtPolyRef startRef, endRef;
        dtPolyRef* path;
        int npath;
        dtStatus status;
        int keepAlive;
        unsigned int meshStamp;
        dtQueryFilter filter;
    };
    PathQuery* Find(dtPathQueueRef ref);
    const PathQuery* Find(dtPathQueueRef ref) const;

    PathQuery m_queue[kMaxQueue];
    dtPathQueueRef m_nextHandle;
    int m_maxPathSize;
    int m_queueHead;
    int m_lastIterations;
    dtNavMeshQuery* m_navquery;
};
