#pragma once
// The crowd: every navigation agent of the scene simulated together on one tile mesh, with their
// corridors, wall boundaries, neighbours, path requests, the crowd obstacles and the off-mesh
// links in use. `update` prepares the step here and runs its phases in DetourCrowdUpdate.cpp.
#include "Runtime/NavMesh/DetourCrowd/DetourLocalBoundary.h"
#include "Runtime/NavMesh/DetourCrowd/DetourObstacleAvoidance.h"
#include "Runtime/NavMesh/DetourCrowd/DetourPathCorridor.h"
#include "Runtime/NavMesh/DetourCrowd/DetourPathQueue.h"
#include "Runtime/NavMesh/DetourCrowd/DetourProximityGrid.h"

class JobScheduler;

typedef int dtCrowdHandle;

static const int DT_CROWDAGENT_MAX_NEIGHBOURS = 8;
static const int DT_CROWDAGENT_MAX_CORNERS = 4;
static const int DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS = 5;
static const int DT_CROWD_MAX_JOB_QUERIES = 16;
static const int DT_CROWD_PATH_MAX = 256;

// The step's timers, switched on by the context's timer flag.
enum dtTimerLabel
{
    DT_TIMER_CROWD_GRID = 4,
    DT_TIMER_CROWD_PATHS = 6,
};

// The crowd's reporting context: two switches and six hooks, all of them doing nothing here.
class dtContext
{
public:
    explicit dtContext(bool state = true) : m_logEnabled(state), m_timerEnabled(state) {}
    virtual ~dtContext() {}
    void resetLog()
    {
        if (m_logEnabled)
            doResetLog();
    }
    void resetTimers()
    {
        if (m_timerEnabled)
            doResetTimers();
    }
    void startTimer(int label)
    {
        if (m_timerEnabled)
            doStartTimer(label);
    }
    void stopTimer(int label)
    {
        if (m_timerEnabled)
            doStopTimer(label);
    }
    int getAccumulatedTime(int label) const { return m_timerEnabled ? doGetAccumulatedTime(label) : -1; }
    bool isTimerEnabled() const { return m_timerEnabled; }

protected:
    virtual void doResetLog() {}
    virtual void doLog(int, const char*, int) {}
    virtual void doResetTimers() {}
    virtual void doStartTimer(int) {}
    virtual void doStopTimer(int) {}
    virtual int doGetAccumulatedTime(int) const { return -1; }

    bool m_logEnabled;
    bool m_timerEnabled;
};

struct dtCrowdNeighbour
{
    int idx;    // below the active agent count an active agent, else an active obstacle
    float dist; // the time until contact, 0 when touching
};

enum dtCrowdAgentState
{
    DT_CROWDAGENT_STATE_IDLE = 0,
    DT_CROWDAGENT_STATE_WALKING = 1,
    DT_CROWDAGENT_STATE_OFFMESH = 2,
    DT_CROWDAGENT_STATE_WAITING_OFFMESH = 3,
};

enum dtUpdateFlags
{
    DT_CROWD_OBSTACLE_AVOIDANCE = 1,
    DT_CROWD_AUTO_TRAVERSE_OFFMESH_LINK = 2,
    DT_CROWD_AUTO_BRAKING = 4,
};

struct dtCrowdAgentParams
{
    float radius;
    float height;
    float maxAcceleration;
    float maxSpeed;
    int priority; // 0..99, higher is more important
    unsigned char updateFlags;
    unsigned char obstacleAvoidanceType;
    unsigned int walkableMask;
};

struct dtCrowdAgent
{
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    dtCrowdAgentParams params;
    dtCrowdNeighbour neis[DT_CROWDAGENT_MAX_NEIGHBOURS];
    int nneis; // in a free slot: the next free slot
    dtPolyRef cornerPolys[DT_CROWDAGENT_MAX_CORNERS];
    float cornerVerts[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char cornerFlags[DT_CROWDAGENT_MAX_CORNERS];
    int ncorners;
    float npos[3];
    float disp[3];
    float dvel[3];
    float vel[3];
    float nvel[3];
    float remainingDistance;
    float topologyOptTime;
    float desiredSpeed;
    unsigned char state;
    unsigned char active;
    unsigned char stopped;
    unsigned char braking;
    unsigned char requestPending;
    unsigned char arrived; // reached its target in this step's steering; placed after the phase
};

struct dtCrowdAgentAnimation
{
    float initPos[3], startPos[3], endPos[3];
    dtPolyRef polyRef; // 0 when not traversing
    float t, tmax;
};

struct dtCrowdObstacle
{
    float npos[3];
    float vel[3];
    float radius;
    float height;
};

// The off-mesh link polygons in use.
class dtOccupiedOffMeshLinks
{
public:
    dtOccupiedOffMeshLinks() : m_refs(nullptr), m_capacity(0), m_count(0) {}
    ~dtOccupiedOffMeshLinks();
    dtOccupiedOffMeshLinks(const dtOccupiedOffMeshLinks&) = delete;
    dtOccupiedOffMeshLinks& operator=(const dtOccupiedOffMeshLinks&) = delete;
    bool reset(int n);
    void insert(dtPolyRef ref);
    bool contains(dtPolyRef ref) const;
    void remove(dtPolyRef ref);
    void purge();
    int count() const { return m_count; }

private:
    dtPolyRef* m_refs;
    int m_capacity;
    int m_count;
};

enum MoveRequestState
{
    DT_CROWDREQ_FAILED = 0,
    DT_CROWDREQ_VALID = 1,
    DT_CROWDREQ_REQUESTING = 2,
    DT_CROWDREQ_WAITING = 3,
    DT_CROWDREQ_ADJUST = 4,
};

struct dtCrowdMoveRequest
{
    static const int kMaxTempPath = 32;
    unsigned char state;
    int idx;
    dtPolyRef ref;
    float pos[3];
    dtPathQueueRef pathqRef;
    dtPolyRef aref;
    float apos[3];
    dtPolyRef temp[kMaxTempPath];
    int ntemp;
};

// The whole step's shared, read-only data.
struct ReadonlyCrowdInfo
{
    const dtObstacleAvoidanceParams* obstacleQueryParams;
    const dtProximityGrid* grid;
    const dtQueryFilter* filters;
    const dtCrowdAgent* agents;
    const dtCrowdObstacle* obstacles;
    const int* activeAgents;
    const int* activeObstacles;
    int numActiveAgents;
    int numActiveObstacles;
};

// One slice of the active agent list.
struct UpdateCrowdInfo
{
    dtCrowdAgent* agents;
    dtCrowdAgentAnimation* agentAnims;
    int start;
    int count;
};

class dtCrowd
{
public:
    dtCrowd();
    ~dtCrowd();
    dtCrowd(const dtCrowd&) = delete;
    dtCrowd& operator=(const dtCrowd&) = delete;

    bool init(int capacity, int pathIterationBudget);
    void purge();
    bool setNavMesh(const dtNavMesh* mesh, float extentBase);
    void setHeightMeshQuery(const dtHeightQuery* heightQuery);
    void setObstacleAvoidanceParams(int idx, const dtObstacleAvoidanceParams* params);
    const dtObstacleAvoidanceParams* getObstacleAvoidanceParams(int idx) const;
    // The scheduler the step splits its jobs on; null takes the engine's at each update.
    void setJobScheduler(JobScheduler* scheduler) { m_scheduler = scheduler; }
    JobScheduler* getJobScheduler() const;

    bool addAgent(dtCrowdHandle& handle, const float* pos, const dtCrowdAgentParams* params);
    void removeAgent(dtCrowdHandle& handle);
    const dtCrowdAgent* getAgent(dtCrowdHandle handle) const { return &m_agents[handle]; }
    dtCrowdAgent* getAgent(dtCrowdHandle handle) { return &m_agents[handle]; }
    const dtQueryFilter* getAgentFilter(int slot) const { return &m_agentFilters[slot]; }
    const dtCrowdAgentAnimation* getAgentAnimation(dtCrowdHandle handle) const { return &m_agentAnims[handle]; }
    void setAgentAnimationPolyRef(dtCrowdHandle handle, dtPolyRef ref) { m_agentAnims[handle].polyRef = ref; }
    int getAgentCapacity() const { return m_maxAgents; }
    int getFreeListHead() const { return m_agentFreeListHead; }

    void updateAgentParameters(dtCrowdHandle handle, const dtCrowdAgentParams* params);
    void initializeAgentFilter(dtCrowdHandle handle, const float* costs, int n);
    void updateAgentPosition(dtCrowdHandle handle, const float* pos);
    bool requestMoveTarget(dtCrowdHandle handle, dtPolyRef ref, const float* pos);
    bool adjustMoveTarget(dtCrowdHandle handle, dtPolyRef ref, const float* pos);
    void resetAgentPath(dtCrowdHandle handle);
    bool remapAgentPathStart(dtCrowdHandle handle);
    void stopAgent(dtCrowdHandle handle) { m_agents[handle].stopped = 1; }
    void resumeAgent(dtCrowdHandle handle) { m_agents[handle].stopped = 0; }
    void completeOffMeshLink(int slot);
    bool IsRefOccupied(dtPolyRef ref) const { return m_occupiedLinks.contains(ref); }
    void OccupyRef(dtPolyRef ref) { m_occupiedLinks.insert(ref); }
    float CalculateRemainingPath(dtCrowdHandle handle) const;

    bool AddObstacle(dtCrowdHandle& handle);
    void RemoveObstacle(dtCrowdHandle& handle);
    void SetObstaclePosition(dtCrowdHandle handle, const float* pos) { dtVcopy3(m_obstacles[handle].npos, pos); }
    void SetObstacleVelocity(dtCrowdHandle handle, const float* vel) { dtVcopy3(m_obstacles[handle].vel, vel); }
    const dtCrowdObstacle* getObstacle(dtCrowdHandle handle) const { return &m_obstacles[handle]; }
    void SetObstacleDimensions(dtCrowdHandle handle, float radius, float height)
    {
        m_obstacles[handle].radius = radius;
        m_obstacles[handle].height = height;
    }
    int getObstacleCapacity() const { return m_maxObstacles; }
    int getObstacleCount() const { return m_obstacleCount; }

    void update(float dt, dtContext* context);
    int prepareUpdate(float dt, dtContext* context);

    const float* getQueryExtents() const { return m_ext; }
    const dtNavMeshQuery* getNavMeshQuery() const { return m_navquery; }
    dtNavMeshQuery* getNavMeshQuery() { return m_navquery; }
    const dtProximityGrid* getGrid() const { return m_grid; }
    const dtPathQueue* getPathQueue() const { return &m_pathq; }
    int getActiveAgentCount() const { return m_numActiveAgents; }
    const int* getActiveAgents() const { return m_activeAgents; }
    int getMoveRequestCount() const { return m_moveRequestCount; }
    const dtCrowdMoveRequest* getMoveRequest(int i) const { return &m_moveRequests[i]; }
    // Search iterations the path queue was given by the last update.
    int getPathIterationBudget() const { return m_maxPathQueueIterations; }
    int getOccupiedLinkCount() const { return m_occupiedLinks.count(); }
    // The slices of the last step (1 when it ran on the calling thread alone).
    int getLastJobCount() const { return m_lastJobCount; }
    const UpdateCrowdInfo* getLastSlices() const { return m_slices; }

    bool ReserveAgents(int n);
    bool ReserveObstacles(int n);

private:
    friend void CrowdUpdateMultiThreaded(const ReadonlyCrowdInfo&, UpdateCrowdInfo&, dtCrowd&, float);
    static void dtVcopy3(float* d, const float* s)
    {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    }
    void ResizeProximityGrid();
    void markPathStale(int slot);
    void updateMoveRequest();
    void updateTopologyOptimization(float dt);
    dtCrowdMoveRequest* FindOrAppendRequest(int slot, bool& appended);
    // The agent walks (unless on a link) with a request pending.
    void MarkRequestPending(int slot);

    int m_maxAgents;
    int m_agentFreeListHead;
    int m_maxPathQueueIterations;
    dtCrowdAgent* m_agents;
    dtCrowdAgentAnimation* m_agentAnims;
    dtQueryFilter* m_agentFilters;
    dtPathQueue m_pathq;
    dtObstacleAvoidanceParams m_obstacleQueryParams[DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS];
    dtProximityGrid* m_grid;
    dtPolyRef* m_pathResult;
    dtOccupiedOffMeshLinks m_occupiedLinks;
    int* m_activeAgents;
    int m_numActiveAgents;
    int* m_activeObstacles;
    int m_numActiveObstacles;
    int m_maxObstacles;
    int m_obstacleCount;
    unsigned char* m_obstacleUsed;
    dtCrowdObstacle* m_obstacles;
    float m_ext[3];
    dtCrowdMoveRequest* m_moveRequests;
    int m_moveRequestCount;
    dtNavMeshQuery* m_navquery;
    JobScheduler* m_scheduler;
    int m_lastJobCount;
    UpdateCrowdInfo m_slices[DT_CROWD_MAX_JOB_QUERIES];
};

dtCrowd* dtAllocCrowd();
void dtFreeCrowd(dtCrowd* crowd);

// The module's job query objects: job i of a step uses query i; a crowd binds them to its own
// mesh and height query before it steps.
dtNavMeshQuery* dtCrowdGetJobQuery(int index);
// Frees the job queries (tests and shutdown).
void dtCrowdResetJobQueries();

// The step's phases over the active agents, split into jobs on the crowd's scheduler.
void CrowdUpdateMultiThreaded(const ReadonlyCrowdInfo& readonlyInfo, UpdateCrowdInfo& updateInfo, dtCrowd& crowd,
                              float deltaTime);
int CalculateNumberOfJobs(const UpdateCrowdInfo& updateInfo, const JobScheduler* scheduler);
// Splits `updateInfo` into `jobCount` slices in list order, later slices at most one larger.
void PrepareJobData(const UpdateCrowdInfo& updateInfo, int jobCount, UpdateCrowdInfo* slices);
